// The frame-driven star burst: a star whose 26-frame life is counted by its own logic, so it
// stands still while the game is paused and goes with the game's end. It grows for 15 frames,
// shrinks for 10 and removes itself on the 26th.
#pragma once

#include <memory>

#include "logic/instance.hpp"

namespace app {

// One frame of a burst's life, counted by `logictimer` from 25 down: at 25 the star gets a random
// velocity (each coordinate a whole number from -topSpeed to topSpeed), above 10 it grows by 0.05,
// then shrinks by 0.1, and at 0 it is removed.
void stepStarBurst(SceneContext& scene, Instance& star, int& logictimer, int topSpeed);

class StarBurst : public Instance {
  public:
    StarBurst(const InstanceSeed& seed, std::string name, std::weak_ptr<SceneContext> scene)
        : Instance(seed, std::move(name)), scene_(std::move(scene)) {}
    void logic() override;
    int logictimer = 25;

  private:
    std::weak_ptr<SceneContext> scene_;
};

// No options (a size given has no effect). Bin "actors", "displaylevel2".
class StarBurstPrototype : public Prototype {
  public:
    StarBurstPrototype() : Prototype("starexplode2") { displaylevel = "displaylevel2"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
