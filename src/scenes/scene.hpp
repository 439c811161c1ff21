// The scene record and the scene-module protocol. A scene is made ("new") by its factory with
// its context, after the context and its standard bins exist; the loader then calls load().
// Everything a scene keeps lives in the scene object or what it owns, made fresh for every
// scene. Callbacks a scene registers capture weak_ptrs to it and do nothing once it is gone.
#pragma once

#include <memory>
#include <string>

#include "objects/loader.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/time/frame_listeners.hpp"

namespace app {

class Bins;
class SceneContext;
class SceneSounds;
class SceneSpine;
class Transforms;
struct AppServices;

// Which parts of the frame step a scene runs.
enum class FrameStep {
    Screen,        // logo, intro, level map: the whole step
    NoSpines,      // letter introduction, developer menus: no skeletal steps
    Game,          // games: gameOver while gameover is 1; at 2 only the skeletal steps
    TraceBuilder,  // gameOver in place of the main pass while gameover is above 0
};

class Scene : public std::enable_shared_from_this<Scene> {
  public:
    // The context owns the scene and outlives it.
    explicit Scene(SceneContext& parent, FrameStep step = FrameStep::Screen);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Builds the screen; registers the frame step (registerRuntime) and, in games, the collision
    // listener (registerCollision); ends the loader's pause when ready (unpause).
    virtual void load() = 0;
    // The frame step; see FrameStep for the variants.
    virtual void stageRuntime(const platform::FrameEvent& event);
    // The scene's own step machine, once per frame step.
    virtual void runGame() {}
    virtual void gameOver() {}
    // Games: runs when the instruction splash ends.
    virtual void afterFlash() {}
    // The back key: closes the topmost layer the scene holds open over its screen (a dialog, a
    // gate, a panel) and restores what it hid; false when the scene has none open.
    virtual bool closeTopLayer() { return false; }
    // Releases what the scene made itself; the base removes the listeners and cleans the objects
    // record. Overrides call the base last.
    virtual void clean();

    SceneContext& parent() const { return parent_; }
    AppServices& services() const;
    Bins& bins() const;
    Transforms& transforms() const;
    SceneSounds& sounds() const;
    SceneSpine& spine() const;
    ObjectsRecord* objects() const { return objects_.get(); }
    // True from the start of the scene's clean on: it receives nothing more.
    bool retired() const { return retired_; }

    int gameover = 0;  // 0 running, 1 ending, 2 over
    int score = 0;
    int stage = 1;

  protected:
    // Makes the objects record for the actor set ("" means "menu").
    void makeObjects(std::string actorSet);
    void registerRuntime();
    void registerCollision();
    void unpause();

  private:
    friend class SceneContext;
    void mainPass(const platform::FrameEvent& event, bool spines);
    void spinePass(const platform::FrameEvent& event);
    void releaseListeners();

    SceneContext& parent_;
    FrameStep step_;
    std::unique_ptr<ObjectsRecord> objects_;
    platform::FrameListenerId runtime_;
    bool collisionRegistered_ = false;
    bool retired_ = false;
};

}  // namespace app
