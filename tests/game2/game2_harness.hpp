// A headless app for the fish-feeding tests: the real start-up over the asset pack with the real
// game scene, an empty level map and letter introduction, and a player whose results are read
// back. Drags and taps go to the cards' own touch handlers, so no hit test is needed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/temp_dir.hpp"
#include "logic/bins.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game2.hpp"
#include "scenes/loader.hpp"
#include "startup.hpp"

namespace app::test {

class Game2Harness {
  public:
    Game2Harness();
    ~Game2Harness();
    Game2Harness(const Game2Harness&) = delete;
    Game2Harness& operator=(const Game2Harness&) = delete;

    // Sets the selection and changes to the game, past its instructions.
    Game2Scene& play(int stage, std::vector<std::string> letters);
    void frames(int n);
    std::vector<std::shared_ptr<Game2Card>> cards() const;
    // Presses the card, moves the finger to (x, y) in steps and lets go there.
    void drag(const std::shared_ptr<Game2Card>& card, float x, float y);
    // Presses and lets go after moving the finger by (dx, 0).
    void tap(const std::shared_ptr<Game2Card>& card, float dx = 0);
    // The centre of the letter box on screen.
    platform::Point boxCentre() const;
    // Runs frames until the game is over; each frame `act` may touch the cards. False when the
    // game did not end in time.
    bool playToEnd(const std::function<void(Game2Harness&)>& act);

    Game2Scene* game() const;
    SceneContext& context() const { return *app->director().module(); }
    Bins& bins() const { return context().bins(); }
    Globals& globals() const { return app->globals(); }
    int storedStars(int stage, const std::string& key) const;

    test_support::TempDir dir{"game2"};
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<App> app;
    std::vector<std::string> logLines;

  private:
    platform::LogSink previousSink_;
};

}  // namespace app::test
