// One spelling at a time: the word pools, the hints, the bubbles and what a drop is judged on.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/shot.hpp"
#include "game6_harness.hpp"
#include "helpers.hpp"

namespace app::test {
namespace {

TEST(Game6Spelling, PoolsUseAllButOneSubWordAndPadShortWordsToTwelve) {
    Game6Harness h;
    // Stage 4 has four sub-words: three are spelled before the plain words.
    Game6Scene& review = h.play(4, {"ck", "e", "u", "r"});
    EXPECT_EQ(review.subwords.size(), 4u);
    EXPECT_EQ(review.unusedwords.size(), 12u);
    h.frames(2);
    ASSERT_EQ(review.chosenwords.size(), 1u);
    EXPECT_TRUE(review.issubword);
    EXPECT_EQ(review.unusedsubwords.size(), 3u);

    // One current letter: only its own sub-word, which is never used; only words holding it.
    Game6Scene& single = h.play(4, {"r"});
    EXPECT_EQ(single.subwords.size(), 1u);
    for (const std::string& word : single.words) {
        EXPECT_NE(word.find('r'), std::string::npos) << word;
    }
    EXPECT_EQ(single.unusedwords.size(), 12u);
    h.frames(2);
    ASSERT_EQ(single.chosenwords.size(), 1u);
    EXPECT_FALSE(single.issubword);
}

TEST(Game6Spelling, HintsBubblesAndOnlyTheNextSpaceJudges) {
    Game6Harness h;
    Game6Scene& game = h.play(1, {"s", "a", "t", "p"});
    h.frames(2);
    ASSERT_EQ(game.stage, 1);
    const std::vector<LetterSpacePtr> spaces = h.spaces();
    const std::vector<BubblePtr> bubbles = h.bubbles();
    ASSERT_FALSE(spaces.empty());
    EXPECT_EQ(game.totalletters, static_cast<int>(spaces.size()));
    // At most four letters: four bubbles, the spaces' letters plus distractors outside them.
    ASSERT_EQ(bubbles.size(), 4u);
    std::vector<std::string> wanted;
    for (const LetterSpacePtr& space : spaces) {
        EXPECT_TRUE(space->letter->isVisible);
        EXPECT_FLOAT_EQ(space->letter->alpha, 0.4f);
        EXPECT_EQ(h.engine->physics().hasBody(*space->image), space->spacenumber == 1);
        wanted.push_back(space->text);
    }
    std::vector<std::string> given;
    for (const BubblePtr& bubble : bubbles) {
        given.push_back(bubble->text);
    }
    for (const std::string& letter : wanted) {
        const auto at = std::find(given.begin(), given.end(), letter);
        ASSERT_NE(at, given.end()) << letter;
        given.erase(at);
    }
    for (const std::string& extra : given) {
        EXPECT_FALSE(in_array(extra, wanted)) << extra;
    }

    // Dropped on the last space (no body yet, clear of the first one's), nothing is judged.
    if (spaces.size() > 2) {
        const auto match = std::find_if(bubbles.begin(), bubbles.end(), [&](const BubblePtr& b) {
            return b->text == spaces.back()->text;
        });
        h.drop(*match, spaces.back());
        h.frames(2);
        EXPECT_EQ(game.score, 0);
        EXPECT_FALSE(spaces.back()->toggled);
        EXPECT_EQ(h.bubbles().size(), 4u);
        (*match)->image->x = static_cast<float>((*match)->startx);
        (*match)->image->y = static_cast<float>((*match)->starty);
    }

    // A wrong letter on the next space: -1, and the bubble comes back red at its start.
    const auto wrong = std::find_if(bubbles.begin(), bubbles.end(),
                                    [&](const BubblePtr& b) { return b->text != spaces[0]->text; });
    ASSERT_NE(wrong, bubbles.end());
    const double startx = (*wrong)->startx;
    h.drop(*wrong, spaces[0]);
    h.frames(1);
    EXPECT_EQ(game.score, -1);
    EXPECT_FALSE(spaces[0]->toggled);
    const std::vector<BubblePtr> after = h.bubbles();
    const auto back = std::find_if(after.begin(), after.end(),
                                   [](const BubblePtr& b) { return b->errortimer > 0; });
    ASSERT_NE(back, after.end());
    EXPECT_EQ((*back)->text, (*wrong)->text);
    EXPECT_DOUBLE_EQ((*back)->startx, startx);

    // The right letter fills it, shows its letter fully and gives the next space its body.
    const auto right = std::find_if(after.begin(), after.end(), [&](const BubblePtr& b) {
        return b->text == spaces[0]->text && b->errortimer == -1;
    });
    ASSERT_NE(right, after.end());
    h.drop(*right, spaces[0]);
    h.frames(2);
    EXPECT_EQ(game.score, 0);
    EXPECT_TRUE(spaces[0]->toggled);
    EXPECT_FLOAT_EQ(spaces[0]->letter->alpha, 1.0f);
    if (spaces.size() > 1) {
        EXPECT_TRUE(h.engine->physics().hasBody(*spaces[1]->image));
    }
}

bool inside(const platform::Bounds& inner, const platform::Bounds& outer) {
    constexpr float kSlack = 1;
    return inner.xMin >= outer.xMin - kSlack && inner.xMax <= outer.xMax + kSlack &&
           inner.yMin >= outer.yMin - kSlack && inner.yMax <= outer.yMax + kSlack;
}

// Every word of "p" has a descender, most an ascender too ("pat"): the spaces are even, the
// faint hint letters stay inside them (from a screenshot: hiding the letters changes no pixel
// outside the spaces) and a filled letter grows and shrinks within its space.
TEST(Game6Spaces, EvenSpacesHoldTheirLettersHintedAndFilled) {
    Game6Harness h;
    Game6Scene& game = h.play(1, {"p"});
    h.frames(test_support::framesFor(1300));  // dropped in, before the first sound-out
    const std::vector<LetterSpacePtr> spaces = h.spaces();
    ASSERT_GE(spaces.size(), 3u);
    ASSERT_NE(game.seagull()->text.find('p'), std::string::npos);
    const platform::Bounds first = spaces.front()->image->contentBounds();
    for (const LetterSpacePtr& space : spaces) {
        SCOPED_TRACE(space->text);
        const platform::Bounds box = space->image->contentBounds();
        EXPECT_NEAR(box.yMin, first.yMin, 0.5);
        EXPECT_NEAR(box.yMax, first.yMax, 0.5);
        EXPECT_TRUE(inside(space->letter->contentBounds(), box));
    }
    const test_support::Shot hinted(*h.engine, h.dir.path() / "hinted.png");
    for (const LetterSpacePtr& space : spaces) {
        space->letter->isVisible = false;
    }
    const test_support::Shot bare(*h.engine, h.dir.path() / "bare.png");
    ASSERT_TRUE(hinted.ok() && bare.ok());
    int outside = 0;
    int ink = 0;
    for (int y = 0; y < hinted.height(); y += 2) {
        for (int x = 0; x < hinted.width(); x += 2) {
            if (hinted.at(x, y) == bare.at(x, y)) {
                continue;
            }
            const bool inBox = std::any_of(spaces.begin(), spaces.end(), [x, y](const auto& sp) {
                const platform::Bounds b = sp->image->contentBounds();
                return b.xMin <= x && x <= b.xMax && b.yMin <= y && y <= b.yMax;
            });
            (inBox ? ink : outside) += 1;
        }
    }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(outside, 0);
    for (const LetterSpacePtr& space : spaces) {
        space->letter->isVisible = true;
    }

    // Fill the first space and watch its letter through the whole grow and shrink.
    const LetterSpacePtr space = h.nextSpace();
    ASSERT_TRUE(space);
    const auto bubbles = h.bubbles();
    const auto right = std::find_if(bubbles.begin(), bubbles.end(), [&space](const BubblePtr& b) {
        return b->text == space->text;
    });
    ASSERT_NE(right, bubbles.end());
    h.drop(*right, space);
    ASSERT_TRUE(space->toggled);
    for (int i = 0; i < test_support::framesFor(1000); ++i) {
        h.frames(1);
        ASSERT_TRUE(inside(space->letter->contentBounds(), space->image->contentBounds()))
            << "frame " << i;
    }
}

}  // namespace
}  // namespace app::test

namespace app::test {
namespace {

// A plain word is sounded out by the graphemes taught so far, never letter by letter.
TEST(Game6Spelling, APlainWordIsSoundedOutByItsTaughtGraphemes) {
    Game6Harness h;
    h.globals().g_wordlist[7] = {"ship"};
    h.globals().g_sublist.erase(8);
    Game6Scene& game = h.play(8, {"sh", "th", "ng", "nk"});
    h.frames(2);
    ASSERT_EQ(game.stage, 1);
    std::vector<std::string> spaces;
    for (const LetterSpacePtr& space : h.spaces()) {
        spaces.push_back(space->text);
    }
    EXPECT_EQ(spaces, (std::vector<std::string>{"sh", "i", "p"}));
    EXPECT_EQ(game.totalletters, 3);
    std::vector<std::string> bubbles;
    for (const BubblePtr& bubble : h.bubbles()) {
        bubbles.push_back(bubble->text);
    }
    ASSERT_EQ(bubbles.size(), 4u);
    EXPECT_TRUE(in_array(std::string("sh"), bubbles));
    EXPECT_FALSE(in_array(std::string("s"), bubbles));
    EXPECT_FALSE(in_array(std::string("h"), bubbles));
}

}  // namespace
}  // namespace app::test
