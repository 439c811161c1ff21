// Shared helpers of the audio tests: captured log lines, a frame clock, unique temp dirs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "platform/audio/audio.hpp"

namespace audio_test {

using test_support::LogCapture;
using test_support::TempDir;

// The engine's simulated clock: frame n is at n * 1000 / 60 ms.
class FrameClock {
  public:
    explicit FrameClock(platform::Audio& audio) : audio_(audio) { audio_.update(0); }
    double now() const { return frame_ * 1000.0 / 60.0; }
    void step() {
        ++frame_;
        audio_.update(now());
    }
    // Steps frames until the clock has reached ms.
    void advanceTo(double ms) {
        while (now() + 1e-9 < ms) {
            step();
        }
    }
    void advanceBy(double ms) { advanceTo(now() + ms); }

  private:
    platform::Audio& audio_;
    long frame_ = 0;
};

}  // namespace audio_test
