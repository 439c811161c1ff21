/*
 * Builds the drawable first and wraps it in an instance afterwards. makeBackdrop reads its
 * options, tries the picture and falls back to a filled rectangle, so a path that yields nothing
 * usable still gives an object to place. make passes the seed's start position on, stores the
 * result as the instance's image and then files the instance under its bin and display level.
 */
#include "objects/background/backgrounds.hpp"

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

BackgroundPrototype::BackgroundPrototype(std::string name) : Prototype(std::move(name)) {
    // The level make falls back to when the options carry no "displaylevel" of their own.
    displaylevel = "displaylevel7";
}

platform::DisplayObjectPtr makeBackdrop(SceneContext& scene, const Options& options, double x,
                                        double y) {
    const Globals& g = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    const double width = option<double>(options, "width", g.Width_);
    const double height = option<double>(options, "height", g.Height_);
    const std::string path = option<std::string>(options, "imagepath", "");

    platform::DisplayObjectPtr object;
    if (!path.empty()) {
        auto picture = display.newImage(nullptr, path);
        // A picture without width or height gives nothing to scale, so object stays null and the
        // rectangle below takes its place.
        if (picture->width() > 0 && picture->height() > 0) {
            const ScalePair s = coverScale(width, height, picture->width(), picture->height(),
                                           option<bool>(options, "iregularscale", false));
            picture->xScale = static_cast<float>(s.x);
            picture->yScale = static_cast<float>(s.y);
            object = picture;
        } else {
            platform::logLine("Background " + path + " cannot be shown; a plain rectangle instead");
        }
    }
    // Null here in two cases: no imagepath was given, or its picture had no size.
    if (!object) {
        object =
            display.newRect(nullptr, 0, 0, static_cast<float>(width), static_cast<float>(height));
        object->setFillColor(colorOption(options, "color", {0, 0, 0, 1}));
    }
    // Neither branch has placed its object yet, so the position is set once for both.
    object->x = static_cast<float>(x);
    object->y = static_cast<float>(y);
    return object;
}

InstancePtr BackgroundPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                      const Options& options) const {
    auto instance = std::make_shared<Instance>(seed, name);
    instance->image = makeBackdrop(scene, options, seed.startx, seed.starty);

    Bins& bins = scene.bins();
    bins.addToBin("background", instance);
    bins.addToDisplayLevel(option<std::string>(options, "displaylevel", displaylevel), *instance);
    return instance;
}

}  // namespace app
