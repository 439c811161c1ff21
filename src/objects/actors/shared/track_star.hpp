// The tracking star of game 5's list (made by no shipped screen): a 40-frame star with a round
// sensor body. Given a `target` (an instance id) it steers toward it every frame and, on meeting
// it, adds 1 to the target's `successes`, bursts and goes; without one it grows for 20 frames,
// shrinks for 20 and goes.
#pragma once

#include <memory>
#include <string>

#include "logic/instance.hpp"

namespace app {

class TrackStar : public Instance {
  public:
    TrackStar(const InstanceSeed& seed, std::string name, std::weak_ptr<SceneContext> scene)
        : Instance(seed, std::move(name)), scene_(std::move(scene)) {}
    void logic() override;
    bool hasCollide() const override { return true; }
    void collide(const InstancePtr& other) override;

    std::string target;
    int logictimer = 40;

  private:
    std::weak_ptr<SceneContext> scene_;
};

// Options: target (an instance id). Bin "actors", display level 1.
class TrackStarPrototype : public Prototype {
  public:
    TrackStarPrototype() : Prototype("startrackexplode1") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
