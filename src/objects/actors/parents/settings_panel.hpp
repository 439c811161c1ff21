// The settings panel of the parents' area: the music volume (a slider, stored when the finger
// leaves it; heard from the next start of a music track) and "Play levels in any order" (a
// checkbox that flips the stored flag). Both live in the one settings row shared by all players
// and are written at once into the loaded player's settings and the database.
#pragma once

#include <memory>
#include <string>

#include "logic/instance.hpp"

namespace app {

class SceneContext;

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

// Instance name "parentBar", as the bar's. Bin "background", "displaylevel1".
class SettingsPanelPrototype : public Prototype {
  public:
    SettingsPanelPrototype() : Prototype("settings") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
