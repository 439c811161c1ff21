// The bubble of game 2's list, which no shipped round makes: made through loadInstance in a
// running game and dragged with real touches.
#include <gtest/gtest.h>

#include "game2_harness.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/shared/drift_bubble.hpp"

namespace app::test {
namespace {

TEST(Game2Extras, ADraggedBubbleFollowsTheFingerAndGlidesBackToItsStart) {
    Game2Harness h;
    Game2Scene& game = h.play(1, {"a"});
    // Set before the bubble is made, so no running frame can disturb it during the drag.
    h.globals().g_paused = true;  // the fish stays away; touches and tweens go on
    const PrototypePtr prototype = game.objects()->actors->find("bubble");
    ASSERT_TRUE(prototype);
    auto bubble = std::dynamic_pointer_cast<DriftBubble>(
        h.context().transforms().loadInstance(*prototype, 1500, 450, {{"text", "sh"}}));
    // Stops here on a failed cast or a missing picture or letter, since the lines below use all
    // three unchecked.
    ASSERT_TRUE(bubble && bubble->image && bubble->letter);
    EXPECT_TRUE(h.bins().bin("bubbles").contains(bubble->id));
    EXPECT_NEAR(bubble->bodyRadius, 1.05 * 50, 1e-3) << "a short letter: the 50 minimum";
    // The engine's touches go by position, so the bubble must be the first candidate there or the
    // drag would test something else.
    ASSERT_EQ(h.engine->touches().hitCandidates({1500, 450}).front(), bubble->image);
    h.engine->touch(platform::TouchPhase::Began, 1500, 450);
    h.engine->touch(platform::TouchPhase::Moved, 1200, 700);
    // No frame has run since the move, so the touch itself must have placed the picture.
    EXPECT_FLOAT_EQ(bubble->image->x, 1200);
    EXPECT_FLOAT_EQ(bubble->image->y, 700);
    h.engine->touch(platform::TouchPhase::Ended, 1200, 700);
    // One frame beyond the 1000 ms glide, so that rounding cannot leave it just short of its
    // start.
    h.frames(test_support::framesFor(1000) + 1);
    EXPECT_NEAR(bubble->image->x, 1500, 0.5);
    EXPECT_NEAR(bubble->image->y, 450, 0.5);
    // Its letter follows it.
    h.globals().g_paused = false;
    // The letter is checked only after an unpaused frame, and against the picture's present place
    // rather than 1500, so a small remaining offset does not matter.
    h.frames(1);
    EXPECT_FLOAT_EQ(bubble->letter->x, bubble->image->x);
}

TEST(Game2Extras, ABubbleMeetingItsTargetOfTheSameLetterScoresAndBursts) {
    Game2Harness h;
    Game2Scene& game = h.play(1, {"a"});
    h.globals().g_paused = true;
    const PrototypePtr prototype = game.objects()->actors->find("bubble");
    ASSERT_TRUE(prototype);
    // The target is made first because the bubble's options need its id. Both carry "m", which
    // makes them a match.
    auto target = h.context().transforms().loadInstance(*prototype, 1200, 450, {{"text", "m"}});
    auto bubble = std::dynamic_pointer_cast<DriftBubble>(h.context().transforms().loadInstance(
        *prototype, 1600, 450, {{"text", "m"}, {"target", target->id}}));
    ASSERT_TRUE(bubble && bubble->image && target->image);
    // Kept so that the check below measures the gain from this one meeting, whatever the score was
    // before.
    const int score = game.score;
    ASSERT_EQ(h.engine->touches().hitCandidates({1600, 450}).front(), bubble->image);
    h.engine->touch(platform::TouchPhase::Began, 1600, 450);
    // Ends 10 units from the target's centre at 1200, close enough for the two to overlap without
    // lying exactly on each other.
    h.engine->touch(platform::TouchPhase::Moved, 1210, 450);
    // The finger stays down for two frames to give the meeting time to be noticed. The score is
    // read after the release, so the test does not settle which of these steps adds the point.
    h.frames(2);
    h.engine->touch(platform::TouchPhase::Ended, 1210, 450);
    EXPECT_EQ(game.score, score + 1);
    EXPECT_FALSE(bubble->image) << "the matched bubble is gone";
    EXPECT_TRUE(target->image) << "its target stays";
    EXPECT_EQ(h.bins().binsize("prepaire"), 1) << "its burst waits for the frame step";
    h.globals().g_paused = false;
    // One unpaused frame must both empty the queue and create the burst, which is why the two
    // counts are checked together.
    h.frames(1);
    EXPECT_EQ(h.bins().binsize("prepaire"), 0);
    EXPECT_EQ(h.bins().instancenames("starexplode1").size(), 1u);
}

}  // namespace
}  // namespace app::test
