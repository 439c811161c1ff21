// Test helper: drives a headless engine the way a run would, by whole frames and by taps.
#pragma once

#include <cmath>

#include "platform/engine/engine.hpp"

namespace test_support {

// The whole frames that cover at least `ms` of simulated time.
inline int framesFor(double ms) {
    return static_cast<int>(std::ceil(ms / platform::FrameClock::kFrameMs - 1e-9));
}

// A touch that begins and ends at one point.
inline void tap(platform::Engine& engine, float x, float y) {
    engine.touch(platform::TouchPhase::Began, x, y);
    engine.touch(platform::TouchPhase::Ended, x, y);
}

}  // namespace test_support
