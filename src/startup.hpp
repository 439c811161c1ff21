// Start-up of the app and its global key handling. `App` runs the start-up in order: build
// flags, engine and physics world, random seed, screen metrics, state globals and music
// streams, word data, the back-key handler, the player database with the last player, and the
// change to the first scene. It then owns everything that lives for the whole run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "platform/engine/command_line.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/registry.hpp"
#include "sqlclass.hpp"

namespace app {

struct StartOptions {
    std::string firstScene = "scenes.logo";
    std::optional<std::uint64_t> seed;  // none: seeded from the clock
    // Fills the scene registry; the app's own scenes by default (tests bring their own).
    std::function<void(SceneRegistry&)> registerScenes;
};

class App {
  public:
    // The engine outlives the app.
    App(platform::Engine& engine, const StartOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Globals& globals() { return globals_; }
    Sqlclass& database() { return database_; }
    Director& director() { return *director_; }
    AppServices& services() { return services_; }

    // The back key: only "back" in phase "up" is consumed. The topmost open layer is closed
    // (the scene's own first, then the registered overlay); with none open the quit question is
    // asked on the level map, the intro and the logo, and elsewhere the level map opens.
    bool onKey(const platform::KeyEvent& event);

  private:
    platform::Engine& engine_;
    Globals globals_;
    Sqlclass database_;
    AppServices services_;
    std::unique_ptr<Director> director_;
    platform::KeyHandlerId backKey_;
    static constexpr int kRetryFrames = 60;
    platform::FrameListenerId retryResults_;
    int framesSinceRetry_ = 0;
};

// The quit question: "Exit" / "Really Quit?" with "Yes" (ends the app) and "No".
void quitApp(platform::Engine& engine);

// Entry point behind main(): parses nothing, runs what the command line asks. Returns the exit
// code.
int runApp(const platform::CommandLine& commandLine);

}  // namespace app
