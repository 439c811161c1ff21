#include "platform/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/stage.hpp"

namespace platform {
namespace {

constexpr double kFrame = 1000.0 / 60.0;

BodyDef body(BodyType type, bool sensor = false, std::uint16_t category = 1,
             std::uint16_t mask = 0xFFFF) {
    BodyDef def;
    def.type = type;
    def.isSensor = sensor;
    def.categoryBits = category;
    def.maskBits = mask;
    return def;
}

BodyDef withShape(BodyDef def, BodyShape shape) {
    def.shape = shape;
    return def;
}

// A stage with a world whose handler records every event as the pair of object serials.
class PhysicsTest : public ::testing::Test {
  protected:
    using Pair = std::pair<unsigned long, unsigned long>;

    PhysicsTest() {
        world.setCollisionHandler([this](const CollisionEvent& e) {
            EXPECT_EQ(e.phase, CollisionPhase::Began);
            events.emplace_back(e.object1->serial(), e.object2->serial());
            if (onEvent) {
                onEvent(e);
            }
        });
    }

    std::shared_ptr<RectShape> rect(float x, float y, float w = 100, float h = 100,
                                    Group* parent = nullptr) {
        auto r = std::make_shared<RectShape>(w, h);
        r->x = x;
        r->y = y;
        (parent != nullptr ? *parent : *stage.root()).insert(r);
        return r;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.step(kFrame);
        }
    }
    static Pair pair(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
        return {a->serial(), b->serial()};
    }

