// The frame the games share: instructions once per run, the start of play, the two-phase end
// with the stars, the saved result and the results panel, and leaving before the end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game_harness.hpp"
#include "objects/background/results_panel.hpp"
#include "platform/audio/audio.hpp"
#include "platform/display/text.hpp"
#include "platform_helpers.hpp"
#include "sqlclass.hpp"

namespace app::test {
namespace {

// Gives null both when nothing is named "gameover" and when the first such instance is no
// ResultsPanel, so callers assert the pointer before they read from it.
std::shared_ptr<ResultsPanel> panelOf(const GameHarness& h) {
    const auto& named = h.bins().instancenames("gameover");
    return named.empty() ? nullptr : std::dynamic_pointer_cast<ResultsPanel>(named.begin()->second);
}

// An empty channel gives an empty path, so a search in the result simply fails when no music
// plays.
std::string musicPlaying(GameHarness& h) {
    const auto clip = h.engine->audio().clipOn(platform::Audio::kMusicChannel);
    return clip ? clip->path() : "";
}

// No script is set for game 1, so its very first step already ends it. That is why just one frame
// runs after the splash before the step count is read.
TEST(GameFrame, InstructionsOnceThenPlayStartsOnTheirEnd) {
    GameHarness h;
    ScriptedGame* game = &h.play(1, 1, {"a"});
    EXPECT_TRUE(h.globals().g_spashscreen[1]);
    EXPECT_TRUE(h.globals().g_paused);
    EXPECT_TRUE(h.bins().hasBin("letter") && h.bins().hasBin("path"));
    EXPECT_EQ(h.bins().instancenames("spash_background").size(), 1u);
    // The pause set with the splash must hold back the step machine: 20 frames pass and not one
    // step runs.
    h.frames(20);
    EXPECT_EQ(game->runGames, 0);
    EXPECT_FALSE(game->playStarted());

    h.skipSplash();
    EXPECT_TRUE(game->playStarted());
    EXPECT_FALSE(h.globals().g_paused);
    EXPECT_EQ(h.bins().instancenames("help_button").size(), 1u);
    EXPECT_NE(musicPlaying(h).find("windswept.mp3"), std::string::npos);
    h.frames(1);
    EXPECT_EQ(game->stageAtPlay, 0);
    EXPECT_EQ(game->runGames, 1);

    // Entered again in the same run: no instructions, play at once.
    game = &h.play(1, 1, {"a"});
    // No frame and no tap lie between entering and this check, so play has to start inside the
    // scene change itself.
    EXPECT_TRUE(game->playStarted());
    EXPECT_FALSE(h.globals().g_paused);
    EXPECT_TRUE(h.bins().instancenames("spash_background").empty());
}

// One harness serves all six games, and the splash is remembered per game number, so each game
// still shows its own instructions here and needs its own skipSplash.
TEST(GameFrame, EachGameMakesItsBinsAndStartsInItsStage) {
    struct Case {
        int game;
        std::vector<std::string> bins;
        int stageAtPlay;
        bool backdrop;
    };
    const Case cases[] = {
        {1, {"letter", "path"}, 0, false},
        {2, {"cards"}, 1, true},
        {3, {"midpoints", "lines", "guidelines", "tracelines"}, 0, false},
        {4, {"cards"}, 0, true},
        {5, {"cards", "bubbles", "words"}, 0, true},
        {6, {"bubbles", "words", "letterspaces"}, 0, true},
    };
    GameHarness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.game);
        // Must come before play, because the game copies its script when it is built. With 50
        // answers it cannot end during the single frame below.
        h.scripts[c.game] = answers(50);
        ScriptedGame& game = h.play(c.game, 1, {"a"});
        for (const std::string& bin : c.bins) {
            EXPECT_TRUE(h.bins().hasBin(bin)) << bin;
        }
        h.skipSplash();
        h.frames(1);
        EXPECT_EQ(game.stageAtPlay, c.stageAtPlay);
        EXPECT_EQ(h.bins().instancenames("background").size(), c.backdrop ? 1u : 0u);
    }
}

// The score is right minus wrong, while the divisor is the game's fixed one or, without one, the
// number of scripted answers.
struct PlayCase {
    const char* name;
    int game;
    int stage;
    std::vector<std::string> letters;
    int right;
    int wrong;
    int stars;
    const char* title;
};

class PlayThrough : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayThrough, ScoreBecomesStarsPanelAndSavedResult) {
    const PlayCase& c = GetParam();
    GameHarness h;
    h.scripts[c.game] = answers(c.right, c.wrong);
    ScriptedGame& game = h.play(c.game, c.stage, c.letters);
    h.skipSplash();
    h.playToEnd();
    ASSERT_EQ(game.gameover, 2);
    EXPECT_EQ(game.score, c.right - c.wrong);

