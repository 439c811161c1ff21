// The collision dispatcher: hands the physics world's collision-began events to the `collide`
// hooks of the instances whose display objects met, first object first.
#pragma once

#include "platform/physics/physics_world.hpp"

namespace app {

class CollisionDispatcher {
  public:
    // For (first, second) and then (second, first): when the first object's instance has a
    // collide hook and the second object carries an instance, calls the hook. Each pair is read
    // at its own turn, so an instance removed by the first call takes no part in the second.
    // Phases other than Began are ignored.
    void onCollision(const platform::CollisionEvent& event) const;
};

}  // namespace app
