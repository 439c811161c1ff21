// The earlier game 1 played with real touches: won, lost and in between, against score, stars
// on the results panel, the stored best and the countdown badge; its step rules (a wrong tap
// repeats the step, the mixed phase alternates the target's case, the character scores nothing)
// and the sidebar's pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/navbar.hpp"
#include "objects/background/old_badges.hpp"
#include "objects/background/old_results.hpp"
#include "old_scenes_harness.hpp"
#include "scenes/letter_choices.hpp"
#include "sqlclass.hpp"

namespace app::test {
namespace {

// gtest builds a new fixture, and with it a new harness, for each test. Rounds played inside one
// test share that harness, which StoredBestIsKeptWhenARoundDoesWorse needs.
class OldGame1Test : public ::testing::Test {
  protected:
    test_support::GameHarness<OldGame1Scene> h{oldGame1Setup()};

    OldGame1Scene& start(std::vector<std::string> letters, int stage = 1) {
        // Must be set before play, or the round would wait behind the instructions.
        // FirstVisitShowsTheInstructionsBeforePlay calls h.play directly to get them.
        h.globals().g_spashscreen[1] = true;  // the splash has its own tests
        return h.play(stage, std::move(letters));
    }

    // The letters a child can tap now: standing still and not yet judged.
    std::vector<std::shared_ptr<OldLetter>> tappable() {
        // The result holds shared pointers, so a letter in it outlives its removal from the bin.
        // It is still only a snapshot, and callers ask again after each frame.
        std::vector<std::shared_ptr<OldLetter>> ready;
        for (const auto& letter : membersOf<OldLetter>(h.bins(), "letter")) {
            if (letter->image && letter->image->onTouch && !letter->isAnimating()) {
                ready.push_back(letter);
            }
        }
        return ready;
    }

    // Each step, `chooser` picks the letter to tap from those standing (the target is the
    // game's soundletter); plays until the results panel shows. False when it never ends.
    using Chooser = std::function<std::shared_ptr<OldLetter>(
        OldGame1Scene&, const std::vector<std::shared_ptr<OldLetter>>&)>;
    // Polls once a frame: look for the end, tap if the whole step is standing, then let the game
    // move on. The default limit is 24000 frames, so a round that gets stuck fails its test
    // instead of hanging it.
    bool playToEnd(const Chooser& chooser, int maxFrames = 60 * 400) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            // Fetched anew each frame, because a scene that has gone must end the loop rather than
            // be read.
            OldGame1Scene* game = h.game();
            if (!game) {
                return false;
            }
            if (game->gameover == 2) {
                return true;
            }
            const auto ready = tappable();
            // The stage is also the number of letters in the step, so at stage 3 two standing
            // letters are not enough and the chooser never sees a half-filled step. The floor of 1
            // keeps a zero or negative stage from becoming a wrong or huge unsigned count.
            const std::size_t wanted = static_cast<std::size_t>(std::max(game->stage, 1));
            if (!ready.empty() && ready.size() == wanted) {
                // A chooser may return null to let a frame pass without a tap.
                if (const auto letter = chooser(*game, ready); letter && letter->image) {
                    tapObject(*h.engine, *letter->image);
                }
            }
            h.frames(1);
        }
        return false;
    }

    // Both sides are lowered because the letter shown may be a capital: "A" on screen matches the
    // soundletter "a".
    static bool isTarget(const OldGame1Scene& game, const OldLetter& letter) {
        return lowerLetter(letter.text) == lowerLetter(game.soundletter);
    }
    // The list must not be empty, as the fallback takes its first entry; playToEnd sees to that.
    // With a lone target and a wrong letter asked for, the fallback returns the target itself, so
    // callers wanting a wrong answer check the size first.
    static std::shared_ptr<OldLetter> pick(const OldGame1Scene& game,
                                           const std::vector<std::shared_ptr<OldLetter>>& ready,
                                           bool target) {
        for (const auto& letter : ready) {
            if (isTarget(game, *letter) == target) {
                return letter;
            }
        }
        return ready.front();
    }
    // Has the shape of a Chooser, so it can be handed to playToEnd by name.
    static std::shared_ptr<OldLetter> right(OldGame1Scene& game,
                                            const std::vector<std::shared_ptr<OldLetter>>& ready) {
        return pick(game, ready, true);
    }

    // Null until a results panel is in the bin, so its members may be read only after a round has
    // ended.
    std::shared_ptr<OldResultsPanel> panel() {
        const auto panels = membersOf<OldResultsPanel>(h.bins(), "actors");
        return panels.empty() ? nullptr : panels.front();
    }
    // Looked up again at each call, so a count read through it belongs to the round now on screen.
    std::shared_ptr<OldProgressBar> badge() {
        const auto badges = membersOf<OldProgressBar>(h.bins(), "background");
        return badges.empty() ? nullptr : badges.front();
    }
};

