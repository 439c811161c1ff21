// Scene names ("scenes.menu", "scenes.game1", ...) and the factories that make their scenes.
// The app fills one registry at start-up with registerShippedScenes; tests fill their own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace app {

class Scene;
class SceneContext;

// "new" of a scene module: makes the scene record for the context.
using SceneFactory = std::function<std::shared_ptr<Scene>(SceneContext& context)>;

class SceneRegistry {
  public:
    void add(std::string name, SceneFactory factory);
    // Null for an unknown name.
    const SceneFactory* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // Adds every scene of the app.
    template <class S>
    void add(std::string name) {
        add(std::move(name), [](SceneContext& context) -> std::shared_ptr<Scene> {
            return std::make_shared<S>(context);
        });
    }

  private:
    std::map<std::string, SceneFactory, std::less<>> scenes_;
};

// Every scene of the app; one line per scene.
void registerShippedScenes(SceneRegistry& registry);

}  // namespace app
