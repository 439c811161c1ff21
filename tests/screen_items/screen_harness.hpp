// A headless scene harness for the screen-piece tests: a small asset pack written into a private
// temporary directory, a headless engine on the simulated clock, a director over test scenes
// named like the app's ("scenes.intro", "scenes.menu", "scenes.game1") whose objects record
// carries the real screen-piece list.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../support/temp_dir.hpp"
#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "logic/bins.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"

namespace app::test {

class PieceHarness;

struct PieceScript {
    bool unpause = true;  // games leave the pause to their splash
    std::function<void(Scene&)> onLoad;
};

class PieceScene : public Scene {
  public:
    PieceScene(SceneContext& context, PieceHarness& harness, std::string name);
    void load() override;
    void afterFlash() override;
    PieceHarness& harness;
    std::string name;
};

class PieceHarness {
  public:
    PieceHarness();
    ~PieceHarness();
    PieceHarness(const PieceHarness&) = delete;
    PieceHarness& operator=(const PieceHarness&) = delete;

    // Changes to the scene and returns it.
    Scene& open(const std::string& sceneName);
    // A piece of the screen-piece list, made with loadInstance.
    InstancePtr make(const std::string& factory, double x = 0, double y = 0,
                     const Options& options = Options::object());

    void frames(int n);
    // Frames for at least `ms` of simulated time.
    void advance(double ms);
    void tap(float x, float y);
    SceneContext& context() const { return *director->module(); }
    Bins& bins() const { return context().bins(); }

  private:
    test_support::TempDir tempDir_{"pieces"};  // first: removed once everything else has gone

  public:
    std::filesystem::path dir;
    Globals globals;
    std::unique_ptr<Sqlclass> database;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<AppServices> services;
    std::map<std::string, PieceScript> scripts;
    std::map<std::string, int> afterFlashes;  // by scene name
    std::unique_ptr<Director> director;       // last: it cleans its scene before the rest goes

  private:
    void writePack();
    platform::LogSink previousSink_;
};

}  // namespace app::test
