// The window's pacing: 60.0 frames a second on the counter, no drift from rounding, a fresh
// schedule after a stall, and steps of real time clamped after one.
#include "platform/time/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform {
namespace {

constexpr double kTicksPerSecond = 1'000'000'000;  // a nanosecond counter

TEST(FramePacer, KeepsSixtyFramesASecondWhateverEachFrameTakes) {
    FramePacer pacer(kTicksPerSecond, 60);
    std::uint64_t now = 5'000'000;
    double steps = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const double step = pacer.frameStarted(now);
        steps += frame == 0 ? 0 : step;
        now += 3'000'000 + static_cast<std::uint64_t>(frame % 7) * 1'000'000;  // the frame's work
        now += static_cast<std::uint64_t>(pacer.ticksToWait(now));
    }
    // 600 frames span ten seconds exactly, give or take the rounding of one sleep.
    EXPECT_NEAR(static_cast<double>(now - 5'000'000), 10 * kTicksPerSecond, 2);
    EXPECT_NEAR(steps, 599 * 1000.0 / 60, 0.01);
}

TEST(FramePacer, AStallStartsTheScheduleAgainAndClampsTheStep) {
    FramePacer pacer(kTicksPerSecond, 60);
    EXPECT_NEAR(pacer.frameStarted(0), 1000.0 / 60, 1e-9);
    const std::uint64_t afterStall = 400'000'000;  // a 400 ms frame
    EXPECT_DOUBLE_EQ(pacer.frameStarted(afterStall), FramePacer::kMaxStepMs);
    // No rush of frames to catch up: the next one is a whole period away.
    EXPECT_NEAR(pacer.ticksToWait(afterStall), kTicksPerSecond / 60, 1);
    const auto next = afterStall + static_cast<std::uint64_t>(kTicksPerSecond / 60);
    EXPECT_NEAR(pacer.frameStarted(next), 1000.0 / 60, 1e-6);
}

}  // namespace
}  // namespace platform
