// What a game's result decides beyond its stars: the next game of the column, the music pitch,
// the title, and the unlock rule that queues newly opened games in g_tounlock for the level map
// to flash. The rule compares with the best stored before this play, so it runs before the save.
#pragma once

#include <optional>
#include <string>

#include "globals.hpp"

namespace app {

// 0.8 for 0 stars, 1 for 1 or 2, 1.2 for 3.
double musicPitchFor(int stars);
// "Try Again", "Almost", "Success!", "Perfect!".
const char* resultTitle(int stars);

// How a results panel opens games: the stars that open the next game the first time they are
// reached, and whether review columns above the letter stages follow the only-review sequence.
struct UnlockRule {
    int opensAt = 1;
    bool onlyReviewAboveLetters = true;
};

// The game after `game` in the column of the current selection (letter column: the letter
// sequence; review column: the only-review sequence above stage 7 when the rule says so, else
// the review sequence); 0 after the last; a game not in the sequence counts as standing before
// its first entry.
int nextGame(const Globals& g, int game, const UnlockRule& rule = {});

// The stored best stars of the game at the current stage and level key; 0 without a row.
int previousBest(const Globals& g, int game);

enum class ContinueLock {
    Open,       // the next game was already open
    Locked,     // stays locked: the opening stars not yet reached on this game
    Unlocking,  // the opening stars reached for the first time: opens after a short delay
};

struct UnlockOutcome {
    int nextGame = 0;  // where continue leads; 0 is the level map
    ContinueLock lock = ContinueLock::Locked;
    std::optional<int> lastStage;  // the stage to store as the player's last one
};

// Applies the rule to g_tounlock and says how the continue button is built. Call it before the
// result of this play is saved.
UnlockOutcome applyUnlockRule(Globals& g, int game, int stars, const UnlockRule& rule = {});

}  // namespace app
