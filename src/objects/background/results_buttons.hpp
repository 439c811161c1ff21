// The results panel's three buttons: play the same game again ("restart"), the level map
// ("menuselect") and the next game ("continue"). Each acts when a touch on it ends or is
// cancelled and takes every phase of a touch on it. The continue button can be locked for good
// or locked until it opens, with a sparkle, 2400 ms after it is built (on a transition, so the
// global pause holds it).
#pragma once

#include <string>

#include "logic/instance.hpp"
#include "platform/time/transitions.hpp"

namespace app {

class ResultsButton : public Instance {
  public:
    using Instance::Instance;
    int game = 0;  // the game it starts; 0 is the level map
};

class ContinueButton : public ResultsButton {
  public:
    using ResultsButton::ResultsButton;
    bool open() const { return image && image->isVisible; }
    platform::DisplayObjectPtr lockedImage;  // also the only subimage; null when built open
    platform::TransitionHandle opening;      // the delayed opening of a button with tounlock
};

enum class ResultsAction { Restart, Menu, Continue };

// The picture a button shows.
const char* resultsImage(ResultsAction action);
// The scene a button changes to: the level map for Menu or game 0, else "scenes.game<game>".
std::string resultsTarget(ResultsAction action, int game);
// A button image taller than the option `height` is scaled uniformly to height - 10.
void fitResultsButton(platform::DisplayObject& image, const Options& options);

// Options: game (restart 1, continue 0), height (largest height of the image; none keeps its
// size); continue also locked (false) and tounlock (false). Bin "actors", "displaylevel2".
class ResultsButtonPrototype : public Prototype {
  public:
    static constexpr double kOpenAfterMs = 2400;

    explicit ResultsButtonPrototype(ResultsAction action);
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;

  private:
    ResultsAction action_;
};

}  // namespace app
