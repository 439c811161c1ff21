// The results panel: stars popping in turn with their sounds, the character's cheer, the
// continue button's three states, the buttons' scene changes, the music pitch and a
// screenshot of the panel.
#include <gtest/gtest.h>

#include <map>

#include "../support/screenshot.hpp"
#include "game_harness.hpp"
#include "logic/spine.hpp"
#include "objects/background/results_buttons.hpp"
#include "objects/background/results_panel.hpp"
#include "platform/audio/audio.hpp"
#include "platform_helpers.hpp"

namespace app::test {
namespace {

// Game 2 divides by 8: scores for 0 to 3 stars.
constexpr int kGame2Score[4] = {4, 6, 7, 8};

// The fixture plays a real game to its end for each panel, so stars, unlocks and pitch come from
// the same path as in play. Times in the tests count from builtAt, the moment finish saw the game
// over.
class PanelTest : public ::testing::Test {
  protected:
    // Plays game `game` of the selection to its end with the score and returns the panel.
    std::shared_ptr<ResultsPanel> finish(int game, int stage, std::vector<std::string> letters,
                                         int right, int wrong = 0) {
        h.scripts[game] = answers(right, wrong);
        ScriptedGame& scene = h.play(game, stage, std::move(letters));
        h.skipSplash();
        // Single frames make the loop stop on the very frame in which gameover reaches 2, so
        // builtAt lies as close to the panel's creation as the clock can tell.
        while (scene.gameover < 2) {
            h.frames(1);
        }
        builtAt = h.engine->clock().now();
        const auto& named = h.bins().instancenames("gameover");
        return named.empty() ? nullptr
                             : std::dynamic_pointer_cast<ResultsPanel>(named.begin()->second);
    }
    // The panel holds its buttons weakly; null comes back when the button is gone or is of another
    // type.
    std::shared_ptr<ContinueButton> continueOf(const ResultsPanel& panel) {
        return std::dynamic_pointer_cast<ContinueButton>(panel.continueButton.lock());
    }
    // Taps the button at its own position, so the tests don't depend on the layout. A failed
    // ASSERT leaves only this helper, and the calling test runs on to its next check.
    void tapButton(const std::weak_ptr<Instance>& button) {
        const auto b = button.lock();
        ASSERT_TRUE(b && b->image);
        h.tap(b->image->x, b->image->y);
    }
    double since() const { return h.engine->clock().now() - builtAt; }

