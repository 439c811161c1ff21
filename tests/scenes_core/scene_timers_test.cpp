// The timers of a scene: none of them fires once the scene has cancelled them, even when a
// callback's owner cancels its own timer while it is being let go.
#include "logic/scene_timers.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../support/on_death.hpp"
#include "platform/time/frame_clock.hpp"

namespace app {
namespace {

using test_support::OnDeath;

struct SceneTimersTest : ::testing::Test {
    void advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.advanceFrame();
            timers.update(clock.now());
        }
    }

    platform::FrameClock clock{platform::FrameClock::Mode::Simulated};
    platform::Timers timers{clock};
    SceneTimers scene{timers};
};

TEST_F(SceneTimersTest, CancelAllStopsEveryTimerWhenAnOwnerCancelsItsOwnOnTheWay) {
    std::vector<int> fired;
    auto handle = std::make_shared<platform::TimerHandle>();
    // The owner's destructor cancels its own timer through the scene, as an RAII handle would.
    auto owner = std::make_shared<OnDeath>([this, handle] { scene.cancel(*handle); });
    *handle = scene.performWithDelay(100, [owner, &fired](int) { fired.push_back(1); });
    owner.reset();
    scene.performWithDelay(100, [&fired](int) { fired.push_back(2); });
    scene.performWithDelay(100, [&fired](int) { fired.push_back(3); });
    ASSERT_EQ(scene.active(), 3u);

    scene.cancelAll();
    advance(20);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(scene.active(), 0u);
    EXPECT_FALSE(scene.performWithDelay(10, [&fired](int) { fired.push_back(4); }));
}

}  // namespace
}  // namespace app
