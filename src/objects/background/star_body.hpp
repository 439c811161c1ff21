// The star picture that sparkles and bursts share, and their physics body: a kinematic sensor of
// category 8 that meets nothing but other stars.
#pragma once

#include <memory>

#include "logic/instance.hpp"
#include "platform/display/image.hpp"

namespace platform {
class PhysicsWorld;
}

namespace app {

class SceneContext;

// "images/explosion/star1.png" at the seed's position, tinted red 1, green 0.7..1, blue
// 0..0.5, turned by a whole number of degrees from 0 to 360, at the given uniform scale.
std::shared_ptr<platform::Image> makeTintedStar(SceneContext& scene, const InstanceSeed& seed,
                                                double scale);

// The star must already be on the display.
void addStarBody(platform::PhysicsWorld& physics, const std::shared_ptr<platform::Image>& star);

}  // namespace app
