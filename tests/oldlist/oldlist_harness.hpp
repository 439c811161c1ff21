// A headless harness for the earlier screen pieces: the real asset pack, a headless engine on the
// simulated clock, and test scenes named like the app's ("scenes.menu", "scenes.game1") whose
// objects record holds the earlier screen-piece list in its background entry.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "../support/temp_dir.hpp"
#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/oldlist.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"

namespace app::test {

class OldScene : public Scene {
  public:
    explicit OldScene(SceneContext& context);
    void load() override;
    void afterFlash() override { ++afterFlashes; }
    int afterFlashes = 0;
};

class OldHarness {
  public:
    // Over the built pack, or over `assets` (a copy with texts of the test's own).
    explicit OldHarness(const std::filesystem::path& assets = TAMBERLO_DEFAULT_ASSET_DIR);
    ~OldHarness();
    OldHarness(const OldHarness&) = delete;
    OldHarness& operator=(const OldHarness&) = delete;

    // Changes to the scene and returns it.
    Scene& open(const std::string& sceneName);
    Oldlist& list() const;
    // A piece of the list, made with loadInstance.
    InstancePtr make(const std::string& factory, double x = 0, double y = 0,
                     const Options& options = Options::object());
    template <class T>
    std::shared_ptr<T> makeAs(const std::string& factory, double x = 0, double y = 0,
                              const Options& options = Options::object()) {
        return std::dynamic_pointer_cast<T>(make(factory, x, y, options));
    }

    void frames(int n);
    // Frames for at least `ms` of simulated time.
    void advance(double ms);
    void tap(float x, float y);
    SceneContext& context() const { return *director->module(); }
    Bins& bins() const { return context().bins(); }
    const std::string& sceneName() const { return globals.g_scenename; }

  private:
    test_support::TempDir tempDir_{"oldlist"};  // first: removed once everything else has gone

  public:
    std::filesystem::path dir;
    Globals globals;
    std::unique_ptr<Sqlclass> database;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<Director> director;  // last: it cleans its scene before the rest goes

  private:
    platform::LogSink previousSink_;
};

}  // namespace app::test
