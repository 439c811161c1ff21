// The actors of the fish-feeding game (the object list "objects.actors.game2"): the fish, the
// letter box at its mouth and the picture cards. The card's touch handler tells a tap from a
// drag and hands the release to the game scene, which owns the score and the step machine.
#pragma once

#include <memory>
#include <string>

#include "logic/instance.hpp"
#include "logic/tweens.hpp"
#include "objects/list_registry.hpp"

namespace app {

class Spine;

inline constexpr const char* kGame2ActorsName = "objects.actors.game2";

// The skeletal fish; it takes no touches.
class Game2Fish : public Instance {
  public:
    using Instance::Instance;
    std::shared_ptr<Spine> figure;
};

// The letter box: `image` is the rounded rectangle, `letter` the text on it.
class Game2Box : public Instance {
  public:
    using Instance::Instance;
    TweenTarget letterTarget() const { return {.object = letter, .flags = flags, .id = id}; }

    std::string text = "a";
    platform::DisplayObjectPtr letter;
    std::shared_ptr<TweenFlags> flags = std::make_shared<TweenFlags>();
};

// A picture card: `image` is the picture (the only part taking touches), `frame` the rounded
// rectangle under it. Its home is (startx, starty).
class Game2Card : public Instance {
  public:
    using Instance::Instance;
    TweenTarget pictureTarget() const { return {.object = image, .flags = flags, .id = id}; }

    std::string text = "apple";
    bool success = false;
    bool leaving = false;  // fed or flying off: never takes touches again
    platform::DisplayObjectPtr frame;
    std::shared_ptr<TweenFlags> flags = std::make_shared<TweenFlags>();
    // The touch in progress.
    bool held = false;
    bool tap = false;
    float downx = 0;
    float downy = 0;
};

// "new" of the list: the factories "wally", "box" and "image".
std::shared_ptr<ObjectList> makeGame2Actors(Scene& scene);
void registerGame2Actors(ObjectListRegistry& registry);

}  // namespace app
