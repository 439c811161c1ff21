// The pieces of game 5's list that no shipped round makes, made through loadInstance in a
// running game and driven with real touches and frames: the drifting bubble judged against the
// gapped word's static box, the barrier walls, the tracking star and the tap-to-choose handler.
#include <gtest/gtest.h>

#include "game5_harness.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/shared/barrier_box.hpp"
#include "objects/actors/shared/drift_bubble.hpp"
#include "objects/actors/shared/track_star.hpp"
#include "objects/background/star_burst.hpp"

namespace app::test {
namespace {

// A game brought to its first waiting round, with its scene and gapped word at hand. The harness
// is declared first and so destroyed last, after the word has been let go; the plain scene pointer
// is good only while the harness keeps that scene.
struct Running {
    Running() {
        h.play(1, {"a"});
        // A fatal assertion cannot be used in a constructor, so a failed start only records an
        // error and may leave word null. The tests that need the word check it themselves.
        EXPECT_TRUE(h.untilWaiting());
        game = h.game();
        word = game ? game->imageword : nullptr;
    }
    // Looks the factory up among the scene's actors and loads an instance at x, y. An unknown name
    // is reported and gives null, so callers check the result after casting it. It needs game to
    // be set.
    InstancePtr make(const char* factory, double x, double y, const Options& options = {}) {
        const PrototypePtr prototype = game->objects()->actors->find(factory);
        EXPECT_TRUE(prototype) << factory;
        return prototype ? h.context().transforms().loadInstance(*prototype, x, y, options)
                         : nullptr;
    }
    // Presses the bubble, drags it over the word and keeps it there for a few frames.
    void dragOntoWord(const std::shared_ptr<DriftBubble>& bubble) {
        const platform::Point at{bubble->image->x, bubble->image->y};
        const auto under = h.engine->touches().hitCandidates(at);
        // A fatal failure leaves only this helper, not the test that called it.
        ASSERT_FALSE(under.empty());
        ASSERT_EQ(under.front(), bubble->image) << "the bubble is in front where it is pressed";
        // The press is never released here: the touch is still held on return, and the test has to
        // send the Ended phase.
        h.engine->touch(platform::TouchPhase::Began, at.x, at.y);
        h.engine->touch(platform::TouchPhase::Moved, word->image->x, word->image->y);
        h.frames(2);
    }
    Game5Harness h;
    Game5Scene* game = nullptr;
    std::shared_ptr<Game5Word> word;
};

TEST(Game5Extras, ABubbleOfTheMissingLetterDroppedOnTheWordScoresAndBursts) {
    Running r;
    ASSERT_TRUE(r.word && r.word->image);
    EXPECT_TRUE(r.h.engine->physics().hasBody(*r.word->image)) << "the word's static box";
    const int score = r.game->score;
    // Given the word's own missing letter, so the drop must count as right.
    auto bubble = std::dynamic_pointer_cast<DriftBubble>(
        r.make("bubble", 1750, 150, {{"text", r.word->text}}));
    ASSERT_TRUE(bubble && bubble->image);
    EXPECT_TRUE(r.h.bins().bin("bubbles").contains(bubble->id));
    EXPECT_FLOAT_EQ(bubble->image->alpha, 0.1f) << "it fades in";
    r.h.frames(61);
    EXPECT_NEAR(bubble->image->alpha, 0.99f, 1e-3);
    r.dragOntoWord(bubble);
    EXPECT_EQ(r.game->score, score + 1);
    // The test still holds the bubble itself, so its missing image is what shows that it was
    // removed.
    EXPECT_FALSE(bubble->image) << "the matched bubble is gone";
    bool burst = false;
    // One member that meets all the conditions is enough; the others in the bin may be anything.
    r.h.bins().forEach("actors", [&burst](const InstancePtr& member) {
        if (const auto star = std::dynamic_pointer_cast<StarBurst>(member)) {
            burst = burst || (star->name == "starexplode1" && star->image &&
                              star->image->alpha == 1 && star->displaylevel == "displaylevel1");
        }
    });
    EXPECT_TRUE(burst) << "a star burst of the list, opaque, on top";
    r.h.engine->touch(platform::TouchPhase::Ended, 0, 0);
}

TEST(Game5Extras, AWrongBubbleCostsAPointAndComesBackRedAndUntouchable) {
    Running r;
    ASSERT_TRUE(r.word);
    const int score = r.game->score;
    // The level has the single letter "a", so "zz" can never be the missing one.
    auto bubble =
        std::dynamic_pointer_cast<DriftBubble>(r.make("bubble", 1750, 400, {{"text", "zz"}}));
    ASSERT_TRUE(bubble && bubble->image);
    r.dragOntoWord(bubble);
    r.h.engine->touch(platform::TouchPhase::Ended, 0, 0);
    EXPECT_EQ(r.game->score, score - 1);
    EXPECT_FALSE(bubble->image);
    std::shared_ptr<DriftBubble> back;
    // Each member overwrites the last, so back ends as the final one in the bin, or null if that
    // is not a drifting bubble.
    r.h.bins().forEach("bubbles", [&back](const InstancePtr& member) {
        back = std::dynamic_pointer_cast<DriftBubble>(member);
    });
    ASSERT_TRUE(back && back->image) << "a new bubble of the same letter";
    EXPECT_EQ(back->text, "zz");
    // The replacement takes over the height at which the first bubble was made, not the height of
    // the word where it was dropped.
    EXPECT_EQ(back->starty, 400);
    EXPECT_EQ(back->image->fill->color.g, 0.5f) << "tinted red";
    const float x = back->image->x;
    const float y = back->image->y;
    r.h.engine->touch(platform::TouchPhase::Began, x, y);
    r.h.engine->touch(platform::TouchPhase::Moved, x - 300, y + 300);
    // A bubble that followed the finger would now stand at exactly x - 300. The check asks only
    // for more than that, which leaves room for its drifting.
    EXPECT_GT(back->image->x, x - 300) << "no touch during its red time";
    r.h.engine->touch(platform::TouchPhase::Ended, x - 300, y + 300);
    r.h.frames(31);
    // -1 means that no red time is running; 31 frames are enough to use it up.
    EXPECT_EQ(back->errortimer, -1);
    EXPECT_EQ(back->image->fill->color.g, 1) << "white again";
}

TEST(Game5Extras, BarrierWallsKeepADriftingBubbleOnScreen) {
    Running r;
    // Centred at 960, 540 with the full 1920 by 1080, so its walls lie along the edges of the
    // screen.
    auto box = std::dynamic_pointer_cast<BarrierBox>(
        r.make("barrierbox", 960, 540, {{"width", 1920}, {"height", 1080}}));
    ASSERT_TRUE(box && box->image);
    EXPECT_EQ(box->team, 10);
    EXPECT_EQ(box->subimages.size(), 3u);
    EXPECT_FLOAT_EQ(box->image->alpha, 0) << "invisible";
    auto bubble =
        std::dynamic_pointer_cast<DriftBubble>(r.make("bubble", 1500, 300, {{"text", "q"}}));
    ASSERT_TRUE(bubble && bubble->image);
    r.h.frames(1);
    // Negative y is up: the bubble starts near 300 and is sent straight at the top edge at 0.
    r.h.engine->physics().setLinearVelocity(*bubble->image, 0, -900);
    float highest = bubble->image->y;
    for (int i = 0; i < 60; ++i) {
        r.h.frames(1);
        // The highest point is the smallest y. The call to get() yields a plain float, as std::min
        // needs both arguments to be of one type.
        highest = std::min(highest, bubble->image->y.get());
    }
    EXPECT_GT(highest, 0) << "the top bar stops it";
}

TEST(Game5Extras, ATrackingStarSteersToItsTargetAndCountsASuccess) {
    Running r;
    ASSERT_TRUE(r.word && r.word->image);
    // Starts 300 to the left of the word, level with it, and finds it by the id passed as target.
    auto star = std::dynamic_pointer_cast<TrackStar>(r.make(
        "startrackexplode1", r.word->image->x - 300, r.word->image->y, {{"target", r.word->id}}));
    ASSERT_TRUE(star && star->image);
    // Stops as soon as the star has burst, with 40 frames as the limit if it never arrives.
    for (int i = 0; i < 40 && star->image; ++i) {
        r.h.frames(1);
    }
    EXPECT_EQ(r.word->successes, 1);
    EXPECT_FALSE(star->image) << "it burst on arrival";

    auto lone = std::dynamic_pointer_cast<TrackStar>(r.make("startrackexplode1", 1700, 150));
    ASSERT_TRUE(lone && lone->image);
    // Without a target the star grows and shrinks back: from a scale of 1 it would reach 1.6 after
    // 20 frames, be at 1 again after 40 and be gone in the 41st.
    const float start = lone->image->xScale;
    r.h.frames(20);
    EXPECT_NEAR(lone->image->xScale, start + 0.6f, 1e-3);
    r.h.frames(20);
    EXPECT_NEAR(lone->image->xScale, start, 1e-3);
    r.h.frames(1);
    EXPECT_FALSE(lone->image) << "without a target it lives 40 frames";
}

TEST(Game5Extras, TheTapToChooseHandlerLiftsReportsAndBlocks) {
    Running r;
    const auto tiles = r.h.tiles();
    ASSERT_FALSE(tiles.empty());
    const auto tile = tiles.front();
    const auto frame = tile->frame();
    ASSERT_TRUE(frame);
    // Replaces the handler the tile came with, so the touches below reach only the tap-to-choose
    // one.
    frame->onTouch = touchlogic2(r.h.context(), tile);
    const float y = tile->image->y;
    r.h.engine->touch(platform::TouchPhase::Began, frame->x, frame->y);
    // The lift is 108 towards the top, and the image and its frame must move together.
    EXPECT_FLOAT_EQ(tile->image->y, y - 108);
    EXPECT_FLOAT_EQ(frame->y, y - 108);
    // The frame's position is read anew, so the touch ends on the tile where it now stands.
    r.h.engine->touch(platform::TouchPhase::Ended, frame->x, frame->y);
    EXPECT_TRUE(tile->notouch);
    ASSERT_EQ(r.h.bins().observer("tile_touched").size(), 1u);
    // The choice is reported once and carries the tile itself.
    EXPECT_EQ(r.h.bins().observer("tile_touched").front().ref, tile);
    r.h.engine->touch(platform::TouchPhase::Began, frame->x, frame->y);
    r.h.engine->touch(platform::TouchPhase::Ended, frame->x, frame->y);
    // A second lift would have put the tile at y - 216.
    EXPECT_FLOAT_EQ(tile->image->y, y - 108) << "blocked after the choice";
}

}  // namespace
}  // namespace app::test
