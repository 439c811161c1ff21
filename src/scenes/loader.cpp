/*
 * Sets up, runs and tears down what a scene lives in. create fills a bare context step by step and
 * makes the scene last, so that the scene's constructor already finds bins, library and sounds.
 * load runs the scene's own load and then lays a bar on either side; clean works once, from the
 * scene outwards to the display group, and the destructor runs it if it has not happened yet.
 */
#include "scenes/loader.hpp"

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/collision.hpp"
#include "logic/scene_parts.hpp"
#include "logic/transforms.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform_helpers.hpp"
#include "scenes/registry.hpp"
#include "scenes/scene.hpp"

namespace app {

SceneContext::SceneContext(AppServices& services, Director& director, ObjectsLoader& objects,
                           std::string name)
    : services_(services),
      director_(director),
      objects_(objects),
      scenename_(std::move(name)),
      timers_(services.engine.timers()) {}

SceneContext::~SceneContext() {
    if (!cleaned_) {
        clean();
    }
}

std::shared_ptr<SceneContext> SceneContext::create(AppServices& services, Director& director,
                                                   ObjectsLoader& objects,
                                                   const SceneRegistry& scenes,
                                                   const std::string& name) {
    const SceneFactory* factory = scenes.find(name);
    if (!factory) {
        platform::logLine("No scene named " + name);
        return nullptr;
    }
    // The constructor leaves group, bins, library and sounds null until create fills them, so
    // clean tests each one.
    auto context = std::make_shared<SceneContext>(services, director, objects, name);
    const Globals& g = services.globals;
    platform::Engine& engine = services.engine;
    context->displaygroup_ = engine.display().newGroup(engine.content().get());
    context->displaygroup_->x = static_cast<float>(g.TWidth_ - g.Width_);
    context->bins_ = std::make_unique<Bins>(services, *context->displaygroup_);
    context->transforms_ = std::make_unique<Transforms>(*context);
    context->sounds_ = makeSceneSounds(*context);
    context->spine_ = makeSceneSpine(*context);
    context->collision_ = std::make_shared<CollisionLoader>();
    for (const char* bin : kStandardBins) {
        context->bins_->makeBin(bin);
    }
    context->scene_ = (*factory)(*context);
    if (!context->scene_) {
        platform::logLine("Scene " + name + " could not be made");
        return nullptr;  // the destructor cleans what was made
    }
    return context;
}

void SceneContext::load() {
    if (cleaned_ || !scene_) {
        return;
    }
    toggleGlobalPause(services_, true);
    // The local pointer keeps the scene alive if its own load leads to clean, which empties
    // scene_. addSideBars reads scene_, hence the second test of cleaned_.
    const std::shared_ptr<Scene> scene = scene_;
    scene->load();
    if (!cleaned_) {
        addSideBars();
    }
}

void SceneContext::addSideBars() {
    ObjectsRecord* objects = scene_->objects();
    const PrototypePtr plain =
        objects && objects->background ? objects->background->find("plainbackground") : nullptr;
    if (!plain) {
        platform::logLine("Scene " + scenename_ + " has no plainbackground for its side bars");
        return;
    }
    const Globals& g = services_.globals;
    // Each bar is as wide as the whole difference. With Width_ 1000 and TWidth_ 1200 the centres
    // are -100 and 1100, so the bars cover -200 to 0 and 1000 to 1200 and leave the scene itself
    // free.
    const double width = g.TWidth_ - g.Width_;
    const double y = g.Height_ / 2;
    for (const double x : {(g.Width_ - g.TWidth_) / 2, g.Width_ + (g.TWidth_ - g.Width_) / 2}) {
        Options options = {{"color", {0, 0, 0}},
                           {"width", width},
                           {"height", 1.2 * g.THeight_},
                           {"iregularscale", true},
                           {"displaylevel", "displaylevel1"}};
        transforms_->loadInstance(*plain, x, y, options);
    }
}

void SceneContext::clean() {
    if (cleaned_) {
        return;
    }
    // Set first, so a clean called again from the scene's own clean returns at once. scene() is
    // null from the move on, while the local pointer holds the scene to the end.
    cleaned_ = true;
    const std::shared_ptr<Scene> scene = std::move(scene_);
    if (scene) {
        scene->retired_ = true;
        scene->clean();
        scene->releaseListeners();
    }
    timers_.cancelAll();
    if (bins_) {
        bins_->clean();
    }
    if (sounds_) {
        sounds_->clean();
    }
    if (transforms_) {
        transforms_->clean();
    }
    if (displaygroup_) {
        displaygroup_->removeSelf();
    }
}

}  // namespace app
