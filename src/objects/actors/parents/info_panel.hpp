// The information panel of the parents' area: the authored explanation for parents and teachers
// (texts/info.json: a heading and a body per section) in a scroll view that starts at its top.
#pragma once

#include <vector>

#include "logic/instance.hpp"
#include "objects/actors/parents/panel_area.hpp"

namespace app {

// The sections of texts/info.json; a placeholder per heading when it is missing.
std::vector<HeadedText> infoSections(SceneContext& scene);

// Instance name "credits". Bin "background", "displaylevel1".
class InfoPanelPrototype : public Prototype {
  public:
    InfoPanelPrototype() : Prototype("info") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
