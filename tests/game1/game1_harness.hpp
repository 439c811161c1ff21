// A headless app for the letter-fishing tests: the real start-up over the asset pack with the
// real game scene, an empty level map and letter introduction, and a player whose results are
// read back. Taps go to the letters' own touch handlers, so the moving view needs no hit test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_harness.hpp"
#include "scenes/game1.hpp"

namespace app::test {

class Game1Harness : public test_support::GameHarness<Game1Scene> {
  public:
    Game1Harness();

    // The letters that can still be judged (on screen, not shrinking away).
    std::vector<std::shared_ptr<Game1Letter>> liveLetters() const;
    // Presses and releases the letter through its own touch handler.
    void tap(const std::shared_ptr<Game1Letter>& letter);
    // Runs frames until the game is over; each frame `chooser` may return a letter to tap.
    // False when the game did not end in time.
    using Chooser = std::function<std::shared_ptr<Game1Letter>(Game1Harness&)>;
    bool playToEnd(const Chooser& chooser);

    std::vector<std::string>& logLines = log.lines;
};

}  // namespace app::test
