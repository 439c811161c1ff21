// The navigation sidebar of the earlier screens ("navbar" of the earlier list): a logo on a gold
// halo in the top-left corner. In a game it folds out, on a tap on the logo, into a column of
// round buttons (restart, level map, instructions) and pauses the game while open; a tap anywhere
// else folds it back and lifts the pause. On the level map ("scenes.menu") it holds gold tabs
// that open the settings, contact and information panels and the player selection. With the
// option nohide it is built open for good and never pauses.
#pragma once

#include <optional>

#include "logic/function_factory.hpp"
#include "objects/weapons/game_object.hpp"
#include "platform/core/geometry.hpp"

namespace app {

class OldNavbar : public FunctionRecord, public GameObjectFields {
  public:
    OldNavbar();
    void loadimage(SceneContext& scene) override;

    // Open while the strip behind the buttons shows.
    bool isOpen() const;
    // Folds out (pausing everything) or back (lifting the pause); `opacity` also brings the logo
    // and the halo to full opacity while open and back afterwards.
    void fold(bool opacity);

    platform::Color strokecolor{0.718f, 0.518f, 0, 1};
    platform::Color fillcolor{0.992f, 0.792f, 0, 1};
    std::optional<float> origalpha;   // the logo's opacity when the sidebar opened
    platform::DisplayObjectPtr halo;  // never hidden by the folding
    int currenttimer = 50;

    platform::TouchHandler touchlogic;  // on the logo
    platform::TouchHandler blocktouch;  // on the touch catcher
    platform::TouchHandler restarttouch;
    platform::TouchHandler menutouch;
    platform::TouchHandler helptouch;
    platform::TouchHandler settingstouch;
    platform::TouchHandler contacttouch;
    platform::TouchHandler infostouch;
    platform::TouchHandler playertouch;

  private:
    std::weak_ptr<SceneContext> scene_;
};

}  // namespace app
