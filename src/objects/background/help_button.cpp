/*
 * Pairs a button image with a full-screen overlay and switches between a playing and a paused
 * state. A tap on the image runs replay, which plays the effect, pauses the game, shows the
 * overlay and starts a timer; the timer's end or a tap on the overlay leads to resume, which
 * undoes the pause. The timer's handle lives in the button, so that either way out can clear it.
 * The callbacks hold the scene and the button weakly and check both before acting.
 */
#include "objects/background/help_button.hpp"

#include <algorithm>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "platform_helpers.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
constexpr float kCorner = 120;
constexpr float kRestScale = 0.6f;
constexpr float kRestAlpha = 0.6f;
// Lower bound of the pause: an effect of 120 ms, or one reported with length 0, still holds the
// game for 300 ms, while one of 4000 ms holds it for 4000.
constexpr double kMinPauseMs = 300;

// The common end of both ways out of a replay. It leaves the timer alone, so callers clear
// button.replay first.
void resume(SceneContext& scene, HelpButton& button) {
    toggleGlobalPause(scene.services(), false);
    if (button.overlay) {
        button.overlay->isVisible = false;
    }
}

void replay(const std::weak_ptr<SceneContext>& weakScene, const std::weak_ptr<HelpButton>& weak) {
    const auto scene = weakScene.lock();
    const auto button = weak.lock();
    if (!scene || !button || !button->image || scene->cleaned()) {
        return;
    }
    platform::Transitions& transitions = engineOf(*scene).transitions();
    // Jumps to full opacity and fades back to the resting value as feedback for the tap.
    button->image->alpha = 1;
    transitions.to(button->image, {.alpha = kRestAlpha, .time = 500});
    const double length = std::max<double>(playEffect(*scene, button->soundeffect), kMinPauseMs);
    // The fade above was started before the pause and waits with the rest.
    toggleGlobalPause(scene->services(), true);
    button->overlay->isVisible = true;
    // A timer left from an earlier replay is dropped first, so that one timer at most can end this
    // pause.
    transitions.cancel(button->replay);
    // This transition names no target values: it changes nothing on the image and serves as a
    // clock for its onComplete.
    button->replay = transitions.to(
        button->image,
        {.time = length, .onComplete = [weakScene, weak](const platform::DisplayObjectPtr&) {
             const auto s = weakScene.lock();
             const auto b = weak.lock();
             if (s && b && !s->cleaned()) {
                 b->replay = {};
                 resume(*s, *b);
             }
         }});
}

void dismiss(const std::weak_ptr<SceneContext>& weakScene, const std::weak_ptr<HelpButton>& weak) {
    const auto scene = weakScene.lock();
    const auto button = weak.lock();
    if (!scene || !button || scene->cleaned()) {
        return;
    }
    // The effect is cut off here because the pause ends before its full length has passed.
    stopAllEffects(*scene);
    // The replay's timer would otherwise end a later replay's pause early.
    engineOf(*scene).transitions().cancel(button->replay);
    button->replay = {};
    resume(*scene, *button);
}
}  // namespace

InstancePtr HelpButtonPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                      const Options& options) const {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    auto button = std::make_shared<HelpButton>(seed, name);
    button->soundeffect = option<std::string>(options, "soundeffect", "stars1.mp3");

    auto image = display.newImage(
        nullptr, option<std::string>(options, "imagepath", "images/images/help.png"), kCorner,
        kCorner);
    image->xScale = image->yScale = kRestScale;
    image->alpha = kRestAlpha;
    const auto w = static_cast<float>(g.Width_);
    const auto h = static_cast<float>(g.Height_);
    auto overlay = display.newRect(nullptr, w / 2, h / 2, w, h);
    overlay->setFillColor(0, 0, 0);
    overlay->alpha = 0.4f;
    overlay->isVisible = false;
    button->image = image;
    button->overlay = overlay;
    // Listed as a subimage so that the second addToDisplayLevel call below files the overlay along
    // with the button.
    button->subimages = {overlay};

    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<HelpButton> weak = button;
    image->onTouch = tapHandler(weakScene, image, [weakScene, weak] { replay(weakScene, weak); });
    overlay->onTouch =
        tapHandler(weakScene, overlay, [weakScene, weak] { dismiss(weakScene, weak); });

    Bins& bins = scene.bins();
    bins.addToBin("background", button);
    bins.addToDisplayLevel(displaylevel, *button);
    bins.addToDisplayLevel(displaylevel, *button, true);

    // Draws the eye two seconds after the button appears. The easing runs to the target and back,
    // so each of the two pulses goes from scale 0.6 to 0.7 and returns.
    engine.transitions().to(image, {.xScale = 0.7f,
                                    .yScale = 0.7f,
                                    .alpha = 1.0f,
                                    .time = 300,
                                    .delay = 2000,
                                    .easing = "continuousLoop",
                                    .iterations = 2});
    return button;
}

}  // namespace app
