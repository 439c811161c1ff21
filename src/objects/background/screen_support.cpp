#include "objects/background/screen_support.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/scene_parts.hpp"
#include "logic/sounds.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

platform::Engine& engineOf(SceneContext& scene) {
    return scene.services().engine;
}

Globals& globalsOf(SceneContext& scene) {
    return scene.services().globals;
}

ScalePair coverScale(double boxWidth, double boxHeight, double pictureWidth, double pictureHeight,
                     bool stretch) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return {};
    }
    const double sx = app::round(boxWidth / pictureWidth, 6);
    const double sy = app::round(boxHeight / pictureHeight, 6);
    if (stretch) {
        return {sx, sy};
    }
    const double s = std::max(sx, sy);
    return {s, s};
}

namespace {
// The scene's sounds object offers effects once it is the full sounds object.
Sounds* effectsOf(SceneContext& scene) {
    return dynamic_cast<Sounds*>(&scene.sounds());
}
}  // namespace

int playEffect(SceneContext& scene, std::string_view file) {
    if (Sounds* sounds = effectsOf(scene)) {
        return sounds->playEffect(file);
    }
    platform::logLine("No effect sounds in scene " + scene.scenename() + " for " +
                      std::string(file));
    return 0;
}

void stopAllEffects(SceneContext& scene) {
    if (Sounds* sounds = effectsOf(scene)) {
        sounds->stopAllEffects();
    }
}

void removeThrough(const std::weak_ptr<SceneContext>& scene, const std::weak_ptr<Instance>& item) {
    const auto context = scene.lock();
    const auto instance = item.lock();
    if (context && instance && !context->cleaned()) {
        context->bins().removeItem(instance);
    }
}

platform::TouchHandler tapHandler(const std::weak_ptr<SceneContext>& scene,
                                  const platform::DisplayObjectWeak& object,
                                  std::function<void()> onRelease) {
    return [scene, object, onRelease = std::move(onRelease)](const platform::TouchEvent& event) {
        const auto context = scene.lock();
        if (!context || context->cleaned()) {
            return true;
        }
        platform::Stage& stage = engineOf(*context).stage();
        switch (event.phase) {
            case platform::TouchPhase::Began:
                if (const auto self = object.lock()) {
                    stage.setFocus(self, event.id);
                }
                break;
            case platform::TouchPhase::Moved:
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                if (onRelease) {
                    // A copy: the call may remove the object that holds this handler.
                    const std::function<void()> call = onRelease;
                    call();
                }
                stage.clearFocus(event.id);
                break;
        }
        return true;
    };
}

platform::Color colorOption(const Options& options, std::string_view key,
                            platform::Color fallback) {
    if (!options.is_object()) {
        return fallback;
    }
    const auto found = options.find(key);
    if (found == options.end() || found->is_null()) {
        return fallback;
    }
    const bool valid =
        found->is_array() && found->size() >= 3 &&
        std::all_of(found->begin(), found->end(), [](const Options& v) { return v.is_number(); });
    if (!valid) {
        platform::logLine("Option " + std::string(key) + " is not a colour: " + found->dump());
        return fallback;
    }
    platform::Color c{(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(),
                      1};
    if (found->size() >= 4) {
        c.a = (*found)[3].get<float>();
    }
    return c;
}

}  // namespace app
