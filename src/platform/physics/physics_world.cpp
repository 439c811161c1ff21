/*
 * Ties display objects to Box2D bodies, keyed by the object's serial, and brings the two into
 * agreement around each step. A step drops the bodies of objects that died or left the tree, moves
 * bodies to where the app put their objects, simulates, writes the results back and then reports
 * the contacts that began. The place last agreed on is kept in each entry, which is how a move by
 * the app is told from one by the simulation. The two copying passes use the objects without a
 * null check, so they depend on the sweep before them.
 */
#include "platform/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/group.hpp"

namespace platform {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kMaxSubsteps = 8;  // a long frame is not worth more; the rest of it is dropped
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinHalfExtent = 0.5f;  // content units; Box2D refuses degenerate shapes

constexpr float kDegPerRad = 180.0f / std::numbers::pi_v<float>;

// Where an object stands in content coordinates: its position and its rotation in degrees.
struct Placement {
    Point position;
    float rotation = 0;
};

// The direction of the transformed x axis, between -180 and 180 degrees.
float angleOf(const Affine& t) {
    return std::atan2(t.b, t.a) * kDegPerRad;
}

Placement placementOf(const DisplayObject& object) {
    const Group* parent = object.parent();
    if (parent == nullptr) {
        return {{object.x, object.y}, object.rotation};
    }
    // Only the parent's transform is applied, so this is where the object's own x and y lie in
    // content. Rotations add up: an object at 15 degrees in a group at 30 stands at 45.
    Affine t = parent->contentTransform();
    return {t.apply({object.x, object.y}), object.rotation + angleOf(t)};
}

bool finite(Placement p) {
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.rotation);
}

b2Vec2 toMetres(Point p) {
    return {p.x / kPixelsPerMetre, p.y / kPixelsPerMetre};
}

b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Builds the fixture's outline in the body's frame: centred on the middle of the object's own
// rectangle, which is off the body's origin when the object's anchor is not its centre.
void attachShape(b2Body& body, const DisplayObject& object, float rotation, const BodyDef& def,
                 std::uint64_t id) {
    Affine t = object.contentTransform();
    Bounds own = object.localBounds();
    Point mid{(own.xMin + own.xMax) / 2, (own.yMin + own.yMax) / 2};
    // The translation is left out, because this is a distance from the body's origin and not a
    // place.
    Point offsetContent{t.a * mid.x + t.c * mid.y, t.b * mid.x + t.d * mid.y};
    // Box2D turns the shape with the body, so the offset is turned back first. With the object at
    // 90 degrees and its middle at (10, 0), the content offset is (0, 10), which becomes (10, 0)
    // again.
    float r = -rotation / kDegPerRad;
    Point offset{offsetContent.x * std::cos(r) - offsetContent.y * std::sin(r),
                 offsetContent.x * std::sin(r) + offsetContent.y * std::cos(r)};
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        offset = {};
    }

    b2FixtureDef fixture;
    fixture.isSensor = def.isSensor;
    fixture.density = 1;
    fixture.filter.categoryBits = def.categoryBits;
    fixture.filter.maskBits = def.maskBits;
    // The fixture carries the id of this body and the body carries the object's serial; dispatch
    // needs both to notice that an object has been given a new body.
    fixture.userData.pointer = static_cast<uintptr_t>(id);

    if (def.shape.kind == BodyShape::Kind::Circle) {
        b2CircleShape circle;
        circle.m_p = toMetres(offset);
        circle.m_radius = std::max(def.shape.radius, kMinHalfExtent) / kPixelsPerMetre;
        fixture.shape = &circle;
        body.CreateFixture(&fixture);
        return;
    }
    float w = def.shape.width;
    float h = def.shape.height;
    // The lengths of the transformed axes are the scale: a width of 100 at scale 2 gives 200. It
    // is measured once, so later scaling of the object does not resize the shape.
    if (def.shape.kind == BodyShape::Kind::ObjectSize) {
        w = object.width() * std::hypot(t.a, t.b);
        h = object.height() * std::hypot(t.c, t.d);
    }
    // Tested for finiteness before the maximum, which would let a NaN through.
    float hx = std::isfinite(w) ? std::max(w / 2, kMinHalfExtent) : kMinHalfExtent;
    float hy = std::isfinite(h) ? std::max(h / 2, kMinHalfExtent) : kMinHalfExtent;
    b2PolygonShape box;
    box.SetAsBox(hx / kPixelsPerMetre, hy / kPixelsPerMetre, toMetres(offset), 0);
    fixture.shape = &box;
    body.CreateFixture(&fixture);
}

}  // namespace

