/*
 * Makes the two parts for a new scene: a Sounds object built on the engine's audio and files plus
 * the shared globals, and a SceneSpine that needs nothing from the context.
 */
#include "logic/scene_parts.hpp"

#include "app_services.hpp"
#include "logic/sounds.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

void SceneSounds::clean() {
    audio_.stop(0);
}

std::shared_ptr<SceneSounds> makeSceneSounds(SceneContext& context) {
    AppServices& services = context.services();
    return Sounds::create(services.engine.audio(), services.engine.files(), services.globals);
}

std::shared_ptr<SceneSpine> makeSceneSpine(SceneContext& /*context*/) {
    return std::make_shared<SceneSpine>();
}

}  // namespace app
