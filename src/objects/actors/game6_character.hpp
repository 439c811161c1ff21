// The character button of game 6's list (made by no shipped screen): the star character from
// the sheet "images/actors/stella.png", on its side, 0.26 _Height high. A tap reports "pressed",
// plays its talk, pulses, says its text and has every letter space sound out again.
#pragma once

#include <memory>
#include <string>

#include "logic/instance.hpp"
#include "logic/tweens.hpp"

namespace app {

class Game6Character : public Instance {
  public:
    using Instance::Instance;
    std::string text;
    std::shared_ptr<TweenFlags> flags = std::make_shared<TweenFlags>();
};

// Options: text. Bin "actors", display level 3.
class Game6CharacterPrototype : public Prototype {
  public:
    Game6CharacterPrototype() : Prototype("playbutton") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
