/*
 * Covers the screen with a half-transparent black rectangle and puts a picture and an OK button
 * over it. One touch handler sits on the rectangle and one on the button, and both reach the gate
 * through weak pointers, so neither keeps it alive. They share the tap count and the caller's
 * function, which live on the gate, and both finish by removing it through removeThrough.
 */
#include "objects/background/parent_lock.hpp"

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
constexpr int kTapsToOpen = 5;
constexpr float kOkBelowCentre = 280;
}  // namespace

InstancePtr ParentLockPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                      const Options& /*options*/) const {
    const Globals& g = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    auto gate = std::make_shared<ParentLock>(seed, name);
    const auto w = static_cast<float>(g.Width_);
    const auto h = static_cast<float>(g.Height_);

    auto dim = display.newRect(nullptr, w / 2, h / 2, w, h);
    dim->setFillColor(0, 0, 0);
    dim->alpha = 0.4f;
    auto picture = display.newImage(nullptr, "images/navigation/parent_lock.png", w / 2, h / 2);
    auto ok =
        display.newImage(nullptr, "images/navigation/ok_button.png", w / 2, h / 2 + kOkBelowCentre);
    gate->image = dim;
    gate->subimages = {picture, ok};

    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<ParentLock> weakGate = gate;
    // okFunction is dropped when the gate goes, so a caller's function that holds the gate
    // does not keep it alive.
    dim->onTouch = tapHandler(weakScene, dim, [weakScene, weakGate] {
        if (const auto self = weakGate.lock()) {
            self->okFunction = nullptr;
        }
        removeThrough(weakScene, weakGate);
    });
    ok->onTouch = tapHandler(weakScene, ok, [weakScene, weakGate] {
        const auto self = weakGate.lock();
        if (!self || !self->image) {
            return;
        }
        if (++self->taps < kTapsToOpen) {
            return;
        }
        // The function is moved into a local and the member cleared before the call, so the gate
        // no longer holds it while it runs. The local self keeps the gate alive until the call
        // returns. With no function set, the gate just closes.
        if (const auto call = std::move(self->okFunction)) {
            self->okFunction = nullptr;
            call(self);
        }
        removeThrough(weakScene, weakGate);
    });

    Bins& bins = scene.bins();
    bins.addToBin("background", gate);
    bins.addToDisplayLevel(displaylevel, *gate);
    bins.addToDisplayLevel(displaylevel, *gate, true);
    return gate;
}

}  // namespace app
