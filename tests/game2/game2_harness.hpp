// A headless app for the fish-feeding tests: the real start-up over the asset pack with the real
// game scene, an empty level map and letter introduction, and a player whose results are read
// back. Drags and taps go to the cards' own touch handlers, so no hit test is needed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_harness.hpp"
#include "scenes/game2.hpp"

namespace app::test {

class Game2Harness : public test_support::GameHarness<Game2Scene> {
  public:
    Game2Harness();

    std::vector<std::shared_ptr<Game2Card>> cards() const;
    // Presses the card, moves the finger to (x, y) in steps and lets go there.
    void drag(const std::shared_ptr<Game2Card>& card, float x, float y);
    // The same drag as a finger makes it on the screen: the engine's hit test picks the card.
    void fingerDrag(const std::shared_ptr<Game2Card>& card, float x, float y);
    // Presses and lets go after moving the finger by (dx, 0).
    void tap(const std::shared_ptr<Game2Card>& card, float dx = 0);
    // The centre of the letter box on screen.
    platform::Point boxCentre() const;
    // Runs frames until the game is over; each frame `act` may touch the cards. False when the
    // game did not end in time.
    bool playToEnd(const std::function<void(Game2Harness&)>& act);

    std::vector<std::string>& logLines = log.lines;
};

}  // namespace app::test
