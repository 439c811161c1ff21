// The settings panel of the parents' area: the music volume (a slider, stored when the finger
// leaves it; heard from the next start of a music track) and "Play levels in any order" (a
// checkbox that flips the stored flag). Both live in the one settings row shared by all players
// and are written at once into the loaded player's settings and the database.
#pragma once

#include <memory>
#include <string>

#include "images/sheet_registry.hpp"
#include "logic/instance.hpp"
#include "platform/display/display_object.hpp"

namespace app {

class SceneContext;
struct AppServices;

class SettingsPanel : public Instance {
  public:
    using Instance::Instance;
    std::string menutitle;  // kept, shown nowhere
    double yside = 0;       // top of the panel area
    std::weak_ptr<SceneContext> parent;
};

// What the slider's release and the checkbox's press store.
void storeMusicVolume(SceneContext& scene, int sliderValue);
void toggleUnlockAll(SceneContext& scene);

// Instance name "parentBar", as the bar's. Bin "background", "displaylevel1". The slider's and
// the checkbox's sheets are made with the list, once a scene, before any panel opens.
class SettingsPanelPrototype : public Prototype {
  public:
    explicit SettingsPanelPrototype(AppServices& services);
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;

    // A handler no object of the panel uses: "began" takes the focus and dims to 0.8; "ended"
    // or "cancelled" says `text`, releases the focus and restores alpha 1.
    static platform::TouchHandler touchlogic(SceneContext& scene,
                                             const platform::DisplayObjectPtr& object,
                                             std::string text);

    LoadedSheet slidersheet;
    LoadedSheet ticksheet;
};

}  // namespace app
