/*
 * Checks the angles and velocities that the steering helpers work out for a shape and a target.
 * The physics world is not stepped: velocities are read back right after each call, so the ship
 * stays at 100, 100 and each expected value follows from that place.
 */
#include "logic/steering.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.hpp"
#include "platform/display/shapes.hpp"

namespace {

TEST(Steering, TargetFaceTurnsTheLocalDownAxisTowardTheTarget) {
    struct Case {
        double x2, y2, degrees;
    };
    // Screen y grows downward and positive angles turn clockwise. An angle of 0 therefore faces
    // down, and a target on the right needs a quarter turn back, -90.
    const Case cases[] = {
        {100, 200, 0},    // straight below
        {200, 100, -90},  // to the right
        {100, 0, 180},    // straight above
        {0, 100, 90},     // to the left
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(app::targetFace(100, 100, c.x2, c.y2), c.degrees, 1e-9) << c.x2 << "," << c.y2;
    }
    platform::RectShape arrow(10, 30);
    arrow.x = 100;
    arrow.y = 100;
    app::objectTargetFace(arrow, {200, 100});
    EXPECT_FLOAT_EQ(arrow.rotation, -90);
    // The arrow's local +y, turned by its rotation, points at the target.
    const platform::Point tip = arrow.localToContent({0, 1});
    EXPECT_NEAR(tip.x, 101, 1e-4);
    EXPECT_NEAR(tip.y, 100, 1e-4);
    EXPECT_DOUBLE_EQ(app::diagDistance(0, 0, 30, -40), 50);
}

TEST(Steering, VelocitiesPointAtTheTarget) {
    platform::PhysicsWorld physics;
    auto ship = std::make_shared<platform::RectShape>(20, 20);
    ship->x = 100;
    ship->y = 100;
    ASSERT_TRUE(physics.addBody(ship));

    // The distance of 400 divided by 2 seconds gives a speed of 200.
    app::objectTimeToHitTarget(physics, *ship, {500, 100}, 2);
    EXPECT_NEAR(physics.linearVelocity(*ship).x, 200, 1e-3);
    EXPECT_NEAR(physics.linearVelocity(*ship).y, 0, 1e-3);
    EXPECT_FLOAT_EQ(ship->rotation, 0) << "does not turn";

    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so the previous sink must be back before the
    // test ends.
    const auto previous = platform::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    app::trackLocation(physics, *ship, std::nullopt, 50);
    platform::setLogSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"TrackLocation: error in tracking"});
    EXPECT_NEAR(physics.linearVelocity(*ship).x, 200, 1e-3) << "unchanged";

    // The target is straight below, so the whole speed of 30 goes into y.
    app::trackLocation(physics, *ship, platform::Point{100, 400}, 30);
    EXPECT_NEAR(physics.linearVelocity(*ship).y, 30, 1e-3);
    EXPECT_FLOAT_EQ(ship->rotation, 0) << "faces down";

    platform::RectShape target(5, 5);
    target.x = 100;
    target.y = 0;
    // Straight above: the speed of 10 becomes -10 in y and the ship turns by 180. A null target is
    // reported by the return value.
    EXPECT_TRUE(app::trackTarget(physics, *ship, &target, 10));
    EXPECT_NEAR(physics.linearVelocity(*ship).y, -10, 1e-3);
    EXPECT_NEAR(ship->rotation, 180, 1e-3);
    EXPECT_FALSE(app::trackTarget(physics, *ship, nullptr, 10));
}

}  // namespace
