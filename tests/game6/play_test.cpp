// Whole games of spelling, won and lost, through the physics world and the collision hooks.
#include <gtest/gtest.h>

#include "game6_harness.hpp"

namespace app::test {
namespace {

TEST(Game6Play, RightDropsOnlyGiveEveryPointAndThreeStoredStars) {
    Game6Harness h;
    Game6Scene& game = h.play(1, {"s", "a", "t", "p"});
    ASSERT_TRUE(h.playToEnd(false));
    ASSERT_NE(h.game(), nullptr);
    EXPECT_EQ(h.wrongDrops, 0);
    // Twelve words, each spelled twice; every space filled by one right drop.
    EXPECT_EQ(game.chosenwords.size(), 12u);
    EXPECT_EQ(h.rightDrops, game.totalletters);
    EXPECT_EQ(game.score, game.totalletters);
    EXPECT_GT(game.totalletters, 24 * 2 - 1);
    EXPECT_EQ(game.stars(), 3);
    EXPECT_EQ(h.storedStars(1, "s a t p"), 3);
    EXPECT_EQ(h.bins().instancenames("gameover").size(), 1u);
}

TEST(Game6Play, AWrongBubbleOnEverySpaceLosesPointsAndStars) {
    Game6Harness h;
    Game6Scene& game = h.play(1, {"s", "a", "t", "p"});
    ASSERT_TRUE(h.playToEnd(true));
    EXPECT_GT(h.wrongDrops, game.totalletters / 2);
    EXPECT_EQ(h.rightDrops, game.totalletters);
    EXPECT_EQ(game.score, h.rightDrops - h.wrongDrops);
    EXPECT_EQ(game.stars(), 0);
    EXPECT_EQ(h.storedStars(1, "s a t p"), 0);
}

}  // namespace
}  // namespace app::test
