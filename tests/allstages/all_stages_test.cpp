// The whole main road of the shipped word data, as a child who never unlocks anything walks it:
// column by column in the map's order, every game of the column is started the way its icon
// starts it, must offer play that can be won (it does not end by itself, and nothing it needs
// is missing), and is then won with three stars; at the end the map opens every game of the
// last stage. Written over whatever the word data holds, not over a list of its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/engine_steps.hpp"
#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "logic/bins.hpp"
#include "objects/actors/menu.hpp"
#include "objects/background/splash.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game1.hpp"
#include "scenes/game2.hpp"
#include "scenes/game3.hpp"
#include "scenes/game4.hpp"
#include "scenes/game5.hpp"
#include "scenes/game6.hpp"
#include "scenes/loader.hpp"
#include "scenes/menu.hpp"
#include "sqlclass.hpp"
#include "startup.hpp"

namespace app::test {
namespace {

class StandIn : public Scene {
  public:
    explicit StandIn(SceneContext& context) : Scene(context) {}
    void load() override {
        registerRuntime();
        unpause();
    }
};

class AllStages : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::EngineConfig config;
        config.headless = true;
        config.windowWidth = 1920;
        config.windowHeight = 1080;
        config.assets = TAMBERLO_DEFAULT_ASSET_DIR;
        config.documents = dir_.path();
        engine_ = std::make_unique<platform::Engine>(config);
        StartOptions options;
        options.firstScene = "scenes.intro";
        options.seed = 3;
        options.registerScenes = [](SceneRegistry& registry) {
            registry.add<MenuScene>("scenes.menu");
            registry.add<StandIn>("scenes.intro");
            registry.add<StandIn>("scenes.letterintro");
            registry.add<Game1Scene>("scenes.game1");
            registry.add<Game2Scene>("scenes.game2");
            registry.add<Game3Scene>("scenes.game3");
            registry.add<Game4Scene>("scenes.game4");
            registry.add<Game5Scene>("scenes.game5");
            registry.add<Game6Scene>("scenes.game6");
        };
        app_ = std::make_unique<App>(*engine_, options);
        app_->globals().firstPlay_ = false;
    }
    void TearDown() override {
        app_.reset();
        engine_.reset();
    }

    Globals& globals() { return app_->globals(); }
    SceneContext& context() { return *app_->director().module(); }
    GameScene* game() { return dynamic_cast<GameScene*>(context().scene()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->frame(false);
        }
    }

    // Starts the game as its icon and the letter introduction do, ends its instructions and
    // lets it run for a while with nobody touching it.
    void start(const MapColumn& column, int number) {
        Globals& g = globals();
        g.g_currentwordset = column.stage;
        g.g_currentletters = column.text;
        g.g_currentgame = number;
        app_->director().changeScene("scenes.game" + std::to_string(number));
        bool splash = false;
        context().bins().forEach("background", [&splash](const InstancePtr& member) {
            splash = splash || std::dynamic_pointer_cast<Splash>(member) != nullptr;
        });
        if (splash) {
            test_support::tap(*engine_, 960, 540);
        }
        frames(test_support::framesFor(4000));
    }

    // What the game must offer so that a perfect player earns three stars.
    void expectWinnable(int number) {
        GameScene* running = game();
        ASSERT_NE(running, nullptr);
        EXPECT_TRUE(running->playStarted());
        EXPECT_EQ(running->gameover, 0) << "the game ended by itself";
        if (auto* fish = dynamic_cast<Game2Scene*>(running)) {
            // Every fish brings a right picture.
            EXPECT_FALSE(fish->correctwords.empty());
        }
        if (number == 3 || number == 5 || number == 6) {
            EXPECT_GT(running->divisor(), 0);
        }
    }

    test_support::TempDir dir_{"allstages"};
    test_support::LogCapture log_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<App> app_;
};

TEST_F(AllStages, EveryGameOfEveryStageCanBeWonAndTheLastStageOpens) {
    const auto columns = MenuScene::columns(globals().g_letterlist);
    ASSERT_FALSE(columns.empty());
    const int lastStage = columns.back().stage;
    bool carry = true;  // the map's very first game is open
    for (const MapColumn& column : columns) {
        const auto state = [&] {
            return MenuScene::stars(globals().g_loadedplayer, column.stage, column.key,
                                    column.sequence, carry);
        };
        for (const int number : column.sequence) {
            SCOPED_TRACE("stage " + std::to_string(column.stage) + " \"" + column.key + "\" game " +
                         std::to_string(number));
            // Reached by normal play: the games before it opened it.
            EXPECT_TRUE(state().isOpen(number));
            log_.lines.clear();
            start(column, number);
            expectWinnable(number);
            for (const std::string& line : log_.lines) {
                EXPECT_EQ(line.rfind("Changing Scene", 0), 0u) << line;
            }
            // Won: the result a perfect game saves.
            Sqlclass& db = app_->database();
            const PlayerId player = globals().g_loadedplayer.player->id;
            db.saveLevelResult(player, column.stage, column.text, number, 3);
            db.loadPlayer(player);
        }
        carry = state().isOpen(column.sequence.back());
    }

    app_->director().changeScene("scenes.menu");
    int lastIcons = 0;
    for (const auto& [id, member] : context().bins().bin("actors")) {
        const auto icon = std::dynamic_pointer_cast<GameSelect>(member);
        if (icon && icon->stage == lastStage) {
            ++lastIcons;
            EXPECT_TRUE(icon->unlocked) << "game " << icon->game;
        }
    }
    EXPECT_EQ(lastIcons, 4);
}

}  // namespace
}  // namespace app::test
