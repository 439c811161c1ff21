// The scene context's sounds object and skeletal-animation wrapper as the scene framework sees
// them: small bases that the full sounds object and wrapper derive from, and the two functions
// the scene loader calls to make them for a new scene.
#pragma once

#include <memory>

#include "platform/time/frame_listeners.hpp"

namespace platform {
class Audio;
}

namespace app {

class SceneContext;

// A skeletal object of an instance in bin "spines", stepped once per frame step.
class SkeletalFigure {
  public:
    virtual ~SkeletalFigure() = default;
    virtual void spineruntime(const platform::FrameEvent& event) = 0;
};

// The scene's sounds. Its clean stops every channel, the music included.
class SceneSounds {
  public:
    explicit SceneSounds(platform::Audio& audio) : audio_(audio) {}
    virtual ~SceneSounds() = default;
    SceneSounds(const SceneSounds&) = delete;
    SceneSounds& operator=(const SceneSounds&) = delete;
    virtual void clean();

  protected:
    platform::Audio& audio_;
};

// The scene's maker of skeletal objects.
class SceneSpine {
  public:
    virtual ~SceneSpine() = default;
};

std::shared_ptr<SceneSounds> makeSceneSounds(SceneContext& context);
std::shared_ptr<SceneSpine> makeSceneSpine(SceneContext& context);

}  // namespace app
