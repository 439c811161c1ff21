/*
 * Makes a randomly tinted star and, as a separate step, its physics body. Between the two calls
 * the caller puts the star on the display and may still change its scale, because the body's size
 * is taken from the scale it finds.
 */
#include "objects/background/star_body.hpp"

#include <algorithm>
#include <random>

#include "globals.hpp"
#include "helpers.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"

namespace app {

namespace {
constexpr std::uint16_t kStarCategory = 8;
}

std::shared_ptr<platform::Image> makeTintedStar(SceneContext& scene, const InstanceSeed& seed,
                                                double scale) {
    Globals& g = globalsOf(scene);
    auto star = engineOf(scene).display().newImage(nullptr, "images/explosion/star1.png",
                                                   static_cast<float>(seed.startx),
                                                   static_cast<float>(seed.starty));
    // Green, blue and turn are drawn from the shared generator in this order; changing it changes
    // the stars that a given generator state produces.
    const double green = myRand(g.rng, 0.7, 1);
    const double blue = myRand(g.rng, 0, 0.5);
    star->setFillColor(1, static_cast<float>(green), static_cast<float>(blue));
    star->rotation = static_cast<float>(std::uniform_int_distribution<int>(0, 360)(g.rng));
    star->xScale = star->yScale = static_cast<float>(scale);
    return star;
}

// The radius is half the drawn width: a picture 64 wide at scale 0.5 gives 16, and less than 1 is
// raised to 1.
void addStarBody(platform::PhysicsWorld& physics, const std::shared_ptr<platform::Image>& star) {
    // A circle, so that a star whose picture is missing (size 0) still gets a valid shape.
    const float radius = std::max(1.0f, star->width() * std::abs(star->xScale) / 2);
    physics.addBody(star, {.type = platform::BodyType::Kinematic,
                           .shape = platform::BodyShape::circle(radius),
                           .isSensor = true,
                           .categoryBits = kStarCategory,
                           .maskBits = kStarCategory});
}

}  // namespace app
