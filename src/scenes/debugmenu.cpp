/*
 * Lays out a backdrop and a grid of buttons from a fixed table. The constructor makes the scene's
 * objects; load() then registers the scene, places the background and makes one vectorbutton per
 * table row, passing it a scene name and a text.
 */
#include "scenes/debugmenu.hpp"

#include "globals.hpp"
#include "logic/transforms.hpp"
#include "platform/core/log.hpp"
#include "scenes/loader.hpp"

namespace app {

DebugMenuScene::DebugMenuScene(SceneContext& context, bool collision)
    : Scene(context, FrameStep::NoSpines), collision_(collision) {
    makeObjects("game4");
}

// Built on the first call and shared afterwards, so the returned reference stays valid.
const std::vector<MenuButtonSpec>& DebugMenuScene::buttons() {
    static const std::vector<MenuButtonSpec> specs = {
        {"Awareness", 0.2, 0.2, "scenes.game1"},
        {"Match to Sample", 0.2, 0.4, "scenes.game2"},
        {"Comparision Match", 0.2, 0.6, "scenes.game4"},
        {"Letter Trace", 0.4, 0.2, "scenes.game3"},
        {"Letter Trace Export", 0.4, 0.4, "scenes.game3builder"},
        {"Picture Match", 0.4, 0.6, "scenes.game5"},
        {"Verbal desconstruct", 0.6, 0.2, "scenes.game6"},
    };
    return specs;
}

void DebugMenuScene::load() {
    registerRuntime();
    if (collision_) {
        registerCollision();
    }
    const Globals& g = services().globals;
    // A missing backdrop is logged and the menu carries on, while a missing button factory ends
    // the load, as no button could be made.
    if (const PrototypePtr background = objects()->background->find("background")) {
        transforms().loadInstance(
            *background, g.Width_ / 2, g.Height_ / 2,
            {{"imagepath", "images/backgrounds/stage3.png"}, {"color", {0.5, 0.6, 0.6}}});
    } else {
        platform::logLine("Developer menu: no background piece");
    }
    const FunctionFactory button = objects()->buttons->findFunction("vectorbutton");
    if (!button) {
        platform::logLine("Developer menu: no vectorbutton");
        return;
    }
    for (const MenuButtonSpec& spec : buttons()) {
        // The fractions become stage coordinates: 0.2 of a width of 1000 is x = 200.
        transforms().loadInstance(button, spec.fx * g.Width_, spec.fy * g.Height_,
                                  {{"scene", spec.scene}, {"text", spec.text}});
    }
}

}  // namespace app
