// The card-stacking game over the real start-up and asset pack, played with real touches: whole
// games won and lost (score, stars, saved result), the piles and shades after every merge, wrong
// drops, plain returns, the hold-still return, touches on covered cards and the capital pass.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "../support/engine_steps.hpp"
#include "../support/game_harness.hpp"
#include "logic/bins.hpp"
#include "platform/display/text.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game4.hpp"
#include "scenes/loader.hpp"
#include "scenes/registry.hpp"
#include "sqlclass.hpp"
#include "startup.hpp"

namespace app::test {
namespace {

// A drag between two slots, numbered from 1 as in findMove().
struct Move {
    int from = 0;
    int to = 0;
};

// Plays the game through touch events alone: findMove() reads the piles to pick a drag, waitFor()
// runs frames until there is one, and play() carries it out. playOut() chains these into a whole
// game.
class Game4Harness : public test_support::GameHarness<Game4Scene> {
  public:
    Game4Harness()
        : GameHarness({"game4", "images/backgrounds/cardback.png", "scenes.game4", "game_4", 11}) {}

    // Opens the game on a stage and ends the instructions.
    Game4Scene& open(int stage) {
        // The word set and its letters must be in the globals before the scene changes, so that
        // the new scene starts with them. The tap in the middle of the screen then ends the
        // instructions.
        app->globals().g_currentwordset = stage;
        app->globals().g_currentletters = app->globals().letters(stage);
        app->director().changeScene("scenes.game4");
        engine->touch(platform::TouchPhase::Began, 960, 540);
        engine->touch(platform::TouchPhase::Ended, 960, 540);
        return *game();
    }
    void advance(double ms) { frames(test_support::framesFor(ms)); }

    // Runs frames until a move is there (every top card involved takes touches), at most 40 s.
    std::optional<Move> waitFor(const std::function<std::optional<Move>()>& find) {
        // The search comes before the frame, so a move that is already there costs no time. The
        // wait also stops once the scene is gone or gameover leaves 0, and the caller then gets
        // nullopt.
        for (int i = 0; i < 2400 && game() && game()->gameover == 0; ++i) {
            if (auto move = find()) {
                return move;
            }
            frames(1);
        }
        return std::nullopt;
    }
    // Finds the first pair of slots whose letters match (same = true) or differ (same = false).
    // The scan order is fixed, so equal piles give the same move. Empty slots and piles whose top
    // card ignores touches, for instance while it glides in, are skipped.
    std::optional<Move> findMove(bool same) const {
        const Game4Scene& g = *game();
        if (g.stage > 2) {
            return std::nullopt;
        }
        for (int a = 1; a <= Game4Scene::kSlots; ++a) {
            for (int b = 1; b <= Game4Scene::kSlots; ++b) {
                const auto& from = g.pile(a);
                const auto& to = g.pile(b);
                if (a == b || from.empty() || to.empty() || from.back()->notouch ||
                    to.back()->notouch) {
                    continue;
                }
                // The bottom cards can stand for their piles, because a pile holds one letter
                // only.
                if ((from.front()->text == to.front()->text) == same) {
                    return Move{a, b};
                }
            }
        }
        return std::nullopt;
    }

    // Drags the top card of slot `from` to (x, y) and lets go there.
    void drag(int from, float x, float y) {
        const auto card = game()->pile(from).back();
        // The start is copied before the first touch, since the card's image moves with the drag
        // and the halfway point is worked out from where it began.
        const float sx = card->image->x;
        const float sy = card->image->y;
        engine->touch(platform::TouchPhase::Began, sx, sy);
        engine->touch(platform::TouchPhase::Moved, (sx + x) / 2, (sy + y) / 2);
        engine->touch(platform::TouchPhase::Moved, x, y);
        engine->touch(platform::TouchPhase::Ended, x, y);
    }
    // Runs no frame, so a caller sees the state exactly as the release left it.
    void play(const Move& move) {
        const platform::Point at = game()->slotCentre(move.to);
        drag(move.from, at.x, at.y);
    }

