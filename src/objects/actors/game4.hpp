// The actors of the card-stacking game (the object list "objects.actors.game4"): the flip card.
// A card is a rounded rectangle with the card back and its letter over it; face up it is filled
// with the shade of its pile's height. Its touch handler lifts and drags the top card of a pile
// and hands the drop to the game scene, which owns the piles and the score.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "logic/instance.hpp"
#include "objects/list_registry.hpp"
#include "platform/core/geometry.hpp"

namespace app {

inline constexpr const char* kGame4ActorsName = "objects.actors.game4";

// Shades of a card by pile height: entry h - 1 for a pile of h cards (the seventh is black).
using CardPalette = std::array<platform::Color, 7>;
inline constexpr int kPaletteCount = 4;
// Pink, orange, blue, green.
const std::array<CardPalette, kPaletteCount>& cardPalettes();

class FlipCard : public Instance {
  public:
    using Instance::Instance;
    // Keeps the back and the letter on the card; turns the card over when asked.
    void logic() override;

    // The shade of a pile `height` high (clamped to the palette).
    platform::Color shade(int height) const;
    // Draws the rectangle, the back and the letter above everything else on its level.
    void toTop(SceneContext& scene);
    // Outline of the card: plain (`width` in units) or the white drop highlight.
    void outline(float width, float grey);

    std::string text = "a";  // always lower case
    int cardbin = 10;        // 1 to 8: a slot; 10: the deck
    int cardstack = 1;
    float currentx = 0;  // home position
    float currenty = 0;
    bool flip = false;
    bool flipped = false;
    std::weak_ptr<FlipCard> hover;
    float lastx = 0;
    float lasty = 0;
    CardPalette palette{};
    platform::DisplayObjectPtr back;
    platform::DisplayObjectPtr letter;
};

using FlipCardPtr = std::shared_ptr<FlipCard>;

// Options: text ("a"), width (_Width / 4 - 0.01 _Width), height (_Height / 3 - 0.02 _Height).
// Upper case when the game's pass is the capital one. Bins "actors" and "cards",
// "displaylevel3"; face down and taking no touches.
class FlipCardPrototype : public Prototype {
  public:
    FlipCardPrototype() : Prototype("flipcard") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// "new" of the list.
std::shared_ptr<ObjectList> makeGame4Actors(Scene& scene);
void registerGame4Actors(ObjectListRegistry& registry);

}  // namespace app
