// A headless app for the spelling-game tests: the real start-up over the asset pack with the
// real game scene, an empty level map and letter introduction. Bubbles are "dropped" by moving
// them onto a space, so the physics world and the collision dispatcher do the judging.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../support/game_harness.hpp"
#include "scenes/game6.hpp"

namespace app::test {

class Game6Harness : public test_support::GameHarness<Game6Scene> {
  public:
    Game6Harness();

    std::vector<LetterSpacePtr> spaces() const;
    std::vector<BubblePtr> bubbles() const;
    // The unfilled space with the lowest number that has its body, or null.
    LetterSpacePtr nextSpace() const;
    // Puts the bubble on the space and runs one frame.
    void drop(const BubblePtr& bubble, const LetterSpacePtr& space);
    // Plays to the end; with `blunder` a wrong bubble goes first onto every space that has one.
    // False when the game did not end in time.
    bool playToEnd(bool blunder);

    int rightDrops = 0;
    int wrongDrops = 0;
    std::vector<std::string>& logLines = log.lines;
};

}  // namespace app::test
