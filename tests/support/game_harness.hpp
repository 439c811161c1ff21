// Test helper: a headless app for one game's tests. The real start-up over the built asset pack
// with the real game scene, a level map and letter introduction that show nothing, the log caught,
// and a player whose results are read back. Each game's harness derives from it and adds its own
// ways of touching the game.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine_steps.hpp"
#include "log_capture.hpp"
#include "logic/bins.hpp"
#include "objects/background/splash.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/registry.hpp"
#include "scenes/scene.hpp"
#include "startup.hpp"
#include "temp_dir.hpp"

namespace test_support {

// What sets one game's harness apart from another's.
struct GameSetup {
    std::string label;        // names the temporary documents folder
    std::string probe;        // a file of the asset pack the game needs, to tell a missing pack
    std::string sceneName;    // e.g. "scenes.game1"
    std::string starsColumn;  // the game's column in the results table, e.g. "game_1"
    std::uint64_t seed = 7;
    // Registers further scenes after the harness's own (a name given again replaces its scene).
    std::function<void(app::SceneRegistry&)> moreScenes;
};

// Stands in for the level map and the letter introduction.
class EmptyScene : public app::Scene {
  public:
    explicit EmptyScene(app::SceneContext& context) : app::Scene(context) { makeObjects("menu"); }
    void load() override {
        registerRuntime();
        unpause();
    }
};

template <class GameScene>
class GameHarness {
  public:
    explicit GameHarness(GameSetup setup) : setup_(std::move(setup)), dir(setup_.label) {
        if (!std::filesystem::exists(std::filesystem::path(TAMBERLO_DEFAULT_ASSET_DIR) /
                                     setup_.probe)) {
            ADD_FAILURE() << "the asset pack is missing under " << TAMBERLO_DEFAULT_ASSET_DIR;
        }
        platform::EngineConfig config;
        config.headless = true;
        config.windowWidth = 1920;
        config.windowHeight = 1080;
        config.assets = TAMBERLO_DEFAULT_ASSET_DIR;
        config.documents = dir.path();
        engine = std::make_unique<platform::Engine>(config);
        app::StartOptions options;
        options.firstScene = "scenes.menu";
        options.seed = setup_.seed;
        options.registerScenes = [scene = setup_.sceneName,
                                  more = setup_.moreScenes](app::SceneRegistry& registry) {
            registry.add<EmptyScene>("scenes.menu");
            registry.add<EmptyScene>("scenes.letterintro");
            registry.add<GameScene>(scene);
            if (more) {
                more(registry);
            }
        };
        app = std::make_unique<app::App>(*engine, options);
    }
    ~GameHarness() {
        app.reset();
        engine.reset();
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Sets the selection, changes to the game and ends its instructions.
    GameScene& play(int stage, std::vector<std::string> letters) {
        globals().g_currentwordset = stage;
        globals().g_currentletters = std::move(letters);
        app->director().changeScene(setup_.sceneName);
        bool splash = false;
        bins().forEach("background", [&splash](const app::InstancePtr& member) {
            splash = splash || std::dynamic_pointer_cast<app::Splash>(member) != nullptr;
        });
        if (splash) {
            test_support::tap(*engine, 960, 540);
        }
        return *game();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->frame(false);
        }
    }

    GameScene* game() const {
        app::SceneContext* context = app->director().module();
        return context ? dynamic_cast<GameScene*>(context->scene()) : nullptr;
    }
    app::SceneContext& context() const { return *app->director().module(); }
    app::Bins& bins() const { return context().bins(); }
    app::Globals& globals() const { return app->globals(); }

    // The stars stored for the first player, or -1 when there is no row.
    int storedStars(int stage, const std::string& key) const {
        const auto rows = app->database().getResult(
            "select * from game where player_id = ? and letter_list = ? and letter = ?",
            {std::int64_t{1}, std::int64_t{stage}, key});
        return rows.empty() ? -1 : rows.front().value(setup_.starsColumn, -1);
    }

  private:
    GameSetup setup_;

  public:
    // Declared in this order so the app and engine go before the log sink and the folder.
    TempDir dir;
    LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<app::App> app;
};

}  // namespace test_support