    GameHarness h;
    double builtAt = 0;
};

// Runs frame by frame and notes when each sound and star first shows, then compares those times
// with the schedule of one star every 800 ms.
TEST_F(PanelTest, ThreeStarsPopInTurnWithTheirSounds) {
    const auto panel = finish(2, 1, {"a"}, 8);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->stars, 3);
    // The time each effect was first heard, from the panel's building.
    std::map<std::string, double> heard;
    std::map<int, double> popped;
    // Effects already started before the first frame count as time 0, which is what the exact
    // check on the stagebegin1 sound relies on.
    for (const auto& path : h.effectsPlaying()) {
        heard.emplace(path, 0);
    }
    // Runs past the last expected sound at 3200 ms plus its tolerance of 40 ms.
    while (since() < 3400) {
        h.frames(1);
        for (const auto& path : h.effectsPlaying()) {
            // emplace leaves an existing entry alone, so a sound that is still listed in later
            // frames keeps the time at which it was first heard.
            heard.emplace(path, since());
        }
        for (int i = 0; i < 3; ++i) {
            if (panel->earned[static_cast<std::size_t>(i)]->alpha > 0) {
                popped.emplace(i, since());
            }
        }
    }
    // An event can only be seen on a frame at or after its due time, so the window opens at the
    // expected time and never before it: 1600 accepts 1600 up to, but not including, 1640.
    const auto near = [](double at, double expected) {
        return at >= expected && at < expected + 40;
    };
    EXPECT_TRUE(heard.contains("soundfiles/effects/stagebegin1.mp3"));
    EXPECT_EQ(heard["soundfiles/effects/stagebegin1.mp3"], 0);
    const std::pair<const char*, double> sounds[] = {
        {"soundfiles/effects/stars1.mp3", 800},
        {"soundfiles/effects/stars2.mp3", 1600},
        {"soundfiles/effects/stars3.mp3", 2400},
        {"soundfiles/effects/hip hip hooray.mp3", 2400},
        {"soundfiles/effects/stageend1.mp3", 3200}};
    for (const auto& [path, at] : sounds) {
        ASSERT_TRUE(heard.contains(path)) << path;
        EXPECT_TRUE(near(heard[path], at)) << path << " at " << heard[path];
    }
    for (int i = 0; i < 3; ++i) {
        // Star 0 is due at 800, star 1 at 1600 and star 2 at 2400. A star that never popped reads
        // as 0 here and fails the check.
        EXPECT_TRUE(near(popped[i], 800.0 * (i + 1))) << "star " << i << " at " << popped[i];
        const auto& star = panel->earned[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(star->alpha, 1);
        // Once its pop is over, an earned star must have exactly the size of the empty slot.
        EXPECT_FLOAT_EQ(star->xScale, panel->slots[0]->xScale);
    }
}

// 216 is a fifth of the height of 1080. The smaller of the two ratios makes the longer side fit:
// an image of 400 by 300 would get 216 / 400 = 0.54, not 0.72. A score of 7 of 8 earns two stars,
// so the third entry stays null.
TEST_F(PanelTest, SlotsFitASquareOfAFifthOfTheHeight) {
    const auto panel = finish(2, 1, {"a"}, 7);
    ASSERT_TRUE(panel);
    const auto& slot = panel->slots[1];
    const double fit = std::min(216.0 / slot->height(), 216.0 / slot->width());
    EXPECT_NEAR(slot->xScale, fit, 1e-5);
    EXPECT_FLOAT_EQ(panel->slots[0]->y, 540 + 0.135f * 1080);
    EXPECT_FLOAT_EQ(panel->slots[0]->x, 960 - 0.225f * 1920);
    EXPECT_EQ(panel->earned[2], nullptr);
}

// The animation starts as "star0" whatever the result and moves on with time, so it is read twice:
// at the panel's start and after five seconds. The four rounds share one harness, and only the
// first has a splash to skip.
TEST_F(PanelTest, TheCharacterCheersMoreWithEveryStar) {
    const char* last[4] = {"star0", "idle", "star2", "happyswim"};
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        const auto panel = finish(2, 1, {"a"}, kGame2Score[stars]);
        ASSERT_TRUE(panel && panel->character);
        EXPECT_EQ(panel->character->state().currentAnimation(), "star0");
        h.advance(5000);
        EXPECT_EQ(panel->character->state().currentAnimation(), last[stars]);
    }
}

// 14 of 15 is the first star on game 1, with no earlier best. The unlock is queued as soon as the
// panel is up, while the button itself stays locked until its delay has passed.
TEST_F(PanelTest, FirstStarOpensContinueAfterItsDelay) {
    const auto panel = finish(1, 1, {"a"}, 14);
    ASSERT_TRUE(panel);
    const auto button = continueOf(*panel);
    ASSERT_TRUE(button && button->lockedImage);
    EXPECT_EQ(button->game, 2);
    EXPECT_FALSE(button->open());
    EXPECT_TRUE(button->lockedImage->isVisible);
    EXPECT_TRUE(h.globals().g_tounlock[1]["a"][2]);
    tapButton(button);
    EXPECT_EQ(h.scene(), "scenes.game1");  // locked: no tap does anything

    // Together the two waits pin the opening between 2300 and 2450 ms after the panel was built.
    h.advance(2300);
    EXPECT_FALSE(button->open());
    h.advance(150);
    EXPECT_TRUE(button->open());
    EXPECT_FALSE(button->lockedImage->isVisible);
    EXPECT_FALSE(h.bins().instancenames("starexplode1").empty());
    tapButton(button);
    EXPECT_EQ(h.scene(), "scenes.game2");
}

// 5 of 15 earns nothing. The wait of 4000 ms is far longer than the delay after which a first star
// opens the button, so a late opening would be noticed.
TEST_F(PanelTest, NoStarAndNoBestLocksContinueForGood) {
    const auto panel = finish(1, 1, {"a"}, 5);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->stars, 0);
    EXPECT_DOUBLE_EQ(h.globals().g_musicpitch, 0.8);
    const auto button = continueOf(*panel);
    ASSERT_TRUE(button);
    h.advance(4000);
    EXPECT_FALSE(button->open());
    EXPECT_TRUE(button->lockedImage->isVisible);
    tapButton(button);
    EXPECT_EQ(h.scene(), "scenes.game1");
    EXPECT_TRUE(h.globals().g_tounlock.empty());
}

// The paused 3000 ms would be enough for the first star at 800 ms and for the opening. Neither may
// happen, and after the pause the full delay still has to run, hence the further 2500 ms.
TEST_F(PanelTest, TheGlobalPauseHoldsTheOpening) {
    const auto panel = finish(1, 1, {"a"}, 14);
    ASSERT_TRUE(panel);
    const auto button = continueOf(*panel);
    toggleGlobalPause(h.app->services(), true);
    h.advance(3000);
    EXPECT_FALSE(button->open());
    EXPECT_EQ(panel->earned[0]->alpha, 0);
    toggleGlobalPause(h.app->services(), false);
    h.advance(2500);
    EXPECT_TRUE(button->open());
}

