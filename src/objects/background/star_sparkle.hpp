// The star sparkle: a warm-tinted star that flies off as a kinematic sensor, grows over its
// lifetime, flickers, then shrinks away and removes itself. Its life runs on its body and its
// transitions alone, so it also plays out after a game is over.
#pragma once

#include <string>

#include "logic/instance.hpp"

namespace app {

// Options: size (0.6), lifetime (250 ms). Bin "actors", "displaylevel1".
// Makes the sparkle's star, its body and its transitions on `sparkle`, puts it in bin "actors"
// and `displaylevel`; it removes itself after lifetime + 150 ms.
void startSparkle(SceneContext& scene, const InstancePtr& sparkle, const std::string& displaylevel,
                  double size, double lifetime);

class StarSparklePrototype : public Prototype {
  public:
    StarSparklePrototype() : Prototype("starexplode1") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
