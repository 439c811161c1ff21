/*
 * Builds the player signs and the logo of the intro and offers them as one named object list. The
 * registry keeps a callback that makes the list for a given scene, and the list's prototypes then
 * build instances on request. A make call creates the display objects first, sets them as the
 * instance's image and then enters the instance in its bin and display level.
 */
#include "objects/actors/intro.hpp"

#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

// The width test also keeps a zero width out of the division. With room 360, a text 900 wide gets
// 0.4. Rounding can go slightly up: a text 470 wide gets 0.77 and is drawn about 362 wide, which
// the caller's margin absorbs.
double fitScale(double textWidth, double room) {
    if (textWidth <= room || textWidth <= 0) {
        return 1;
    }
    return app::round(room / textWidth, 2);
}

InstancePtr PlayerSelectPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                        const Options& options) const {
    platform::Display& display = engineOf(scene).display();
    auto sign = std::make_shared<PlayerSign>(seed, name);
    const bool alt = option<bool>(options, "alt", false);
    const std::string text = option<std::string>(options, "text", "");
    // The group alone carries the start position. Picture and label sit at 0, 0 inside it, so
    // moving the group moves the whole sign.
    auto group = display.newGroup();
    group->x = static_cast<float>(seed.startx);
    group->y = static_cast<float>(seed.starty);
    auto picture = display.newImage(group.get(), alt ? kSignAlt : kSign, 0, 0);
    auto label = display.newText(group.get(), shownName(text), 0, 0, kFont, kFontSize, 0,
                                 platform::TextAlign::Center);
    // Both widths are read while the label still has its original scale.
    const auto scale = static_cast<float>(fitScale(label->width(), picture->width() - kMargin));
    label->xScale = scale;
    label->yScale = scale;
    sign->image = group;
    sign->label = label;

    Bins& bins = scene.bins();
    // The first sign of a scene makes the bin and later signs share it.
    if (!bins.hasBin("players")) {
        bins.makeBin("players");
    }
    bins.addToBin("players", sign);
    bins.addToDisplayLevel(displaylevel, *sign);
    return sign;
}

InstancePtr LogoPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                const Options& /*options*/) const {
    platform::Display& display = engineOf(scene).display();
    auto logo = std::make_shared<Instance>(seed, name);
    auto picture = display.newImage(nullptr, kPicture, static_cast<float>(seed.startx),
                                    static_cast<float>(seed.starty));
    picture->xScale = kScale;
    picture->yScale = kScale;
    logo->image = picture;
    Bins& bins = scene.bins();
    bins.addToBin("background", logo);
    bins.addToDisplayLevel(displaylevel, *logo);
    return logo;
}

std::shared_ptr<ObjectList> makeIntroActors(Scene& scene) {
    auto list = std::make_shared<ObjectList>(kIntroActorsName, scene);
    list->add(std::make_shared<PlayerSelectPrototype>());
    list->add(std::make_shared<LogoPrototype>());
    return list;
}

// Nothing is built here; the lambda makes a fresh list for the scene it is called with.
void registerIntroActors(ObjectListRegistry& registry) {
    registry.add(kIntroActorsName, [](Scene& scene) { return makeIntroActors(scene); });
}

}  // namespace app
