/*
 * Checks the map's rules as plain functions over hand-made data, with no scene built: which games
 * of a column are open, how the stars are totalled, where a stage scrolls to and how the stages
 * become columns. MenuScene::stars turns a player, a column key, a game order and a carry into a
 * ColumnState that answers for single games. MenuScene::columns lays out the columns that carry
 * those keys and orders, and its later stages are placed by getXWordlistPosition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/menu.hpp"

namespace app {
namespace {

// A loaded player with the given stars at stage 1, key "s".
LoadedPlayer playerWith(std::array<int, 6> games, int unlockAll = 0) {
    LoadedPlayer player;
    player.player = PlayerRow{1, "Ada", 1};
    player.settings = SettingsRow{.unlock_all = unlockAll};
    // The one row stored, so a lookup with another key, such as "a", finds nothing.
    GameRow row;
    row.player_id = 1;
    row.letter_list = 1;
    row.letter = "s";
    row.games = games;
    player.game[1]["s"] = row;
    return player;
}

TEST(MenuOpenRule, OpensByOwnStarsThePreviousGameTheCarryOrUnlockAll) {
    struct Case {
        const char* what;
        std::array<int, 6> games;
        // The column's games in the order in which they open; the game before another is the one
        // before it here, not the next lower number.
        std::vector<int> sequence;
        // Whether the column before lets this one begin. It counts for the first game in the
        // sequence and for no other.
        bool carry;
        int unlockAll;
        std::vector<int> open;  // games open among the sequence
    };
    // Slot n - 1 of the stars belongs to game n. In the own-stars case game 3 has 2 stars and is
    // open, 5 follows it and opens too, while 1 has no carry and 2 follows a game without stars.
    // In the review case the star on 4 opens 3, but 3 has none, so 5 and 6 stay shut.
    const std::vector<Case> cases = {
        {"nothing played, no carry", {}, {1, 2, 3, 5}, false, 0, {}},
        {"carry opens the first game only", {}, {1, 2, 3, 5}, true, 0, {1}},
        {"a star on game 1 opens game 2", {1, 0, 0, 0, 0, 0}, {1, 2, 3, 5}, true, 0, {1, 2}},
        {"a star on game 2 opens game 3", {1, 1, 0, 0, 0, 0}, {1, 2, 3, 5}, true, 0, {1, 2, 3}},
        {"a star on game 3 opens game 5", {1, 1, 1, 0, 0, 0}, {1, 2, 3, 5}, true, 0, {1, 2, 3, 5}},
        {"own stars open a game whose predecessor has none",
         {0, 0, 2, 0, 0, 0},
         {1, 2, 3, 5},
         false,
         0,
         {3, 5}},
        {"review order: 4 opens 3", {0, 0, 0, 1, 0, 0}, {4, 3, 5, 6}, false, 0, {4, 3}},
        {"unlock all opens everything", {}, {1, 4, 3, 6}, false, 1, {1, 4, 3, 6}},
    };
    for (const auto& c : cases) {
        const ColumnState state =
            MenuScene::stars(playerWith(c.games, c.unlockAll), 1, "s", c.sequence, c.carry);
        std::vector<int> open;
        // Collected in the order of the sequence, so the expected lists are written that way too,
        // as in {4, 3}.
        for (const int game : c.sequence) {
            if (state.isOpen(game)) {
                open.push_back(game);
            }
        }
        EXPECT_EQ(open, c.open) << c.what;
    }
}

TEST(MenuOpenRule, ScoreRowIsTheStoredRowOrZeros) {
    const LoadedPlayer player = playerWith({3, 2, 1, 0, 3, 0});
    const ColumnState stored = MenuScene::stars(player, 1, "s");
    // 3 + 2 + 1 + 0 + 3 + 0 = 9.
    EXPECT_EQ(stored.total_stars, 9);
    EXPECT_EQ(stored.starsOf(5), 3);
    const ColumnState missing = MenuScene::stars(player, 1, "a");
    EXPECT_EQ(missing.total_stars, 0);
    EXPECT_EQ(missing.starsOf(1), 0);
}

// Stages 1 to 8 stand 2442 apart, so stage 8 is at -7 * 2442 = -17094. From there a stage is 550
// wide: stage 16 is at -(17094 + 8 * 550) = -21494. Stage 0 gives the start of the map, like stage
// 1.
TEST(MenuOpenRule, ScrollPositionOfAStage) {
    const std::vector<std::pair<int, double>> cases = {
        {0, 0}, {1, 0}, {2, -2442}, {3, -4884}, {8, -17094}, {9, -17644}, {16, -21494}};
    for (const auto& [stage, position] : cases) {
        EXPECT_DOUBLE_EQ(MenuScene::getXWordlistPosition(stage), position) << stage;
    }
}

TEST(MenuOpenRule, WalkPlacesLetterReviewAndReviewOnlyColumns) {
    std::vector<std::vector<std::string>> stages(7, {"s", "a", "t", "p"});
    stages[1] = {"i", "n", "m", "d"};
    stages.push_back({"sh", "th", "ng", "nk"});
    stages.push_back({"st", "sp"});
    const auto walk = MenuScene::columns(stages);
    // Each of the first seven stages gives four letter columns and a review, 35 in all; the last
    // two give one column each, whatever their number of letters.
    ASSERT_EQ(walk.size(), 7u * 5 + 2);
    EXPECT_EQ(walk[0].kind, ColumnKind::Letter);
    EXPECT_EQ(walk[0].text, (std::vector<std::string>{"s"}));
    EXPECT_EQ(walk[0].sequence, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_DOUBLE_EQ(walk[3].x, 240 + 3 * 473);
    EXPECT_EQ(walk[4].kind, ColumnKind::Review);
    EXPECT_EQ(walk[4].key, "s a t p");
    EXPECT_EQ(walk[4].sequence, (std::vector<int>{4, 3, 5, 6}));
    EXPECT_DOUBLE_EQ(walk[5].x, 240 + 2442);  // stage 2 starts one stage width on
    EXPECT_EQ(walk[5].key, "i");
    EXPECT_EQ(walk[35].kind, ColumnKind::ReviewOnly);
    EXPECT_EQ(walk[35].key, "sh th ng nk");
    EXPECT_EQ(walk[35].sequence, (std::vector<int>{1, 4, 3, 6}));
    EXPECT_DOUBLE_EQ(walk[35].x, 240 - MenuScene::getXWordlistPosition(8));
    EXPECT_DOUBLE_EQ(walk[36].x, 240 - MenuScene::getXWordlistPosition(9));
}

}  // namespace
}  // namespace app
