// Full-screen backdrops: a picture scaled to cover (or stretched to fill) a box, or a plain
// rectangle of a colour. The same factory serves as "background" and "plainbackground" (the
// scene loader's side bars).
#pragma once

#include "logic/instance.hpp"

namespace app {

// Options: imagepath (none), width (_Width), height (_Height), color ([0, 0, 0]),
// iregularscale (false), displaylevel ("displaylevel7"). Bin "background".
class BackgroundPrototype : public Prototype {
  public:
    explicit BackgroundPrototype(std::string name);
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
