// The second developer menu ("scenes.submenu"): the developer menu's buttons without its
// collision dispatch.
#pragma once

#include "scenes/debugmenu.hpp"

namespace app {

class SubMenuScene : public DebugMenuScene {
  public:
    explicit SubMenuScene(SceneContext& context) : DebugMenuScene(context, false) {}
};

}  // namespace app
