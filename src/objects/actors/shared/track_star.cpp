/*
 * Moves a short-lived star toward an optional target and removes it on contact or when its frames
 * run out. logic() looks the target up by id, steers, then advances the size and the countdown;
 * collide() reacts to that same id alone. An empty `target` switches off both steering and
 * contact, and logic() clears it once tracking fails.
 */
#include "objects/actors/shared/track_star.hpp"

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/steering.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/shared/team.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/background/star_body.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {

namespace {
constexpr int kHalfLife = 20;
constexpr float kStep = 0.03f;  // scale per frame, up then down
constexpr float kSpeed = 600;
constexpr float kBodyRadius = 40;

// Searches the "actors" bin alone. Looking up the id afresh on each step means no pointer to a
// removed target is kept.
InstancePtr findMember(SceneContext& scene, const std::string& id) {
    const Bins::Bin& actors = scene.bins().bin("actors");
    const auto found = actors.find(id);
    return found == actors.end() ? nullptr : found->second;
}
}  // namespace

void TrackStar::logic() {
    const auto scene = scene_.lock();
    if (!scene || scene->cleaned() || !image) {
        return;
    }
    if (!target.empty()) {
        const InstancePtr aim = findMember(*scene, target);
        if (!trackTarget(engineOf(*scene).physics(), *image, aim ? aim->image.get() : nullptr,
                         kSpeed)) {
            target.clear();  // gone: it lives out its frames like an untargeted star
        }
    }
    // Steps at 40 to 21 add 0.03 each, 0.6 in all, and steps at 20 to 1 take it off again; the
    // next step finds 0 and removes the star.
    if (logictimer > kHalfLife) {
        image->xScale += kStep;
        image->yScale += kStep;
    } else if (logictimer > 0) {
        image->xScale -= kStep;
        image->yScale -= kStep;
    } else {
        scene->bins().removeItem(shared_from_this());
        return;
    }
    --logictimer;
}

void TrackStar::collide(const InstancePtr& other) {
    const auto scene = scene_.lock();
    if (!scene || scene->cleaned() || !image || target.empty() || !other || other->id != target) {
        return;
    }
    // A target that is no TeamMember has no counter, yet the star still bursts and goes.
    if (TeamMember* member = teamOf(other)) {
        ++member->successes;
    }
    Scene* record = scene->scene();
    const auto list = record && record->objects() ? record->objects()->actors : nullptr;
    // The burst is optional: without a list or this prototype the star is removed all the same.
    if (const PrototypePtr burst = list ? list->find("starexplode1") : nullptr) {
        scene->transforms().prepaireInstance(burst, image->x, image->y);
    }
    scene->bins().removeItem(shared_from_this());
}

InstancePtr TrackStarPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                     const Options& options) const {
    Globals& g = globalsOf(scene);
    auto star = std::make_shared<TrackStar>(seed, name, scene.weak_from_this());
    star->target = option<std::string>(options, "target", "");
    // Draws a random factor between 0.8 and 1.4, so stars differ from one another.
    auto image = makeTintedStar(scene, seed, myRand(g.rng, 0.8, 1.4));
    star->image = image;
    setInstance(*image, star);
    scene.bins().addToBin("actors", star);
    scene.bins().addToDisplayLevel(displaylevel, *star);
    // Dynamic, so that it meets static targets too (a contact needs a dynamic body).
    engineOf(scene).physics().addBody(
        image, {.shape = platform::BodyShape::circle(kBodyRadius), .isSensor = true});
    return star;
}

}  // namespace app
