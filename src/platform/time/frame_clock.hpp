// The frame clock: the time of the current frame in ms, read by transitions, timers and frame
// listeners. Simulated mode (headless runs, tests) steps exactly 1000/60 ms per frame, so time is
// exact and repeatable; real mode reads the steady clock once per frame.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

class FrameClock {
  public:
    enum class Mode { Real, Simulated };
    static constexpr double kFramesPerSecond = 60;
    static constexpr double kFrameMs = 1000.0 / kFramesPerSecond;

    explicit FrameClock(Mode mode = Mode::Real);

    Mode mode() const { return mode_; }
    // Time of the current frame, ms since the clock started; constant within a frame.
    double now() const { return now_; }
    // Frames begun since the clock started.
    std::uint64_t frame() const { return frame_; }
    // Starts the next frame.
    void advanceFrame();
    // A live reading for code that measures time between frames: the steady clock in real mode,
    // the frame time in simulated mode (which has no time but the frames').
    double realTimeMs() const;

  private:
    Mode mode_;
    std::chrono::steady_clock::time_point origin_;
    double now_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
