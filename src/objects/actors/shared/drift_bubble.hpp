// The drifting letter bubble of games 2 and 5 (made by no shipped screen): a letter on a bubble
// picture with a round dynamic body. It fades in, pulses, heads for a random point every 100
// frames while untouched, can be dragged and glides back to its start when let go. Meeting a
// team-1 instance or its own `target`: the same text scores +1, bursts ("starexplode1" of the
// list, deferred) and goes; another text scores -1 and comes back, deferred, at its start, red
// and untouchable for 30 frames.
#pragma once

#include <memory>
#include <string>

#include "logic/instance.hpp"
#include "objects/actors/shared/team.hpp"
#include "platform/physics/physics_world.hpp"

namespace app {

// How the two games' bubbles differ.
struct BubbleRules {
    double bodyFactor = 1.05;  // body radius per bubble radius
    // Where it heads: y from yLow to yHigh, as offsets from 0 and from _Height when negative
    // fractions are not given: game 2 heads for 80 .. _Height - 300, game 5 for 0.65 .. 0.9 of
    // _Height.
    bool heightFractions = false;
    double yLow = 80;
    double yHigh = -300;
    int firstCycle = 0;           // frames of the first pulse; 0 draws it like the others
    bool touchSays = false;       // a touch says the letter, tints it (0, 1, 1), a sensor
    bool successSays = true;      // a right match says the letter
    bool successAdvances = true;  // and shows the other's next frame, up to 4
    bool reportsSuccess = false;  // and reports "game_success"
};

inline constexpr BubbleRules kGame2Bubble{};
inline constexpr BubbleRules kGame5Bubble{.bodyFactor = 0.9,
                                          .heightFractions = true,
                                          .yLow = 0.65,
                                          .yHigh = 0.9,
                                          .firstCycle = 40,
                                          .touchSays = true,
                                          .successSays = false,
                                          .successAdvances = false,
                                          .reportsSuccess = true};

// Team 0: another bubble may take it as its target, matched by its letter.
class DriftBubble : public Instance, public TeamMember {
  public:
    DriftBubble(const InstanceSeed& seed, std::string name, std::weak_ptr<SceneContext> scene,
                BubbleRules rules)
        : Instance(seed, std::move(name)), TeamMember(0), rules(rules), scene_(std::move(scene)) {}
    std::string matchText() const override { return text; }
    // Red time, the pulse, the drift; the letter follows.
    void logic() override;
    bool hasCollide() const override { return true; }
    void collide(const InstancePtr& other) override;

    // Its round dynamic body; a sensor while dragged in game 5.
    platform::BodyDef body(bool sensor) const {
        return {.shape = platform::BodyShape::circle(bodyRadius), .isSensor = sensor};
    }

    BubbleRules rules;
    std::string text;
    float bodyRadius = 50;
    std::string target;  // the id of an instance it is judged against, besides team 1
    platform::DisplayObjectPtr letter;  // also the only subimage
    float originscale = 1;
    float velocity = 100;  // units per second of the drift
    int errortimer = -1;   // frames of red time; -1 when none runs
    int logictimer = 40;   // frames of the current pulse
    int currenttimer = 40;
    int frames = 0;  // frames stepped, for the drift every 100
    bool dragged = false;

  private:
    std::weak_ptr<SceneContext> scene_;
};

// Options: text ("no text"), radius (0.65 of the letter's width, at least 50), velocity (100),
// target (an instance id), errortimer (-1). Bins "actors" and "bubbles", display level 2.
class DriftBubblePrototype : public Prototype {
  public:
    explicit DriftBubblePrototype(BubbleRules rules) : Prototype("bubble"), rules_(rules) {
        displaylevel = "displaylevel2";
    }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;

  private:
    BubbleRules rules_;
};

}  // namespace app
