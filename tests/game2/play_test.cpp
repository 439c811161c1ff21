// The fish-feeding game played through with scripted drags: a perfect game, one with wrong drops,
// taps and misses, the word pools, and a letter without any picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/shot.hpp"
#include "game2_harness.hpp"
#include "objects/background/help_button.hpp"
#include "objects/background/results_panel.hpp"

namespace app::test {
namespace {

std::shared_ptr<ResultsPanel> panelOf(const Game2Harness& h) {
    const auto& named = h.bins().instancenames("gameover");
    return named.empty() ? nullptr : std::dynamic_pointer_cast<ResultsPanel>(named.begin()->second);
}

// The first card that takes touches and is (or is not) the right one.
std::shared_ptr<Game2Card> ready(const Game2Harness& h, bool right) {
    if (!h.game()->box) {
        return nullptr;
    }
    for (const auto& card : h.cards()) {
        if (!card->notouch && h.game()->isCorrect(card->text) == right) {
            return card;
        }
    }
    return nullptr;
}

struct Round {
    std::string correct;
    std::vector<std::string> others;
};

TEST(Game2Play, PerfectGameFeedsEightFishAndSavesThreeStars) {
    Game2Harness h;
    Game2Scene& game = h.play(1, {"s"});
    ASSERT_FALSE(game.correctwords.empty());
    std::vector<Round> rounds;
    ASSERT_TRUE(h.playToEnd([&rounds](Game2Harness& harness) {
        const auto card = ready(harness, true);
        if (!card) {
            return;
        }
        Round round{card->text, {}};
        for (const auto& other : harness.cards()) {
            if (other != card) {
                round.others.push_back(other->text);
            }
        }
        rounds.push_back(round);
        const platform::Point centre = harness.boxCentre();
        harness.drag(card, centre.x, centre.y);
        EXPECT_TRUE(card->success);
    }));
    EXPECT_EQ(game.score, 8);
    EXPECT_EQ(game.cycle, 8);
    ASSERT_EQ(rounds.size(), 8U);

    std::set<std::string> distractors;
    for (const Round& round : rounds) {
        ASSERT_EQ(round.others.size(), 3U);
        for (const std::string& word : round.others) {
            EXPECT_FALSE(game.isCorrect(word)) << word;
            EXPECT_TRUE(distractors.insert(word).second) << word << " shown twice";
        }
    }
    // A correct picture repeats only once every one of them has been shown.
    const std::size_t fresh = std::min<std::size_t>(8, game.correctwords.size());
    std::set<std::string> firsts;
    for (std::size_t i = 0; i < fresh; ++i) {
        firsts.insert(rounds[i].correct);
    }
    EXPECT_EQ(firsts.size(), fresh);

    const auto panel = panelOf(h);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->stars, 3);
    EXPECT_EQ(h.storedStars(1, "s"), 3);
}

TEST(Game2Play, WrongDropsCostOneEachAndTheGameStillEnds) {
    Game2Harness h;
    Game2Scene& game = h.play(1, {"a"});
    int wrongThisFish = 0;
    int lastCycle = -1;
    int wrongs = 0;
    ASSERT_TRUE(h.playToEnd([&](Game2Harness& harness) {
        if (harness.game()->cycle != lastCycle) {
            lastCycle = harness.game()->cycle;
            wrongThisFish = 0;
        }
        const bool right = wrongThisFish >= 2;
        const auto card = ready(harness, right);
        if (!card || (right && harness.cards().size() < 4)) {
            return;
        }
        const int before = harness.game()->score;
        const platform::Point centre = harness.boxCentre();
        harness.drag(card, centre.x, centre.y);
        if (right) {
            return;
        }
        ++wrongThisFish;
        ++wrongs;
        EXPECT_EQ(harness.game()->score, before - 1);
        EXPECT_FALSE(card->success);
        EXPECT_EQ(card->image->x, static_cast<float>(card->startx));
        EXPECT_EQ(card->frame->y, static_cast<float>(card->starty));
        EXPECT_GT(harness.bins().binsize("prepaire"), 0U);  // the cross, made next frame
    }));
    EXPECT_EQ(wrongs, 16);
    EXPECT_EQ(game.score, -8);
    const auto panel = panelOf(h);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->stars, 0);
    EXPECT_EQ(h.storedStars(1, "a"), 0);
}

TEST(Game2Play, TapsAndMissesLeaveCardsAndScoreAlone) {
    Game2Harness h;
    Game2Scene& game = h.play(1, {"t"});
    std::shared_ptr<Game2Card> card;
    for (int i = 0; i < 2000 && !card; ++i) {
        h.frames(1);
        // Before its own naming has ended a card ignores touches.
        for (const auto& c : h.cards()) {
            if (c->notouch) {
                const float x = c->image->x;
                h.drag(c, static_cast<float>(c->startx), 100);
                EXPECT_EQ(c->image->x, x);
            }
        }
        card = ready(h, true);
    }
    ASSERT_TRUE(card);
    const double limit = h.globals().Height_ / 12;

    // A short move is a tap: the card stays, flashes and takes no touch meanwhile.
    h.frames(30);  // the naming pulse ends
    h.tap(card, static_cast<float>(limit - 1));
    EXPECT_TRUE(card->notouch);
    EXPECT_EQ(game.score, 0);
    h.frames(60);
    EXPECT_FALSE(card->notouch);
    EXPECT_EQ(card->image->x, static_cast<float>(card->startx));

    // Let go just outside the box: back home silently, even with the card mostly over it.
    const platform::Bounds box = game.box->image->contentBounds();
    const platform::Point centre = h.boxCentre();
    h.drag(card, box.xMax + 1, centre.y);
    EXPECT_EQ(card->image->x, static_cast<float>(card->startx));
    EXPECT_EQ(card->image->y, static_cast<float>(card->starty));
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(h.bins().binsize("prepaire"), 0U);

    // Fed: the frame takes the box's width, the picture keeps its size.
    const float pictureWidth = card->image->contentBounds().width();
    h.drag(card, centre.x, centre.y);
    EXPECT_TRUE(card->success);
    EXPECT_EQ(game.score, 1);
    EXPECT_EQ(game.stage, 4);
    EXPECT_NEAR(card->frame->contentBounds().width(), box.width(), 0.5);
    EXPECT_NEAR(card->image->contentBounds().width(), pictureWidth, 0.01);
}

