// Keeps a windowed loop at exactly 60.0 frames a second on a high-resolution counter: each frame
// starts one period after the last one's deadline, so rounding never builds up; after a stall the
// schedule starts again from then rather than rushing to catch up. The step that physics and
// sprites advance by is the real time between frame starts, clamped after a stall.
#pragma once

#include <cstdint>

namespace platform {

class FramePacer {
  public:
    // Longest step given to physics and sprites, however long a frame took.
    static constexpr double kMaxStepMs = 50;

    // `ticksPerSecond`: the counter's frequency.
    FramePacer(double ticksPerSecond, double framesPerSecond);

    // A frame starts at counter value `now`: the ms it advances physics and sprites by.
    double frameStarted(std::uint64_t now);
    // The frame's work ended at `now`: the ticks to sleep before the next one starts.
    double ticksToWait(std::uint64_t now) const;

  private:
    double ticksPerSecond_;
    double period_;
    double next_ = 0;  // when the next frame is due, in ticks
    double lastStart_ = 0;
    bool started_ = false;
};

}  // namespace platform
