// The instruction splash ends once, by time-out or tap; the help button's global pause.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "objects/background/help_button.hpp"
#include "objects/background/splash.hpp"
#include "platform_helpers.hpp"
#include "screen_harness.hpp"

namespace app::test {
namespace {

// One way for the splash to end. With noafter set the scene's afterFlash must not run, so the
// expected count is 0.
struct SplashCase {
    const char* name;
    bool tapAtOnce;
    bool noafter;
    int expectedAfterFlashes;
};

class SplashTest : public ::testing::TestWithParam<SplashCase> {};

TEST_P(SplashTest, EndsOnce) {
    const SplashCase& c = GetParam();
    PieceHarness h;
    InstancePtr splash;
    // The script has to be stored before open, because loading the scene is what runs it. unpause
    // is off so that the pause seen below can be lifted by afterFlash alone.
    h.scripts["scenes.game1"] = {
        .unpause = false, .onLoad = [&](Scene&) {
            splash = h.make("spash_background", 960, 540, {{"noafter", c.noafter}});
        }};
    h.open("scenes.game1");
    ASSERT_TRUE(splash && splash->image);
    EXPECT_TRUE(h.globals.g_paused);
    // 192 × 108 covers the screen with a tenth to spare: 1920 × 1.1 / 192.
    EXPECT_FLOAT_EQ(splash->image->xScale, 11);
    // A tap must end the splash without waiting for its timer, so the checks follow directly. The
    // other branch stops at 150 of the 200 ms to show that it doesn't end early.
    if (c.tapAtOnce) {
        h.tap(960, 540);
        EXPECT_EQ(splash->image, nullptr);
        EXPECT_EQ(h.afterFlashes["scenes.game1"], c.expectedAfterFlashes);
    } else {
        // No clip plays here, so the splash lasts 200 ms, under the loader's pause.
        h.advance(150);
        EXPECT_NE(splash->image, nullptr);
        EXPECT_EQ(h.afterFlashes["scenes.game1"], 0);
    }
    // Runs well past the 200 ms in both branches. After a tap this would expose a leftover timer,
    // which would raise the count from 1 to 2.
    h.advance(1000);
    EXPECT_EQ(splash->image, nullptr);
    EXPECT_FALSE(h.bins().bin("background").contains(splash->id));
    EXPECT_EQ(h.afterFlashes["scenes.game1"], c.expectedAfterFlashes);
    // PieceScene::afterFlash is what lifts the pause, so a splash with noafter leaves the game
    // paused.
    EXPECT_EQ(h.globals.g_paused, c.expectedAfterFlashes == 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, SplashTest,
                         ::testing::Values(SplashCase{"TimedOut", false, false, 1},
                                           SplashCase{"Tapped", true, false, 1},
                                           SplashCase{"TimedOutNoAfter", false, true, 0},
                                           SplashCase{"TappedNoAfter", true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Splash, SceneWithoutAfterFlashSimplyLosesIt) {
    PieceHarness h;
    h.open("scenes.menu");
    // This splash is made after loading, in a scene whose default script has already unpaused it.
    auto splash = h.make("spash_background", 960, 540);
    h.advance(300);
    EXPECT_EQ(splash->image, nullptr);
    EXPECT_EQ(h.afterFlashes["scenes.menu"], 1);  // the test scene counts every call
}

class HelpTest : public ::testing::Test {
  protected:
    // Fatal assertions can't be used in a constructor, so the first test checks that the button
    // was made. The member h is declared first and is therefore ready when this body runs.
    HelpTest() {
        h.open("scenes.game1");
        button = std::static_pointer_cast<HelpButton>(h.make("help_button"));
        // A rectangle on its way from x 0 to 1000 shows whether transitions begun before the pause
        // are held.
        mover =
            h.engine->display().newRect(h.bins().display("displaylevel3").get(), 0, 500, 10, 10);
        h.engine->transitions().to(mover, {.x = 1000.0f, .time = 1000});
    }
    void tapButton() { h.tap(120, 120); }
    void tapOverlay() { h.tap(1500, 900); }

    PieceHarness h;
    std::shared_ptr<HelpButton> button;
    platform::DisplayObjectPtr mover;
};

TEST_F(HelpTest, TapPausesEverythingUntilTheReplayEnds) {
    ASSERT_TRUE(button && button->overlay);
    EXPECT_FLOAT_EQ(button->image->xScale, 0.6f);
    EXPECT_FALSE(button->overlay->isVisible);
    h.advance(100);
    // Taken before the tap, so the later comparison also fails if the mover gets any further
    // before the pause takes hold.
    const float held = mover->x;
    tapButton();
    EXPECT_TRUE(h.globals.g_paused);
    EXPECT_TRUE(button->overlay->isVisible);
    EXPECT_FLOAT_EQ(button->image->alpha, 1);
    // A transition started during the pause runs.
    auto late = h.engine->display().newRect(nullptr, 0, 0, 1, 1);
    h.engine->transitions().to(late, {.x = 50.0f, .time = 100});
    // 200 ms outlasts the late transition's 100 ms but not the 300 ms pause. One rectangle has
    // arrived while the other has not moved, so the pause holds what was already running and not
    // the clock.
    h.advance(200);
    EXPECT_FLOAT_EQ(mover->x, held);
    EXPECT_FLOAT_EQ(late->x, 50);
    EXPECT_TRUE(h.globals.g_paused);
    // No clip here: the pause lasts its minimum of 300 ms.
    h.advance(120);
    EXPECT_FALSE(h.globals.g_paused);
    EXPECT_FALSE(button->overlay->isVisible);
    // The held transition must continue after the pause, not be cancelled by it.
    h.advance(100);
    EXPECT_GT(mover->x, held);
}

TEST_F(HelpTest, TappingTheOverlayResumesAtOnce) {
    tapButton();
    // 50 ms is far below the 300 ms minimum, so only the overlay tap can explain the end of the
    // pause.
    h.advance(50);
    tapOverlay();
    EXPECT_FALSE(h.globals.g_paused);
    EXPECT_FALSE(button->overlay->isVisible);
}

TEST_F(HelpTest, AnEarlierReplayDoesNotCutALaterOneShort) {
    tapButton();
    h.advance(100);
    tapOverlay();
    h.advance(100);
    tapButton();
    // The first replay's 300 ms would end here.
    h.advance(200);
    EXPECT_TRUE(h.globals.g_paused);
    EXPECT_TRUE(button->overlay->isVisible);
    h.advance(150);
    EXPECT_FALSE(h.globals.g_paused);
}

TEST_F(HelpTest, PulsesTwiceAfterTwoSeconds) {
    // Just short of two seconds the button must still be at rest.
    h.advance(1900);
    EXPECT_FLOAT_EQ(button->image->xScale, 0.6f);
    h.advance(250);  // half way through the first pulse
    EXPECT_GT(button->image->xScale, 0.65f);
    // If 150 ms is half a pulse, two pulses starting at 2000 ms end at 2600, and this step reaches
    // 2650. The scale is compared with a tolerance because it comes back through interpolation.
    h.advance(500);
    EXPECT_NEAR(button->image->xScale, 0.6f, 1e-4);
}

}  // namespace
}  // namespace app::test
