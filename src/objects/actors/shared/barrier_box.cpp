/*
 * Builds one instance out of four display objects, three bars and a circle, and gives each a
 * static body. make() derives the geometry from the start point and the options, puts the box into
 * its bin and display level, then hides the shapes, ties them to the box and adds the bodies.
 * There is no bar along the bottom, so the box is open there.
 */
#include "objects/actors/shared/barrier_box.hpp"

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
constexpr float kBar = 10;
}

InstancePtr BarrierBoxPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                      const Options& options) const {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    const auto x = static_cast<float>(seed.startx);
    const auto y = static_cast<float>(seed.starty);
    const auto w = static_cast<float>(option<double>(options, "width", g.Width_));
    const auto h = static_cast<float>(option<double>(options, "height", g.Height_));
    const auto corner = static_cast<float>(0.095 * g.Width_);
    auto box = std::make_shared<BarrierBox>(seed, name);
    // Started at (512, 384) with width 1024 and height 768, the top bar sits at (512, 0) and the
    // side bars at x = 0 and x = 1024.
    box->image = display.newRect(nullptr, x, y - h / 2, w, kBar);
    box->subimages = {display.newRect(nullptr, x - w / 2, y, kBar, h),
                      display.newRect(nullptr, x + w / 2, y, kBar, h),
                      display.newCircle(nullptr, static_cast<float>(0.014 * g.Width_),
                                        static_cast<float>(0.07 * g.Width_), corner)};
    Bins& bins = scene.bins();
    bins.addToBin("actors", box);
    bins.addToDisplayLevel(displaylevel, *box);
    bins.addToDisplayLevel(displaylevel, *box, true);
    for (const auto& wall : {box->image, box->subimages[0], box->subimages[1], box->subimages[2]}) {
        // Invisible, yet on the display tree, where bodies follow their objects.
        wall->alpha = 0;
        setInstance(*wall, box);
        // The circle's body needs the radius it was drawn with; the bars take theirs from the
        // object's own size.
        engine.physics().addBody(
            wall, {.type = platform::BodyType::Static,
                   .shape = wall == box->subimages[2] ? platform::BodyShape::circle(corner)
                                                      : platform::BodyShape::objectSize()});
    }
    return box;
}

}  // namespace app
