// A headless app for the letter-fishing tests: the real start-up over the asset pack with the
// real game scene, an empty level map and letter introduction, and a player whose results are
// read back. Taps go to the letters' own touch handlers, so the moving view needs no hit test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/temp_dir.hpp"
#include "logic/bins.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game1.hpp"
#include "scenes/loader.hpp"
#include "startup.hpp"

namespace app::test {

class Game1Harness {
  public:
    Game1Harness();
    ~Game1Harness();
    Game1Harness(const Game1Harness&) = delete;
    Game1Harness& operator=(const Game1Harness&) = delete;

    // Sets the selection and changes to the game, past its instructions.
    Game1Scene& play(int stage, std::vector<std::string> letters);
    void frames(int n);
    // The letters that can still be judged (on screen, not shrinking away).
    std::vector<std::shared_ptr<Game1Letter>> liveLetters() const;
    // Presses and releases the letter through its own touch handler.
    void tap(const std::shared_ptr<Game1Letter>& letter);
    // Runs frames until the game is over; each frame `chooser` may return a letter to tap.
    // False when the game did not end in time.
    using Chooser = std::function<std::shared_ptr<Game1Letter>(Game1Harness&)>;
    bool playToEnd(const Chooser& chooser);

    Game1Scene* game() const;
    SceneContext& context() const { return *app->director().module(); }
    Bins& bins() const { return context().bins(); }
    Globals& globals() const { return app->globals(); }
    int storedStars(int stage, const std::string& key) const;

    test_support::TempDir dir{"game1"};
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<App> app;
    std::vector<std::string> logLines;

  private:
    platform::LogSink previousSink_;
};

}  // namespace app::test
