// The developer menu ("scenes.debugmenu"): seven buttons that open each game or the trace builder
// directly, over the stage 3 backdrop. Nothing of the app leads here; a developer starts it with
// `tamberlo --scene scenes.debugmenu`. It keeps the loader's pause, so its frame step never runs;
// the buttons act on touches alone.
#pragma once

#include <string>
#include <vector>

#include "scenes/scene.hpp"

namespace app {

struct MenuButtonSpec {
    std::string text;
    double fx = 0;  // position in fractions of _Width and _Height
    double fy = 0;
    std::string scene;
};

class DebugMenuScene : public Scene {
  public:
    // Only "scenes.debugmenu" registers the collision dispatch.
    explicit DebugMenuScene(SceneContext& context, bool collision = true);
    void load() override;

    static const std::vector<MenuButtonSpec>& buttons();

  private:
    bool collision_;
};

}  // namespace app
