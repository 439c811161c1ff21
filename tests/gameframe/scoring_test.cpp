// Score to stars, the next game of a column, the unlock rule and getItem: pure tables.
#include <gtest/gtest.h>

#include <tuple>

#include "objects/background/results_unlock.hpp"
#include "scenes/game_frame.hpp"
#include "sqlclass.hpp"

namespace app::test {
namespace {

// The stars depend on score / divisor, compared with the thresholds of the game.
struct StarCase {
    int game;
    int score;
    double divisor;
    int stars;
};

// A ratio has to exceed a threshold, not just reach it. In game 1, 12 of 15 and 16 of 20 are both
// exactly 0.8 and stay at one star, while 13 of 15, about 0.867, earns two. In game 5, 7 of 8 is
// 0.875 and still one star, and the next possible score is already the full one. A divisor of 0
// must give no star even with a score of 3, where a plain division would give infinity.
TEST(Stars, ThresholdsAreStrictPerGame) {
    const StarCase cases[] = {
        // Game 1, one letter (of 15) and several letters (of 20).
        {1, 10, 15, 1},
        {1, 12, 15, 1},
        {1, 13, 15, 2},
        {1, 14, 15, 3},
        {1, 9, 15, 0},
        {1, 16, 20, 1},
        {1, 18, 20, 2},
        {1, 19, 20, 3},
        // Game 2: exactly 0.5 earns nothing, only a full score earns three.
        {2, 4, 8, 0},
        {2, 6, 8, 1},
        {2, 7, 8, 2},
        {2, 8, 8, 3},
        // Game 3 by strokes traced.
        {3, 6, 10, 0},
        {3, 7, 10, 1},
        {3, 8, 10, 2},
        {3, 10, 10, 3},
        // Game 4: exactly 0.65 earns nothing.
        {4, 26, 40, 0},
        {4, 32, 40, 1},
        {4, 38, 40, 2},
        {4, 39, 40, 3},
        // Game 5 with 8 rounds: two stars cannot occur.
        {5, 6, 8, 1},
        {5, 7, 8, 1},
        {5, 8, 8, 3},
        // Game 6 by letter spaces.
        {6, 7, 10, 0},
        {6, 8, 10, 1},
        {6, 9, 10, 2},
        {6, 10, 10, 3},
        // A negative score, and a game with no rounds at all.
        {2, -3, 8, 0},
        {5, 0, 0, 0},
        {5, 3, 0, 0},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "game " << c.game << " score " << c.score << "/" << c.divisor);
        // The thresholds come from the real rules, so a changed threshold shows up here as a
        // changed star count.
        EXPECT_EQ(starsFor(c.score, c.divisor, gameRules(c.game).thresholds), c.stars);
    }
}

TEST(Stars, FixedDivisorsOfTheRules) {
    // Game 1 divides by 15 for one letter and by 20 for a review column; 2 and 4 are fixed;
    // 3, 5 and 6 count their own rounds.
    const std::pair<int, double> fixed[] = {{1, 15}, {2, 8}, {3, 0}, {4, 40}, {5, 0}, {6, 0}};
    for (const auto& [game, divisor] : fixed) {
        EXPECT_EQ(gameRules(game).divisor, divisor) << "game " << game;
    }
    // The review divisor is optional: game 1 switches from 15 to 20 for a column of several
    // letters, whereas game 4 has none and keeps its 40.
    EXPECT_EQ(gameRules(1).reviewDivisor, 20);
    EXPECT_FALSE(gameRules(4).reviewDivisor);
}

// Works on a bare Globals without app or database, since the unlock rule and the next game need
// only the letter list, the selection and the loaded player.
class ColumnTest : public ::testing::Test {
  protected:
    ColumnTest() {
        // Stages count from 1, so stage 1 is the first row and "i" opens stage 2.
        g.g_letterlist = {{"s", "a", "t", "p"},   {"i", "n", "m", "d"},    {"g", "o", "c", "k"},
                          {"ck", "e", "u", "r"},  {"h", "b", "f", "l"},    {"j", "v", "w", "x"},
                          {"y", "z", "qu", "ch"}, {"sh", "th", "ng", "nk"}};
        g.g_loadedplayer.player = PlayerRow{.id = 1, .name = "Player"};
    }
    void select(int stage, std::vector<std::string> letters) {
        g.g_currentwordset = stage;
        g.g_currentletters = std::move(letters);
    }
    // Writes a best straight into the loaded player, where the rule looks for it. Games count from
    // 1 but the array from 0, so game 5 lands at index 4.
    void storeBest(int stage, const std::string& key, int game, int stars) {
        GameRow& row = g.g_loadedplayer.game[stage][key];
        row.player_id = 1;
        row.letter_list = stage;
        row.letter = key;
        row.games[static_cast<std::size_t>(game - 1)] = stars;
    }
    Globals g;
};

// A single letter runs through 1, 2, 3 and 5. The stage 3 review goes from 1 to 4 to 3 and from 5
// to 6, while stage 8 goes from 3 straight to 6 and has no game 5. After the last game the answer
// is 0, and a game outside the sequence leads back to 1.
TEST_F(ColumnTest, NextGameFollowsTheColumnsSequence) {
    struct Case {
        int stage;
        std::vector<std::string> letters;
        int game;
        int next;
    };
    const std::vector<Case> cases = {
        {1, {"a"}, 1, 2},
        {1, {"a"}, 2, 3},
        {1, {"a"}, 3, 5},
        {1, {"a"}, 5, 0},
        {1, {"a"}, 4, 1},
        {1, {"a"}, 6, 1},  // not in the sequence
        {3, {"g", "o", "c", "k"}, 4, 3},
        {3, {"g", "o", "c", "k"}, 5, 6},
        {3, {"g", "o", "c", "k"}, 6, 0},
        {3, {"g", "o", "c", "k"}, 1, 4},
        {8, {"sh", "th", "ng", "nk"}, 1, 4},
        {8, {"sh", "th", "ng", "nk"}, 3, 6},
        {8, {"sh", "th", "ng", "nk"}, 6, 0},
        {8, {"sh", "th", "ng", "nk"}, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " game " << c.game);
        select(c.stage, c.letters);
        EXPECT_EQ(nextGame(g, c.game), c.next);
    }
}

// The lock follows from the best before this play and the new stars: a stored best gives Open
// whatever the new result, no best and no star gives Locked, and a first star gives Unlocking.
// Only that last case may change the queue.
TEST_F(ColumnTest, UnlockRule) {
    using Q = UnlockQueue;
    // Nested as stage, key, game. The entries already there reveal whether the rule adds to a
    // stage's queue or replaces it.
    const Q earlier = {{1, {{"s", {{2, true}}}, {"a", {{3, true}}}}}, {2, {{"i", {{2, true}}}}}};
    struct Case {
        const char* name;
        int stage;
        std::vector<std::string> letters;
        int game;
        int best;  // stored before this play
        int stars;
        ContinueLock lock;
        int next;
        Q queue;  // after the rule, from `earlier`
        std::optional<int> lastStage;
    };
    // A first star on game 1 of "a" adds game 2 beside the queued 3. On game 5 the letter is
    // finished, so stage 1 is replaced by "t" with game 1, and stage 2 stays. After "p", the
    // stage's last letter, the review column opens at game 4. The end of the review replaces stage
    // 2 by "i" with game 1 and reports 2 as the last stage. Stages 7 and 8 leave the queue as it
    // was.
    const std::vector<Case> cases = {
        {"NoStarNoBest", 1, {"a"}, 1, 0, 0, ContinueLock::Locked, 2, earlier, {}},
        {"NoStarButStoredBest", 1, {"a"}, 1, 1, 0, ContinueLock::Open, 2, earlier, {}},
        {"StarAgain", 1, {"a"}, 1, 2, 1, ContinueLock::Open, 2, earlier, {}},
        {"FirstStarOnGame1",
         1,
         {"a"},
         1,
         0,
         1,
         ContinueLock::Unlocking,
         2,
         {{1, {{"s", {{2, true}}}, {"a", {{2, true}, {3, true}}}}}, {2, {{"i", {{2, true}}}}}},
         {}},
        {"FirstStarOnLastGameOfALetter",
         1,
         {"a"},
         5,
         0,
         2,
         ContinueLock::Unlocking,
         0,
         {{1, {{"t", {{1, true}}}}}, {2, {{"i", {{2, true}}}}}},
         {}},
        {"FirstStarOnTheStagesLastLetter",
         1,
         {"p"},
         5,
         0,
         3,
         ContinueLock::Unlocking,
         0,
         {{1, {{"s a t p", {{4, true}}}}}, {2, {{"i", {{2, true}}}}}},
         {}},
        {"FirstStarOnAReviewGame",
         1,
         {"s", "a", "t", "p"},
         4,
         0,
         1,
         ContinueLock::Unlocking,
         3,
         {{1, {{"s", {{2, true}}}, {"a", {{3, true}}}, {"s a t p", {{3, true}}}}},
          {2, {{"i", {{2, true}}}}}},
         {}},
        {"FirstStarEndsAReviewColumn",
         1,
         {"s", "a", "t", "p"},
         6,
         0,
         1,
         ContinueLock::Unlocking,
         0,
         {{1, {{"s", {{2, true}}}, {"a", {{3, true}}}}}, {2, {{"i", {{1, true}}}}}},
         2},
        {"Stage7ReviewOpensNoStage",
         7,
         {"y", "z", "qu", "ch"},
         6,
         0,
         2,
         ContinueLock::Unlocking,
         0,
         earlier,
         {}},
        {"ReviewOnlyStageOpensNoStage",
         8,
         {"sh", "th", "ng", "nk"},
         6,
         0,
         3,
         ContinueLock::Unlocking,
         0,
         earlier,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule changes the shared globals, so bests and queue are put back before each case;
        // otherwise one case would decide the next.
        g.g_loadedplayer.game.clear();
        g.g_tounlock = earlier;
        select(c.stage, c.letters);
        // Without a best no row is created at all, so these cases also cover a column the player
        // has never finished.
        if (c.best > 0) {
            storeBest(c.stage, Sqlclass::levelKey(c.letters), c.game, c.best);
        }
        const UnlockOutcome outcome = applyUnlockRule(g, c.game, c.stars);
        EXPECT_EQ(outcome.lock, c.lock);
        EXPECT_EQ(outcome.nextGame, c.next);
        EXPECT_EQ(g.g_tounlock, c.queue);
        EXPECT_EQ(outcome.lastStage, c.lastStage);
    }
}

// Both stored bests differ from the selection in exactly one part: the first in the game, the
// second in the letter. Neither may count for game 1 of "a".
TEST_F(ColumnTest, ABestOfAnotherGameOrKeyDoesNotCount) {
    select(1, {"a"});
    storeBest(1, "a", 2, 3);
    storeBest(1, "s", 1, 3);
    EXPECT_EQ(previousBest(g, 1), 0);
    EXPECT_EQ(applyUnlockRule(g, 1, 0).lock, ContinueLock::Locked);
}

// "z" is not among the letters of stage 1, so no following letter can be found. The first star
// still gives Unlocking, but nothing enters the queue.
TEST_F(ColumnTest, ALetterOutsideItsStageUnlocksNothing) {
    select(1, {"z"});
    g.g_tounlock.clear();
    EXPECT_EQ(applyUnlockRule(g, 5, 1).lock, ContinueLock::Unlocking);
    EXPECT_TRUE(g.g_tounlock.empty());
}

// Only the two ends of the scale change the pitch; one and two stars leave it at 1 and differ in
// the title alone.
TEST(Results, PitchAndTitleByStars) {
    const std::tuple<int, double, std::string> cases[] = {
        {0, 0.8, "Try Again"}, {1, 1, "Almost"}, {2, 1, "Success!"}, {3, 1.2, "Perfect!"}};
    for (const auto& [stars, pitch, title] : cases) {
        EXPECT_DOUBLE_EQ(musicPitchFor(stars), pitch) << stars;
        EXPECT_EQ(resultTitle(stars), title) << stars;
    }
}

// A draw is random, so a single one could miss an excluded item by luck; 50 draws make that very
// unlikely. With three of the four items excluded the result is certain, and it equals "c" only if
// the optional holds a value.
TEST(GetItem, DrawsOnlyWhatIsNotExcluded) {
    Rng rng(3);
    const std::vector<std::string> pool = {"a", "b", "c", "d"};
    for (int i = 0; i < 50; ++i) {
        const auto item = getItem(pool, {"a", "c"}, rng);
        ASSERT_TRUE(item);
        EXPECT_TRUE(*item == "b" || *item == "d") << *item;
    }
    EXPECT_EQ(getItem(pool, {"a", "b", "d"}, rng), "c");
}

// Every item is excluded, in another order than in the pool, so a loop that redraws until it finds
// a free one would never return. An empty pool must give nothing as well. The type is spelled out
// because it cannot be deduced from braces alone.
TEST(GetItem, AnExhaustedPoolGivesNothingInsteadOfDrawingForever) {
    Rng rng(3);
    EXPECT_FALSE(getItem<std::string>({"a", "b"}, {"b", "a"}, rng));
    EXPECT_FALSE(getItem<std::string>({}, {}, rng));
}

}  // namespace
}  // namespace app::test
