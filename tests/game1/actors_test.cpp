// The letter-fishing factories: the tap of a letter, its width limit and the picture card.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game1_harness.hpp"
#include "logic/transforms.hpp"

namespace app::test {
namespace {

// Builds an actor by its factory name, as the current scene knows it, so the harness must have
// called play() first. An unknown name records a failure and returns null instead of ending the
// test, which is why callers assert on the result.
InstancePtr make(Game1Harness& h, const char* factory, double x, double y, const Options& options) {
    const PrototypePtr prototype = h.context().scene()->objects()->actors->find(factory);
    EXPECT_TRUE(prototype) << factory;
    return prototype ? h.context().transforms().loadInstance(*prototype, x, y, options) : nullptr;
}

TEST(Game1Actors, ALetterTappedWhileSwimmingReportsButIsNotJudged) {
    Game1Harness h;
    Game1Scene& game = h.play(1, {"a"});
    std::shared_ptr<Game1Letter> lone;
    // Steps one frame at a time until the first live letter is in motion, giving up after 200
    // frames so that a missing letter fails the assertion below instead of looping forever.
    for (int i = 0; i < 200 && !(lone && lone->isAnimating()); ++i) {
        h.frames(1);
        const auto letters = h.liveLetters();
        lone = letters.empty() ? nullptr : letters.front();
    }
    ASSERT_TRUE(lone && lone->isAnimating());
    h.tap(lone);
    // The report goes out even though the tap does not count: observers hear "a Pushed" while
    // touched stays false.
    const auto& reports = h.bins().observer("pressed");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().ref, lone);
    EXPECT_EQ(reports.front().message, "a Pushed");
    EXPECT_FALSE(lone->touched);
    // Scoring happens in a frame and not in the tap itself, so one must pass before an unchanged
    // score means anything. The same step after the second tap brings the score to 1.
    h.frames(1);
    EXPECT_EQ(game.score, 0);
    EXPECT_FALSE(lone->removetimer);

