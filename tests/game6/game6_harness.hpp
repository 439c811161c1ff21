// A headless app for the spelling-game tests: the real start-up over the asset pack with the
// real game scene, an empty level map and letter introduction. Bubbles are "dropped" by moving
// them onto a space, so the physics world and the collision dispatcher do the judging.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../support/temp_dir.hpp"
#include "logic/bins.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game6.hpp"
#include "scenes/loader.hpp"
#include "startup.hpp"

namespace app::test {

class Game6Harness {
  public:
    Game6Harness();
    ~Game6Harness();
    Game6Harness(const Game6Harness&) = delete;
    Game6Harness& operator=(const Game6Harness&) = delete;

    // Sets the selection and changes to the game, past its instructions.
    Game6Scene& play(int stage, std::vector<std::string> letters);
    void frames(int n);
    std::vector<LetterSpacePtr> spaces() const;
    std::vector<BubblePtr> bubbles() const;
    // The unfilled space with the lowest number that has its body, or null.
    LetterSpacePtr nextSpace() const;
    // Puts the bubble on the space and runs one frame.
    void drop(const BubblePtr& bubble, const LetterSpacePtr& space);
    // Plays to the end; with `blunder` a wrong bubble goes first onto every space that has one.
    // False when the game did not end in time.
    bool playToEnd(bool blunder);

    Game6Scene* game() const;
    SceneContext& context() const { return *app->director().module(); }
    Bins& bins() const { return context().bins(); }
    Globals& globals() const { return app->globals(); }
    int storedStars(int stage, const std::string& key) const;

    int rightDrops = 0;
    int wrongDrops = 0;
    test_support::TempDir dir{"game6"};
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<App> app;
    std::vector<std::string> logLines;

  private:
    platform::LogSink previousSink_;
};

}  // namespace app::test
