// A headless scene with a timeline player over a private resource root: stage files, sheet
// descriptors and a small skeletal figure are written there by the tests, pictures are made in
// memory. The player's slot clock is a number the test sets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../support/log_capture.hpp"
#include "../support/pictures.hpp"
#include "../support/silent_wav.hpp"
#include "../support/temp_dir.hpp"
#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/director.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"

namespace timeline_test {

using app::StageJson;

// A scene that only holds a timeline player on the test's clock.
class StageScene : public app::Scene {
  public:
    StageScene(app::SceneContext& context, const double* clock) : Scene(context) {
        makeObjects("intro");
        director = app::TimelinePlayer::create(*this, [clock] { return *clock; });
    }
    void load() override {
        unpause();
        registerRuntime();
    }
    void clean() override {
        if (director) {
            director->unload();
            director->clean();
            director.reset();
        }
        Scene::clean();
    }
    std::shared_ptr<app::TimelinePlayer> director;
};

// Two bones; the atlas region "body" on the picture "images/spines/fig.png".
inline constexpr std::string_view kFigureAtlas = R"(
fig.png
size: 64, 64
format: RGBA8888
filter: Linear, Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 40, 20
  orig: 40, 20
  offset: 0, 0
  index: -1
)";

inline constexpr std::string_view kFigureSkeleton = R"({
  "skeleton": { "width": 40, "height": 20 },
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 10 } ],
  "slots": [ { "name": "body", "bone": "root", "attachment": "body" } ],
  "skins": { "default": { "body": { "body": { "width": 40, "height": 20 } } } },
  "animations": {
    "forward": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } },
    "wave": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 45 } ] } } }
  }
})";

class StageFixture : public ::testing::Test {
  protected:
    StageFixture() {
        std::filesystem::create_directories(root / "docs");
        engine = std::make_unique<platform::Engine>(
            platform::EngineConfig{.headless = true, .assets = root, .documents = root / "docs"});
        database = std::make_unique<app::Sqlclass>(globals);
        services =
            std::make_unique<app::AppServices>(app::AppServices{*engine, globals, *database, {}});
        writeFile("images/spines/fig.atlas", kFigureAtlas);
        writeFile("images/spines/fig.json", kFigureSkeleton);
        putPicture("images/spines/fig.png", 64, 64);
    }
    ~StageFixture() override {
        director.reset();
        services.reset();
        database.reset();
        engine.reset();
    }

    void writeFile(const std::string& relative, std::string_view text) const {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void writeStage(const std::string& name, const StageJson& stage) const {
        writeFile("scenes/stages/" + name + ".json", stage.dump());
    }
    // A silent mono 16-bit WAV of `ms` milliseconds at 8000 Hz.
    void writeWav(const std::string& relative, int ms) const {
        writeFile(relative, test_support::silentWav(ms));
    }
    void putPicture(const std::string& key, int w, int h) {
        test_support::putPicture(engine->display().pictures(), key, w, h);
    }

    // Builds the test scene (with its player) through the scene switcher.
    void start(app::SceneRegistry scenes = {}) {
        const double* clock = &clockMs;
        scenes.add("test.stage",
                   [clock](app::SceneContext& context) -> std::shared_ptr<app::Scene> {
                       return std::make_shared<StageScene>(context, clock);
                   });
        app::ObjectListRegistry lists;
        app::registerShippedObjectLists(lists);
        director = std::make_unique<app::Director>(*services, std::move(scenes), std::move(lists));
        ASSERT_TRUE(director->changeScene("test.stage"));
    }
    StageScene& scene() const { return dynamic_cast<StageScene&>(*director->module()->scene()); }
    app::TimelinePlayer& player() const { return *scene().director; }
    app::Bins& bins() const { return director->module()->bins(); }
    // Builds the scene and loads the stage into its player.
    void loadStage(const StageJson& stage, const std::string& name = "test") {
        writeStage(name, stage);
        start();
        player().load(name);
    }

    // Frames of the engine for at least `ms` of simulated time.
    void advance(double ms) {
        const double end = engine->clock().now() + ms;
        while (engine->clock().now() < end - 1e-9) {
            engine->frame(false);
        }
    }
    // Moves the player's clock on and steps it once, as one frame of `ms` would.
    void tick(double ms) {
        clockMs += ms;
        player().runtime();
    }
    bool logged(std::string_view text) const { return capture_.contains(text); }

  private:
    test_support::TempDir dir_{"timeline"};
    test_support::LogCapture capture_;

  protected:
    const std::filesystem::path root = dir_.path();
    std::vector<std::string>& log = capture_.lines;
    double clockMs = 1000;
    app::Globals globals;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<app::Sqlclass> database;
    std::unique_ptr<app::AppServices> services;
    std::unique_ptr<app::Director> director;
};

// A stage entry record of the file format.
inline StageJson entry(StageJson setup) {
    return {{"setupdata", std::move(setup)}};
}
inline StageJson image(double x, double y, const std::string& level,
                       const std::string& path = "images/pic.png") {
    return entry({{"type", "image"},
                  {"path", path},
                  {"x", x},
                  {"y", y},
                  {"xscale", 1},
                  {"yscale", 1},
                  {"rotation", 0},
                  {"alpha", 1},
                  {"displaylevel", level}});
}

}  // namespace timeline_test