// Records the pairs whose contact begins; Box2D calls it inside Step, where bodies must not be
// touched, so the pairs are only reported once the step is over.
class PhysicsWorld::ContactCollector : public b2ContactListener {
  public:
    std::vector<Began> began;

    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        Began pair{static_cast<unsigned long>(a->GetBody()->GetUserData().pointer),
                   static_cast<unsigned long>(b->GetBody()->GetUserData().pointer),
                   static_cast<std::uint64_t>(a->GetUserData().pointer),
                   static_cast<std::uint64_t>(b->GetUserData().pointer)};
        // The lower id goes first, with the serials swapped along, so that a pair looks the same
        // whichever way round Box2D names it: (7, 3) becomes (3, 7).
        if (pair.body2 < pair.body1) {
            std::swap(pair.serial1, pair.serial2);
            std::swap(pair.body1, pair.body2);
        }
        began.push_back(pair);
    }
};

PhysicsWorld::PhysicsWorld()
    : collector_(std::make_unique<ContactCollector>()),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // The world keeps a bare pointer, so the collector has to live as long as the world steps.
    world_->SetContactListener(collector_.get());
    // Bodies are moved by hand between steps; sleeping ones would miss their new contacts.
    world_->SetAllowSleeping(false);
}

// Defined here because the unique_ptr members need the complete types to destroy them.
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::addBody(const DisplayObjectPtr& object, const BodyDef& def) {
    if (!object) {
        return false;
    }
    // An object has at most one body. Adding again replaces it under a new id, and contacts still
    // waiting to be reported for the old one are skipped.
    removeBody(*object);

    Placement at = placementOf(*object);
    if (!finite(at)) {
        // The body then starts at the content origin, and a later step moves it once the object
        // has a finite place.
        at = {};
    }
    std::uint64_t id = nextBodyId_++;
    b2BodyDef bodyDef;
    bodyDef.type = toBox2d(def.type);
    bodyDef.position = toMetres(at.position);
    bodyDef.angle = at.rotation / kDegPerRad;
    bodyDef.userData.pointer = static_cast<uintptr_t>(object->serial());
    b2Body* body = world_->CreateBody(&bodyDef);
    attachShape(*body, *object, at.rotation, def, id);

    Body entry;
    entry.id = id;
    entry.object = object;
    entry.body = body;
    // Remembered so that an object that never had a parent is not taken for one that lost it.
    entry.hadParent = object->parent() != nullptr;
    entry.wasOnStage = object->isOnStage();
    entry.syncedPosition = at.position;
    entry.syncedRotation = at.rotation;
    bodies_.insert_or_assign(object->serial(), entry);
    return true;
}

bool PhysicsWorld::removeBody(const DisplayObject& object) {
    auto it = bodies_.find(object.serial());
    if (it == bodies_.end()) {
        return false;
    }
    dropBody(it);
    return true;
}

// Turns false as soon as the object leaves the tree, although the body itself stays until the next
// step or removal.
bool PhysicsWorld::hasBody(const DisplayObject& object) const {
    auto it = bodies_.find(object.serial());
    if (it == bodies_.end() || it->second.object.expired()) {
        return false;
    }
    return !leftTree(it->second, object);
}

bool PhysicsWorld::leftTree(const Body& entry, const DisplayObject& object) {
    // Moving from the stage into a group that is off it also counts as leaving, even though the
    // object still has a parent.
    return (entry.hadParent && object.parent() == nullptr) ||
           (entry.wasOnStage && !object.isOnStage());
}

// Velocities are in content units per second. A value that is not finite is ignored and the body
// keeps the velocity it had.
void PhysicsWorld::setLinearVelocity(const DisplayObject& object, float vx, float vy) {
    auto it = bodies_.find(object.serial());
    if (it == bodies_.end() || !std::isfinite(vx) || !std::isfinite(vy)) {
        return;
    }
    it->second.body->SetLinearVelocity(toMetres({vx, vy}));
}

Point PhysicsWorld::linearVelocity(const DisplayObject& object) const {
    auto it = bodies_.find(object.serial());
    if (it == bodies_.end()) {
        return {};
    }
    b2Vec2 v = it->second.body->GetLinearVelocity();
    return {v.x * kPixelsPerMetre, v.y * kPixelsPerMetre};
}

void PhysicsWorld::dropBody(std::map<unsigned long, Body>::iterator it) {
    world_->DestroyBody(it->second.body);
    bodies_.erase(it);
}

DisplayObjectPtr PhysicsWorld::liveObject(Body& entry) {
    DisplayObjectPtr object = entry.object.lock();
    if (!object) {
        return nullptr;
    }
    if (leftTree(entry, *object)) {
        return nullptr;
    }
    // The flags only ever turn on, so an object put on the stage after addBody is watched from
    // then on.
    entry.hadParent = entry.hadParent || object->parent() != nullptr;
    entry.wasOnStage = entry.wasOnStage || object->isOnStage();
    return object;
}

