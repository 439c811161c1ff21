// The results panel ("gameover") that a game shows when it ends: a title for the stars, three
// star slots that fill one after the other, a character that cheers more with every star and a
// band with the restart, level-map and continue buttons. Building it sets the music pitch and
// applies the unlock rule against the best stored before this play, so the game saves its
// result only after the panel is built. Every visible piece is a subimage of the panel.
#pragma once

#include <array>
#include <memory>

#include "logic/instance.hpp"
#include "objects/background/results_unlock.hpp"

namespace app {

class ObjectList;
class Spine;

class ResultsPanel : public Instance {
  public:
    using Instance::Instance;
    int game = 1;
    int stars = 0;
    std::shared_ptr<Spine> character;  // also the instance's `object`
    platform::DisplayObjectPtr title;
    std::array<platform::DisplayObjectPtr, 3> slots;
    std::array<platform::DisplayObjectPtr, 3> earned;  // null past `stars`
    UnlockOutcome unlock;
    std::weak_ptr<Instance> restart, menuselect, continueButton;
};

// Options: game (1, clamped to 1..6), stars (0, clamped to 0..3); the position is the panel's
// centre. Bins "actors" and "spines", "displaylevel2".
class ResultsPanelPrototype : public Prototype {
  public:
    // Pops: star i (from 0) starts at (i + 1) * kPopMs and lasts kPopMs.
    static constexpr double kPopMs = 800;

    ResultsPanelPrototype() : Prototype("gameover") { displaylevel = "displaylevel2"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Adds the panel and its three buttons to the screen-piece list.
void addResultsPieces(ObjectList& list);

}  // namespace app
