// The instruction splash: a game's instruction picture over the whole screen while the spoken
// instructions play. It ends once, by time-out (the clip's length + 200 ms) or by a tap, and
// then starts the game through the scene's afterFlash (unless noafter). It is built while the
// scene loader's pause is on; its own time-out starts after that pause, so it runs.
#pragma once

#include <string>

#include "logic/instance.hpp"

namespace app {

// What a splash keeps while it shows; mixed into the instances of either list's splash.
struct SplashState {
    bool noafter = false;
    bool ended = false;  // set by whichever of time-out and tap comes first
};

class Splash : public Instance, public SplashState {
  public:
    using Instance::Instance;
};

// Builds the splash on `splash` (which must also be a SplashState): its picture at the instance's
// position, bin "background", `level`, the sound, the time-out and the tap.
void startSplash(SceneContext& scene, const InstancePtr& splash, const Options& options,
                 const std::string& level);

// Options: imagepath ("images/backgrounds/splash.png"), soundeffect ("stars1.mp3"),
// noafter (false). Bin "background", "displaylevel1".
class SplashPrototype : public Prototype {
  public:
    SplashPrototype() : Prototype("spash_background") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
