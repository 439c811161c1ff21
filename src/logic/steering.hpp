// Turning and moving display objects toward points: the facing angle, distances and velocities
// toward a target for objects with physics bodies.
#pragma once

#include <optional>

#include "platform/core/geometry.hpp"
#include "platform/display/display_object.hpp"
#include "platform/physics/physics_world.hpp"

namespace app {

// The rotation (degrees clockwise) that turns the local +y axis of an object at (x1, y1) toward
// (x2, y2): a target straight below gives 0, to the right -90, straight above 180.
double targetFace(double x1, double y1, double x2, double y2);
// Turns the object so that its local +y points at the point.
void objectTargetFace(platform::DisplayObject& object, platform::Point point);
double diagDistance(double x1, double y1, double x2, double y2);

// Faces the target and moves toward it at `speed` units a second. A null target does nothing
// and gives false: the caller forgets it.
bool trackTarget(platform::PhysicsWorld& physics, platform::DisplayObject& object,
                 const platform::DisplayObject* target, float speed);
// Moves toward the point at `speed`, facing it unless `noRotation`. Without a point, one log
// line and the velocity is left as it is.
void trackLocation(platform::PhysicsWorld& physics, platform::DisplayObject& object,
                   std::optional<platform::Point> point, float speed, bool noRotation = false);
// A velocity that reaches the point after `seconds`; nothing stops the object there.
void objectTimeToHitTarget(platform::PhysicsWorld& physics, platform::DisplayObject& object,
                           platform::Point point, float seconds = 5);

}  // namespace app
