// The frame-driven star burst: a star whose 26-frame life is counted by its own logic, so it
// stands still while the game is paused and goes with the game's end. It grows for 15 frames,
// shrinks for 10 and removes itself on the 26th.
#pragma once

#include <memory>

#include "logic/instance.hpp"
#include "platform/display/image.hpp"

namespace app {

// How one list's burst differs from another's: its launch speed, opacity and level.
struct BurstStyle {
    int topSpeed = 800;  // each axis of the launch velocity, units per second
    float alpha = 0.6f;
    const char* level = "displaylevel2";
};

// The burst the actor lists of games 2, 3 and 5 carry under "starexplode1": slower, opaque and
// on top.
inline constexpr BurstStyle kActorBurst{.topSpeed = 200, .alpha = 1, .level = "displaylevel1"};

// One frame of a burst's life, counted by `logictimer` from 25 down: at 25 the star gets a random
// velocity (each coordinate a whole number from -topSpeed to topSpeed), above 10 it grows by 0.05,
// then shrinks by 0.1, and at 0 it is removed.
void stepStarBurst(SceneContext& scene, Instance& star, int& logictimer, int topSpeed);
// The burst's star at the seed's position with its body, at a random scale from 0.4 to 1.
std::shared_ptr<platform::Image> makeBurstStar(SceneContext& scene, const InstanceSeed& seed,
                                               float alpha);

class StarBurst : public Instance {
  public:
    StarBurst(const InstanceSeed& seed, std::string name, std::weak_ptr<SceneContext> scene,
              int topSpeed = 800)
        : Instance(seed, std::move(name)), topSpeed(topSpeed), scene_(std::move(scene)) {}
    void logic() override;
    int logictimer = 25;
    int topSpeed;

  private:
    std::weak_ptr<SceneContext> scene_;
};

// No options (a size given has no effect). Bin "actors", "displaylevel2".
class StarBurstPrototype : public Prototype {
  public:
    explicit StarBurstPrototype(std::string name = "starexplode2", BurstStyle style = {})
        : Prototype(std::move(name)), style_(style) {
        displaylevel = style.level;
    }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;

  private:
    BurstStyle style_;
};

}  // namespace app