// Each phase has steps of one to five letters, so three phases of five right taps give 15 points.
// The badge counts the phases still to play.
TEST_F(OldGame1Test, EveryTapRightWinsThreeStarsThroughThreePhases) {
    OldGame1Scene& game = start({"a"});
    ASSERT_TRUE(game.play && game.play->image) << "the star character is on screen";
    ASSERT_TRUE(badge());
    EXPECT_EQ(badge()->currentstep, 3);
    std::vector<int> counts;
    std::vector<int> capitals;
    ASSERT_TRUE(playToEnd([&](OldGame1Scene& g, const auto& ready) {
        // The chooser runs for every tap, but a pair is stored only when the badge has changed.
        // That leaves one entry per phase and keeps counts and capitals in step with each other.
        if (counts.empty() || counts.back() != badge()->currentstep) {
            counts.push_back(badge()->currentstep);
            capitals.push_back(g.capital);
        }
        return right(g, ready);
    }));
    EXPECT_EQ(game.score, 15);
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(capitals, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(badge()->currentstep, 0);
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->stars, 3);
    ASSERT_TRUE(panel()->slots[0]);
    EXPECT_TRUE(panel()->slots[0]->isVisible) << "the panel shows";
    EXPECT_EQ(h.storedStars(1, "a"), 3);
}

// A wrong tap costs a point, and the repeated step still pays its own point when answered right.
TEST_F(OldGame1Test, WrongTapsLoseAndRepeatTheStep) {
    OldGame1Scene& game = start({"a"});
    int wrongs = 0;
    std::vector<std::size_t> stepSizes;
    ASSERT_TRUE(playToEnd([&](OldGame1Scene& g, const auto& ready) {
        // Wrong once at every choice step of the first target, then right.
        const bool firstTarget = g.capital == 0;
        // The last recorded size tells a fresh step from its repeat. At two letters the list is
        // empty, so 2 is stored and the tap is wrong; on the repeat the last entry is already 2,
        // so the branch below stores 2 again and taps right. Three letters then differ from 2, and
        // so on up to five.
        if (firstTarget && ready.size() > 1 && wrongs < 4 &&
            (stepSizes.empty() || stepSizes.back() != ready.size())) {
            stepSizes.push_back(ready.size());
            ++wrongs;
            const auto wrong = pick(g, ready, false);
            // Shows that a wrong letter was really found and pick did not fall back to the first
            // one.
            EXPECT_FALSE(isTarget(g, *wrong));
            return wrong;
        }
        if (firstTarget && ready.size() > 1) {
            stepSizes.push_back(ready.size());
        }
        return right(g, ready);
    }));
    EXPECT_EQ(wrongs, 4);
    // Each choice step is set up again with the same number of letters after its wrong tap.
    EXPECT_EQ(stepSizes, (std::vector<std::size_t>{2, 2, 3, 3, 4, 4, 5, 5}));
    EXPECT_EQ(game.score, 15 - 4);  // 11 / 15 is above 0.66: one star
    EXPECT_EQ(panel()->stars, 1);
    EXPECT_EQ(h.storedStars(1, "a"), 1);
}

// The badge starts at one count for each of the four letters, and the stars are stored under a key
// made from the whole list.
TEST_F(OldGame1Test, ReviewPlaysEachLetterOnceAndAllWrongGivesNoStars) {
    const std::vector<std::string> letters = h.globals().g_letterlist.at(0);
    ASSERT_EQ(letters.size(), 4u);
    OldGame1Scene& game = start(letters);
    EXPECT_EQ(badge()->currentstep, 4);
    std::vector<std::string> targets;
    std::size_t lastWrong = 0;
    ASSERT_TRUE(playToEnd([&](OldGame1Scene& g, const auto& ready) {
        // The soundletter stays the same through all steps of one letter, so only a change adds an
        // entry. A letter that came back later would appear twice and fail the comparison.
        if (targets.empty() || targets.back() != g.soundletter) {
            targets.push_back(g.soundletter);
        }
        // The lone letter can only be right; every choice step is answered wrong once.
        if (ready.size() == 1) {
            return ready.front();
        }
        // The size last answered wrong carries over from one letter to the next. That works
        // because a letter ends on its largest step and the next one's first choice has two
        // letters, which differs again.
        if (ready.size() != lastWrong) {
            lastWrong = ready.size();
            return pick(g, ready, false);
        }
        return right(g, ready);
    }));
    // Both lists are sorted because the order in which the letters are asked is not part of the
    // check.
    std::sort(targets.begin(), targets.end());
    std::vector<std::string> sorted = letters;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(targets, sorted) << "each letter once, in small letters";
    EXPECT_EQ(game.capital, 0);
    EXPECT_LT(game.score, 14);
    EXPECT_EQ(panel()->stars, 0);
    EXPECT_EQ(badge()->currentstep, 0);
    EXPECT_EQ(h.storedStars(1, Sqlclass::levelKey(letters)), 0);
}

