// The credits panel: the people behind the app by role (texts/credits.json). Nothing in the app
// opens it; it can be made like any other panel.
#pragma once

#include "logic/instance.hpp"

namespace app {

// Instance name "credits". Bin "background", "displaylevel1".
class CreditsPanelPrototype : public Prototype {
  public:
    CreditsPanelPrototype() : Prototype("credits") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
