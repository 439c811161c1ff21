// The help button: a small pulsing button in the top left corner that replays the spoken
// instructions on a tap, with the whole game held by the global pause under a dim overlay until
// the replay's time is up or the overlay is tapped.
#pragma once

#include <string>

#include "logic/instance.hpp"
#include "platform/time/transitions.hpp"

namespace app {

class HelpButton : public Instance {
  public:
    using Instance::Instance;
    std::string soundeffect;
    platform::DisplayObjectPtr overlay;  // also the image's only subimage
    platform::TransitionHandle replay;   // the pause's own timer, started after the pause
};

// Options: imagepath ("images/images/help.png"), soundeffect ("stars1.mp3").
// Bin "background", "displaylevel1".
class HelpButtonPrototype : public Prototype {
  public:
    HelpButtonPrototype() : Prototype("help_button") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
