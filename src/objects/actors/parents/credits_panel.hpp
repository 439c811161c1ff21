// The credits panel: the people behind the app by role (texts/credits.json). Nothing in the app
// opens it; it can be made like any other panel.
#pragma once

#include <vector>

#include "logic/instance.hpp"
#include "objects/actors/parents/panel_area.hpp"

namespace app {

// The roles and their people from texts/credits.json; a placeholder per role when it is missing.
std::vector<HeadedText> creditRoles(SceneContext& scene);

// Instance name "credits". Bin "background", "displaylevel1".
class CreditsPanelPrototype : public Prototype {
  public:
    CreditsPanelPrototype() : Prototype("credits") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
