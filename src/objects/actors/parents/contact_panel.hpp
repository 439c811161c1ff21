// The contact panel of the parents' area: the maker's web and mail addresses (opened as links
// only where the build allows it, Globals::isApple_ false), a credit block and two invitations
// to get in touch (texts/contactus.json, addresses from texts/settings.json). No scrolling.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "logic/instance.hpp"
#include "objects/actors/parents/panel_area.hpp"
#include "platform/display/display_object.hpp"

namespace app {

// The credit block and the two invitations, in that order, with the addresses put in.
std::array<std::string, 3> contactTexts(SceneContext& scene, const MakerAddresses& addresses);

// Opens the link at every touch event the text gets and lets the touch pass on.
platform::TouchHandler opensLink(const std::weak_ptr<SceneContext>& weakScene, std::string url);

// Instance name "contactus". Bin "background", "displaylevel1".
class ContactPanelPrototype : public Prototype {
  public:
    ContactPanelPrototype() : Prototype("contactus") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