// Game 6 is the last of a review column, so a first star there opens stage 4 at its first letter,
// "ck", with game 1. The continue button has no next game left, which is shown as 0.
TEST_F(PanelTest, LastReviewGameStoresTheNextStageAsLast) {
    const auto panel = finish(6, 3, {"g", "o", "c", "k"}, 10);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->unlock.lastStage, 4);
    EXPECT_EQ(h.app->database().getLastWordList(1), 4);
    EXPECT_TRUE(h.globals().g_tounlock[4]["ck"][1]);
    EXPECT_EQ(continueOf(*panel)->game, 0);
}

struct ButtonCase {
    const char* name;
    int game;
    std::vector<std::string> letters;
    int right;
    int button;  // 0 restart, 1 level map, 2 continue
    const char* scene;
};

// Adds the parameter to the existing fixture, so finish and tapButton serve these cases too.
class ButtonTest : public PanelTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, ChangesScene) {
    const ButtonCase& c = GetParam();
    // A stored best opens continue at once.
    h.app->database().saveLevelResult(1, 1, c.letters, c.game, 1);
    // Has to follow the save: the unlock rule looks for the best in the loaded player, not in the
    // database.
    h.app->database().loadPlayer(1);
    const auto panel = finish(c.game, 1, c.letters, c.right);
    ASSERT_TRUE(panel);
    // The order must match the numbering in ButtonCase.
    const std::weak_ptr<Instance> buttons[] = {panel->restart, panel->menuselect,
                                               panel->continueButton};
    tapButton(buttons[c.button]);
    EXPECT_EQ(h.scene(), c.scene);
    // On the level map there is no scripted game and this check is skipped. After a restart of
    // game 2 both sides are true; game 3 is entered for the first time with its splash up, so both
    // are false.
    if (ScriptedGame* next = h.game()) {
        // Straight into the game: its instructions were shown already or show now.
        EXPECT_EQ(next->playStarted(), h.globals().g_spashscreen[next->number()] &&
                                           h.bins().instancenames("spash_background").empty());
    }
}

// The continue case to game 3 has an empty script and scores 0, so the stored best alone opens the
// button. Game 5 is the last for a single letter, which makes continue lead to the map.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonTest,
    ::testing::Values(ButtonCase{"RestartPlaysAgain", 2, {"a"}, 8, 0, "scenes.game2"},
                      ButtonCase{"MenuGoesToTheLevelMap", 2, {"a"}, 8, 1, "scenes.menu"},
                      ButtonCase{"ContinueGoesToTheNextGame", 2, {"a"}, 0, 2, "scenes.game3"},
                      ButtonCase{
                          "ContinueAfterTheLastGameGoesToTheMap", 5, {"a"}, 8, 2, "scenes.menu"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three stars set the pitch to 1.2, and the music of the restarted game must already play at it.
// No tap or frame follows the restart, so play has to begin within the scene change.
TEST_F(PanelTest, RestartSkipsTheInstructionsAndPlaysAtTheEarnedPitch) {
    const auto panel = finish(2, 1, {"a"}, 8);
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(h.globals().g_musicpitch, 1.2);
    tapButton(panel->restart);
    ASSERT_EQ(h.scene(), "scenes.game2");
    EXPECT_TRUE(h.game()->playStarted());
    EXPECT_DOUBLE_EQ(h.engine->audio().pitch(platform::Audio::kMusicChannel), 1.2);
}

TEST_F(PanelTest, ScreenshotShowsBodyPlateAndStars) {
    const auto panel = finish(2, 1, {"a"}, 8);
    ASSERT_TRUE(panel);
    // By now the stars have popped and the closing sound at 3200 ms has started, so the picture
    // shows the finished panel.
    h.advance(3500);
    const auto file = h.dir.path() / "panel.png";
    ASSERT_TRUE(h.engine->saveScreenshot(file));
    const test_support::Screenshot shot(file);
    ASSERT_TRUE(shot.valid());
    EXPECT_TRUE(shot.near(300, 400, {158, 217, 245}));  // the body
    EXPECT_TRUE(shot.near(640, 80, {255, 199, 64}));    // the title plate
    EXPECT_TRUE(shot.near(100, 540, {33, 107, 168}));   // the body's border
    // The left star's centre is no longer the body's colour.
    EXPECT_FALSE(shot.near(528, 686, {158, 217, 245}));
}

}  // namespace
}  // namespace app::test
