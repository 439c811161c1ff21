/*
 * Gives screen pieces short routes from their scene to the engine, globals and sounds, and builds
 * the touch handlers, sheet images and option values they need. The handlers come in layers:
 * recordTapHandler wraps a record lookup in a callback and hands it to tapHandler, which deals
 * with focus and phases. Callbacks hold weak references and lock them when they run, so each use
 * checks again that the scene and object still exist.
 */
#include "objects/background/screen_support.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "helpers.hpp"
#include "images/sheet_registry.hpp"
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
    // Guards the divisions below; the empty result is the default scale of 1 on both axes.
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return {};
    }
    const double sx = app::round(boxWidth / pictureWidth, 6);
    const double sy = app::round(boxHeight / pictureHeight, 6);
    if (stretch) {
        return {sx, sy};
    }
    // For a box of 1100 by 660 and a picture of 1000 by 500 the scales are 1.1 and 1.32. Taking
    // 1.32 draws it 1320 by 660, which covers the box and overflows sideways.
    const double s = std::max(sx, sy);
    return {s, s};
}

Sounds* soundsOf(SceneContext& scene) {
    // The cast gives null when the scene's sounds object is of another type, so every caller has
    // to test the result.
    return dynamic_cast<Sounds*>(&scene.sounds());
}

int playEffect(SceneContext& scene, std::string_view file) {
    if (Sounds* sounds = soundsOf(scene)) {
        return sounds->playEffect(file);
    }
    platform::logLine("No effect sounds in scene " + scene.scenename() + " for " +
                      std::string(file));
    // Zero lets a caller that adds the length to a delay carry on without a sound, as the splash
    // does.
    return 0;
}

void stopAllEffects(SceneContext& scene) {
    if (Sounds* sounds = soundsOf(scene)) {
        sounds->stopAllEffects();
    }
}

void removeThrough(const std::weak_ptr<SceneContext>& scene, const std::weak_ptr<Instance>& item) {
    const auto context = scene.lock();
    const auto instance = item.lock();
    // Being alive is not enough: a context can still be held after it was cleaned, and its bins
    // are then left alone.
    if (context && instance && !context->cleaned()) {
        context->bins().removeItem(instance);
    }
}

platform::TouchHandler tapHandler(const std::weak_ptr<SceneContext>& scene,
                                  const platform::DisplayObjectWeak& object,
                                  std::function<void()> onRelease) {
    // The handler may be stored on the object itself, so it captures that object weakly; a strong
    // capture would form a cycle that keeps it alive.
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
            // A cancelled touch runs the action just like a finished one, so `onRelease` must not
            // assume that the finger was lifted over the object.
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                if (onRelease) {
                    // A copy: the call may remove the object that holds this handler.
                    const std::function<void()> call = onRelease;
                    call();
                }
                // The call may have destroyed this handler with its captures, so from here on only
                // locals and the event are used. The locked context keeps the scene alive until
                // the return.
                stage.clearFocus(event.id);
                break;
        }
        return true;
    };
}

std::shared_ptr<platform::Image> sheetFrame(SceneContext& scene, std::string_view module,
                                            const std::string& frame) {
    platform::Engine& engine = engineOf(scene);
    SheetRegistry& sheets = scene.services().sheets();
    const LoadedSheet sheet = sheets.getSheet(engine.display(), module);
    const auto index = sheet.descriptor->getFrameIndex(frame);
    if (!sheet.imageSheet || !index) {
        platform::logLine("Sheet " + std::string(module) + " has no frame " + frame);
        return nullptr;
    }
    // Frame indices count from 1 and the records from 0: index 3 reads frames[2], while
    // newImageRect takes the 3 unchanged.
    const SheetFrameRecord& record = sheet.descriptor->frames[static_cast<std::size_t>(*index - 1)];
    return engine.display().newImageRect(nullptr, sheet.imageSheet, *index,
                                         static_cast<float>(record.width),
                                         static_cast<float>(record.height));
}

platform::TouchHandler recordTapHandler(const std::weak_ptr<SceneContext>& scene,
                                        const platform::DisplayObjectWeak& object,
                                        std::function<void(FunctionRecord&)> onRelease) {
    return tapHandler(scene, object, [object, onRelease = std::move(onRelease)] {
        // The record is looked up at release, not when the handler is built, and the locked
        // pointer keeps it alive while `onRelease` works on it.
        const auto target = object.lock();
        const auto self =
            target ? std::dynamic_pointer_cast<FunctionRecord>(instanceOf(*target)) : nullptr;
        if (self) {
            onRelease(*self);
        }
    });
}

platform::Color colorOption(const Options& options, std::string_view key,
                            platform::Color fallback) {
    if (!options.is_object()) {
        return fallback;
    }
    // A missing or null option falls back silently; only a value of the wrong form is logged.
    const auto found = options.find(key);
    if (found == options.end() || found->is_null()) {
        return fallback;
    }
    // Every entry must be a number, even those past the third, so 1, 0.5, 0, "x" is refused as a
    // whole instead of losing its opacity.
    const bool valid =
        found->is_array() && found->size() >= 3 &&
        std::all_of(found->begin(), found->end(), [](const Options& v) { return v.is_number(); });
    if (!valid) {
        platform::logLine("Option " + std::string(key) + " is not a colour: " + found->dump());
        return fallback;
    }
    platform::Color c{(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(),
                      1};
    // Three numbers leave the colour opaque, a fourth sets the opacity, and further ones are
    // ignored.
    if (found->size() >= 4) {
        c.a = (*found)[3].get<float>();
    }
    return c;
}

}  // namespace app
