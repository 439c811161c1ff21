/*
 * Draws the mark and runs its whole life as transitions queued at creation, with no per-frame
 * logic. makeCrossMark makes the text and starts the pop-in; make wraps that text in an instance,
 * files it, and queues the settling and the fade behind the pop-in by means of delays. The last
 * transition's callback removes the instance.
 */
#include "objects/background/cross.hpp"

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

std::shared_ptr<platform::Text> makeCrossMark(SceneContext& scene, double x, double y,
                                              double size) {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    // front() on an empty list is undefined, so the menu font steps in when g_fonts has no entry.
    const std::string font = g.g_fonts.empty() ? g.g_menufont : g.g_fonts.front();
    auto text = engine.display().newText(nullptr, "X", static_cast<float>(x), static_cast<float>(y),
                                         font, static_cast<float>(size));
    text->setFillColor(1, 0, 0);
    text->xScale = text->yScale = 0.01f;
    text->rotation = 45;
    engine.transitions().to(text, {.xScale = 1.2f, .yScale = 1.2f, .rotation = 0.0f, .time = 180});
    return text;
}

InstancePtr CrossPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                 const Options& options) const {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    const double size = option<double>(options, "size", 0.05 * g.Height_);
    auto cross = std::make_shared<Instance>(seed, name);

    auto text = makeCrossMark(scene, seed.startx, seed.starty, size);
    cross->image = text;
    Bins& bins = scene.bins();
    bins.addToBin("actors", cross);
    bins.addToDisplayLevel(displaylevel, *cross);

    platform::Transitions& transitions = engine.transitions();
    // Counted from creation, the pop-in ends at 180 ms, this settling runs from 200 to 800 ms and
    // the fade from 800 to 1200 ms. Changing one duration means moving the delays after it.
    transitions.to(text, {.xScale = 1.0f, .yScale = 1.0f, .time = 600, .delay = 200});
    // Held weakly, so the waiting callback keeps neither the scene nor the cross alive until the
    // fade ends.
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Instance> weakCross = cross;
    transitions.to(text, {.alpha = 0.0f,
                          .time = 400,
                          .delay = 800,
                          .onComplete = [weakScene, weakCross](const platform::DisplayObjectPtr&) {
                              removeThrough(weakScene, weakCross);
                          }});
    return cross;
}

}  // namespace app
