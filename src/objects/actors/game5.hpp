// The missing-letter game's factories (the object list "objects.actors.game5"): the picture card
// that is the drop target, the word with its gap, and the letter tiles that are tapped to hear
// them or dragged onto the card. A dragged tile reports "tile_touched" and stays where it was
// released; the scene judges it in its next step.
#pragma once

#include <memory>
#include <string>

#include "logic/instance.hpp"
#include "logic/tweens.hpp"
#include "objects/actors/shared/team.hpp"
#include "objects/list_registry.hpp"
#include "platform/display/display_object.hpp"

namespace app {

inline constexpr const char* kGame5ListName = "objects.actors.game5";
// A touch that moves further than this fraction of _Height from where it began is a drag.
inline constexpr double kGame5DragFraction = 1.0 / 12;
inline constexpr double kGame5TapMs = 500;

// The picture card: `image` the card, subimages[0] the picture.
class Game5Card : public Instance {
  public:
    using Instance::Instance;
    // Keeps the picture on the card.
    void logic() override;
    platform::DisplayObjectPtr picture() const {
        return subimages.empty() ? nullptr : subimages[0];
    }
    TweenTarget pictureTarget() const { return {.object = picture(), .flags = flags, .id = id}; }

    std::string text;
    std::shared_ptr<TweenFlags> flags = std::make_shared<TweenFlags>();
};

// The word with its gap; `text` is the missing letter. It carries a static body, the target of
// the list's bubbles (team 1).
class Game5Word : public Instance, public TeamMember {
  public:
    Game5Word(const InstanceSeed& seed, std::string name)
        : Instance(seed, std::move(name)), TeamMember(1) {}
    std::string matchText() const override { return text; }
    std::string text;
    std::string substitution;
};

// A letter tile: `image` the letter (or the sound icon), subimages[0] its frame.
class Game5Tile : public Instance {
  public:
    using Instance::Instance;
    // Keeps the frame under the letter.
    void logic() override;
    platform::DisplayObjectPtr frame() const { return subimages.empty() ? nullptr : subimages[0]; }
    TweenTarget tweenTarget() const { return {.object = image, .flags = flags, .id = id}; }

    std::string text;
    bool soundonly = false;
    bool dragging = false;  // the current touch moved far enough to be a drag
    std::shared_ptr<TweenFlags> flags = std::make_shared<TweenFlags>();
};

// The tap-to-choose handler of a tile, which no screen attaches: a touch lifts the tile by 0.1
// _Height; the release blocks further touches and reports "tile_touched".
platform::TouchHandler touchlogic2(SceneContext& scene, const std::shared_ptr<Game5Tile>& tile);

// The card's highlight: the picture sings and the card turns green for 500 ms.
void cardHighlight(SceneContext& scene, const std::shared_ptr<Game5Card>& card);
// Says a word through the scene's sounds; its length in ms, 0 when nothing plays.
int game5Say(SceneContext& scene, const std::string& word);

// The uniform scale of the word: 0.2 _Height high, and at most 0.5 _Width wide.
double wordScale(double width, double height, double screenWidth, double screenHeight);

std::shared_ptr<ObjectList> makeGame5List(Scene& scene);
void registerGame5List(ObjectListRegistry& registry);

}  // namespace app