    // Plays right merges until the game is over, after `wrong` wrong drops in the first pass.
    int playOut(
        int wrong,
        const std::function<void(const Game4Scene&, int, const FlipCardPtr&)>& afterMerge = {}) {
        int merges = 0;
        for (int i = 0; i < wrong; ++i) {
            const auto move = waitFor([this] { return findMove(false); });
            if (!move) {
                ADD_FAILURE() << "no wrong move found";
                return merges;
            }
            play(*move);
            // Lets the scene handle the wrong drop before the next search.
            frames(1);
        }
        // The guard bounds the loop at 200 merges, so a game that never ends fails the test rather
        // than hanging it. A wait without a result leaves the loop early.
        for (int guard = 0; guard < 200 && game() && game()->gameover < 2; ++guard) {
            const auto move = waitFor([this] { return findMove(true); });
            if (!move) {
                break;
            }
            // Taken before the drag, because afterwards this card lies on the target pile.
            const FlipCardPtr dragged = game()->pile(move->from).back();
            play(*move);
            ++merges;
            if (afterMerge) {
                // Called before any frame runs, so the check sees the merge itself and not a later
                // refill or the next pass.
                afterMerge(*game(), move->to, dragged);
            }
        }
        // With no merges left, the game still needs frames to get from its last move to gameover
        // 2; 1200 frames are the limit.
        for (int i = 0; i < 1200 && game() && game()->gameover < 2; ++i) {
            frames(1);
        }
        return merges;
    }
};

int countNamed(const Bins& bins, const std::string& name) {
    int n = 0;
    for (const auto& [id, member] : bins.bin("actors")) {
        n += member->name == name ? 1 : 0;
    }
    return n;
}

// The score is one point per merge less one per wrong drop: 40 - 15 = 25 earns no star, 40 - 13 =
// 27 earns one and a clean 40 earns three.
struct GameCase {
    int wrong;
    int score;
    int stars;
};

class WholeGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(WholeGame, FortyMergesOverTwoPassesBecomeStarsAndASavedResult) {
    const GameCase c = GetParam();
    Game4Harness h;
    Game4Scene& game = h.open(1);
    h.frames(1);
    // Eight cards dealt to the slots plus 16 left in the deck.
    EXPECT_EQ(h.bins().binsize("cards"), 24);
    EXPECT_TRUE(game.unusedletters().empty());

