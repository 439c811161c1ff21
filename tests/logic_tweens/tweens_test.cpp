/*
 * Runs the tween helpers on a card under a simulated clock and checks the values it passes through
 * and ends on. A test starts an animation on a TweenTarget, and nothing moves until runFor
 * advances the clock and updates the transitions frame by frame. The flags in the target tell
 * whether an animation is running and hold the scales it began with, so two targets with separate
 * flags do not block each other, even on the same object.
 */
#include "logic/tweens.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/display/shapes.hpp"
#include "platform/time/frame_clock.hpp"

namespace {

using app::TweenFlags;
using app::TweenTarget;

struct TweensTest : ::testing::Test {
    platform::FrameClock clock{platform::FrameClock::Mode::Simulated};
    // Declaration order counts: the transitions need the clock, and the target is built from the
    // card.
    platform::Transitions transitions{clock};
    std::shared_ptr<platform::RectShape> card = makeCard();
    TweenTarget target{card, std::make_shared<TweenFlags>(), "7"};

    static std::shared_ptr<platform::RectShape> makeCard() {
        auto c = std::make_shared<platform::RectShape>(100, 50);
        // None of these values is 0 or 1, so an animation that ended on such a plain value instead
        // of the start value would be caught.
        c->x = 400;
        c->y = 300;
        c->rotation = 5;
        c->xScale = 1.5f;
        c->yScale = 2;
        return c;
    }
    // Plays at least the given time in whole frames, so it may end a little late. The small
    // tolerance keeps a rounding error in the clock from adding one more frame. The clock moves
    // first, so the transitions see the new time.
    void runFor(double ms) {
        const double end = clock.now() + ms;
        while (clock.now() + 1e-9 < end) {
            clock.advanceFrame();
            transitions.update(clock.now());
        }
    }
};

using Animation = std::function<void(platform::Transitions&, const TweenTarget&)>;

TEST_F(TweensTest, JumpAndSingEndAtTheirStartValuesAndIgnoreCallsWhileTheyRun) {
    struct Case {
        const char* name;
        Animation start;
        double lengthMs;
    };
    const Case cases[] = {
        {"jump", app::jumpAnimate, 1560},
        {"sing", app::singAnimate, 700},
    };
    for (const auto& c : cases) {
        // The previous pass ends by starting its animation again, so its transitions must go. The
        // target is rebuilt too, because the old one still has the previous card and flags that
        // say animating.
        transitions.cancelAll();
        card = makeCard();
        target = {card, std::make_shared<TweenFlags>(), "7"};
        c.start(transitions, target);
        EXPECT_TRUE(target.flags->animating) << c.name;
        EXPECT_EQ(target.flags->origxscale, 1.5f) << c.name;
        EXPECT_EQ(target.flags->origyscale, 2.0f) << c.name;
        runFor(c.lengthMs / 2);
        // The two animations change different properties, so a change in any one of them is
        // enough.
        EXPECT_TRUE(card->x != 400 || card->y != 300 || card->yScale != 2) << c.name << " moves";
        // A refused call adds no transitions, which is why their number is compared.
        const std::size_t running = transitions.size();
        c.start(transitions, target);
        EXPECT_EQ(transitions.size(), running) << c.name << ": a second call does nothing";
        // The extra 20 ms let a frame land past the end of the animation, where the final values
        // are set and the flag is cleared.
        runFor(c.lengthMs / 2 + 20);
        EXPECT_FALSE(target.flags->animating) << c.name;
        EXPECT_EQ(transitions.size(), 0u) << c.name;
        EXPECT_FLOAT_EQ(card->x, 400) << c.name;
        EXPECT_FLOAT_EQ(card->y, 300) << c.name;
        EXPECT_FLOAT_EQ(card->rotation, 5) << c.name;
        EXPECT_FLOAT_EQ(card->xScale, 1.5f) << c.name;
        EXPECT_FLOAT_EQ(card->yScale, 2) << c.name;
        // Over: the next call works again.
        c.start(transitions, target);
        EXPECT_TRUE(target.flags->animating) << c.name;
    }
}

TEST_F(TweensTest, JumpRisesEightyAndSquashesByATenthOfTheHeight) {
    // Read before the start, because the squash changes it. The scaled card is 150 by 100, so its
    // turned height is about 100 * cos 5 + 150 * sin 5 = 112.7, and the card sinks by about 11.3.
    const float h = card->contentBounds().height();  // 50 at y scale 2, turned by 5 degrees
    EXPECT_GT(h, 100);
    app::jumpAnimate(transitions, target);
    runFor(300);
    EXPECT_NEAR(card->y, 300 + 0.1 * h, 1e-3);
    // The squash takes a fifth off the y scale: 2 * 0.8 = 1.6.
    EXPECT_NEAR(card->yScale, 1.6, 1e-4);
    runFor(800);  // 1100: the top of the rise
    // 80 above the start at 300. The x scale stays as it was throughout this jump.
    EXPECT_NEAR(card->y, 220, 1e-3);
    EXPECT_FLOAT_EQ(card->xScale, 1.5f);
}

TEST_F(TweensTest, AnInstanceAndItsBareImageKeepSeparateFlagsAndAShadowCopies) {
    auto shadowCard = makeCard();
    auto shadow =
        std::make_shared<TweenTarget>(TweenTarget{shadowCard, std::make_shared<TweenFlags>()});
    // Has to be set before the start, since the call starts the shadow's animation along with the
    // card's and marks the shadow's own flags.
    target.shadow = shadow;
    app::singAnimate(transitions, target);
    EXPECT_TRUE(shadow->flags->animating);
    // The same display object under flags of its own is not held back by the instance's.
    TweenTarget bare{card, std::make_shared<TweenFlags>()};
    const std::size_t running = transitions.size();
    app::singAnimate(transitions, bare);
    EXPECT_GT(transitions.size(), running);
    // Half of the 700 ms that singing takes. The 400 ms that follow lead past its end.
    runFor(350);
    EXPECT_NE(shadowCard->x, 400);
    runFor(400);
    EXPECT_FLOAT_EQ(shadowCard->x, 400);
    EXPECT_FALSE(shadow->flags->animating);
}

TEST_F(TweensTest, FishSwimArrivesWithItsWidthAndStopsSqueezing) {
    for (const double ms : {1600.0, 2500.0}) {
        transitions.cancelAll();
        card = makeCard();
        target = {card, std::make_shared<TweenFlags>(), "7"};
        // The card starts at 400, so 960 is a move to the right, which sets reverse. The move to
        // 100 further down clears it.
        app::fishSwim(transitions, target, 960, ms);
        EXPECT_TRUE(target.flags->reverse) << "goes right";
        runFor(100);
        EXPECT_LT(card->xScale, 1.5f) << "squeezing";
        // With the 100 ms before, this ends 100 ms after the arrival. A squeeze still running then
        // would show as a leftover transition or as a width scale other than 1.5.
        runFor(ms);
        EXPECT_FLOAT_EQ(card->x, 960) << ms;
        EXPECT_FLOAT_EQ(card->xScale, 1.5f) << ms;
        EXPECT_FALSE(target.flags->animating) << ms;
        EXPECT_EQ(transitions.size(), 0u) << ms << ": the squeezes were cancelled";
    }
    // The fish now stands at 960 and its flags are clear, so this call is accepted and goes left.
    app::fishSwim(transitions, target, 100, 500);
    EXPECT_FALSE(target.flags->reverse) << "goes left";
}

TEST_F(TweensTest, RunStopLeansAgainstTheMoveAndEndsUpright) {
    // Upright and unscaled to begin with, so that the lean and the end values can be given as
    // plain numbers.
    card->xScale = 1;
    card->rotation = 0;
    app::runStopAnimateX(transitions, target, 800, 1000);
    EXPECT_TRUE(target.flags->reverse);
    runFor(600);
    // The move goes right while the card leans 20 degrees counter-clockwise, which is the negative
    // direction.
    EXPECT_NEAR(card->rotation, -20, 1e-3);
    runFor(1400);
    EXPECT_FLOAT_EQ(card->x, 800);
    EXPECT_FLOAT_EQ(card->rotation, 0);
    EXPECT_FLOAT_EQ(card->xScale, 1);
    EXPECT_FALSE(target.flags->animating);
}

TEST_F(TweensTest, ATargetThatDiesMidAnimationIsLeftAlone) {
    app::jumpAnimate(transitions, target);
    // This target is a temporary, so nothing in the test holds its card or flags once the call has
    // returned.
    app::fishSwim(transitions, {makeCard(), std::make_shared<TweenFlags>(), "8"}, 900, 400);
    // The test lets go of the flags and of both its references to the card. The remaining updates
    // must cope with the lost objects and still leave no transition behind.
    target.flags.reset();
    card.reset();
    target.object.reset();
    runFor(2000);
    EXPECT_EQ(transitions.size(), 0u);
}

}  // namespace
