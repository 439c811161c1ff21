// A headless app for the missing-letter game: the real start-up over the asset pack and the real
// game scene, with a level map and letter introduction that show nothing. Drags and taps go
// through the engine's touch input, so the tiles' own handlers run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "logic/bins.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game5.hpp"
#include "scenes/loader.hpp"
#include "startup.hpp"

namespace app::test {

class Game5Harness {
  public:
    Game5Harness();
    ~Game5Harness();
    Game5Harness(const Game5Harness&) = delete;
    Game5Harness& operator=(const Game5Harness&) = delete;

    // Sets the selection, opens the game and ends its instructions.
    Game5Scene& play(int stage, std::vector<std::string> letters);
    void frames(int n);
    void advance(double ms);
    // Frames until the round waits for a drop (stage 1) or the game is over; false on time-out.
    bool untilWaiting();

    std::vector<std::shared_ptr<Game5Tile>> tiles() const;
    std::shared_ptr<Game5Tile> tileOf(const std::string& letter) const;
    // Drags the tile from its place to (x, y) and releases it there, then runs one frame.
    void drag(const std::shared_ptr<Game5Tile>& tile, float x, float y);
    void dragOntoCard(const std::shared_ptr<Game5Tile>& tile);
    void tap(const std::shared_ptr<Game5Tile>& tile);
    // The right tile onto the card, after `wrongFirst` wrong tiles; then frames to the next wait.
    void playRound(int wrongFirst = 0);

    Game5Scene* game() const;
    SceneContext& context() const { return *app->director().module(); }
    Bins& bins() const { return context().bins(); }
    Globals& globals() const { return app->globals(); }
    int storedStars(int stage, const std::string& key) const;

  private:
    test_support::TempDir dir_{"game5"};

  public:
    test_support::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<App> app;
};

}  // namespace app::test
