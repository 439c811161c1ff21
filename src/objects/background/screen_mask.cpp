/*
 * Loads the mask picture into a new instance and files that instance under the "background" bin,
 * without making a display object or joining a display level.
 */
#include "objects/background/screen_mask.hpp"

#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

InstancePtr ScreenMaskPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                      const Options& /*options*/) const {
    auto instance = std::make_shared<ScreenMask>(seed, name);
    instance->mask = engineOf(scene).display().pictures().load("images/mask/screenmask.png");
    scene.bins().addToBin("background", instance);
    return instance;
}

}  // namespace app