    const auto panel = panelOf(h);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->stars, c.stars);
    EXPECT_EQ(panel->game, c.game);
    // The panel is itself a member of "actors", the bin whose earlier member is checked to be gone
    // below, so clearing that bin must not take the panel with it.
    EXPECT_TRUE(panel->bins.contains("actors") && panel->bins.contains("spines"));
    const auto* title = dynamic_cast<const platform::Text*>(panel->title.get());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), c.title);

    // The game's actors and pending creations are gone; other bins stay under the panel.
    EXPECT_EQ(game.actor->image, nullptr);
    EXPECT_TRUE(game.actor->bins.empty());
    EXPECT_TRUE(game.pending->bins.empty());
    // The scripted game queues this creation in the same step that ends it. Left in the bin, it
    // could still appear once the panel is up.
    EXPECT_EQ(h.bins().binsize("prepaire"), 0);
    EXPECT_NE(game.keeper->image, nullptr);

    // The same key has to find the result in the database and in the loaded player; the two are
    // compared separately because each is updated at the end.
    const std::string key = Sqlclass::levelKey(c.letters);
    EXPECT_EQ(h.storedStars(c.stage, key, c.game), c.stars);
    EXPECT_EQ(h.globals().g_loadedplayer.stars(c.stage, key, c.game), c.stars);
    EXPECT_DOUBLE_EQ(h.globals().g_musicpitch, musicPitchFor(c.stars));

    // Over: the step machine runs no more.
    const int steps = game.runGames;
    h.advance(500);
    EXPECT_EQ(game.runGames, steps);
    EXPECT_EQ(h.bins().instancenames("gameover").size(), 1u);
}

// Game1WrongsCount scores 13 - 1 = 12 of 15, which is 0.8 and one star. Game 5 has no fixed
// divisor, so 7 - 1 = 6 is divided by its 8 answers, giving 0.75 and one star. Game 6 reaches 1 -
// 3 = -2 and earns none.
INSTANTIATE_TEST_SUITE_P(
    Games, PlayThrough,
    ::testing::Values(
        PlayCase{"Game1Perfect", 1, 1, {"a"}, 14, 0, 3, "Perfect!"},
        PlayCase{"Game1WrongsCount", 1, 1, {"a"}, 13, 1, 1, "Almost"},
        PlayCase{"Game1ReviewOfTwenty", 1, 2, {"i", "n", "m", "d"}, 18, 0, 2, "Success!"},
        PlayCase{"Game2HalfIsNotEnough", 2, 1, {"s"}, 4, 0, 0, "Try Again"},
        PlayCase{"Game4", 4, 3, {"g", "o", "c", "k"}, 39, 1, 2, "Success!"},
        PlayCase{"Game5ByItsRounds", 5, 1, {"t"}, 7, 1, 1, "Almost"},
        PlayCase{"Game6NegativeScore", 6, 2, {"i", "n", "m", "d"}, 1, 3, 0, "Try Again"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first play scores 8 of 8 for three stars and queues game 3, the one after game 2 for a
// single letter. The second play scores worse and must neither lower the stored best nor lock the
// continue button.
TEST(GameFrame, AReplayKeepsTheBestAndDecidesFromIt) {
    GameHarness h;
    h.scripts[2] = answers(8);
    h.play(2, 1, {"a"});
    h.skipSplash();
    h.playToEnd();
    EXPECT_EQ(h.storedStars(1, "a", 2), 3);
    EXPECT_EQ(h.globals().g_tounlock[1]["a"][3], true);

    // Emptied so that anything the second play queued would show. That play needs no skipSplash,
    // since game 2 has shown its instructions in this run.
    h.globals().g_tounlock.clear();
    h.scripts[2] = answers(6, 2);  // 4 of 8: no star this time
    h.play(2, 1, {"a"});
    h.playToEnd();
    const auto panel = panelOf(h);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->stars, 0);
    EXPECT_EQ(panel->unlock.lock, ContinueLock::Open);  // the stored best counts
    EXPECT_TRUE(h.globals().g_tounlock.empty());
    EXPECT_EQ(h.storedStars(1, "a", 2), 3);
    EXPECT_EQ(h.globals().g_loadedplayer.stars(1, "a", 2), 3);
}

// Five frames use five of the 14 answers, so the game is left in mid-play. Stars, unlocks and
// pitch must then keep their starting values; -1 means that no result is stored.
TEST(GameFrame, LeavingBeforeTheEndSavesNothing) {
    GameHarness h;
    h.scripts[1] = answers(14);
    ScriptedGame& game = h.play(1, 1, {"a"});
    h.skipSplash();
    h.frames(5);
    EXPECT_EQ(game.gameover, 0);
    h.app->director().changeScene("scenes.menu");
    h.frames(5);
    EXPECT_EQ(h.storedStars(1, "a", 1), -1);
    EXPECT_TRUE(h.globals().g_tounlock.empty());
    EXPECT_DOUBLE_EQ(h.globals().g_musicpitch, 1);
}

// One answer is used before the pause. If steps ran on during the 30 paused frames, the two
// remaining answers would be used up and the game would end. After the pause it goes on from where
// it stood.
TEST(GameFrame, ThePausedFrameStepWaits) {
    GameHarness h;
    h.scripts[2] = answers(3);
    ScriptedGame& game = h.play(2, 1, {"a"});
    h.skipSplash();
    h.frames(1);
    toggleGlobalPause(h.app->services(), true);
    h.frames(30);
    EXPECT_EQ(game.runGames, 1);
    EXPECT_EQ(game.gameover, 0);
    toggleGlobalPause(h.app->services(), false);
    h.playToEnd();
    EXPECT_EQ(game.gameover, 2);
}

}  // namespace
}  // namespace app::test
