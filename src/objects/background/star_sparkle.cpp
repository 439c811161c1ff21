/*
 * Dresses an instance as a short-lived star: it makes the tinted picture, files it in the bins,
 * gives it a body with a random velocity and queues the timed changes of scale and brightness. The
 * prototype's make only creates the instance and reads the options, and startSparkle does the rest
 * on the instance it is handed. The last scale transition carries the removal, so the queued times
 * decide how long the sparkle exists.
 */
#include "objects/background/star_sparkle.hpp"

#include <cmath>
#include <random>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/background/star_body.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
constexpr double kShrinkMs = 150;
}

void startSparkle(SceneContext& scene, const InstancePtr& sparkle, const std::string& displaylevel,
                  double size, double lifetime) {
    Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    const InstanceSeed seed{sparkle->id, sparkle->startx, sparkle->starty};
    // The drawn value lies between a sixth of `size` and `size`: 0.1 to 0.6 for the default 0.6.
    auto star = makeTintedStar(scene, seed, myRand(g.rng, size / 6, size));
    sparkle->image = star;
    Bins& bins = scene.bins();
    bins.addToBin("actors", sparkle);
    bins.addToDisplayLevel(displaylevel, *sparkle);

    // With size 0.6 each axis gets a whole speed from -120 to 120. abs keeps the range in order
    // for a negative size, since the distribution needs its lower bound not above its upper one.
    const int reach = static_cast<int>(std::floor(200 * std::abs(size)));
    std::uniform_int_distribution<int> speed(-reach, reach);
    const int vx = speed(g.rng);
    const int vy = speed(g.rng);
    addStarBody(engine.physics(), star);
    engine.physics().setLinearVelocity(*star, static_cast<float>(vx), static_cast<float>(vy));

    platform::Transitions& transitions = engine.transitions();
    // delta adds 0.5 to whatever scale was drawn, so small and large stars grow by the same
    // amount.
    transitions.to(star, {.xScale = 0.5f, .yScale = 0.5f, .delta = true, .time = lifetime});
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Instance> weakSparkle = sparkle;
    // The delay starts the shrink when the growth ends, so the two never drive the scale at once;
    // with a lifetime of 250 removal comes at 400 ms. The callback holds scene and sparkle weakly,
    // so a pending transition keeps neither alive.
    transitions.to(star,
                   {.xScale = 0.1f,
                    .yScale = 0.1f,
                    .time = kShrinkMs,
                    .delay = lifetime,
                    .onComplete = [weakScene, weakSparkle](const platform::DisplayObjectPtr&) {
                        removeThrough(weakScene, weakSparkle);
                    }});

    // Flicker: brightness up over t, then back down.
    const double up = std::uniform_int_distribution<int>(50, 100)(g.rng);
    // Rise and fall take 300 ms at most, so at the default lifetime the flicker may run into the
    // shrink but ends before the removal.
    const double down = std::uniform_int_distribution<int>(100, 200)(g.rng);
    star->effect = platform::FillEffect::Brightness;
    star->effectParam = 0;
    transitions.to(star, {.effectParam = 1.0f, .time = up});
    transitions.to(star, {.effectParam = 0.0f, .time = down, .delay = up});
}

InstancePtr StarSparklePrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                       const Options& options) const {
    auto sparkle = std::make_shared<Instance>(seed, name);
    startSparkle(scene, sparkle, displaylevel, option<double>(options, "size", 0.6),
                 option<double>(options, "lifetime", 250));
    return sparkle;
}

}  // namespace app
