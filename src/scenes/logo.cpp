/*
 * Starts a timeline when the scene loads and lets a timer, not the timeline's end, bring the next
 * scene. Until clean releases the player, runGame hands each frame on to it.
 */
#include "scenes/logo.hpp"

#include "director.hpp"
#include "scenes/loader.hpp"

namespace app {

LogoScene::LogoScene(SceneContext& context) : Scene(context) {
    makeObjects("intro");
    director_ = TimelinePlayer::create(*this);
}

void LogoScene::load() {
    unpause();
    director_->load("logo");
    director_->play();
    // The timer belongs to the context, which cancels it when the scene is cleaned.
    const std::weak_ptr<Scene> weak = weak_from_this();
    parent().timers().performWithDelay(kShowMs, [weak](int) {
        const auto self = weak.lock();
        if (!self || self->retired()) {
            return;
        }
        self->gameover = 1;
        self->parent().director().changeScene("scenes.intro");
    });
    registerRuntime();
}

void LogoScene::runGame() {
    if (director_) {
        director_->runtime();
    }
}

void LogoScene::clean() {
    // Once the player is reset, a late runGame or a second clean finds none and skips it.
    if (director_) {
        director_->unload();
        director_->clean();
        director_.reset();
    }
    Scene::clean();
}

}  // namespace app
