// The screen mask piece: keeps the mask picture for a scene that clips to it. It shows nothing
// itself and ignores its options.
#pragma once

#include "logic/instance.hpp"
#include "platform/display/picture.hpp"

namespace app {

class ScreenMask : public Instance {
  public:
    using Instance::Instance;
    platform::PicturePtr mask;  // null when the picture is missing
};

// Bin "background"; no image.
class ScreenMaskPrototype : public Prototype {
  public:
    ScreenMaskPrototype() : Prototype("mask") {}
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
