// The physics world: a Box2D world with zero gravity whose bodies belong to display objects.
// Positions and velocities are in content units (pixels of the 1920 × 1080 content area); the
// world converts them to metres at a fixed scale. Bodies follow their objects: an object moved
// from outside (touch, transition) carries its body along, and a body that moves by itself
// (velocity, contact response) writes its position back to the object. Contacts that begin
// during a step are reported after the step, so a handler may add and remove bodies freely.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/display_object.hpp"

class b2World;
class b2Body;

namespace platform {

// Content units per metre.
inline constexpr float kPixelsPerMetre = 30.0f;

// Box2D's rules hold: static bodies never move, kinematic bodies move only by their velocity, and
// a contact needs at least one dynamic body (two kinematic sensors never meet).
enum class BodyType { Static, Dynamic, Kinematic };

// The body's outline, in content units, centred on the middle of the object's own rectangle.
// It is fixed when the body is made: later changes of the object's size or scale keep it.
struct BodyShape {
    enum class Kind { ObjectSize, Circle, Rect };
    Kind kind = Kind::ObjectSize;  // a rectangle of the object's size as shown (scale applied)
    float radius = 0;              // Circle
    float width = 0;               // Rect
    float height = 0;
    static BodyShape objectSize() { return {}; }
    static BodyShape circle(float r) { return {Kind::Circle, r, 0, 0}; }
    static BodyShape rect(float w, float h) { return {Kind::Rect, 0, w, h}; }
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    BodyShape shape;
    bool isSensor = false;
    // Two bodies can meet when each one's category is in the other's mask (Box2D's filter).
    std::uint16_t categoryBits = 0x0001;
    std::uint16_t maskBits = 0xFFFF;
};

enum class CollisionPhase { Began, Ended };

// The world reports contacts as they begin (phase Began); nothing of the app needs their end.
// The event holds both objects for as long as the handler runs.
struct CollisionEvent {
    CollisionPhase phase = CollisionPhase::Began;
    DisplayObjectPtr object1;  // the object whose body was made first
    DisplayObjectPtr object2;
};

using CollisionHandler = std::function<void(const CollisionEvent&)>;

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Gives the object a body at its content position and rotation, replacing any body it had.
    // The world keeps only a weak reference: a body ends with its object, when the object is
    // taken out of its parent (removeSelf) or when it leaves the stage it was on; the body goes
    // at the next step and takes part in no collision from then on. False for null.
    bool addBody(const DisplayObjectPtr& object, const BodyDef& def = {});
    // False when the object had no body.
    bool removeBody(const DisplayObject& object);
    bool hasBody(const DisplayObject& object) const;
    // Bodies held, those of dead or removed objects included until the next step.
    std::size_t bodyCount() const { return bodies_.size(); }

    // Content units per second. Nothing happens for an object without a body.
    void setLinearVelocity(const DisplayObject& object, float vx, float vy);
    // Zero for an object without a body.
    Point linearVelocity(const DisplayObject& object) const;

    // Advances the world by dtMs (in steps of at most one frame), then reports the contacts that
    // began. A paused world does not move; it still lets go of the bodies of dead objects.
    void step(double dtMs);
    void pause() { paused_ = true; }
    void start() { paused_ = false; }
    bool isPaused() const { return paused_; }

    void setCollisionHandler(CollisionHandler handler) { handler_ = std::move(handler); }

  private:
    struct Body {
        std::uint64_t id = 0;  // unique per body, so that a replaced body is told apart
        DisplayObjectWeak object;
        b2Body* body = nullptr;    // owned by the b2World
        bool hadParent = false;    // seen with a parent: losing it ends the body
        bool wasOnStage = false;   // seen on a stage: leaving it ends the body
        Point syncedPosition;      // the object's content position and rotation when the
        float syncedRotation = 0;  // body last followed it or wrote back to it
        Point bodyBefore;          // the body's position (metres) and angle before a step
        float angleBefore = 0;
    };
    struct Began {
        unsigned long serial1, serial2;
        std::uint64_t body1, body2;
    };
    class ContactCollector;

    void dropBody(std::map<unsigned long, Body>::iterator it);
    // The live object of an entry, or null when it died or left the display tree.
    static DisplayObjectPtr liveObject(Body& entry);
    static bool leftTree(const Body& entry, const DisplayObject& object);
    void pullMovedObjects();
    void pushMovedBodies();
    void dispatch(std::vector<Began> began);

    std::unique_ptr<ContactCollector> collector_;  // outlives the world that points at it
    std::unique_ptr<b2World> world_;
    std::map<unsigned long, Body> bodies_;  // by object serial: a deterministic order
    std::uint64_t nextBodyId_ = 1;
    bool paused_ = false;
    bool stepping_ = false;
    CollisionHandler handler_;
};

}  // namespace platform
