// The wrong-answer cross: a red "X" that pops in turning, settles, fades and removes itself
// (1200 ms in all).
#pragma once

#include <memory>

#include "logic/instance.hpp"
#include "platform/display/text.hpp"

namespace app {

// Options: size (0.05 _Height), the font size. Bin "actors", "displaylevel1".
// The red "X" at (x, y) in the first font of g_fonts at font size `size`, popping in: from
// scale 0.01 turned 45 degrees to upright at scale 1.2 in 180 ms.
std::shared_ptr<platform::Text> makeCrossMark(SceneContext& scene, double x, double y, double size);

class CrossPrototype : public Prototype {
  public:
    CrossPrototype() : Prototype("cross") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
