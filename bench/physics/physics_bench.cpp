// One frame's physics step for a busy burst: 100 kinematic sensor sparkles flying with velocity,
// many of them overlapping, plus a few dynamic sensors (letter slots) that they cross.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/stage.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform {
namespace {

void BM_Step100KinematicSensors(benchmark::State& state) {
    Stage stage;
    PhysicsWorld world;
    long contacts = 0;
    world.setCollisionHandler([&contacts](const CollisionEvent&) { ++contacts; });
    std::mt19937 random(7);
    std::uniform_real_distribution<float> around(-150, 150);
    std::uniform_int_distribution<int> speed(-800, 800);

    BodyDef sparkle;
    sparkle.type = BodyType::Kinematic;
    sparkle.isSensor = true;
    std::vector<std::shared_ptr<RectShape>> sparkles;
    std::vector<Point> velocities;
    for (int i = 0; i < 100; ++i) {
        auto r = std::make_shared<RectShape>(60, 60);
        // Four clusters, so that many sparkles overlap.
        r->x = 400 + 400 * static_cast<float>(i % 4) + around(random);
        r->y = 540 + around(random);
        r->rotation = static_cast<float>(random() % 360);
        stage.root()->insert(r);
        world.addBody(r, sparkle);
        velocities.push_back(
            {static_cast<float>(speed(random)), static_cast<float>(speed(random))});
        world.setLinearVelocity(*r, velocities.back().x, velocities.back().y);
        sparkles.push_back(r);
    }
    BodyDef slot;
    slot.isSensor = true;
    std::vector<std::shared_ptr<RectShape>> slots;
    for (int i = 0; i < 4; ++i) {
        auto r = std::make_shared<RectShape>(216, 216);
        r->x = 400 + 400 * static_cast<float>(i);
        r->y = 540;
        stage.root()->insert(r);
        world.addBody(r, slot);
        slots.push_back(r);
    }

    int frame = 0;
    for (auto _ : state) {
        world.step(1000.0 / 60.0);
        // Turn the sparkles round now and then so that they stay in their clusters.
        if (++frame % 20 == 0) {
            for (std::size_t i = 0; i < sparkles.size(); ++i) {
                velocities[i] = {-velocities[i].x, -velocities[i].y};
                world.setLinearVelocity(*sparkles[i], velocities[i].x, velocities[i].y);
            }
        }
    }
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(contacts) / static_cast<double>(frame));
}
BENCHMARK(BM_Step100KinematicSensors)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