    bool sawCapital = false;
    const int merges =
        h.playOut(c.wrong, [&](const Game4Scene& g, int to, const FlipCardPtr& dragged) {
            // The merged pile: one letter, the dragged card on top and the only one taking touches,
            // shaded by the pile's height; the source slot is free.
            const auto& pile = g.pile(to);
            const auto& top = pile.back();
            EXPECT_EQ(top, dragged);
            EXPECT_EQ(dragged->cardbin, to);
            EXPECT_FALSE(top->notouch);
            EXPECT_EQ(top->cardstack, static_cast<int>(pile.size()));
            // The shades are indexed from 0, so a pile of two cards shows chosenmap()[1] on its
            // top card.
            EXPECT_EQ(top->image->fill->color, g.chosenmap()[pile.size() - 1]);
            // Stops short of the top card. Writing i + 1 < size() also avoids the unsigned wrap
            // that size() - 1 would give for an empty pile.
            for (std::size_t i = 0; i + 1 < pile.size(); ++i) {
                EXPECT_TRUE(pile[i]->notouch);
                EXPECT_EQ(pile[i]->text, top->text);
            }
            EXPECT_LE(pile.size(), 6u);
            // Only the first merge of the capital pass is examined. The card's text is still the
            // plain letter there, and just the drawn letter is upper case.
            if (g.capital() && !sawCapital) {
                sawCapital = true;
                const auto* letter = dynamic_cast<const platform::Text*>(top->letter.get());
                ASSERT_TRUE(letter);
                std::string upper = top->text;
                for (char& ch : upper) {
                    // The cast to unsigned char is needed because toupper() is undefined for
                    // negative values other than EOF.
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                }
                EXPECT_EQ(letter->text(), upper);
            }
        });
    // With 24 cards and at most 6 to a pile, at least 4 piles remain, which allows 20 merges a
    // pass and 40 over two.
    EXPECT_EQ(merges, 40);
    EXPECT_TRUE(sawCapital);
    // Asked for again after the long run, since game() can return null once the scene has gone.
    Game4Scene* over = h.game();
    ASSERT_TRUE(over);
    ASSERT_EQ(over->gameover, 2);
    EXPECT_EQ(over->score, c.score);
    EXPECT_EQ(over->stars(), c.stars);
    EXPECT_EQ(h.bins().instancenames("gameover").size(), 1u);
    EXPECT_EQ(h.storedStars(1, Sqlclass::levelKey(h.app->globals().letters(1))), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Game4, WholeGame,
                         ::testing::Values(GameCase{0, 40, 3}, GameCase{15, 25, 0},
                                           GameCase{13, 27, 1}));

TEST(Game4, DealsEightCardsThatTurnOverAndTakeTouchesOnArrival) {
    Game4Harness h;
    Game4Scene& game = h.open(1);
    h.frames(1);
    EXPECT_EQ(game.pile(Game4Scene::kDeck).size(), 16u);
    for (int slot = 1; slot <= Game4Scene::kSlots; ++slot) {
        ASSERT_EQ(game.pile(slot).size(), 1u);
        EXPECT_TRUE(game.pile(slot).front()->notouch) << "still gliding";
    }
    for (const auto& card : game.pile(Game4Scene::kDeck)) {
        EXPECT_TRUE(card->notouch);
    }
    // The last dealt card starts after 2400 ms and glides 600 ms.
    h.advance(3000 + 50);
    for (int slot = 1; slot <= Game4Scene::kSlots; ++slot) {
        const auto& card = game.pile(slot).front();
        EXPECT_FALSE(card->notouch);
        EXPECT_TRUE(card->flipped);
        EXPECT_TRUE(card->letter->isVisible);
        EXPECT_FALSE(card->back->isVisible);
        EXPECT_FLOAT_EQ(card->image->x, game.slotCentre(slot).x);
        EXPECT_FLOAT_EQ(card->image->y, game.slotCentre(slot).y);
    }
}

TEST(Game4, WrongDropCostsOneAndShowsACrossPlainDropsCostNothing) {
    Game4Harness h;
    Game4Scene& game = h.open(1);
    const auto wrong = h.waitFor([&h] { return h.findMove(false); });
    ASSERT_TRUE(wrong);
    const auto card = game.pile(wrong->from).back();
    h.play(*wrong);
    // Checked before any frame: the release alone takes the point, puts the card back at its place
    // and clears its hover.
    EXPECT_EQ(game.score, -1);
    EXPECT_EQ(game.pile(wrong->from).size(), 1u);
    EXPECT_FLOAT_EQ(card->image->x, card->currentx);
    EXPECT_FLOAT_EQ(card->image->alpha, 1);
    EXPECT_TRUE(card->hover.expired());
    h.frames(1);
    EXPECT_EQ(countNamed(h.bins(), "cross"), 1);

    // Released between the slots, and back over its own slot: no change of score.
    const Globals& g = h.app->globals();
    h.drag(wrong->from, static_cast<float>(g.Width_ / 4), static_cast<float>(g.Height_ / 6));
    const platform::Point home = game.slotCentre(wrong->from);
    // Let go 5 units off the centre, which still counts as the card's own slot, so the card must
    // snap back exactly.
    h.drag(wrong->from, home.x + 5, home.y + 5);
    EXPECT_EQ(game.score, -1);
    EXPECT_FLOAT_EQ(card->image->x, home.x);
    EXPECT_FLOAT_EQ(card->image->y, home.y);
}

TEST(Game4, HeldStillTheCardGoesHomeAndLetsGo) {
    Game4Harness h;
    Game4Scene& game = h.open(1);
    const auto move = h.waitFor([&h] { return h.findMove(false); });
    ASSERT_TRUE(move);
    const auto card = game.pile(move->from).back();
    const platform::Point target = game.slotCentre(move->to);
    h.engine->touch(platform::TouchPhase::Began, card->image->x, card->image->y);
    h.engine->touch(platform::TouchPhase::Moved, target.x, target.y);
    // hover is a weak reference, so it is locked for the comparison and tested with expired() once
    // the card is home.
    EXPECT_EQ(card->hover.lock(), game.pile(move->to).back());
    EXPECT_FLOAT_EQ(card->image->alpha, 0.8f);
    h.advance(400 + 300 + 50);
    EXPECT_FLOAT_EQ(card->image->x, card->currentx);
    EXPECT_FLOAT_EQ(card->image->y, card->currenty);
    EXPECT_FLOAT_EQ(card->image->alpha, 1);
    EXPECT_TRUE(card->hover.expired());
    // The card must also give up the touch focus, or the release below would still be judged as
    // its drop on the target.
    EXPECT_EQ(h.engine->stage().focus(), nullptr);
    // The late release reaches only the card under it, which has nothing to judge.
    h.engine->touch(platform::TouchPhase::Ended, target.x, target.y);
    EXPECT_EQ(game.score, 0);
}

TEST(Game4, CoveredCardsLetTouchesPass) {
    Game4Harness h;
    Game4Scene& game = h.open(1);
    const auto move = h.waitFor([&h] { return h.findMove(true); });
    ASSERT_TRUE(move);
    h.play(*move);
    EXPECT_EQ(game.score, 1);
    const auto& pile = game.pile(move->to);
    ASSERT_EQ(pile.size(), 2u);
    // The dragged card went on top; the one beneath takes no touches.
    EXPECT_TRUE(pile.front()->notouch);
    EXPECT_FALSE(pile.back()->notouch);
    EXPECT_TRUE(game.pile(move->from).empty());
    // The refill needs a frame. The new card is still gliding then, so it takes no touches yet.
    h.frames(1);
    // The freed slot is refilled from the deck.
    EXPECT_EQ(game.pile(move->from).size(), 1u);
    EXPECT_TRUE(game.pile(move->from).front()->notouch);
}

TEST(Game4, EightDifferentLettersInEightSlotsEndThePassInsteadOfStalling) {
    Game4Harness h;
    // Replaced before open(), which copies the stage's letters into the globals. Nine letters for
    // eight slots make it possible that no two slots match.
    h.app->globals().g_letterlist[0] = {"s", "a", "t", "p", "i", "n", "m", "d", "g"};
    h.open(1);
    const int merges = h.playOut(0);
    Game4Scene* over = h.game();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->gameover, 2);
    // Nine letters with five merges each over two passes would make 90, so fewer merges show that
    // a pass ended early. Without wrong drops the score equals the merges.
    EXPECT_LT(merges, 2 * 9 * 5);
    EXPECT_EQ(over->score, merges);
}

}  // namespace
}  // namespace app::test
