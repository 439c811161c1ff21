// The scene switcher: exactly one scene exists at a time. changeScene runs synchronously inside
// whatever handler asks for it: the old scene is cleaned and releases all it holds before the
// new one is built; only the context shell the running handler may stand on is kept until the
// frame ends, and it receives nothing from the switch on. A change asked for while a switch is
// under way (from a scene's new, load or clean) is queued and runs right after it.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "app_services.hpp"
#include "objects/loader.hpp"
#include "scenes/registry.hpp"

namespace app {

class Bins;
class SceneContext;

class Director {
  public:
    // The services outlive the director.
    Director(AppServices& services, SceneRegistry scenes, ObjectListRegistry lists);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Replaces the current scene by a fresh scene of that name (also when it is the current
    // one). An unknown name is logged, changes nothing and gives false. A change asked for
    // during a switch is queued and gives true.
    bool changeScene(const std::string& name);

    // The name of the current scene; empty before the first change.
    const std::string& scene() const { return scene_; }
    // The current context; null before the first change.
    SceneContext* module() const { return module_.get(); }
    // The current scene's bins; null before the first change.
    Bins* currentBins() const;
    bool switching() const { return switching_; }

  private:
    void switchTo(const std::string& name);

    AppServices& services_;
    SceneRegistry scenes_;
    ObjectsLoader objects_;
    std::string scene_;
    std::shared_ptr<SceneContext> module_;
    std::deque<std::string> queued_;
    bool switching_ = false;
};

}  // namespace app