TEST_F(OldGame1Test, StoredBestIsKeptWhenARoundDoesWorse) {
    OldGame1Scene& first = start({"a"});
    ASSERT_TRUE(playToEnd(right));
    ASSERT_EQ(first.score, 15);
    ASSERT_EQ(h.storedStars(1, "a"), 3);
    // Begins a second round in the same harness. The reference to the first game is not read after
    // this point.
    start({"a"});
    std::size_t lastWrong = 0;
    ASSERT_TRUE(playToEnd([&](OldGame1Scene& g, const auto& ready) {
        // Errs once at each choice step of the last phase only, which is enough to drop below
        // three stars while the round still finishes.
        if (g.capital == 2 && ready.size() > 1 && ready.size() != lastWrong) {
            lastWrong = ready.size();
            return pick(g, ready, false);
        }
        return right(g, ready);
    }));
    EXPECT_LT(panel()->stars, 3);
    EXPECT_EQ(h.storedStars(1, "a"), 3);
}

// Plays the lone letter, waits for the first step with two letters, then taps both before the game
// can run a frame.
TEST_F(OldGame1Test, TwoLettersTappedInOneFrameTakeOneJudgement) {
    OldGame1Scene& game = start({"a"});
    int before = 0;
    for (int frame = 0; frame < 60 * 20 && tappable().size() != 2; ++frame) {
        if (tappable().size() == 1) {
            // Noted before the tap as the score it should lead to: 0 becomes 1. The assertion
            // after the loop then proves that the lone letter counted exactly once.
            before = game.score + 1;
            tapObject(*h.engine, *tappable().front()->image);
        }
        h.frames(1);
    }
    const auto both = tappable();
    ASSERT_EQ(both.size(), 2u);
    ASSERT_EQ(game.score, before);
    tapObject(*h.engine, *both[0]->image);
    // No frame runs between the two taps, so the second reaches the game before the step has been
    // cleared away.
    tapObject(*h.engine, *both[1]->image);
    h.frames(1);
    // Which of the two is the target is not fixed, so the score may go from 1 to 2 or to 0. Had
    // both been judged, the right and the wrong one would cancel out and the difference would be
    // 0.
    EXPECT_EQ(std::abs(game.score - before), 1);
    EXPECT_TRUE(tappable().empty()) << "the step is over for both";
}

// The last phase has four choice steps, of two to five letters, and the target starts as a
// capital.
TEST_F(OldGame1Test, MixedPhaseAlternatesTheTargetsCase) {
    start({"a"});
    std::vector<bool> shownUpper;
    ASSERT_TRUE(playToEnd([&](OldGame1Scene& g, const auto& ready) {
        const auto target = right(g, ready);
        if (g.capital == 2 && ready.size() > 1) {
            // The second half rules out a text that has no separate capital form, which would
            // equal its own upper case.
            shownUpper.push_back(target->text == upperLetter(target->text) &&
                                 target->text != lowerLetter(target->text));
        }
        return target;
    }));
    EXPECT_EQ(shownUpper, (std::vector<bool>{true, false, true, false}));
}

// Goes round start() so that the instructions are still due. Tapping them must both create the
// star character and bring out the first letter.
TEST_F(OldGame1Test, FirstVisitShowsTheInstructionsBeforePlay) {
    h.play(1, {"a"});
    const auto splashes = membersOf<OldSplash>(h.bins(), "background");
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_FALSE(h.game()->play) << "play waits for the instructions";
    ASSERT_TRUE(splashes.front()->image);
    tapObject(*h.engine, *splashes.front()->image);
    h.frames(2);
    EXPECT_TRUE(h.game()->play);
    EXPECT_EQ(h.game()->stage, 1) << "the lone letter is out";
}

// Neither the character tap nor the pause may disturb the round, which is why it is played on to
// the full 15 points at the end.
TEST_F(OldGame1Test, CharacterTapScoresNothingAndTheSidebarPauses) {
    OldGame1Scene& game = start({"a"});
    h.frames(5);
    ASSERT_TRUE(game.play && game.play->image);
    tapObject(*h.engine, *game.play->image);
    h.frames(2);
    EXPECT_EQ(game.score, 0);

    const auto bars = membersOf<OldNavbar>(h.bins(), "background");
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_TRUE(bars.front()->image);
    tapObject(*h.engine, *bars.front()->image);
    h.frames(1);
    EXPECT_TRUE(bars.front()->isOpen());
    EXPECT_TRUE(h.globals().g_paused);
    const int stage = game.stage;
    // Long enough for a running game to move on, so an unchanged stage means that the pause holds.
    h.frames(240);
    EXPECT_EQ(game.stage, stage) << "nothing moves on while the sidebar is open";
    test_support::tap(*h.engine, 1500, 900);  // anywhere else folds it back
    h.frames(1);
    EXPECT_FALSE(bars.front()->isOpen());
    EXPECT_FALSE(h.globals().g_paused);
    ASSERT_TRUE(playToEnd(right));
    EXPECT_EQ(game.score, 15);
}

}  // namespace
}  // namespace app::test
