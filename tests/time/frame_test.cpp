#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../support/on_death.hpp"
#include "platform/time/frame_clock.hpp"
#include "platform/time/frame_listeners.hpp"

namespace platform {
namespace {

TEST(FrameClock, SimulatedFramesAreExactSixtiethsOfASecond) {
    FrameClock clock(FrameClock::Mode::Simulated);
    EXPECT_EQ(clock.now(), 0);
    for (int i = 0; i < 60; ++i) {
        clock.advanceFrame();
    }
    EXPECT_EQ(clock.now(), 1000.0);
    EXPECT_EQ(clock.frame(), 60u);
    EXPECT_EQ(clock.realTimeMs(), clock.now());
    for (int i = 0; i < 60 * 3600; ++i) {  // an hour later still exact
        clock.advanceFrame();
    }
    EXPECT_EQ(clock.now(), 3601000.0);
}

TEST(FrameClock, RealModeHoldsTheTimeWithinAFrame) {
    FrameClock clock(FrameClock::Mode::Real);
    clock.advanceFrame();
    const double frameTime = clock.now();
    EXPECT_GE(clock.realTimeMs(), frameTime);
    EXPECT_EQ(clock.now(), frameTime);
    clock.advanceFrame();
    EXPECT_GE(clock.now(), frameTime);
}

TEST(FrameListeners, EventCarriesTheFrameTime) {
    FrameListeners listeners;
    std::vector<double> times;
    listeners.add([&](const FrameEvent& e) { times.push_back(e.time); });
    listeners.dispatch(16.5);
    listeners.dispatch(33);
    EXPECT_EQ(times, (std::vector<double>{16.5, 33}));
}

TEST(FrameListeners, AddingAndRemovingWhileDispatching) {
    FrameListeners listeners;
    std::vector<char> calls;
    FrameListenerId c;
    FrameListenerId self;
    listeners.add([&](const FrameEvent&) {
        calls.push_back('a');
        listeners.remove(c);  // later in this same dispatch: must not run
        listeners.add([&](const FrameEvent&) { calls.push_back('n'); });  // from the next frame
    });
    self = listeners.add([&](const FrameEvent&) {
        calls.push_back('s');
        listeners.remove(self);  // removing itself while running
    });
    c = listeners.add([&](const FrameEvent&) { calls.push_back('c'); });

    listeners.dispatch(0);
    EXPECT_EQ(calls, (std::vector<char>{'a', 's'}));
    EXPECT_EQ(listeners.size(), 2u);  // a and the first n
    calls.clear();
    listeners.dispatch(1);
    EXPECT_EQ(calls, (std::vector<char>{'a', 'n'}));
    EXPECT_FALSE(listeners.remove(c));
    listeners.clear();
    calls.clear();
    listeners.dispatch(2);
    EXPECT_TRUE(calls.empty());
}

// Regression: removing a listener destroyed it inside the list's erase, and a listener removed
// from a captured destructor erased from the same list again (a crash).
TEST(FrameListeners, CapturesMayRemoveListenersFromTheirDestructors) {
    FrameListeners listeners;
    int otherCalls = 0;
    const FrameListenerId other = listeners.add([&](const FrameEvent&) { ++otherCalls; });
    auto guard = std::make_shared<test_support::OnDeath>([&] { listeners.remove(other); });
    const FrameListenerId owner = listeners.add([guard](const FrameEvent&) {});
    guard.reset();
    EXPECT_TRUE(listeners.remove(owner));
    EXPECT_EQ(listeners.size(), 0u);
    listeners.dispatch(0);
    EXPECT_EQ(otherCalls, 0);
}

}  // namespace
}  // namespace platform
