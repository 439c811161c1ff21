/*
 * Turns one collision-began event into at most two collide calls, one in each direction, so either
 * instance can react to the other.
 */
#include "objects/collision/event.hpp"

#include "logic/instance.hpp"

namespace app {

namespace {
void offer(const platform::DisplayObjectPtr& first, const platform::DisplayObjectPtr& second) {
    if (!first || !second) {
        return;
    }
    const InstancePtr self = instanceOf(*first);
    if (!self || !self->hasCollide()) {
        return;
    }
    // An object that carries no instance triggers nothing, even when the first one has a hook.
    const InstancePtr other = instanceOf(*second);
    if (other) {
        self->collide(other);
    }
}
}  // namespace

void CollisionDispatcher::onCollision(const platform::CollisionEvent& event) const {
    if (event.phase != platform::CollisionPhase::Began) {
        return;
    }
    offer(event.object1, event.object2);
    offer(event.object2, event.object1);
}

}  // namespace app