void PhysicsWorld::step(double dtMs) {
    if (stepping_) {
        return;  // called from a collision handler: the step in progress is the one that counts
    }
    // Runs before the test for a pause, so bodies of departed objects go even while the world is
    // paused.
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        if (liveObject(it->second)) {
            ++it;
        } else {
            // The iterator moves on first, since dropBody invalidates the one it is given.
            auto gone = it++;
            dropBody(gone);
        }
    }
    // Written as a negation so that a NaN is turned away along with zero and negative times.
    if (paused_ || !(dtMs > 0)) {
        return;
    }
    stepping_ = true;
    // A destructor clears the flag, so an exception from a handler cannot leave the world refusing
    // later steps.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping_};
    pullMovedObjects();
    double ms = std::min(dtMs, kFrameMs * kMaxSubsteps);
    // 40 ms is 2.4 frames, hence 3 substeps of 13.3 ms. The small subtraction keeps rounding from
    // adding a substep to a whole number of frames, and the lower bound gives a very short time
    // one substep.
    int substeps = std::max(1, static_cast<int>(std::ceil(ms / kFrameMs - 1e-9)));
    float h = static_cast<float>(ms / substeps / 1000.0);
    collector_->began.clear();
    for (int i = 0; i < substeps; ++i) {
        world_->Step(h, kVelocityIterations, kPositionIterations);
    }
    // Comes before the dispatch, so handlers find the objects where the step left them.
    pushMovedBodies();
    std::vector<Began> began = std::move(collector_->began);
    collector_->began.clear();
    dispatch(std::move(began));
}

// Bodies take up the place of objects that were moved since the last step.
void PhysicsWorld::pullMovedObjects() {
    for (auto& [serial, entry] : bodies_) {
        DisplayObjectPtr object = entry.object.lock();
        Placement at = placementOf(*object);
        // Exact comparison works because an untouched object yields the same numbers through
        // placementOf. A moved ancestor changes them too, so its children's bodies follow.
        if (finite(at) &&
            (at.position != entry.syncedPosition || at.rotation != entry.syncedRotation)) {
            entry.body->SetTransform(toMetres(at.position), at.rotation / kDegPerRad);
            entry.syncedPosition = at.position;
            entry.syncedRotation = at.rotation;
        }
        // Read after any SetTransform, so that pushMovedBodies sees only what the simulation
        // itself changed.
        b2Vec2 p = entry.body->GetPosition();
        entry.bodyBefore = {p.x, p.y};
        entry.angleBefore = entry.body->GetAngle();
    }
}

// Objects take up the place of bodies that moved during the step.
void PhysicsWorld::pushMovedBodies() {
    for (auto& [serial, entry] : bodies_) {
        b2Vec2 p = entry.body->GetPosition();
        float angle = entry.body->GetAngle();
        bool moved = p.x != entry.bodyBefore.x || p.y != entry.bodyBefore.y;
        bool turned = angle != entry.angleBefore;
        // Leaving resting objects alone spares their coordinates the rounding of a trip through
        // metres.
        if (!moved && !turned) {
            continue;
        }
        DisplayObjectPtr object = entry.object.lock();
        const Group* parent = object->parent();
        if (moved) {
            Point content{p.x * kPixelsPerMetre, p.y * kPixelsPerMetre};
            Point local = parent != nullptr ? parent->contentToLocal(content) : content;
            object->x = local.x;
            object->y = local.y;
        }
        if (turned) {
            // The parent's share is taken off again: a body at 75 degrees under a group at 30
            // gives the object 45.
            float parentAngle = parent != nullptr ? angleOf(parent->contentTransform()) : 0;
            object->rotation = angle * kDegPerRad - parentAngle;
        }
        // Worked out anew from the object, not taken from the body, because the conversions round;
        // otherwise the next step could mistake the difference for a move by the app.
        Placement at = placementOf(*object);
        entry.syncedPosition = at.position;
        entry.syncedRotation = at.rotation;
    }
}

void PhysicsWorld::dispatch(std::vector<Began> began) {
    if (began.empty() || !handler_) {
        return;
    }
    auto key = [](const Began& e) { return std::pair(e.body1, e.body2); };
    // Sorting brings repeats together for unique, as a pair may touch, part and touch again across
    // substeps and is still reported once. It also makes the order follow the body ids.
    std::sort(began.begin(), began.end(),
              [&](const Began& l, const Began& r) { return key(l) < key(r); });
    began.erase(std::unique(began.begin(), began.end(),
                            [&](const Began& l, const Began& r) { return key(l) == key(r); }),
                began.end());
    // A handler may replace the handler; the one that was set when the step ended sees it through.
    CollisionHandler handler = handler_;
    for (const Began& e : began) {
        auto a = bodies_.find(e.serial1);
        auto b = bodies_.find(e.serial2);
        if (a == bodies_.end() || b == bodies_.end() || a->second.id != e.body1 ||
            b->second.id != e.body2) {
            continue;  // a body of the pair was removed or replaced by an earlier handler
        }
        // Checked again for each pair, because an earlier handler may have taken an object off the
        // tree; the event is then dropped.
        CollisionEvent event{CollisionPhase::Began, liveObject(a->second), liveObject(b->second)};
        if (event.object1 && event.object2) {
            handler(event);
        }
    }
}

}  // namespace platform
