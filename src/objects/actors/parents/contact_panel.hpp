// The contact panel of the parents' area: the maker's web and mail addresses (opened as links
// only where the build allows it, Globals::isApple_ false), a credit block and two invitations
// to get in touch (texts/contactus.json, addresses from texts/settings.json). No scrolling.
#pragma once

#include "logic/instance.hpp"

namespace app {

// Instance name "contactus". Bin "background", "displaylevel1".
class ContactPanelPrototype : public Prototype {
  public:
    ContactPanelPrototype() : Prototype("contactus") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
