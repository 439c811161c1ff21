/*
 * Turns the stars of a finished game into a target for the continue button and, when the opening
 * stars are reached for the first time, into new entries of g_tounlock. applyUnlockRule leads:
 * nextGame finds the successor, previousBest the stored result, and the two star counts settle the
 * lock. Only the unlocking case writes to Globals: to the current column while a game follows in
 * it, otherwise to the next letter, the review column or the next stage.
 */
#include "objects/background/results_unlock.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {
constexpr int kLastLetterStage = 7;  // stages above are review-only
constexpr int kReviewFirstGame = 4;

// The level map starts a stage's queue afresh with one entry.
void replaceStageQueue(Globals& g, int stage, const std::string& key, int game) {
    // The assignment replaces the stage's whole queue, so entries still waiting there for other
    // columns are dropped.
    g.g_tounlock[stage] = {{key, {{game, true}}}};
}

void unlockAfterLetterColumn(Globals& g, int stage) {
    const std::vector<std::string>& letters = g.letters(stage);
    const std::string& letter = g.g_currentletters.front();
    const auto at = std::find(letters.begin(), letters.end(), letter);
    if (at == letters.end()) {
        platform::logLine("Letter " + letter + " is not one of stage " + std::to_string(stage) +
                          ": nothing to unlock");
        return;
    }
    // With letters s, a, t, finishing "a" queues "t" at game 1. Finishing "t" leaves no successor,
    // so the review column, keyed by all the stage's letters, is queued from game 4.
    if (std::next(at) != letters.end()) {
        replaceStageQueue(g, stage, *std::next(at), 1);
    } else {
        replaceStageQueue(g, stage, Sqlclass::levelKey(letters), kReviewFirstGame);
    }
}

std::optional<int> unlockAfterReviewColumn(Globals& g, int stage) {
    const int next = stage + 1;
    // The stage count is tested first, so letters() is asked only about a stage within it. From
    // stage 6 the queue goes to stage 7; from stage 7 nothing opens.
    if (next > g.stageCount() || next > kLastLetterStage || g.letters(next).empty()) {
        return std::nullopt;
    }
    replaceStageQueue(g, next, g.letters(next).front(), 1);
    return next;
}
}  // namespace

double musicPitchFor(int stars) {
    if (stars <= 0) {
        return 0.8;
    }
    return stars >= 3 ? 1.2 : 1;
}

const char* resultTitle(int stars) {
    switch (stars) {
        case 1:
            return "Almost";
        case 2:
            return "Success!";
        case 3:
            return "Perfect!";
        default:
            return "Try Again";
    }
}

int nextGame(const Globals& g, int game, const UnlockRule& rule) {
    const bool review = g.g_currentletters.size() > 1;
    const bool onlyReview = rule.onlyReviewAboveLetters && g.g_currentwordset > kLastLetterStage;
    const std::vector<int>& sequence =
        !review ? g.g_lettersequence : (onlyReview ? g.g_onlyreviewsequence : g.g_reviewsequence);
    if (sequence.empty()) {
        return 0;
    }
    const auto at = std::find(sequence.begin(), sequence.end(), game);
    if (at == sequence.end()) {
        return sequence.front();
    }
    // With the sequence 1, 2, 4: game 2 leads to 4, game 4 to 0, and game 3, which is not listed,
    // to 1.
    return std::next(at) == sequence.end() ? 0 : *std::next(at);
}

int previousBest(const Globals& g, int game) {
    return g.g_loadedplayer.stars(g.g_currentwordset, Sqlclass::levelKey(g.g_currentletters), game);
}

UnlockOutcome applyUnlockRule(Globals& g, int game, int stars, const UnlockRule& rule) {
    UnlockOutcome outcome;
    outcome.nextGame = nextGame(g, game, rule);
    const int best = previousBest(g, game);
    // The stored best is tested before the new stars, so a poor replay never locks a game again:
    // best 2 and stars 0 give Open, while best 0 and stars 1 give Unlocking.
    if (best >= rule.opensAt) {
        outcome.lock = ContinueLock::Open;
        return outcome;
    }
    if (stars < rule.opensAt) {
        outcome.lock = ContinueLock::Locked;
        return outcome;
    }
    outcome.lock = ContinueLock::Unlocking;
    const int stage = g.g_currentwordset;
    if (g.g_currentletters.empty()) {
        platform::logLine("No current letters: nothing to unlock");
        return outcome;
    }
    if (outcome.nextGame != 0) {
        // Adds to what the stage already has queued, unlike replaceStageQueue.
        g.g_tounlock[stage][Sqlclass::levelKey(g.g_currentletters)][outcome.nextGame] = true;
    } else if (g.g_currentletters.size() == 1) {
        unlockAfterLetterColumn(g, stage);
    } else {
        outcome.lastStage = unlockAfterReviewColumn(g, stage);
    }
    return outcome;
}

}  // namespace app
