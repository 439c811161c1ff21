// The back slider: the wheel at the top right that a child slides to the right to leave a
// screen. Released above 70 it goes back (the quit question on the intro screen, the intro
// from the level map, the level map from anywhere else); tapped (released below 10) it shows
// how to use it; it always springs back to 0. It joins no bin and goes with its display level.
#pragma once

#include <memory>

#include "logic/instance.hpp"
#include "platform/display/display_object.hpp"
#include "platform/widgets/slider.hpp"

namespace app {

class SceneContext;

// No options. "displaylevel1".
// The slider of the sheet "images.navigation.slider" at the top right: `length` wide, a handle
// `handle` square, value 0. Null (and a log line) when the sheet is missing.
std::shared_ptr<platform::Slider> makeBackSlider(SceneContext& scene, float length, float handle,
                                                 platform::SliderListener listener);

class BackSliderPrototype : public Prototype {
  public:
    BackSliderPrototype() : Prototype("game_back") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// A tap handler that changes to the level map when a touch ends (nothing attaches it).
platform::TouchHandler menuTouch(const std::weak_ptr<SceneContext>& scene);

}  // namespace app
