/*
 * Drives the timers through a simulated clock and checks when callbacks fire, how often, and what
 * happens when they cancel or start timers while an update is running. The fixture steps the clock
 * first and then hands the same time to the transitions and the timers, so the two engines stay in
 * step. Time moves only in whole frames of a sixtieth of a second, which is why most delays are
 * multiples of 50 ms, or three frames.
 */
#include "platform/time/timers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../support/on_death.hpp"
#include "platform/time/transitions.hpp"

namespace platform {
namespace {

class TimersTest : public ::testing::Test {
  protected:
    // One frame: both engines advance, as the main loop does.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceFrame();
            transitions.update(clock.now());
            timers.update(clock.now());
        }
    }
    // Runs whole frames until at least ms have passed, so a span that is no multiple of a frame is
    // rounded up. The small slack keeps a rounding error in the sum from costing an extra frame.
    void advance(double ms) {
        const double until = clock.now() + ms;
        while (clock.now() < until - 1e-9) {
            frames(1);
        }
    }

    // Declared first because both engines are built from it; members are also destroyed in reverse
    // order, so the clock outlives them.
    FrameClock clock{FrameClock::Mode::Simulated};
    Transitions transitions{clock};
    Timers timers{clock};
};

TEST_F(TimersTest, FiresAfterItsDelayWithTheCountOfEachFiring) {
    std::vector<std::pair<int, double>> fired;  // count, time
    timers.performWithDelay(
        100, [&](int count) { fired.emplace_back(count, clock.now()); }, 3);
    advance(50);
    EXPECT_TRUE(fired.empty());
    advance(300);
    ASSERT_EQ(fired.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fired[static_cast<std::size_t>(i)].first, i + 1);
        // Firings fall at 100, 200 and 300 ms: each is timed from the schedule, with no drift.
        EXPECT_NEAR(fired[static_cast<std::size_t>(i)].second, 100.0 * (i + 1), 1e-9);
    }
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, DefaultFiresOnceAndZeroOrLessRunsForEver) {
    int once = 0;
    int forever = 0;
    int negative = 0;
    timers.performWithDelay(20, [&](int) { ++once; });
    const TimerHandle f = timers.performWithDelay(
        50, [&](int) { ++forever; }, 0);
    timers.performWithDelay(
        50, [&](int) { ++negative; }, -1);
    advance(1000);
    EXPECT_EQ(once, 1);
    // 50 ms is exactly three frames, so 1000 ms holds 1000 / 50 = 20 firings.
    EXPECT_EQ(forever, 20);
    EXPECT_EQ(negative, 20);
    EXPECT_TRUE(timers.isActive(f));
}

TEST_F(TimersTest, ShortDelayFiresAtMostOncePerFrame) {
    int fired = 0;
    timers.performWithDelay(
        5, [&](int) { ++fired; }, 0);
    frames(10);
    // Ten frames last 166.7 ms, room for 33 delays of 5 ms, but missed firings are not made up
    // within a frame.
    EXPECT_EQ(fired, 10);
}

TEST_F(TimersTest, CallbackMayCancelItselfAndStartOthers) {
    std::vector<int> counts;
    TimerHandle self;
    int startedFired = 0;
    // The callback captures self by reference, since the handle is assigned only after
    // performWithDelay returns.
    self = timers.performWithDelay(
        100,
        [&](int count) {
            counts.push_back(count);
            if (count == 2) {
                timers.cancel(self);
                timers.performWithDelay(0, [&](int) { ++startedFired; });
            }
        },
        0);
    advance(200);
    EXPECT_EQ(startedFired, 0);  // started during this update: waits for the next
    frames(1);
    EXPECT_EQ(startedFired, 1);
    advance(500);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
    EXPECT_FALSE(timers.isActive(self));
}

TEST_F(TimersTest, CancelAllFromACallbackStopsTheRestOfTheUpdate) {
    int later = 0;
    // Both timers are due in the same update; the first was added first, so it runs first and must
    // keep the second from firing.
    timers.performWithDelay(100, [&](int) { timers.cancelAll(); });
    timers.performWithDelay(100, [&](int) { ++later; });
    advance(300);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, PauseDelaysAndTransitionPauseDoesNot) {
    double pausedFiredAt = -1;
    double freeFiredAt = -1;
    const TimerHandle h = timers.performWithDelay(200, [&](int) { pausedFiredAt = clock.now(); });
    timers.performWithDelay(200, [&](int) { freeFiredAt = clock.now(); });
    const PauseId hold = transitions.pauseAll();  // holds no timer
    advance(100);
    timers.pause(h);
    advance(300);
    EXPECT_NEAR(freeFiredAt, 200, 1e-9);
    EXPECT_LT(pausedFiredAt, 0);
    timers.resume(h);
    advance(100);
    // 100 ms had run before the pause at 100; after the resume at 400 the other 100 ms are still
    // owed, so it fires at 500.
    EXPECT_NEAR(pausedFiredAt, 500, 1e-9);
    transitions.resumeAll(hold);
}

TEST_F(TimersTest, CancelledTimerNeverFires) {
    bool fired = false;
    const TimerHandle h = timers.performWithDelay(100, [&](int) { fired = true; });
    advance(50);
    timers.cancel(h);
    timers.cancel(h);  // twice: nothing more
    advance(200);
    EXPECT_FALSE(fired);
}

using test_support::OnDeath;

// Regression: freeing a finished entry destroyed its callback inside the list's erase, and a
// cancel from a captured destructor erased from the same list again (a crash).
TEST_F(TimersTest, CapturesMayCancelFromTheirDestructors) {
    bool fired = false;
    const TimerHandle other = timers.performWithDelay(100, [&](int) { fired = true; });
    const TransitionHandle otherTween = transitions.to(nullptr, {.time = 100});
    // The guard runs its function when its last copy goes, so freeing the callback that holds it
    // calls back into the list being changed.
    auto guard = std::make_shared<OnDeath>([&] { timers.cancel(other); });
    const TimerHandle owner = timers.performWithDelay(100, [guard](int) {});
    auto tweenGuard = std::make_shared<OnDeath>([&] { transitions.cancel(otherTween); });
    const TransitionHandle tweenOwner =
        transitions.to(nullptr, {.onStart = [tweenGuard](const auto&) {}});
    guard.reset();  // the entries hold the last references
    tweenGuard.reset();
    timers.cancel(owner);
    transitions.cancel(tweenOwner);
    EXPECT_FALSE(timers.isActive(other));
    EXPECT_FALSE(transitions.isActive(otherTween));
    EXPECT_EQ(timers.size() + transitions.size(), 0u);
    advance(200);
    EXPECT_FALSE(fired);

    // Likewise when the services themselves go with such entries still in them.
    auto local = std::make_unique<Timers>(clock);
    // The guard needs a raw pointer: unique_ptr's reset clears itself before it deletes, so local
    // would already be null when the guard runs.
    Timers* dying = local.get();
    const TimerHandle kept = local->performWithDelay(100, [](int) {});
    guard = std::make_shared<OnDeath>([dying, kept] { dying->cancel(kept); });
    local->performWithDelay(100, [guard](int) {});
    guard.reset();
    local.reset();
}

}  // namespace
}  // namespace platform
