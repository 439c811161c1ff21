/*
 * Computes angles and distances between points and sets velocities that carry objects toward them.
 * The moving functions share moveToward, which scales the offset to the point to the wanted speed.
 * A velocity is set once per call, so following a moving target takes repeated calls.
 */
#include "logic/steering.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/log.hpp"

namespace app {
namespace {

// `speed` along the line from the object to the point; still when it stands on the point.
void moveToward(platform::PhysicsWorld& physics, platform::DisplayObject& object,
                platform::Point point, float speed) {
    const float dx = point.x - object.x;
    const float dy = point.y - object.y;
    const float length = std::hypot(dx, dy);
    // Guards the division below. With an offset of (3, 4) and speed 10 the length is 5 and the
    // velocity (6, 8).
    if (length <= 0) {
        physics.setLinearVelocity(object, 0, 0);
        return;
    }
    physics.setLinearVelocity(object, dx / length * speed, dy / length * speed);
}

}  // namespace

double targetFace(double x1, double y1, double x2, double y2) {
    // The arguments are the offset to the target with x negated, which measures the angle from +y:
    // from (0, 0) to (10, 10) it is atan2(-10, 10), or -45.
    return std::atan2(x1 - x2, -(y1 - y2)) * 180 / std::numbers::pi;
}

void objectTargetFace(platform::DisplayObject& object, platform::Point point) {
    object.rotation = static_cast<float>(targetFace(object.x, object.y, point.x, point.y));
}

double diagDistance(double x1, double y1, double x2, double y2) {
    return std::hypot(x1 - x2, y1 - y2);
}

bool trackTarget(platform::PhysicsWorld& physics, platform::DisplayObject& object,
                 const platform::DisplayObject* target, float speed) {
    if (!target) {
        return false;
    }
    objectTargetFace(object, {target->x, target->y});
    moveToward(physics, object, {target->x, target->y}, speed);
    return true;
}

void trackLocation(platform::PhysicsWorld& physics, platform::DisplayObject& object,
                   std::optional<platform::Point> point, float speed, bool noRotation) {
    if (!point) {
        platform::logLine("TrackLocation: error in tracking");
        return;
    }
    moveToward(physics, object, *point, speed);
    if (!noRotation) {
        objectTargetFace(object, *point);
    }
}

void objectTimeToHitTarget(platform::PhysicsWorld& physics, platform::DisplayObject& object,
                           platform::Point point, float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times; the
    // velocity then stays as it was.
    if (!(seconds > 0)) {
        return;
    }
    const double distance = diagDistance(object.x, object.y, point.x, point.y);
    // A distance of 300 in 5 seconds gives speed 60. The arrival time holds only while nothing
    // else changes the velocity.
    moveToward(physics, object, point, static_cast<float>(distance / seconds));
}

}  // namespace app
