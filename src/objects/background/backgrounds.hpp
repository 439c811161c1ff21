// Full-screen backdrops: a picture scaled to cover (or stretched to fill) a box, or a plain
// rectangle of a colour. The same factory serves as "background" and "plainbackground" (the
// scene loader's side bars).
#pragma once

#include "logic/instance.hpp"
#include "platform/display/display_object.hpp"

namespace app {

// Options: imagepath (none), width (_Width), height (_Height), color ([0, 0, 0]),
// iregularscale (false), displaylevel ("displaylevel7"). Bin "background".
// The backdrop itself at (x, y): the picture of imagepath scaled by width, height and
// iregularscale, or a rectangle of width by height filled with color.
platform::DisplayObjectPtr makeBackdrop(SceneContext& scene, const Options& options, double x,
                                        double y);

class BackgroundPrototype : public Prototype {
  public:
    explicit BackgroundPrototype(std::string name);
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
