#include "platform/time/frame_clock.hpp"

namespace platform {

FrameClock::FrameClock(Mode mode) : mode_(mode), origin_(std::chrono::steady_clock::now()) {}

void FrameClock::advanceFrame() {
    ++frame_;
    if (mode_ == Mode::Simulated) {
        // From the frame count, not by summing steps, so no rounding error builds up.
        now_ = static_cast<double>(frame_) * 1000.0 / kFramesPerSecond;
    } else {
        now_ = realTimeMs();
    }
}

double FrameClock::realTimeMs() const {
    if (mode_ == Mode::Simulated) {
        return now_;
    }
    const auto elapsed = std::chrono::steady_clock::now() - origin_;
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

}  // namespace platform
