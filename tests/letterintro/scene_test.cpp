/*
 * Plays the letter introduction from its opening towards the scene that follows and checks what is
 * shown, lit and said at given moments. The tests open it through IntroHarness, whose recording
 * voice gives each word a chosen length, so the expected times are sums of those lengths and the
 * scene's own pauses. They cover the three kinds of selection (a single letter, a digraph and a
 * review column), then leaving by tap or back key, a missing game, and letters with few picture
 * words. Only the last test lets the real sounds object speak.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "globals.hpp"
#include "intro_harness.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "platform/display/text.hpp"
#include "scenes/loader.hpp"

namespace app::test {
namespace {

// Changes take effect on whole frames, so checks for something done wait a frame or more past its
// time, and checks for something not yet done stop short of it. For example, until(1480) ends on
// the frame at 1483.3 ms, still before an event at 1500.
constexpr double kFrame = 1000.0 / 60;
// A letter is white at first, green while it is lit and light grey once it has been introduced.
const platform::Color kWhite{1, 1, 1, 1};
const platform::Color kGreen{0.5f, 1, 0.5f, 1};
const platform::Color kGrey{0.9f, 0.9f, 0.9f, 1};

platform::Color colorOf(const std::shared_ptr<IntroItem>& item) {
    return item && item->image ? item->image->fill->color : platform::Color{};
}

// Compares exactly and leaves out alpha, so a shade between two of the colours above matches
// neither.
bool same(platform::Color a, platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// An item that is missing, or whose image is not a text, gives an empty string, which fails the
// comparison instead of crashing the test.
std::string textOf(const std::shared_ptr<IntroItem>& item) {
    const auto* text = item ? dynamic_cast<const platform::Text*>(item->image.get()) : nullptr;
    return text ? text->text() : "";
}

// False for a missing item as well, so a false answer means full colour only where the item is
// known to exist.
bool grey(const std::shared_ptr<IntroItem>& item) {
    return item && item->image && item->image->effect == platform::FillEffect::Greyscale;
}

// Places are given as fractions of the screen: 0.3 and 0.22 on 1920 x 1080 mean 576 and 237.6.
void expectAt(const std::shared_ptr<IntroItem>& item, double fx, double fy, const Globals& g) {
    ASSERT_TRUE(item && item->image);
    EXPECT_FLOAT_EQ(item->image->x, static_cast<float>(fx * g.Width_));
    EXPECT_FLOAT_EQ(item->image->y, static_cast<float>(fy * g.Height_));
}

TEST(LetterIntroScene, SingleLetterShowsLetterCapitalMnemonicAndTwoPictures) {
    IntroHarness h;
    LetterIntroScene& intro = h.open({"s"});
    const Globals& g = h.globals();
    EXPECT_EQ(intro.introCase(), LetterIntroScene::Case::Single);
    EXPECT_EQ(textOf(intro.letter()), "s");
    EXPECT_EQ(textOf(intro.cletter()), "S");
    expectAt(intro.letter(), 0.3, 0.22, g);
    expectAt(intro.cletter(), 0.7, 0.22, g);
    expectAt(intro.image1(), 0.2, 0.7, g);
    expectAt(intro.image2(), 0.5, 0.7, g);
    expectAt(intro.image3(), 0.8, 0.7, g);
    EXPECT_TRUE(same(colorOf(intro.letter()), kWhite));

    // Two different pictures, each a word that begins with the letter and practises it; the
    // list keeps the words not chosen.
    const std::string first = intro.image2()->name;
    // The names are read from the items because the choice is random; the checks hold for
    // whichever pair was drawn.
    const std::string second = intro.image3()->name;
    EXPECT_NE(first, second);
    for (const std::string& word : {first, second}) {
        ASSERT_EQ(g.g_imagesublists.count(word), 1u) << word;
        EXPECT_EQ(word.front(), 's');
        EXPECT_EQ(g.g_imagesublists.at(word).count("s"), 1u) << word;
    }
    const auto& rest = intro.imagelists();
    EXPECT_EQ(std::count(rest.begin(), rest.end(), first), 0);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), "ship"), 0);  // "sh", not "s"
    // An s word is either on screen and gone from the list, or still in it exactly once.
    EXPECT_EQ(std::count(rest.begin(), rest.end(), "sun"),
              first == "sun" || second == "sun" ? 0 : 1);

    for (const auto& item : {intro.image1(), intro.image2(), intro.image3()}) {
        EXPECT_TRUE(grey(item));
        EXPECT_TRUE(item->bins.contains("actors"));
    }
    // Only the almost invisible backdrop takes touches.
    for (const auto& item : {intro.letter(), intro.cletter(), intro.image1(), intro.image2()}) {
        EXPECT_FALSE(item->image->onTouch);
    }
    EXPECT_TRUE(h.app->director().module()->bins().hasBin("letter"));
}

TEST(LetterIntroScene, SingleLetterStepsFollowTheWordLengths) {
    IntroHarness h;
    // The first word starts at 500 ms and lasts 2000, and step 2 follows 700 ms after its end: 500
    // + 2000 + 700 = 3200. The letters light 1000 ms after the word starts and stay lit for 2000 -
    // 300 = 1700 ms, which also ends at 3200.
    h.lengths = {{"letterss", 2000}, {"s-snake", 1000}, {"s", 900}};
    h.defaultLength = 100;  // the picture words
    LetterIntroScene& intro = h.open({"s"});
    // The items are kept as shared pointers, so they can be inspected at any later step.
    const auto letter = intro.letter();
    const auto capital = intro.cletter();
    const auto mnemonic = intro.image1();
    const auto picture1 = intro.image2();
    const auto picture2 = intro.image3();

    h.until(480);
    EXPECT_TRUE(h.said.empty());
    h.until(500 + kFrame);
    ASSERT_EQ(h.said.size(), 1u);
    EXPECT_EQ(h.said[0].word, "letterss");

    // The top letters light up from 1500 to 3200 ms, together.
    h.until(1480);
    EXPECT_TRUE(same(colorOf(letter), kWhite));
    h.until(1500 + kFrame);
    EXPECT_TRUE(same(colorOf(letter), kGreen));
    EXPECT_TRUE(same(colorOf(capital), kGreen));
    h.until(3180);
    EXPECT_TRUE(same(colorOf(letter), kGreen));
    EXPECT_EQ(h.said.size(), 1u);
    h.until(3200 + 2 * kFrame);

    // Step 2 starts at 3200 ms with the mnemonic, which regains its colours at d2 - 300.
    ASSERT_EQ(h.said.size(), 2u);
    EXPECT_EQ(h.said[1].word, "s-snake");
    // Later times are counted from the moment the step really began, so the frame or two that a
    // step may slip does not add up over the run.
    const double s2 = h.said[1].ms;
    EXPECT_NEAR(s2, 3200, 2 * kFrame);
    h.until(s2 + 680);
    EXPECT_TRUE(grey(mnemonic));
    h.until(s2 + 700 + kFrame);
    EXPECT_FALSE(grey(mnemonic));
    // Step 2 lights the letters again for d2, then they are light grey.
    EXPECT_TRUE(same(colorOf(letter), kGreen));
    h.until(s2 + 1000 + kFrame);
    EXPECT_TRUE(same(colorOf(letter), kGrey));
    EXPECT_TRUE(same(colorOf(capital), kGrey));

    // Step 3 at d2 + 500: the letter's sound, then picture 1 at d3 + 200.
    h.until(s2 + 1500 + 2 * kFrame);
    ASSERT_EQ(h.said.size(), 3u);
    EXPECT_EQ(h.said[2].word, "s");
    const double s3 = h.said[2].ms;
    EXPECT_NEAR(s3 - s2, 1500, 2 * kFrame);
    h.until(s3 + 1080);
    EXPECT_TRUE(grey(picture1));
    h.until(s3 + 1100 + kFrame);
    EXPECT_FALSE(grey(picture1));
    EXPECT_TRUE(grey(picture2));
    ASSERT_EQ(h.said.size(), 4u);
    EXPECT_EQ(h.said[3].word, picture1->name);

    // Step 4 at d3 + 200 + max(w1, 200) + 700 = 2000 ms after step 3.
    h.until(s3 + 2000 + 2 * kFrame);
    // The picture word lasts only 100 ms, so the floor of 200 takes its place: 900 + 200 + 200 +
    // 700 = 2000.
    ASSERT_EQ(h.said.size(), 5u);
    EXPECT_EQ(h.said[4].word, "s");
    const double s4 = h.said[4].ms;
    EXPECT_NEAR(s4 - s3, 2000, 2 * kFrame);
    h.until(s4 + 1100 + kFrame);
    EXPECT_FALSE(grey(picture2));
    ASSERT_EQ(h.said.size(), 6u);
    EXPECT_EQ(h.said[5].word, picture2->name);

    // The end at d4 + 200 + 200 + 800, and the game in the frame after.
    h.until(s4 + 2080);
    EXPECT_EQ(h.scene(), "scenes.letterintro");
    h.until(s4 + 2100 + 2 * kFrame);
    EXPECT_EQ(h.scene(), "scenes.game1");
}

TEST(LetterIntroScene, WordsThatPlayNothingKeepTheStepsGoing) {
    IntroHarness h;
    // A length of 0 is what the scene gets for a word that does not play; its fixed pauses and the
    // 200 ms floor for picture words must then carry it to the end.
    h.defaultLength = 0;  // nothing ever plays
    h.open({"a"}, 3);
    // 500 + 700, then 500, then 200 + 200 + 700, then 200 + 200 + 800, plus a frame per step.
    h.until(500 + 700 + 500 + 1100 + 1200 - 10 * kFrame);
    EXPECT_EQ(h.scene(), "scenes.letterintro");
    // The steps add up to 1200 + 500 + 1100 + 1200 = 4000 ms. Ten frames, about 167 ms, on either
    // side leave room for the frames lost between steps.
    h.until(500 + 700 + 500 + 1100 + 1200 + 10 * kFrame);
    EXPECT_EQ(h.scene(), "scenes.game3");
    // Position 1 is the second word: the mnemonic is still asked for in its turn although nothing
    // sounds.
    EXPECT_EQ(h.indexOf("a-apple"), 1);
}

TEST(LetterIntroScene, DigraphShowsItselfTwiceAndEndsAfterItsFirstWord) {
    IntroHarness h;
    // The key of a letter's first word is "letter" followed by the letter's text twice.
    h.lengths = {{"letterchch", 1000}};
    LetterIntroScene& intro = h.open({"ch"});
    EXPECT_EQ(intro.introCase(), LetterIntroScene::Case::Digraph);
    EXPECT_EQ(textOf(intro.letter()), "ch");
    EXPECT_EQ(textOf(intro.cletter()), "ch");
    EXPECT_FALSE(intro.image1());
    EXPECT_FALSE(intro.image2());
    // Only the two texts are actors: a digraph has no mnemonic and no pictures.
    EXPECT_EQ(h.app->director().module()->bins().binsize("actors"), 2);

    h.until(1500 + kFrame);
    EXPECT_TRUE(same(colorOf(intro.cletter()), kGreen));
    // The word starts at 500 ms and lasts 1000, and the usual 700 ms follow: 500 + 1000 + 700 =
    // 2200. Here that is the end of the introduction instead of the start of a second step.
    h.until(2200 - 2 * kFrame);
    EXPECT_EQ(h.scene(), "scenes.letterintro");
    h.until(2200 + 2 * kFrame);
    EXPECT_EQ(h.scene(), "scenes.game1");
    ASSERT_EQ(h.said.size(), 1u);
    EXPECT_EQ(h.said[0].word, "letterchch");
}

TEST(LetterIntroScene, ReviewColumnIntroducesItsFirstFourLettersInTurn) {
    IntroHarness h;
    h.defaultLength = 1000;
    // Five letters are passed so that the limit of four is put to the test; the fifth must be
    // neither shown nor said.
    LetterIntroScene& intro = h.open({"s", "a", "t", "p", "i"});
    const Globals& g = h.globals();
    EXPECT_EQ(intro.introCase(), LetterIntroScene::Case::Review);
    const std::vector<std::shared_ptr<IntroItem>> letters = {
        intro.letter(), intro.reviewLetter(2), intro.reviewLetter(3), intro.reviewLetter(4)};
    const double places[4][2] = {{0.3, 0.22}, {0.7, 0.22}, {0.3, 0.72}, {0.7, 0.72}};
    const std::vector<std::string> texts = {"s", "a", "t", "p"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(textOf(letters[i]), texts[i]);
        expectAt(letters[i], places[i][0], places[i][1], g);
    }
    EXPECT_EQ(h.app->director().module()->bins().binsize("actors"), 4);

    // Each letter: said 500 ms after its step starts, lit 1000 ms after the word for d - 300
    // (the fourth for d), and its end starts the next letter.
    h.until(500 + kFrame);
    h.until(1500 + kFrame);
    EXPECT_TRUE(same(colorOf(letters[0]), kGreen));
    EXPECT_TRUE(same(colorOf(letters[1]), kWhite));
    // The light goes on at 1500 ms and lasts 1000 - 300 = 700 ms, so it ends at 2200, just as the
    // next letter's step begins.
    h.until(2200 + kFrame);
    EXPECT_TRUE(same(colorOf(letters[0]), kGrey));
    // Four letters need about 4 * 2200 = 8800 ms. Twice that time leaves room for a fifth word to
    // be heard if one were spoken.
    h.until(8 * 2200);
    ASSERT_EQ(h.said.size(), 4u);
    EXPECT_EQ(h.scene(), "scenes.game1");
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(h.said[i].word, "letter" + texts[i] + texts[i]);
        if (i > 0) {
            EXPECT_NEAR(h.said[i].ms - h.said[i - 1].ms, 2200, 2 * kFrame) << i;
        }
    }
    EXPECT_EQ(h.indexOf("letterii"), -1);
}

TEST(LetterIntroScene, FourthReviewLetterStaysLitForTheWholeWord) {
    IntroHarness h;
    h.defaultLength = 1000;
    LetterIntroScene& intro = h.open({"sh", "th", "ng", "nk"}, 3);
    const auto fourth = intro.reviewLetter(4);
    // Three letters of 2200 ms and the pause of 500 put the fourth word at 7100 ms; six more
    // frames allow for two lost in each earlier step.
    h.until(3 * 2200 + 500 + 2 * kFrame * 3);
    ASSERT_EQ(h.said.size(), 4u);
    const double said = h.said[3].ms;
    // The light starts 1000 ms after the word. A span of d - 300 would end it at 1700, while the
    // full d keeps it on until 2000, so 1800 tells the two apart.
    h.until(said + 1000 + 800);  // past d - 300, within d
    EXPECT_TRUE(same(colorOf(fourth), kGreen));
    EXPECT_EQ(h.scene(), "scenes.letterintro");
    h.until(said + 2000 + 2 * kFrame);
    EXPECT_EQ(h.scene(), "scenes.game3");
}

TEST(LetterIntroScene, TapSkipsToTheGameOrTheMapInTheNextFrame) {
    struct Case {
        bool introOnly;
        int game;
        std::string next;
    };
    const std::vector<Case> cases = {{false, 3, "scenes.game3"}, {true, 3, "scenes.menu"}};
    // A new harness for each case starts the flag, the scene and the record afresh.
    for (const Case& c : cases) {
        IntroHarness h;
        h.open({"s"}, c.game, c.introOnly);
        // The first word is due at 500 ms, so a tap at 100 ms comes before anything is said.
        h.until(100);
        h.tap(0.3f * 1920, 0.22f * 1080);  // on the letter: it takes no touches
        EXPECT_EQ(h.scene(), "scenes.letterintro") << "never inside the touch handler";
        // The tap only asks for the change; the next frame carries it out, once touch handling has
        // finished. With the intro-only flag set, the map wins over the selected game, and the
        // flag is cleared on both ways out.
        h.engine->frame(false);
        EXPECT_EQ(h.scene(), c.next);
        EXPECT_FALSE(h.globals().g_introonly);
        EXPECT_TRUE(h.said.empty()) << "skipped before the first word";
    }
}

TEST(LetterIntroScene, MissingGameSceneIsAskedForOnceAndTheIntroductionStays) {
    IntroHarness h;
    h.open({"s"}, 2);
    h.until(50);
    h.tap(100, 100);
    h.until(100);
    // Counts afresh on each call, since the log is reached by reference.
    const auto asked = [&h] {
        return std::count_if(h.log.lines.begin(), h.log.lines.end(), [](const std::string& l) {
            return l == "Changing Scene to scenes.game2";
        });
    };
    EXPECT_EQ(asked(), 1);
    // Another 500 ms is 30 frames, so a request repeated in each frame would show up in the count.
    // It also runs past the time of the first word.
    h.until(600);
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(h.scene(), "scenes.letterintro");
}

// No picture word begins with x: its pictures are the words that end in its sound.
TEST(LetterIntroScene, XIsIntroducedByTwoDifferentPicturesCarryingItsSound) {
    IntroHarness h;
    LetterIntroScene& intro = h.open({"x"});
    ASSERT_TRUE(intro.image2() && intro.image3());
    const std::string first = intro.image2()->name;
    const std::string second = intro.image3()->name;
    EXPECT_NE(first, second);
    for (const std::string& word : {first, second}) {
        EXPECT_TRUE(h.globals().g_imagesublists.at(word).count("x") == 1) << word;
    }
}

TEST(LetterIntroScene, OnlyPictureWordIsShownAndSaidTwice) {
    IntroHarness h;
    // Leaves "box" as the only word that practises x. This has to happen before open, because the
    // scene draws its pictures from these lists as it loads.
    for (auto& [word, entry] : h.globals().g_imagesublists) {
        if (word != "box") {
            entry.erase("x");
        }
    }
    LetterIntroScene& intro = h.open({"x"});
    ASSERT_TRUE(intro.image2() && intro.image3());
    EXPECT_EQ(intro.image2()->name, "box");
    EXPECT_EQ(intro.image3()->name, "box");
    // The same word stands in both places, but as two separate items, so each can regain its
    // colours in its own step.
    EXPECT_NE(intro.image2(), intro.image3());
    // Far longer than the whole introduction with words of 100 ms; the record of what was said
    // outlives the scene and can be searched afterwards.
    h.until(30000);
    EXPECT_EQ(h.scene(), "scenes.game1");
    const int first = h.indexOf("box");
    ASSERT_GE(first, 0);
    EXPECT_GE(h.indexOf("box", first + 1), 0);
}

TEST(LetterIntroScene, BackKeyLeavesForTheMapAndClearsTheIntroOnlyFlag) {
    IntroHarness h;
    h.open({"s"}, 1, true);
    // Unlike a tap, the back key changes the scene at once: no frame runs before the next check.
    EXPECT_TRUE(h.engine->key("back", "up"));
    EXPECT_EQ(h.scene(), "scenes.menu");
    EXPECT_FALSE(h.globals().g_introonly);
    // So the next game icon leads through the introduction to its game.
    h.open({"s"}, 3);
    h.until(100);
    h.tap(10, 10);
    h.engine->frame(false);
    EXPECT_EQ(h.scene(), "scenes.game3");
}

TEST(LetterIntroScene, RealVoiceSaysTheLetterFromTheSoundsObject) {
    // With the real voice nothing is written to said, so the test looks at what the sounds object
    // is playing instead.
    IntroHarness h(true);
    h.open({"s"});
    h.until(500 + kFrame);
    const auto* sounds = dynamic_cast<const Sounds*>(&h.app->director().module()->sounds());
    ASSERT_NE(sounds, nullptr);
    const auto& playing = sounds->playing();
    EXPECT_TRUE(std::any_of(playing.begin(), playing.end(), [](const auto& entry) {
        // The leading slash makes the whole file name match, not just its end.
        return entry.second.path.ends_with("/letterss.mp3");
    }));
}

}  // namespace
}  // namespace app::test
