// Letter fishing played through with scripted taps: right answers, wrong ones, the passes of a
// one-letter level, a review level, and what ends up saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "game1_harness.hpp"
#include "objects/background/results_panel.hpp"
#include "sqlclass.hpp"

namespace app::test {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isTarget(const Game1Harness& h, const Game1Letter& letter) {
    return lower(letter.text) == lower(h.game()->soundletter);
}

// Taps the target once it can be judged; records what was shown as the target at each tap.
struct RightTapper {
    std::vector<std::string>* shown;
    std::vector<std::size_t>* choices;
    std::shared_ptr<Game1Letter> operator()(Game1Harness& h) const {
        const auto letters = h.liveLetters();
        for (const auto& letter : letters) {
            if (isTarget(h, *letter) && !letter->isAnimating()) {
                shown->push_back(letter->text);
                choices->push_back(letters.size());
                return letter;
            }
        }
        return nullptr;
    }
};

std::shared_ptr<ResultsPanel> panelOf(const Game1Harness& h) {
    const auto& named = h.bins().instancenames("gameover");
    return named.empty() ? nullptr : std::dynamic_pointer_cast<ResultsPanel>(named.begin()->second);
}

TEST(Game1Play, OneLetterPerfectPlaysThreePassesAndSavesThreeStars) {
    Game1Harness h;
    Game1Scene& game = h.play(1, {"a"});
    std::vector<std::string> shown;
    std::vector<std::size_t> choices;
    ASSERT_TRUE(h.playToEnd(RightTapper{&shown, &choices}));
    EXPECT_EQ(game.score, 15);
    const std::vector<std::string> expected = {"a", "a", "a", "a", "a",   // as stored
                                               "A", "A", "A", "A", "A",   // capitals
                                               "a", "A", "a", "A", "a"};  // alternating
    EXPECT_EQ(shown, expected);
    const std::vector<std::size_t> steps = {1, 2, 3, 4, 5};
    for (std::size_t pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(
            std::vector<std::size_t>(choices.begin() + 5 * pass, choices.begin() + 5 * pass + 5),
            steps);
    }
    const auto panel = panelOf(h);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->stars, 3);
    EXPECT_EQ(h.storedStars(1, "a"), 3);
    // Every factory, picture and boat animation the game asks for exists.
    for (const std::string& line : h.logLines) {
        EXPECT_EQ(line.find("No factory"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("No picture"), std::string::npos) << line;
    }
}

// The picture reeled up at the end has the target's sound: for c never a ch word, for x (which
// no word begins with) a word that ends in it.
TEST(Game1Play, TheEndPictureCarriesTheTargetsSound) {
    struct Case {
        int stage;
        const char* letter;
        std::vector<std::string> allowed;
    };
    const Case cases[] = {{3, "c", {"cat"}}, {6, "x", {"box", "fox", "six", "ox", "taxi"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        Game1Harness h;
        for (auto& [word, entry] : h.globals().g_imagesublists) {
            if (std::find(c.allowed.begin(), c.allowed.end(), word) == c.allowed.end()) {
                entry.erase(c.letter);
            }
        }
        Game1Scene& game = h.play(c.stage, {c.letter});
        h.frames(120);
        ASSERT_TRUE(game.endword);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), *game.endword), c.allowed.end())
            << *game.endword;
    }
}

TEST(Game1Play, WrongTapsRepeatTheStepWithoutAStarAndLoseTheStars) {
    Game1Harness h;
    Game1Scene& game = h.play(1, {"a"});
    bool lastWrong = false;
    int wrongs = 0;
    std::vector<std::size_t> starsAtPicture;
    int crosses = 0;
    const auto chooser = [&](Game1Harness& harness) -> std::shared_ptr<Game1Letter> {
        if (harness.game()->stage == Game1Scene::kReel && harness.game()->lastdelta == 3) {
            starsAtPicture.push_back(harness.game()->starpath.size());
        }
        crosses = std::max(crosses, static_cast<int>(harness.bins().instancenames("cross").size()));
        const auto letters = harness.liveLetters();
        std::shared_ptr<Game1Letter> right;
        std::shared_ptr<Game1Letter> wrong;
        for (const auto& letter : letters) {
            if (letter->isAnimating()) {
                return nullptr;
            }
            (isTarget(harness, *letter) ? right : wrong) = letter;
        }
        if (wrong && !lastWrong) {
            lastWrong = true;
            ++wrongs;
            // Only the first judged tap of a step counts: the right one in the same frame is not.
            harness.tap(wrong);
            return right;
        }
        if (right) {
            lastWrong = false;
        }
        return right;
    };
    ASSERT_TRUE(h.playToEnd(chooser));
    EXPECT_EQ(wrongs, 12);
    EXPECT_EQ(game.score, 3);  // the lone letter of each pass
    EXPECT_EQ(starsAtPicture, (std::vector<std::size_t>{5, 5, 5}));
    EXPECT_GE(crosses, 1);
    const auto panel = panelOf(h);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->stars, 0);
    EXPECT_EQ(h.storedStars(1, "a"), 0);
}

TEST(Game1Play, ReviewLevelPlaysEachLetterOnceOutOfTwenty) {
    Game1Harness h;
    const std::vector<std::string> letters = {"i", "n", "m", "d"};
    Game1Scene& game = h.play(2, letters);
    std::vector<std::string> shown;
    std::vector<std::size_t> choices;
    ASSERT_TRUE(h.playToEnd(RightTapper{&shown, &choices}));
    EXPECT_EQ(game.score, 20);
    EXPECT_EQ(shown.size(), 20u);
    std::vector<std::string> drawn = game.chosenletters;
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"d", "i", "m", "n"}));
    const auto panel = panelOf(h);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->stars, 3);
    EXPECT_EQ(h.storedStars(2, Sqlclass::levelKey(letters)), 3);
}

}  // namespace
}  // namespace app::test
