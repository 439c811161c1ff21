// The missing-letter game played through the real scene: rounds, scoring, stars and the saved
// result; taps, drags and drops of the tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/shot.hpp"
#include "game5_harness.hpp"
#include "logic/sounds.hpp"
#include "platform/display/text.hpp"
#include "sqlclass.hpp"

namespace app::test {
namespace {

// Gathers the letters into a set, so the order of the tiles and any duplicates drop out. Comparing
// the result with an expected set checks which letters are on offer, not how many tiles show each.
std::set<std::string> tileLetters(const Game5Harness& h) {
    std::set<std::string> letters;
    for (const auto& tile : h.tiles()) {
        letters.insert(tile->text);
    }
    return letters;
}

// Counts the entries of g_imagesublists whose collection holds the letter, each entry once.
std::size_t picturesFor(const Globals& g, const std::string& letter) {
    return static_cast<std::size_t>(std::count_if(
        g.g_imagesublists.begin(), g.g_imagesublists.end(),
        [&letter](const auto& entry) { return entry.second.find(letter) != entry.second.end(); }));
}

bool effectPlaying(Game5Harness& h, const std::string& name) {
    // The list of playing sounds is read from the concrete Sounds class. With any other
    // implementation the cast gives null and the answer is false, the same as when nothing
    // matches.
    const auto* sounds = dynamic_cast<const Sounds*>(&h.context().sounds());
    if (!sounds) {
        return false;
    }
    return std::any_of(sounds->playing().begin(), sounds->playing().end(), [&name](const auto& p) {
        // Matches any part of the path: "boing1" needs no folder or extension, while "/" + word +
        // ".mp3" pins the whole file name, so a longer name that merely ends in the word does not
        // match.
        return p.second.path.find(name) != std::string::npos;
    });
}

TEST(Game5Play, OneLetterLevelPlaysEightRoundsWithoutRepeatingPictures) {
    Game5Harness h;
    Game5Scene& game = h.play(1, {"t"});
    EXPECT_EQ(game.totalletters, 8);
    const std::size_t available = picturesFor(h.globals(), "t");
    ASSERT_GT(available, 0u);
    std::vector<std::string> shown;
    for (int round = 0; round < 8; ++round) {
        ASSERT_TRUE(h.untilWaiting());
        ASSERT_TRUE(h.game() && h.game()->box);
        // Noted before playRound moves the game on; the order of the rounds matters for the check
        // on repeats below.
        shown.push_back(h.game()->box->text);
        EXPECT_EQ(h.game()->imageword->text, "t");
        EXPECT_EQ(tileLetters(h), (std::set<std::string>{"s", "a", "t", "p"}));
        // Every tile of a round shows its letter, or every tile the sound icon.
        const auto all = h.tiles();
        EXPECT_TRUE(std::all_of(all.begin(), all.end(), [&all](const auto& tile) {
            return tile->soundonly == all.front()->soundonly;
        }));
        h.playRound();
    }
    ASSERT_TRUE(h.game());
    EXPECT_EQ(h.game()->gameover, 2);
    // One point for each of the eight rounds, with no wrong drop to take any away.
    EXPECT_EQ(h.game()->score, 8);
    EXPECT_EQ(h.game()->stars(), 3);
    EXPECT_EQ(h.game()->chosenletters, std::vector<std::string>(8, "t"));
    EXPECT_EQ(h.storedStars(1, "t"), 3);
    // Only as many rounds as there are pictures can differ. With 5 pictures the first 5 rounds
    // must all be different and the last 3 are left unchecked; with 12 all 8 must differ.
    const std::size_t distinct = std::min<std::size_t>(available, 8);
    EXPECT_EQ(
        std::set<std::string>(shown.begin(), shown.begin() + static_cast<long>(distinct)).size(),
        distinct);
}

// One review game of four letters. The expected score is 4 right drops minus all the wrong ones: 4
// - 1 = 3 in the first case, 4 - 4 * 2 = -4 in the second.
struct ReviewCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    int stage;
    std::vector<std::string> letters;
    int wrongPerRound;
    // Added to wrongPerRound in round 0 only, which allows a game with a single mistake.
    int wrongInFirst;
    int score;
    int stars;
};

class Game5Review : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(Game5Review, EachLetterOnceAndWrongDropsCost) {
    const ReviewCase& c = GetParam();
    Game5Harness h;
    h.play(c.stage, c.letters);
    ASSERT_EQ(h.game()->totalletters, 4);
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(h.untilWaiting());
        EXPECT_EQ(tileLetters(h), std::set<std::string>(c.letters.begin(), c.letters.end()));
        h.playRound(c.wrongPerRound + (round == 0 ? c.wrongInFirst : 0));
    }
    Game5Scene* game = h.game();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->gameover, 2);
    EXPECT_EQ(game->score, c.score);
    // The order of play is not part of the check, so sorted copies are compared: equal lists mean
    // that each letter was played exactly once.
    std::vector<std::string> played = game->chosenletters;
    std::vector<std::string> expected = c.letters;
    std::sort(played.begin(), played.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(played, expected);
    // The key is built from the letters in the order the level was started with, not from the
    // sorted copy.
    EXPECT_EQ(h.storedStars(c.stage, Sqlclass::levelKey(c.letters)), c.stars);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, Game5Review,
    ::testing::Values(ReviewCase{"OneWrongOfFour", 1, {"s", "a", "t", "p"}, 0, 1, 3, 1},
                      ReviewCase{"TwoWrongEachGoesNegative", 2, {"i", "n", "m", "d"}, 2, 0, -4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Game5Play, ALetterWithoutPicturesEndsTheGameQuietly) {
    Game5Harness h;
    h.play(1, {"zq"});
    ASSERT_TRUE(h.untilWaiting());
    h.frames(5);
    ASSERT_TRUE(h.game());
    EXPECT_EQ(h.game()->gameover, 2);
    EXPECT_EQ(h.game()->stars(), 0);
    // gameover is 2 after a full game as well; the log line shows that this one ended for want of
    // pictures.
    EXPECT_TRUE(h.log.contains("not enough images"));
}

TEST(Game5Touch, ATapSaysTheLetterAndMovesNothing) {
    Game5Harness h;
    h.play(1, {"s", "a", "t", "p"});
    ASSERT_TRUE(h.untilWaiting());
    const auto tile = h.tiles().front();
    // Kept from before the tap, because its animation moves the image for a while.
    const float x = tile->image->x;
    const float y = tile->image->y;
    h.tap(tile);
    // The lock set by the tap; it has to be gone again once the highlight has run out, which the
    // 800 below allows for.
    EXPECT_TRUE(tile->notouch);
    // A second touch while the tap's highlight runs does nothing: this drag onto the card would
    // cost 1 otherwise.
    h.dragOntoCard(tile);
    EXPECT_EQ(h.game()->score, 0);
    h.advance(800);
    EXPECT_FALSE(tile->notouch);
    // The tap's animation ends where the tile stood.
    EXPECT_FLOAT_EQ(tile->image->x, x);
    EXPECT_FLOAT_EQ(tile->image->y, y);

    // A move no further than _Height / 12 is still a tap.
    h.drag(tile, x + 40, y - 40);
    // The move was 40 each way, about 57 in all. With a height of 1080 the limit is 90, so it
    // locks the tile as a tap does.
    EXPECT_TRUE(tile->notouch);
    h.advance(800);
    EXPECT_FLOAT_EQ(tile->image->x, x);
    EXPECT_FLOAT_EQ(tile->image->y, y);
    EXPECT_EQ(h.game()->score, 0);
}

TEST(Game5Touch, ADropOutsideTheCardReturnsFreeAndAWrongDropCostsEvenWhileClosing) {
    Game5Harness h;
    h.play(1, {"s", "a", "t", "p"});
    ASSERT_TRUE(h.untilWaiting());
    Game5Scene* game = h.game();
    const std::string letter = game->imageword->text;
    // Ends up as the last tile with another letter; which of the wrong ones it is makes no
    // difference.
    std::shared_ptr<Game5Tile> wrongTile;
    for (const auto& tile : h.tiles()) {
        if (tile->text != letter) {
            wrongTile = tile;
        }
    }
    ASSERT_TRUE(wrongTile);
    h.drag(wrongTile, 100, 750);
    // startx and starty are cast to float so that both sides are rounded alike and can be compared
    // exactly.
    EXPECT_EQ(wrongTile->image->x, static_cast<float>(wrongTile->startx));
    EXPECT_EQ(wrongTile->image->y, static_cast<float>(wrongTile->starty));
    EXPECT_EQ(game->score, 0);
    // Silence tells a free return from a judged wrong drop, which plays this sound further down.
    EXPECT_FALSE(effectPlaying(h, "boing1"));

    const auto right = h.tileOf(letter);
    h.dragOntoCard(right);
    EXPECT_EQ(game->score, 1);
    EXPECT_FLOAT_EQ(right->image->fill->color.g, 1);
    EXPECT_FLOAT_EQ(right->image->fill->color.r, 0);
    // The right tile stays where it was dropped and cannot score again.
    EXPECT_NE(right->image->y, static_cast<float>(right->starty));
    h.dragOntoCard(right);
    EXPECT_EQ(game->score, 1);
    // Long enough for the round to reach its closing stage, where the gap in the word has been
    // filled in.
    h.advance(1300);
    ASSERT_EQ(game->stage, Game5Scene::kClosing);
    const auto* word = dynamic_cast<const platform::Text*>(game->imageword->image.get());
    ASSERT_TRUE(word);
    EXPECT_EQ(word->text().find('_'), std::string::npos);

    h.dragOntoCard(wrongTile);
    // The point from the right drop is lost again, 1 - 1 = 0: wrong tiles are still judged while
    // the round closes.
    EXPECT_EQ(game->score, 0);
    EXPECT_TRUE(effectPlaying(h, "boing1"));
    EXPECT_EQ(wrongTile->image->x, static_cast<float>(wrongTile->startx));
    h.frames(1);
    // A single cross, so the earlier drop outside the card left none behind.
    EXPECT_EQ(h.bins().instancenames("cross").size(), 1u);
}

// The picture card is the drop target: the child must see it, and a tap on its picture says the
// word again.
TEST(Game5Card, TheCardIsOnScreenAndATapOnThePictureSaysTheWord) {
    Game5Harness h;
    h.play(1, {"s", "a", "t", "p"});
    ASSERT_TRUE(h.untilWaiting());
    const auto card = h.game()->box;
    ASSERT_TRUE(card && card->picture());
    // Content coordinates serve directly as pixel positions in the screenshots below.
    const platform::Bounds plate = card->image->contentBounds();
    h.advance(3000);  // the round's highlight and its saying of the word have ended
    const test_support::Shot shot(*h.engine, h.dir.path() / "round.png");
    ASSERT_TRUE(shot.ok());
    // Left of the picture and of the word the card's own grey shows, and its outline around it.
    const int midY = static_cast<int>((plate.yMin + plate.yMax) / 2);
    // Forty pixels in from the left edge lies past the outline; one pixel in, checked next, lies
    // on it.
    EXPECT_TRUE(shot.at(static_cast<int>(plate.xMin) + 40, midY).near({230, 230, 230}));
    EXPECT_TRUE(shot.at(static_cast<int>(plate.xMin) + 1, midY).near({51, 51, 51}, 30));
    // The picture stands in front of the card.
    const platform::Bounds picture = card->picture()->contentBounds();
    const float px = (picture.xMin + picture.xMax) / 2;
    const float py = (picture.yMin + picture.yMax) / 2;
    // Samples every fourth pixel both ways and counts those that differ from the card's grey. A
    // picture of 200 by 200 gives 50 * 50 = 2500 samples, of which more than 500 must differ.
    // Hidden behind the card it would give hardly any, while a picture with plain areas still
    // passes.
    int drawn = 0;
    int sampled = 0;
    for (int y = static_cast<int>(picture.yMin); y < static_cast<int>(picture.yMax); y += 4) {
        for (int x = static_cast<int>(picture.xMin); x < static_cast<int>(picture.xMax); x += 4) {
            ++sampled;
            drawn += shot.at(x, y).near({230, 230, 230}, 4) ? 0 : 1;
        }
    }
    EXPECT_GT(drawn, sampled / 5);

    // The round's own saying of the word must be over, or the check after the tap would pass
    // without the tap.
    ASSERT_FALSE(effectPlaying(h, "/" + card->text + ".mp3"));
    h.engine->touch(platform::TouchPhase::Began, px, py);
    h.engine->touch(platform::TouchPhase::Ended, px, py);
    EXPECT_TRUE(effectPlaying(h, "/" + card->text + ".mp3"));
    // Looks at the same spot as before, now tinted green by the tap.
    const test_support::Shot lit(*h.engine, h.dir.path() / "tapped.png");
    EXPECT_TRUE(lit.at(static_cast<int>(plate.xMin) + 40, midY).near({128, 255, 128}, 16));
}

TEST(Game5Word, ScaledToAFifthOfTheHeightAndAtMostHalfTheWidth) {
    struct Case {
        double width, height, scale;
    };
    // The smaller of two factors wins. For 100 by 50 they are 1080 / 5 / 50 = 4.32 and 1920 / 2 /
    // 100 = 9.6, so the height decides; for 500 by 50 the width does, with 960 / 500 = 1.92. A
    // word without size keeps the scale 1.
    for (const Case& c : {Case{100, 50, 4.32}, Case{500, 50, 1.92}, Case{0, 0, 1}}) {
        EXPECT_NEAR(wordScale(c.width, c.height, 1920, 1080), c.scale, 1e-9) << c.width;
    }
}

}  // namespace
}  // namespace app::test