    Stage stage;
    PhysicsWorld world;
    std::vector<Pair> events;
    std::function<void(const CollisionEvent&)> onEvent;
};

TEST_F(PhysicsTest, WhichOverlappingBodiesMeet) {
    struct Case {
        const char* name;
        BodyDef a;
        BodyDef b;
        float bx;  // a stands at 0; both are 100 wide
        bool meet;
    };
    const Case cases[] = {
        {"dynamic sensors", body(BodyType::Dynamic, true), body(BodyType::Dynamic, true), 50, true},
        {"dynamic and static", body(BodyType::Dynamic), body(BodyType::Static), 50, true},
        {"kinematic sensor and dynamic", body(BodyType::Kinematic, true), body(BodyType::Dynamic),
         50, true},
        {"two kinematic sensors", body(BodyType::Kinematic, true, 8, 8),
         body(BodyType::Kinematic, true, 8, 8), 50, false},
        {"static and kinematic", body(BodyType::Static), body(BodyType::Kinematic), 50, false},
        {"apart", body(BodyType::Dynamic, true), body(BodyType::Dynamic, true), 101, false},
        {"same category in both masks", body(BodyType::Dynamic, true, 8, 8),
         body(BodyType::Dynamic, true, 8, 8), 50, true},
        {"one category outside the other's mask", body(BodyType::Dynamic, true, 8, 8),
         body(BodyType::Dynamic, true, 1, 0xFFFF), 50, false},
        {"crossed categories and masks", body(BodyType::Dynamic, true, 2, 4),
         body(BodyType::Dynamic, true, 4, 2), 50, true},
        {"a mask that lacks the other", body(BodyType::Dynamic, true, 2, 4),
         body(BodyType::Dynamic, true, 4, 1), 50, false},
        {"empty mask", body(BodyType::Dynamic, true, 1, 0), body(BodyType::Dynamic, true), 50,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto a = rect(0, 0);
        auto b = rect(c.bx, 0);
        ASSERT_TRUE(world.addBody(a, c.a));
        ASSERT_TRUE(world.addBody(b, c.b));
        frames(10);  // a contact begins once, however long it lasts
        if (c.meet) {
            EXPECT_EQ(events, std::vector{pair(a, b)});
        } else {
            EXPECT_TRUE(events.empty());
        }
        world.removeBody(*a);
        world.removeBody(*b);
        a->removeSelf();
        b->removeSelf();
    }
}

TEST_F(PhysicsTest, FirstObjectIsTheOneWhoseBodyWasMadeFirst) {
    auto a = rect(0, 0);
    auto b = rect(50, 0);
    // Bodies made in the other order than the objects.
    world.addBody(b, body(BodyType::Dynamic, true));
    world.addBody(a, body(BodyType::Dynamic, true));
    frames(1);
    EXPECT_EQ(events, std::vector{pair(b, a)});

    // Several contacts of one step come in the order their bodies were made.
    events.clear();
    auto c = rect(1000, 0);
    auto d = rect(1000, 0);
    auto e = rect(1000, 0);
    world.addBody(e, body(BodyType::Dynamic, true));
    world.addBody(c, body(BodyType::Dynamic, true));
    world.addBody(d, body(BodyType::Dynamic, true));
    frames(1);
    EXPECT_EQ(events, (std::vector{pair(e, c), pair(e, d), pair(c, d)}));
}

TEST_F(PhysicsTest, KinematicVelocityMovesItsObjectAndMeetsWhatItReaches) {
    auto mover = rect(0, 300, 20, 20);
    auto target = rect(300, 300, 20, 20);
    world.addBody(mover, body(BodyType::Kinematic, true));
    world.addBody(target, body(BodyType::Dynamic, true));
    world.setLinearVelocity(*mover, 600, 0);
    EXPECT_NEAR(world.linearVelocity(*mover).x, 600, 1e-3);
    EXPECT_EQ(world.linearVelocity(*target), (Point{0, 0}));

    frames(15);  // a quarter second: 150 units, still apart
    EXPECT_NEAR(mover->x, 150, 0.5);
    EXPECT_FLOAT_EQ(mover->y, 300);
    EXPECT_TRUE(events.empty());

    frames(15);  // 300: on the target
    EXPECT_EQ(events, std::vector{pair(mover, target)});
    frames(60);  // through it and out again: no further event
    EXPECT_EQ(events.size(), 1u);
    EXPECT_NEAR(mover->x, 900, 1);
    EXPECT_FLOAT_EQ(target->x, 300);  // a sensor does not push

    world.setLinearVelocity(*mover, -600, 0);
    frames(60);  // back through the target: a new contact
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(PhysicsTest, VelocityWritesBackThroughTheParentTransform) {
    auto layer = std::make_shared<Group>();
    layer->x = 200;
    layer->y = 100;
    layer->xScale = layer->yScale = 2;
    stage.root()->insert(layer);
    auto r = rect(10, 10, 10, 10, layer.get());
    world.addBody(r, body(BodyType::Kinematic, true));
    world.setLinearVelocity(*r, 120, -60);  // content units per second
    frames(60);
    // 120 content units are 60 local units under a scale of 2.
    EXPECT_NEAR(r->x, 70, 0.1);
    EXPECT_NEAR(r->y, -20, 0.1);
}

TEST_F(PhysicsTest, ObjectMovedByHandCarriesItsBody) {
    auto a = rect(0, 0);
    auto b = rect(500, 0);
    world.addBody(a, body(BodyType::Dynamic, true));
    world.addBody(b, body(BodyType::Dynamic, true));
    frames(2);
    EXPECT_TRUE(events.empty());

    a->x = 480;  // a drag or a transition moved it
    frames(1);
    EXPECT_EQ(events, std::vector{pair(a, b)});
    EXPECT_FLOAT_EQ(a->x, 480);  // the body follows; it does not move the object back

    // Moving the parent moves the body too: content position counts.
    events.clear();
    auto layer = std::make_shared<Group>();
    stage.root()->insert(layer);
    auto c = rect(0, 1000, 100, 100, layer.get());
    world.addBody(c, body(BodyType::Dynamic, true));
    frames(1);
    EXPECT_TRUE(events.empty());
    layer->x = 500;
    layer->y = -1000;
    frames(1);
    EXPECT_EQ(events, (std::vector{pair(a, c), pair(b, c)}));
}

TEST_F(PhysicsTest, ShapesFollowSizeScaleAnchorAndRotation) {
    struct Case {
        const char* name;
        std::function<void(RectShape&)> setUp;
        BodyShape shape;
        bool meets;  // a probe 2 × 2 stands at (70, 0)
    };
    const Case cases[] = {
        {"object size", [](RectShape&) {}, BodyShape::objectSize(), false},
        {"object size, scaled", [](RectShape& r) { r.xScale = 1.5f; }, BodyShape::objectSize(),
         true},
        {"object size, anchored at its left edge", [](RectShape& r) { r.setAnchor(0, 0.5f); },
         BodyShape::objectSize(), true},
        {"circle of radius 72", [](RectShape&) {}, BodyShape::circle(72), true},
        {"circle of radius 60", [](RectShape&) {}, BodyShape::circle(60), false},
        {"rectangle 150 wide", [](RectShape&) {}, BodyShape::rect(150, 10), true},
        {"rectangle 150 wide, turned upright", [](RectShape& r) { r.rotation = 90; },
         BodyShape::rect(150, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto shape = rect(0, 0, 100, 100);
        c.setUp(*shape);
        auto probe = rect(70, 0, 2, 2);
        world.addBody(shape, withShape(body(BodyType::Dynamic, true), c.shape));
        world.addBody(probe, body(BodyType::Dynamic, true));
        frames(1);
        EXPECT_EQ(events.size(), c.meets ? 1u : 0u);
        shape->removeSelf();
        probe->removeSelf();
        frames(1);
    }
    EXPECT_EQ(world.bodyCount(), 0u);
}

TEST_F(PhysicsTest, RotationSetByHandTurnsTheBody) {
    auto bar = rect(0, 0, 200, 10);
    auto probe = rect(0, 80, 4, 4);
    world.addBody(bar, body(BodyType::Dynamic, true));
    world.addBody(probe, body(BodyType::Dynamic, true));
    frames(1);
    EXPECT_TRUE(events.empty());
    bar->rotation = 90;
    frames(1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PhysicsTest, SolidDynamicBodiesPushEachOtherApart) {
    auto a = rect(0, 0);
    auto b = rect(90, 0);
    world.addBody(a, body(BodyType::Dynamic));
    world.addBody(b, body(BodyType::Dynamic));
    frames(30);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_GT(b->x - a->x, 99);  // the contact response wrote the positions back
}

TEST_F(PhysicsTest, HandlerMayRemoveBodiesOfLaterEvents) {
    // Three mutually overlapping bodies: pairs (a, b), (a, c), (b, c) in that order.
    auto a = rect(0, 0);
    auto b = rect(10, 0);
    auto c = rect(20, 0);
    for (const auto& o : {a, b, c}) {
        world.addBody(o, body(BodyType::Dynamic, true));
    }
    onEvent = [&](const CollisionEvent& e) {
        if (e.object2 == b) {
            world.removeBody(*b);  // (b, c) must not come
        }
    };
    frames(3);
    EXPECT_EQ(events, (std::vector{pair(a, b), pair(a, c)}));
    EXPECT_FALSE(world.hasBody(*b));
}

TEST_F(PhysicsTest, HandlerMayRemoveTheObjectsOfTheCurrentEvent) {
    auto a = rect(0, 0);
    auto b = rect(10, 0);
    auto c = rect(20, 0);
    std::weak_ptr<DisplayObject> weakA = a;
    for (const auto& o : {a, b, c}) {
        world.addBody(o, body(BodyType::Dynamic, true));
    }
    a.reset();  // only the tree holds a now
    onEvent = [&](const CollisionEvent& e) {
        // The event keeps both objects alive while it runs, even once they leave the tree.
        e.object1->removeSelf();
        e.object1->x += 1;
    };
    frames(3);
    // (a, b) removes a, so (a, c) is not reported; (b, c) is, and removes b.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], pair(b, c));
    EXPECT_TRUE(weakA.expired());
    EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(PhysicsTest, HandlerMayReplaceAndAddBodies) {
    auto a = rect(0, 0);
    auto b = rect(10, 0);
    world.addBody(a, body(BodyType::Dynamic, true));
    world.addBody(b, body(BodyType::Dynamic, true));
    std::shared_ptr<RectShape> late;
    onEvent = [&](const CollisionEvent& e) {
        if (!late) {
            // A new body for the current object, and one for an object made in the handler.
            world.addBody(e.object1, body(BodyType::Dynamic, true));
            late = rect(20, 0);
            world.addBody(late, body(BodyType::Dynamic, true));
        }
    };
    frames(1);
    ASSERT_EQ(events.size(), 1u);
    frames(1);  // the new bodies meet what they overlap at the next step, once
    EXPECT_EQ(events, (std::vector{pair(a, b), pair(b, a), pair(b, late), pair(a, late)}));
    frames(5);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(PhysicsTest, BodiesEndWithTheirObjects) {
    auto kept = rect(0, 0);
    auto dropped = rect(0, 0);
    auto layer = std::make_shared<Group>();
    stage.root()->insert(layer);
    auto inLayer = rect(0, 0, 100, 100, layer.get());
    auto probe = rect(0, 0);
    for (const auto& o : std::vector<DisplayObjectPtr>{kept, dropped, inLayer, probe}) {
        world.addBody(o, body(BodyType::Dynamic, true));
    }
    kept->removeSelf();  // still held here, but out of the tree
    dropped->removeSelf();
    dropped.reset();      // dead
    layer->removeSelf();  // its child leaves the stage with it
    EXPECT_FALSE(world.hasBody(*kept));
    EXPECT_FALSE(world.hasBody(*inLayer));
    frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(world.bodyCount(), 1u);
    EXPECT_TRUE(world.hasBody(*probe));

    // A body added to an object not yet in a tree stays until it has been in one and left.
    auto loose = std::make_shared<RectShape>(10, 10);
    world.addBody(loose);
    frames(1);
    EXPECT_TRUE(world.hasBody(*loose));
    stage.root()->insert(loose);
    frames(1);
    loose->removeSelf();
    frames(1);
    EXPECT_FALSE(world.hasBody(*loose));
    EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(PhysicsTest, PausedWorldStandsStill) {
    auto mover = rect(0, 0, 20, 20);
    auto target = rect(100, 0, 20, 20);
    world.addBody(mover, body(BodyType::Kinematic, true));
    world.addBody(target, body(BodyType::Dynamic, true));
    world.setLinearVelocity(*mover, 600, 0);
    world.pause();
    EXPECT_TRUE(world.isPaused());
    frames(30);
    EXPECT_FLOAT_EQ(mover->x, 0);
    EXPECT_TRUE(events.empty());

    world.start();
    frames(10);  // 100 units
    EXPECT_NEAR(mover->x, 100, 0.5);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PhysicsTest, LongFrameMovesByItsWholeLength) {
    auto mover = rect(0, 0, 20, 20);
    world.addBody(mover, body(BodyType::Kinematic, true));
    world.setLinearVelocity(*mover, 3000, 0);  // faster than one Box2D step may carry a body
    world.step(100);
    EXPECT_NEAR(mover->x, 300, 0.5);
}

TEST_F(PhysicsTest, ObjectsWithoutBodiesAreIgnored) {
    auto none = rect(0, 0);
    world.setLinearVelocity(*none, 10, 10);
    EXPECT_EQ(world.linearVelocity(*none), (Point{0, 0}));
    EXPECT_FALSE(world.removeBody(*none));
    EXPECT_FALSE(world.hasBody(*none));
    EXPECT_FALSE(world.addBody(nullptr));
    world.step(kFrame);
    EXPECT_FLOAT_EQ(none->x, 0);
}

}  // namespace
}  // namespace platform
