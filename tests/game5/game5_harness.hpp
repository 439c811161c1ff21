// A headless app for the missing-letter game: the real start-up over the asset pack and the real
// game scene, with a level map and letter introduction that show nothing. Drags and taps go
// through the engine's touch input, so the tiles' own handlers run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../support/game_harness.hpp"
#include "scenes/game5.hpp"

namespace app::test {

class Game5Harness : public test_support::GameHarness<Game5Scene> {
  public:
    Game5Harness();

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
};

}  // namespace app::test
