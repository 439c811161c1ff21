// The scene loader: builds a scene's context (display group, bins with the nine standard bins,
// instance library, sounds, skeletal-animation wrapper, collision dispatcher, scene name, scene
// record), loads the scene under the global pause and adds the side bars; clean tears it all
// down. After clean the context is an empty shell: its bins and library are cleaned but stay
// callable, so a handler still running on the old scene changes nothing and crashes nothing.
#pragma once

#include <memory>
#include <string>

#include "app_services.hpp"
#include "logic/scene_timers.hpp"
#include "platform/display/group.hpp"

namespace app {

class Bins;
class CollisionLoader;
class Director;
class ObjectsLoader;
class Scene;
class SceneRegistry;
class SceneSounds;
class SceneSpine;
class Transforms;

// The standard bins, made in this order before the scene's new.
inline constexpr const char* kStandardBins[] = {"actors",     "spines",  "prepaire",
                                                "background", "screen",  "bubbles",
                                                "editors",    "objects", "effects"};

class SceneContext : public std::enable_shared_from_this<SceneContext> {
  public:
    // "new": builds the context and the scene record of the named scene. Null, with a log line,
    // when no scene of that name is registered or its factory makes none.
    static std::shared_ptr<SceneContext> create(AppServices& services, Director& director,
                                                ObjectsLoader& objects, const SceneRegistry& scenes,
                                                const std::string& name);
    SceneContext(AppServices& services, Director& director, ObjectsLoader& objects,
                 std::string name);
    ~SceneContext();
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    // Pauses everything, loads the scene, adds the side bars.
    void load();
    // The scene's clean, its timers, bins, sounds and instance library; then drops the scene.
    void clean();
    bool cleaned() const { return cleaned_; }

    AppServices& services() const { return services_; }
    Director& director() const { return director_; }
    ObjectsLoader& objectsLoader() const { return objects_; }
    const std::shared_ptr<platform::Group>& displaygroup() const { return displaygroup_; }
    Bins& bins() const { return *bins_; }
    Transforms& transforms() const { return *transforms_; }
    SceneSounds& sounds() const { return *sounds_; }
    SceneSpine& spine() const { return *spine_; }
    // The context's own dispatcher ("collisionloader"); nothing registers it.
    const CollisionLoader& collision() const { return *collision_; }
    // Timers of this scene, cancelled by clean.
    SceneTimers& timers() { return timers_; }
    const std::string& scenename() const { return scenename_; }
    // Null after clean.
    Scene* scene() const { return scene_.get(); }

  private:
    void addSideBars();

    AppServices& services_;
    Director& director_;
    ObjectsLoader& objects_;
    std::shared_ptr<platform::Group> displaygroup_;
    std::unique_ptr<Bins> bins_;
    std::unique_ptr<Transforms> transforms_;
    std::shared_ptr<SceneSounds> sounds_;
    std::shared_ptr<SceneSpine> spine_;
    std::shared_ptr<CollisionLoader> collision_;
    std::string scenename_;
    SceneTimers timers_;
    bool cleaned_ = false;
    std::shared_ptr<Scene> scene_;  // last: it may still reach the fields above while it dies
};

}  // namespace app
