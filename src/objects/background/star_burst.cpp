/*
 * Runs a star's short life from a countdown instead of a timer. The prototype builds picture,
 * instance and body; after that each call of logic() passes the counter to stepStarBurst, which
 * launches, grows, shrinks and finally removes the star, then counts down by one.
 */
#include "objects/background/star_burst.hpp"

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
// Must match the value at which `logictimer` starts: the launch tests for equality, so a counter
// that starts lower never gives the star a velocity.
constexpr int kLaunchFrame = 25;
constexpr int kGrowUntil = 10;  // grows while the timer is above this
}  // namespace

void stepStarBurst(SceneContext& scene, Instance& star, int& logictimer, int topSpeed) {
    if (scene.cleaned() || !star.image) {
        return;
    }
    const platform::DisplayObjectPtr image = star.image;
    if (logictimer == kLaunchFrame) {
        Globals& g = globalsOf(scene);
        std::uniform_int_distribution<int> speed(-topSpeed, topSpeed);
        const int vx = speed(g.rng);
        const int vy = speed(g.rng);
        engineOf(scene).physics().setLinearVelocity(*image, static_cast<float>(vx),
                                                    static_cast<float>(vy));
    }
    // Counts 25 to 11 add 15 times 0.05, or 0.75, and counts 10 to 1 take off 10 times 0.1, or 1.
    // A star that starts at the smallest scale, 0.4, peaks at 1.15 and ends at 0.15, so it never
    // turns negative.
    if (logictimer > kGrowUntil) {
        image->xScale += 0.05f;
        image->yScale += 0.05f;
    } else if (logictimer > 0) {
        image->xScale -= 0.1f;
        image->yScale -= 0.1f;
    } else {
        scene.bins().removeItem(star.shared_from_this());
    }
    --logictimer;
}

std::shared_ptr<platform::Image> makeBurstStar(SceneContext& scene, const InstanceSeed& seed,
                                               float alpha) {
    Globals& g = globalsOf(scene);
    // The scale is drawn after the tint and the turn, as makeTintedStar draws them.
    auto star = makeTintedStar(scene, seed, 1);
    const double scale = myRand(g.rng, 0.4, 1);
    star->xScale = star->yScale = static_cast<float>(scale);
    star->alpha = alpha;
    return star;
}

void StarBurst::logic() {
    if (const auto scene = scene_.lock()) {
        stepStarBurst(*scene, *this, logictimer, topSpeed);
    }
}

InstancePtr StarBurstPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                     const Options& /*options*/) const {
    auto burst = std::make_shared<StarBurst>(seed, name, scene.weak_from_this(), style_.topSpeed);
    auto star = makeBurstStar(scene, seed, style_.alpha);
    burst->image = star;
    Bins& bins = scene.bins();
    bins.addToBin("actors", burst);
    bins.addToDisplayLevel(displaylevel, *burst);
    // Comes last because the body needs a star that is already on the display and has its final
    // starting scale.
    addStarBody(engineOf(scene).physics(), star);
    return burst;
}

}  // namespace app