    for (int i = 0; i < 300 && lone->isAnimating(); ++i) {
        h.frames(1);
    }
    h.tap(lone);
    EXPECT_TRUE(lone->touched);
    h.frames(1);
    EXPECT_EQ(game.score, 1);
    EXPECT_EQ(game.starpath.size(), 1u);
    // Cleared: it shrinks away and removes itself after its count.
    ASSERT_TRUE(lone->removetimer);
    // Removal is read from the bins: a letter that has gone belongs to none, while the test's own
    // pointer keeps the object readable.
    h.frames(141);
    EXPECT_TRUE(lone->bins.empty());
}

TEST(Game1Actors, AWideLetterIsScaledDownToItsShareOfTheWidth) {
    Game1Harness h;
    h.play(1, {"a"});
    // The limit is 0.15 of the width, so a width of 1920 gives the 288 used in the direct checks
    // at the end.
    const double limit = 0.15 * h.globals().Width_;
    const auto wide =
        std::dynamic_pointer_cast<Game1Letter>(make(h, "letter", 500, 500, {{"text", "mmmmmmmm"}}));
    ASSERT_TRUE(wide && wide->image);
    EXPECT_NEAR(wide->image->width() * wide->image->xScale, limit, 0.01);
    // Both axes shrink by the same factor, so the letter keeps its proportions.
    EXPECT_FLOAT_EQ(wide->image->xScale, wide->image->yScale);
    const auto narrow =
        std::dynamic_pointer_cast<Game1Letter>(make(h, "letter", 500, 500, {{"text", "i"}}));
    ASSERT_TRUE(narrow && narrow->image);
    EXPECT_LT(narrow->image->width(), limit);
    EXPECT_FLOAT_EQ(narrow->image->xScale, 1);
    EXPECT_TRUE(h.bins().bin("letter").contains(narrow->id));

    // The factor is limit over width once the width exceeds the limit: 288 / 300 = 0.96. A width
    // exactly at the limit stays at 1, and so does a width of 0, where the division would have no
    // meaning.
    EXPECT_DOUBLE_EQ(letterFitScale(300, 288), 0.96);
    EXPECT_DOUBLE_EQ(letterFitScale(288, 288), 1);
    EXPECT_DOUBLE_EQ(letterFitScale(0, 288), 1);
}

TEST(Game1Actors, ACardWithoutAWordShowsTheStarAndGoesUnnamed) {
    Game1Harness h;
    h.play(1, {"a"});
    const auto star = std::dynamic_pointer_cast<Game1Item>(make(h, "image", 900, 500, {}));
    ASSERT_TRUE(star);
    // The default word only sets what is shown; name stays empty, so the card cannot be looked up
    // by name as the apple card below can.
    EXPECT_EQ(star->text, "star");
    EXPECT_TRUE(star->name.empty());
    const auto word =
        std::dynamic_pointer_cast<Game1Item>(make(h, "image", 900, 500, {{"name", "apple"}}));
    ASSERT_TRUE(word);
    EXPECT_EQ(word->text, "apple");
    EXPECT_EQ(h.bins().instancenames("apple").size(), 1u);
    EXPECT_TRUE(h.bins().bin("path").contains(word->id));
}

TEST(Game1Actors, TheCurveRunsFromThePictureToTheRodTip) {
    Game1Harness h;
    h.play(1, {"a"});
    // The curve takes its ends and stars as instance ids, so those actors have to exist before it
    // is made.
    const auto start = make(h, "image", 900, 2500, {});
    const auto boat = make(h, "playbutton", 500, 540, {});
    ASSERT_TRUE(start && boat);
    const auto curve = std::dynamic_pointer_cast<Game1Curve>(
        make(h, "lineconnect", 0, 0,
             {{"start", start->id}, {"mids", Options::array()}, {"endpoint", boat->id}}));
    ASSERT_TRUE(curve && curve->path);
    EXPECT_NEAR(curve->path(0).x, 900, 1e-3);
    EXPECT_NEAR(curve->path(0).y, 2500, 1e-3);
    // The curve ends at the rod tip, which lies at a fixed offset from the boat's position, and
    // not at the boat's own centre.
    EXPECT_NEAR(curve->path(1).x, 500 + kRodTipX, 1e-3);
    EXPECT_NEAR(curve->path(1).y, 540 + kRodTipY, 1e-3);
    // No stars: steps of 0.07 up to 0.98, then the end point.
    EXPECT_EQ(curve->linepoints.size(), 2u * (15 + 1));

    // Five stars: steps of 0.02, 50 samples up to 0.98 and the end point.
    Options mids = Options::array();
    for (int i = 0; i < 5; ++i) {
        // The stars climb from y 2000 to y 800 in steps of 300, between the picture at 2500 and
        // the boat at 540. Their ids are pushed in path order, which midpoints must keep.
        mids.push_back(make(h, "star", 900, 2000 - 300 * i, {})->id);
    }
    const auto starred = std::dynamic_pointer_cast<Game1Curve>(make(
        h, "lineconnect", 0, 0, {{"start", start->id}, {"mids", mids}, {"endpoint", boat->id}}));
    ASSERT_TRUE(starred);
    EXPECT_EQ(starred->linepoints.size(), 2u * 51);
    // Every point knows the curve through it, and the curve keeps its points.
    EXPECT_EQ(std::dynamic_pointer_cast<Game1Piece>(start)->line.lock(), starred);
    // The picture and the boat serve both curves, and the first is still alive here, so this also
    // shows that a later curve takes over the link held by its points.
    EXPECT_EQ(std::dynamic_pointer_cast<Game1Piece>(boat)->line.lock(), starred);
    ASSERT_EQ(starred->midpoints.size(), 5u);
    // The links between curve and points are weak both ways and must be locked before use, so
    // neither side keeps the other alive.
    const auto lastStar = starred->midpoints.back().lock();
    ASSERT_TRUE(lastStar);
    EXPECT_EQ(lastStar->id, mids.back().get<std::string>());
    EXPECT_EQ(std::dynamic_pointer_cast<Game1Piece>(lastStar)->line.lock(), starred);
    EXPECT_EQ(starred->startpoint.lock(), start);
    EXPECT_EQ(starred->endpoint.lock(), boat);
}

TEST(Game1Actors, ATouchEffectJumpsOrRunsTheLetterBetweenItsTwoPlaces) {
    Game1Harness h;
    h.play(1, {"a"});
    h.globals().g_paused = true;  // the game's own letters stay out of the way; tweens run
    // The letter starts at x 600, at neither of its two places, 1000 and 1700. The wait after each
    // tap uses the 400 from movex plus 950, with two frames to spare.
    const auto runner = std::dynamic_pointer_cast<Game1Letter>(
        make(h, "letter", 600, 850,
             {{"text", "b"}, {"toucheffect", "move"}, {"movex", {1000, 1700, 400}}}));
    ASSERT_TRUE(runner && runner->image);
    test_support::tap(*h.engine, 600, 850);
    EXPECT_TRUE(runner->isAnimating());
    h.frames(test_support::framesFor(950 + 400) + 2);
    ASSERT_TRUE(runner->image);
    EXPECT_NEAR(runner->image->x, 1700, 0.5) << "to the second place first";
    EXPECT_EQ(h.bins().observer("pressed").size(), 1u);
    // Taps go by position, so the second one has to aim at 1700, where the first run left the
    // letter.
    test_support::tap(*h.engine, 1700, 850);
    h.frames(test_support::framesFor(950 + 400) + 2);
    ASSERT_TRUE(runner->image);
    EXPECT_NEAR(runner->image->x, 1000, 0.5) << "reversed after running right: to the first";

    const auto jumper = std::dynamic_pointer_cast<Game1Letter>(
        make(h, "letter", 1700, 300, {{"text", "c"}, {"toucheffect", "jump"}}));
    ASSERT_TRUE(jumper && jumper->image);
    test_support::tap(*h.engine, 1700, 300);
    EXPECT_TRUE(jumper->isAnimating());
    const auto plain =
        std::dynamic_pointer_cast<Game1Letter>(make(h, "letter", 1700, 700, {{"text", "d"}}));
    ASSERT_TRUE(plain && plain->image);
    test_support::tap(*h.engine, 1700, 700);
    EXPECT_TRUE(plain->touched);
    EXPECT_FALSE(plain->isAnimating()) << "no effect of its own";
}

TEST(Game1Actors, TheIntroLetterTakesNoTouchAndGoesByItsTimer) {
    Game1Harness h;
    h.play(1, {"a"});
    h.globals().g_paused = false;
    const auto intro = std::dynamic_pointer_cast<Game1Letter>(
        make(h, "introletter", 1500, 850, {{"text", "s"}, {"removetimer", 2}}));
    ASSERT_TRUE(intro && intro->image);
    EXPECT_FALSE(intro->image->onTouch);
    EXPECT_TRUE(h.bins().bin("letter").contains(intro->id));
    EXPECT_FLOAT_EQ(intro->image->fill->color.g, 0.8f);
    // A timer of 2 lasts through two frames, and the letter goes on the frame after them.
    h.frames(2);
    EXPECT_TRUE(intro->image);
    h.frames(1);
    EXPECT_FALSE(intro->image) << "removed on its third frame";
}

// The scale changes by 0.03 a frame, up at first and down once the timer has fallen to the
// factory's threshold. Starting from 30, explosion1 grows for 5 frames to 1.15 and shrinks for 25
// to 0.4; smallexplosion1 grows for 15 to 1.45 and shrinks for 15 back to 1. The image is still
// there after those 30 frames and goes on the next.
TEST(Game1Actors, ExplosionsGrowThenShrinkByTheirTimerAndEndAtZero) {
    struct Case {
        const char* factory;
        int threshold;
    };
    for (const Case c : {Case{"explosion1", 25}, Case{"smallexplosion1", 15}}) {
        // Each case gets a fresh harness, so frames run for one explosion cannot affect the other.
        Game1Harness h;
        h.play(1, {"a"});
        const auto blast = std::dynamic_pointer_cast<Game1Explosion>(
            make(h, c.factory, 900, 500, {{"logictimer", 30}}));
        ASSERT_TRUE(blast && blast->image) << c.factory;
        EXPECT_EQ(blast->displaylevel, "displaylevel1");
        const auto image = blast->image;
        h.frames(30 - c.threshold);
        EXPECT_NEAR(image->xScale, 1 + 0.03 * (30 - c.threshold), 1e-4) << c.factory;
        h.frames(c.threshold);
        EXPECT_NEAR(image->xScale, 1 + 0.03 * (30 - 2 * c.threshold), 1e-4) << c.factory;
        EXPECT_TRUE(blast->image);
        h.frames(1);
        EXPECT_FALSE(blast->image) << c.factory;

        const auto untimed = make(h, c.factory, 900, 500, {});
        h.frames(1);
        EXPECT_FALSE(untimed->image) << "without a timer it goes on its first frame";
    }
}

}  // namespace
}  // namespace app::test
