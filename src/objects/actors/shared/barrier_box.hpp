// The barrier box of the bubble games (games 2, 3 and 5): invisible static walls that keep
// drifting bubbles on screen. A top bar `width` by 10 at `height` / 2 above the start, two side
// bars 10 by `height` at `width` / 2 left and right, and a circle of radius 0.095 _Width at
// (0.014 _Width, 0.07 _Width) over the help button's corner. Team 10; bin "actors".
#pragma once

#include "logic/instance.hpp"
#include "objects/actors/shared/team.hpp"

namespace app {

class BarrierBox : public Instance, public TeamMember {
  public:
    BarrierBox(const InstanceSeed& seed, std::string name)
        : Instance(seed, std::move(name)), TeamMember(10) {}
};

// Options: width, height (_Width and _Height by default). Display level 2.
class BarrierBoxPrototype : public Prototype {
  public:
    BarrierBoxPrototype() : Prototype("barrierbox") { displaylevel = "displaylevel2"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
