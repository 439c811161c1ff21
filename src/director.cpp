/*
 * Carries a scene request from changeScene to switchTo, with a queue between them for requests
 * made during a switch. The outermost changeScene call drains that queue, so a nested request does
 * not re-enter switchTo. Each switch resets the sight state, retires the old context, then builds
 * and loads its successor.
 */
#include "director.hpp"

#include "globals.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

Director::Director(AppServices& services, SceneRegistry scenes, ObjectListRegistry lists)
    : services_(services), scenes_(std::move(scenes)), objects_(std::move(lists)) {}

Director::~Director() {
    if (module_) {
        module_->clean();
        module_.reset();
    }
}

Bins* Director::currentBins() const {
    return module_ ? &module_->bins() : nullptr;
}

bool Director::changeScene(const std::string& name) {
    if (!scenes_.contains(name)) {
        // The request is reported as every change is, then refused: the current scene stays.
        platform::logLine("Changing Scene to " + name);
        platform::logLine("Unknown scene " + name + "; staying on " +
                          (scene_.empty() ? std::string("no scene") : scene_));
        return false;
    }
    if (switching_) {
        queued_.push_back(name);
        return true;
    }
    switching_ = true;
    switchTo(name);
    while (!queued_.empty()) {
        // Taken out before switching, because the next scene's load may push further names onto
        // this queue.
        const std::string next = std::move(queued_.front());
        queued_.pop_front();
        switchTo(next);
    }
    switching_ = false;
    return true;
}

void Director::switchTo(const std::string& name) {
    Globals& g = services_.globals;
    platform::Engine& engine = services_.engine;
    platform::logLine("Changing Scene to " + name);
    g.g_sightlist = false;
    g.g_sightinstance.reset();
    g.g_scenename = name;
    if (module_) {
        // The move empties module_ first, so module() and currentBins() give null while the old
        // scene cleans up.
        std::shared_ptr<SceneContext> old = std::move(module_);
        old->clean();
        engine.transitions().cancelAll();
        // The handler that asked for the switch may stand on the old context: keep the shell.
        engine.keepUntilFrameEnd(std::move(old));
        g.g_id = 0;
    }
    scene_ = name;
    module_ = SceneContext::create(services_, *this, objects_, scenes_, name);
    if (module_) {
        // Runs after the assignment, so code called by load can already reach the new context
        // through module().
        module_->load();
    }
}

}  // namespace app