TEST(Game2Play, CorrectWordsBeginWithTheLetterAndAreListedForIt) {
    Game2Harness h;
    Game2Scene& game = h.play(3, {"c"});
    const auto has = [](const std::vector<std::string>& list, const std::string& word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    ASSERT_FALSE(game.correctwords.empty());
    for (const std::string& word : game.correctwords) {
        EXPECT_EQ(word.substr(0, 1), "c");
        EXPECT_TRUE(h.globals().g_imagesublists.at(word).count("c") == 1) << word;
    }
    ASSERT_TRUE(h.globals().g_imagesublists.count("chip") == 1);
    EXPECT_TRUE(has(game.words, "chip"));  // its sound is "ch", not "c"
    EXPECT_FALSE(game.isCorrect("chip"));
    EXPECT_EQ(game.correctwords.size() + game.words.size(), h.globals().g_imagesublists.size());
}

// No picture word begins with "ck": the right pictures carry it elsewhere (duck, sock), the
// instructions say so, and a child who drags them in wins.
TEST(Game2Play, ASoundNoWordBeginsWithIsWonWithWordsThatCarryIt) {
    Game2Harness h;
    h.play(1, {"s"});  // the fish game's own instructions were heard before
    h.globals().g_currentwordset = 4;
    h.globals().g_currentletters = {"ck"};
    h.app->director().changeScene("scenes.game2");
    EXPECT_TRUE(test_support::sounding(*h.engine, Game2Scene::kInstructionsAnywhere));
    test_support::tap(*h.engine, 960, 540);
    Game2Scene& game = *h.game();
    ASSERT_FALSE(game.correctwords.empty());
    for (const std::string& word : game.correctwords) {
        EXPECT_NE(word.find("ck"), std::string::npos) << word;
        EXPECT_EQ(h.globals().g_imagesublists.at(word).count("ck"), 1U) << word;
    }
    for (const std::string& word : game.words) {
        EXPECT_EQ(word.find("ck"), std::string::npos) << word << " would be a wrong picture";
    }
    bool helpSaysSo = false;
    h.bins().forEach("background", [&helpSaysSo](const InstancePtr& member) {
        if (const auto help = std::dynamic_pointer_cast<HelpButton>(member)) {
            helpSaysSo = help->soundeffect == Game2Scene::kInstructionsAnywhere;
        }
    });
    EXPECT_TRUE(helpSaysSo);

    ASSERT_TRUE(h.playToEnd([](Game2Harness& harness) {
        if (const auto card = ready(harness, true)) {
            const platform::Point centre = harness.boxCentre();
            harness.fingerDrag(card, centre.x, centre.y);
        }
    }));
    EXPECT_EQ(game.score, 8);
    const auto panel = panelOf(h);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->stars, 3);
    EXPECT_EQ(h.storedStars(4, "ck"), 3);
}

TEST(Game2Play, ASoundNoPictureCarriesEndsTheGameWithALogLine) {
    Game2Harness h;
    Game2Scene& game = h.play(4, {"qx"});
    EXPECT_TRUE(game.correctwords.empty());
    ASSERT_TRUE(h.playToEnd([](Game2Harness&) {}));
    EXPECT_EQ(game.score, 0);
    EXPECT_TRUE(h.log.contains("\"qx\""));
    const auto panel = panelOf(h);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->stars, 0);
}

// The letter is the one thing the child must match: none of it may hide behind the fish. The
// letter drawn with the fish on screen equals the letter drawn with the fish hidden, and shows ink.
TEST(Game2Screen, TheWholeLetterShowsInFrontOfTheFish) {
    Game2Harness h;
    Game2Scene& game = h.play(1, {"a"});
    for (int i = 0; i < 600 && !(game.box && game.stage == 0 && !game.box->notouch); ++i) {
        h.frames(1);
    }
    ASSERT_TRUE(game.box && game.wally);
    const platform::Bounds box = game.box->image->contentBounds();
    const platform::Bounds letter = game.box->letter->contentBounds();
    const platform::Bounds fish = game.wally->image->contentBounds();
    ASSERT_LT(fish.xMin, box.xMin);
    ASSERT_GT(fish.xMax, box.xMin);  // they overlap: the fish holds the box at its mouth
    const test_support::Shot seen(*h.engine, h.dir.path() / "with_fish.png");
    game.wally->image->isVisible = false;
    const test_support::Shot alone(*h.engine, h.dir.path() / "without_fish.png");
    ASSERT_TRUE(seen.ok() && alone.ok());
    int covered = 0;
    int ink = 0;
    for (int y = static_cast<int>(letter.yMin); y < static_cast<int>(letter.yMax); y += 2) {
        for (int x = static_cast<int>(letter.xMin); x < static_cast<int>(letter.xMax); x += 2) {
            const test_support::Rgb pixel = seen.at(x, y);
            covered += pixel == alone.at(x, y) ? 0 : 1;
            ink += pixel.near({0, 0, 0}, 40) ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 0);
    EXPECT_GT(ink, 200);
}

}  // namespace
}  // namespace app::test
