// The intro's actors (the object list "objects.actors.intro", which the logo scene loads too):
// the player signs of the sign row and the app's logo. Neither does anything per frame.
#pragma once

#include <memory>

#include "globals.hpp"
#include "logic/instance.hpp"
#include "logic/object_list.hpp"
#include "objects/list_registry.hpp"
#include "platform/display/text.hpp"

namespace app {

inline constexpr const char* kIntroActorsName = "objects.actors.intro";

// A player's sign; the touch handler the intro gives it chooses `playerId`.
class PlayerSign : public Instance {
  public:
    using Instance::Instance;
    PlayerId playerId = 0;
    std::shared_ptr<platform::Text> label;
};

// Options: "text" (the name), "alt" (the second art). A group of the sign picture and the name
// centred on it, the name shrunk to fit the picture less 40. Bin "players", "displaylevel2".
class PlayerSelectPrototype : public Prototype {
  public:
    static constexpr const char* kSign = "images/images/launch_sign1.png";
    static constexpr const char* kSignAlt = "images/images/launch_sign2.png";
    static constexpr const char* kFont = "Happy Monkey";
    static constexpr float kFontSize = 140;
    static constexpr float kMargin = 40;

    PlayerSelectPrototype() : Prototype("playerselect") { displaylevel = "displaylevel2"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// The scale that fits a text of `textWidth` into `room` (2 decimals, rounded half up); 1 when
// it fits already.
double fitScale(double textWidth, double room);

// No options. The logo picture at 0.8. Bin "background", "displaylevel2".
class LogoPrototype : public Prototype {
  public:
    static constexpr const char* kPicture = "images/images/launch_logo.png";
    static constexpr float kScale = 0.8f;

    LogoPrototype() : Prototype("logo") { displaylevel = "displaylevel2"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

std::shared_ptr<ObjectList> makeIntroActors(Scene& scene);
void registerIntroActors(ObjectListRegistry& registry);

}  // namespace app
