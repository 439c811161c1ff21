#include "logic/scene_parts.hpp"

#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

void SceneSounds::clean() {
    audio_.stop(0);
}

std::shared_ptr<SceneSounds> makeSceneSounds(SceneContext& context) {
    return std::make_shared<SceneSounds>(context.services().engine.audio());
}

std::shared_ptr<SceneSpine> makeSceneSpine(SceneContext& /*context*/) {
    return std::make_shared<SceneSpine>();
}

}  // namespace app
