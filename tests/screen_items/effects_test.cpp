// The short effects: the burst's 26-frame life, the cross's and the sparkle's timing.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "objects/background/progress_bar.hpp"
#include "objects/background/star_burst.hpp"
#include "platform_helpers.hpp"
#include "screen_harness.hpp"

namespace app::test {
namespace {

// Follows short-lived effects and the progress badge through their lives, comparing scale, alpha,
// rotation and bin membership at chosen moments. Each test opens a game scene, makes one kind of
// piece by name and steps the simulated clock in frames or milliseconds. Starting scales and
// speeds vary, so the tests check ranges, or changes relative to the measured start. Tests that
// look at an image over time keep their own reference to it where the effect drops its own at the
// end.
TEST(Burst, LivesTwentySixFramesAndEndsSmaller) {
    PieceHarness h;
    h.open("scenes.game1");
    auto burst = std::static_pointer_cast<StarBurst>(h.make("starexplode2", 500, 500));
    ASSERT_TRUE(burst && burst->image);
    const auto image = burst->image;
    const float start = image->xScale;
    EXPECT_GE(start, 0.4f);
    EXPECT_LE(start, 1.0f);
    EXPECT_FLOAT_EQ(image->alpha, 0.6f);
    EXPECT_EQ(burst->displaylevel, "displaylevel2");
    h.frames(15);
    // Fifteen frames add 0.75, or 0.05 a frame on average; the next ten take off 1.0, which leaves
    // the burst 0.25 below its start. Even the smallest start of 0.4 therefore stays positive.
    EXPECT_NEAR(image->xScale, start + 0.75f, 1e-4);
    const platform::Point v = h.engine->physics().linearVelocity(*image);
    EXPECT_LE(std::abs(v.x), 800);
    EXPECT_LE(std::abs(v.y), 800);
    h.frames(10);
    EXPECT_NEAR(image->xScale, start - 0.25f, 1e-4);
    EXPECT_TRUE(h.bins().bin("actors").contains(burst->id));
    // Frame 26 is the last: the burst is still in its bin after 25 frames and gone after this one.
    h.frames(1);
    EXPECT_FALSE(h.bins().bin("actors").contains(burst->id));
    EXPECT_EQ(burst->image, nullptr);
}

// The pause has to hold the logic counter, the scale and the physics motion together. Forty paused
// frames are more than the burst's whole life, so any counting during the pause would have ended
// it.
TEST(Burst, StandsStillWhileTheGameIsPaused) {
    PieceHarness h;
    h.open("scenes.game1");
    auto burst = std::static_pointer_cast<StarBurst>(h.make("starexplode2", 500, 500));
    h.frames(5);
    const float scale = burst->image->xScale;
    const platform::Point where = burst->image->localToContent({0, 0});
    toggleGlobalPause(*h.services, true);
    h.frames(40);
    EXPECT_EQ(burst->logictimer, 20);
    EXPECT_FLOAT_EQ(burst->image->xScale, scale);
    EXPECT_FLOAT_EQ(burst->image->localToContent({0, 0}).x, where.x);
    toggleGlobalPause(*h.services, false);
    // Five frames before the pause and 21 after it make up the full 26.
    h.frames(21);
    EXPECT_EQ(burst->image, nullptr);
}

// The times add up from creation: upright and at 1.2 by 190 ms, settled at 1 by 810 ms, half faded
// near 1010 ms and removed by 1230 ms.
TEST(Cross, PopsSettlesFadesAndGoes) {
    PieceHarness h;
    h.open("scenes.game1");
    auto cross = h.make("cross", 300, 300, {{"size", 80}});
    ASSERT_TRUE(cross && cross->image);
    const auto text = cross->image;
    EXPECT_FLOAT_EQ(text->rotation, 45);
    EXPECT_FLOAT_EQ(text->xScale, 0.01f);
    EXPECT_EQ(text->fill->color, (platform::Color{1, 0, 0, 1}));
    h.advance(190);
    EXPECT_FLOAT_EQ(text->rotation, 0);
    EXPECT_FLOAT_EQ(text->xScale, 1.2f);
    h.advance(620);  // 810 ms
    EXPECT_FLOAT_EQ(text->xScale, 1);
    EXPECT_GT(text->alpha, 0.9f);
    h.advance(200);  // about half way through the fade
    EXPECT_GT(text->alpha, 0.3f);
    EXPECT_LT(text->alpha, 0.7f);
    EXPECT_TRUE(h.bins().bin("actors").contains(cross->id));
    h.advance(220);
    EXPECT_EQ(cross->image, nullptr);
    EXPECT_EQ(h.bins().binsize("actors"), 0);
}

TEST(Sparkle, GrowsOverItsLifetimeThenShrinksAway) {
    PieceHarness h;
    h.open("scenes.game1");
    auto sparkle = h.make("starexplode1", 300, 300, {{"lifetime", 500}});
    ASSERT_TRUE(sparkle && sparkle->image);
    const auto star = sparkle->image;
    const float start = star->xScale;
    EXPECT_GE(start, 0.1f);  // 0.6 / 6
    EXPECT_LE(start, 0.6f);
    EXPECT_EQ(star->effect, platform::FillEffect::Brightness);
    h.frames(29);  // 483 ms: still growing, linearly
    // 29 frames are about 483 ms of the 500, so the scale has gained about 0.483 of the full 0.5.
    EXPECT_NEAR(star->xScale, start + 0.5 * (29 * platform::FrameClock::kFrameMs / 500), 1e-3);
    EXPECT_NEAR(star->effectParam, 0, 1e-4);  // the flicker is over by 300 ms
    h.advance(100);
    // At about 583 ms the lifetime is over and the scale is on its way down from its peak of start
    // + 0.5, but the sparkle leaves its bin only when the shrinking ends.
    EXPECT_LT(star->xScale, start + 0.5f);
    EXPECT_TRUE(h.bins().bin("actors").contains(sparkle->id));
    h.advance(80);
    EXPECT_EQ(sparkle->image, nullptr);
    EXPECT_FALSE(h.bins().bin("actors").contains(sparkle->id));
}

// The range runs from a sixth of the size up to the size itself, so size 3 gives 0.5 to 3. Twenty
// sparkles are made because one random draw would say little about the limits.
TEST(Sparkle, SizeSetsTheScaleRangeAndTheSpeed) {
    PieceHarness h;
    h.open("scenes.game1");
    for (int i = 0; i < 20; ++i) {
        auto sparkle = h.make("starexplode1", 300, 300, {{"size", 3}});
        ASSERT_TRUE(sparkle && sparkle->image);
        EXPECT_GE(sparkle->image->xScale, 0.5f);
        EXPECT_LE(sparkle->image->xScale, 3.0f);
        const platform::Point v = h.engine->physics().linearVelocity(*sparkle->image);
        EXPECT_LE(std::abs(v.x), 600.5f);
        EXPECT_LE(std::abs(v.y), 600.5f);
    }
}

// A step lowers the count and adds passing decorations to the badge's group: eight children at
// first, three once the rings have gone, and two again after the star. The group must return to
// its two lasting children, or each step would leave objects behind.
TEST(ProgressBadge, CountsDownWithAStarAndRingsAndRecolours) {
    PieceHarness h;
    h.open("scenes.game1");
    auto bar = std::dynamic_pointer_cast<ProgressBar>(h.make("progressbar", 0, 0, {{"steps", 3}}));
    ASSERT_TRUE(bar && bar->image);
    const auto group = std::dynamic_pointer_cast<platform::Group>(bar->image);
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->x, 1920 - 108) << "built at (0, 0) it stands top right";
    EXPECT_FLOAT_EQ(group->y, 108);
    EXPECT_EQ(group->parent(), h.bins().display("displaylevel1").get());
    EXPECT_EQ(bar->number->text(), "3");
    const platform::Color three = progressColor(3);
    // Comparing the green channel is enough here, since the colours for 3 and 2 differ in it.
    EXPECT_EQ(bar->number->fill->color.g, three.g);

    bar->nextStep();
    EXPECT_EQ(bar->number->text(), "2");
    EXPECT_NE(bar->number->fill->color.g, three.g) << "recoloured";
    EXPECT_EQ(group->numChildren(), 2u + 1u + 5u) << "badge, number, star, five rings";
    // The star and rings join a group that already holds the number, so it has to be last again to
    // stay readable above them.
    EXPECT_EQ(group->child(group->numChildren() - 1), bar->number) << "the number in front";
    h.advance(1000);
    EXPECT_EQ(group->numChildren(), 3u) << "the rings have expanded and gone";
    h.advance(450);
    EXPECT_EQ(group->numChildren(), 2u) << "the star shows for 1400 ms";
    EXPECT_EQ(bar->steps, 2);
}

}  // namespace
}  // namespace app::test
