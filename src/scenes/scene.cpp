/*
 * Gives every scene its link to the engine and its frame step. registerRuntime connects the frame
 * listener to stageRuntime, which runs the main pass or the ending according to step_ and
 * gameover. Inside a pass the order is actor logic, skeletal animation, prepared instances, then
 * runGame. Any of these calls may retire the scene, so retired_ is tested again after each one.
 */
#include "scenes/scene.hpp"

#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/pending_instance.hpp"
#include "logic/scene_parts.hpp"
#include "logic/transforms.hpp"
#include "platform/engine/engine.hpp"
#include "platform_helpers.hpp"
#include "scenes/loader.hpp"

namespace app {

Scene::Scene(SceneContext& parent, FrameStep step) : parent_(parent), step_(step) {}

// Covers a scene destroyed without clean; after a clean it finds nothing to release. It reaches
// the engine through parent_, so the context must still exist.
Scene::~Scene() {
    releaseListeners();
}

AppServices& Scene::services() const {
    return parent_.services();
}
Bins& Scene::bins() const {
    return parent_.bins();
}
Transforms& Scene::transforms() const {
    return parent_.transforms();
}
SceneSounds& Scene::sounds() const {
    return parent_.sounds();
}
SceneSpine& Scene::spine() const {
    return parent_.spine();
}

void Scene::makeObjects(std::string actorSet) {
    objects_ = parent_.objectsLoader().make(*this, std::move(actorSet));
}

void Scene::registerRuntime() {
    if (retired_ || runtime_) {
        return;
    }
    // weak_from_this is empty inside a constructor, so a listener registered there would never
    // reach the scene; call this from load or later.
    std::weak_ptr<Scene> weak = weak_from_this();
    runtime_ = services().engine.frames().add([weak](const platform::FrameEvent& event) {
        if (const auto self = weak.lock(); self && !self->retired_) {
            self->stageRuntime(event);
        }
    });
}

void Scene::registerCollision() {
    if (retired_) {
        return;
    }
    std::weak_ptr<Scene> weak = weak_from_this();
    services().engine.physics().setCollisionHandler([weak](const platform::CollisionEvent& event) {
        const auto self = weak.lock();
        if (self && !self->retired_ && self->objects_ && self->objects_->collision) {
            self->objects_->collision->onCollision(event);
        }
    });
    collisionRegistered_ = true;
}

void Scene::unpause() {
    toggleGlobalPause(services(), false);
}

void Scene::releaseListeners() {
    if (runtime_) {
        services().engine.frames().remove(runtime_);
        runtime_ = {};
    }
    // The engine is given one handler at a time, so a scene that set none must not clear
    // another's.
    if (collisionRegistered_) {
        services().engine.physics().setCollisionHandler(nullptr);
        collisionRegistered_ = false;
    }
}

void Scene::clean() {
    // Listeners go first, so that no frame or collision reaches the objects while they are taken
    // apart.
    releaseListeners();
    if (objects_) {
        objects_->clean();
        objects_.reset();
    }
}

void Scene::mainPass(const platform::FrameEvent& event, bool spines) {
    Bins& registry = bins();
    registry.forEach("actors", [this](const InstancePtr& member) {
        // forEach cannot be left early, so once one member has retired the scene the others are
        // skipped here.
        if (!retired_) {
            member->logic();
        }
    });
    if (retired_) {
        return;
    }
    if (spines) {
        spinePass(event);
        if (retired_) {
            return;
        }
    }
    registry.forEach("prepaire", [this](const InstancePtr& member) {
        if (retired_) {
            return;
        }
        if (auto pending = std::dynamic_pointer_cast<PendingInstance>(member)) {
            transforms().callPrepairedInstance(pending);
        }
    });
    if (retired_) {
        return;
    }
    runGame();
}

void Scene::spinePass(const platform::FrameEvent& event) {
    bins().forEach("spines", [this, &event](const InstancePtr& member) {
        if (!retired_ && member->object) {
            member->object->spineruntime(event);
        }
    });
}

void Scene::stageRuntime(const platform::FrameEvent& event) {
    if (services().globals.g_paused || retired_) {
        return;
    }
    // Keeps the scene alive to the end of this step even if its context lets go of it during the
    // pass.
    const std::shared_ptr<Scene> keep = shared_from_this();
    switch (step_) {
        case FrameStep::Screen:
        case FrameStep::NoSpines:
            if (gameover < 1) {
                mainPass(event, step_ == FrameStep::Screen);
            }
            break;
        case FrameStep::Game:
            if (gameover < 1) {
                // At gameover 1 neither branch runs and only the gameOver call below does. If
                // runGame sets 1 during this pass, gameOver follows in the same frame.
                mainPass(event, true);
            } else if (gameover == 2) {
                spinePass(event);
            }
            break;
        case FrameStep::TraceBuilder:
            if (gameover > 0) {
                gameOver();
            } else {
                mainPass(event, true);
            }
            break;
    }
    if (retired_) {
        return;
    }
    // Observer reports last until the end of one step, after runGame has had its chance to read
    // them. A paused step returns earlier and keeps them.
    if (bins().observerNumber() > 0) {
        bins().clearObserver();
    }
    // TraceBuilder is left out because its gameOver already ran in the switch and would otherwise
    // run twice in a frame.
    if (step_ == FrameStep::Game ? gameover == 1
                                 : (step_ != FrameStep::TraceBuilder && gameover > 0)) {
        gameOver();
    }
}

}  // namespace app
