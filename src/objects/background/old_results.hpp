// The end-of-game panel of the earlier screens ("gameover" of the earlier list) and its buttons
// "restart", "selectscreen" and "continue". The panel shows the round's stars filling one after
// the other while a character cheers, sets the music pitch, and opens the next game of the
// column the first time a game reaches two stars (compared with the best stored before the
// round, so the game saves its result after building the panel).
#pragma once

#include <array>
#include <memory>

#include "logic/function_factory.hpp"
#include "objects/background/results_buttons.hpp"
#include "objects/background/results_unlock.hpp"
#include "objects/weapons/game_object.hpp"
#include "platform/time/transitions.hpp"

namespace app {

class Oldlist;
class Spine;

// Options: game (1), stars (0). Bins "actors" and "spines", "displaylevel2".
class OldResultsPanel : public FunctionRecord, public GameObjectFields {
  public:
    OldResultsPanel();
    void loadimage(SceneContext& scene) override;

    int game = 1;
    int stars = 0;
    std::shared_ptr<Spine> character;
    std::array<platform::DisplayObjectPtr, 3> slots;
    std::array<platform::DisplayObjectPtr, 3> earned;  // null past `stars`
    UnlockOutcome unlock;
    std::weak_ptr<Instance> restart, selectscreen, continueButton;
};

// Options: game (restart 1, continue 0), height (the image's largest height); continue also
// locked (false) and tounlock (false). Bin "actors", "displaylevel2".
class OldResultsButton : public FunctionRecord, public GameObjectFields {
  public:
    explicit OldResultsButton(ResultsAction action);
    void loadimage(SceneContext& scene) override;
    // Continue: the enabled image shows (and answers taps).
    bool open() const { return image && image->isVisible; }

    ResultsAction action;
    int game = 0;
    platform::DisplayObjectPtr lockedImage;
    platform::TransitionHandle opening;
};

void addOldResults(Oldlist& list);

}  // namespace app
