// The back slider: the wheel at the top right that a child slides to the right to leave a
// screen. Released above 70 it goes back (the quit question on the intro screen, the intro
// from the level map, the level map from anywhere else); tapped (released below 10) it shows
// how to use it; it always springs back to 0. It joins no bin and goes with its display level.
#pragma once

#include <memory>

#include "logic/instance.hpp"
#include "platform/display/display_object.hpp"

namespace app {

class SceneContext;

// No options. "displaylevel1".
class BackSliderPrototype : public Prototype {
  public:
    BackSliderPrototype() : Prototype("game_back") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// A tap handler that changes to the level map when a touch ends (nothing attaches it).
platform::TouchHandler menuTouch(const std::weak_ptr<SceneContext>& scene);

}  // namespace app
