// The wrong-answer cross: a red "X" that pops in turning, settles, fades and removes itself
// (1200 ms in all).
#pragma once

#include "logic/instance.hpp"

namespace app {

// Options: size (0.05 _Height), the font size. Bin "actors", "displaylevel1".
class CrossPrototype : public Prototype {
  public:
    CrossPrototype() : Prototype("cross") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
