#include "platform/time/frame_pacer.hpp"

#include <algorithm>

namespace platform {

FramePacer::FramePacer(double ticksPerSecond, double framesPerSecond)
    : ticksPerSecond_(ticksPerSecond), period_(ticksPerSecond / framesPerSecond) {}

double FramePacer::frameStarted(std::uint64_t now) {
    const auto t = static_cast<double>(now);
    if (!started_) {
        started_ = true;
        lastStart_ = t;
        next_ = t + period_;
        return period_ * 1000.0 / ticksPerSecond_;
    }
    const double elapsed = t - lastStart_;
    lastStart_ = t;
    // More than a whole period late: a stall, after which the schedule starts again from now.
    next_ = t > next_ + period_ ? t + period_ : next_ + period_;
    return std::clamp(elapsed * 1000.0 / ticksPerSecond_, 0.0, kMaxStepMs);
}

double FramePacer::ticksToWait(std::uint64_t now) const {
    return std::max(0.0, next_ - static_cast<double>(now));
}

}  // namespace platform
