/*
 * Makes the flip cards of the stacking game and turns touches on them into lifted, dragged and
 * dropped cards. The touch handler and the transitions move only the card's rectangle; logic()
 * then brings the back and the letter to it and carries out a requested turn. Each real move of
 * the finger restarts a delayed trip home, which a release cancels before the drop goes to the
 * game scene. A card starts face down with `notouch` set, so it ignores touches until that flag is
 * cleared.
 */
#include "objects/actors/game4.hpp"

#include <algorithm>
#include <cctype>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/display/display.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game4.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

// Fill of a face-down card, and of a whole pile while its top card is held.
constexpr platform::Color kCovered{0.9f, 0.9f, 0.9f, 1};

// Null when the context's scene is not a Game4Scene; the callers check for that.
Game4Scene* gameOf(SceneContext& context) {
    return dynamic_cast<Game4Scene*>(context.scene());
}

std::string upper(std::string text) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Lift, drag and drop of the top card of a pile. A card that takes no touches lets them pass.
platform::TouchHandler cardTouch(const std::weak_ptr<SceneContext>& weakScene,
                                 const std::weak_ptr<FlipCard>& weakCard) {
    // Weak references only: the card owns the rectangle and the rectangle owns this handler, so a
    // strong one to the card would keep it alive in a cycle.
    return [weakScene, weakCard](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto card = weakCard.lock();
        if (!context || context->cleaned() || !card || !card->image) {
            return false;
        }
        Game4Scene* game = gameOf(*context);
        if (!game || card->notouch) {
            return false;
        }
        platform::Engine& engine = engineOf(*context);
        const Globals& g = globalsOf(*context);
        const platform::DisplayObjectPtr image = card->image;
        switch (event.phase) {
            case platform::TouchPhase::Began:
                engine.stage().setFocus(image, event.id);
                image->alpha = 0.8f;
                card->toTop(*context);
                // Remembered at the press too, so that a move event at the very same point does
                // not count as a move.
                card->lastx = event.x;
                card->lasty = event.y;
                // Covers the shades of the whole pile, the held card's included, until
                // restoreShades is called on release or when the card starts home.
                for (const FlipCardPtr& member : game->pile(card->cardbin)) {
                    member->image->setFillColor(kCovered);
                }
                break;
            case platform::TouchPhase::Moved: {
                // A repeated position must not get as far as restarting the trip home, or a finger
                // held still could keep putting it off.
                if (event.x == card->lastx && event.y == card->lasty) {
                    break;
                }
                // The rectangle takes the touch point itself as its position; no offset from where
                // it was gripped is kept.
                image->x = event.x;
                image->y = event.y;
                card->lastx = event.x;
                card->lasty = event.y;
                // The former target gets its plain outline back before the new search, so this
                // card highlights one pile at most.
                if (const auto old = card->hover.lock()) {
                    old->outline(static_cast<float>(0.005 * g.Height_), 0.2f);
                }
                card->hover.reset();
                if (const FlipCardPtr target = game->pileUnder(*card, image->x, image->y)) {
                    target->outline(static_cast<float>(0.012 * g.Height_), 1);
                    card->hover = target;
                }
                // The trip begun by the last move has to go first, or it would pull against the
                // finger. With moves at 0, 100 and 250 ms and none after, the card sets off at 650
                // ms and is home at 950 ms.
                engine.transitions().cancelObject(image.get());
                // Held still, the card goes home by itself and lets go of the touch.
                const int touchId = event.id;
                engine.transitions().to(
                    image,
                    {.x = card->currentx,
                     .y = card->currenty,
                     .time = 300,
                     .delay = 400,
                     .onStart = [weakScene, weakCard, touchId](const platform::DisplayObjectPtr&) {
                         // Runs 400 ms after the move, when the scene or the card may be gone, so
                         // both are looked up again. It undoes the lift as a release does but
                         // calls no dropCard: the card simply returns.
                         const auto ctx = weakScene.lock();
                         const auto held = weakCard.lock();
                         Game4Scene* owner = ctx ? gameOf(*ctx) : nullptr;
                         if (!owner || !held) {
                             return;
                         }
                         owner->restoreShades(*held);
                         held->image->alpha = 1;
                         if (const auto old = held->hover.lock()) {
                             old->outline(static_cast<float>(0.005 * globalsOf(*ctx).Height_),
                                          0.2f);
                         }
                         held->hover.reset();
                         engineOf(*ctx).stage().clearFocus(touchId);
                     }});
                break;
            }
            // A cancelled touch is dropped like a released one, at the event's position.
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                // Stopped before the drop, so that a pending trip home cannot move the card after
                // dropCard has dealt with it.
                engine.transitions().cancelObject(image.get());
                game->restoreShades(*card);
                image->alpha = 1;
                engine.stage().clearFocus(event.id);
                // May merge the pile away: the card is held by `card` until the end.
                game->dropCard(card, event.x, event.y);
                break;
        }
        return true;
    };
}

}  // namespace

// Built on the first call and shared afterwards; make() copies one row into each card it makes.
const std::array<CardPalette, kPaletteCount>& cardPalettes() {
    static const std::array<CardPalette, kPaletteCount> palettes = {{
        {{{1, 0.8f, 0.8f, 1},
          {1, 0.6f, 0.8f, 1},
          {1, 0.4f, 0.7f, 1},
          {0.9f, 0.2f, 0.6f, 1},
          {0.6f, 0, 0.6f, 1},
          {0.4f, 0, 0.4f, 1},
          {0, 0, 0, 1}}},
        {{{1, 0.8f, 0.6f, 1},
          {1, 0.7f, 0.4f, 1},
          {1, 0.6f, 0.1f, 1},
          {1, 0.5f, 0.1f, 1},
          {0.8f, 0.3f, 0.1f, 1},
          {0.7f, 0, 0, 1},
          {0, 0, 0, 1}}},
        {{{0.8f, 0.9f, 1, 1},
          {0.6f, 0.8f, 0.9f, 1},
          {0.4f, 0.7f, 0.8f, 1},
          {0.2f, 0.6f, 0.7f, 1},
          {0, 0.5f, 0.6f, 1},
          {0, 0.3f, 0.4f, 1},
          {0, 0, 0, 1}}},
        {{{0.9f, 1, 0.9f, 1},
          {0.8f, 0.9f, 0.8f, 1},
          {0.6f, 0.8f, 0.6f, 1},
          {0.3f, 0.7f, 0.5f, 1},
          {0.1f, 0.5f, 0.3f, 1},
          {0, 0.3f, 0.2f, 1},
          {0, 0, 0, 1}}},
    }};
    return palettes;
}

// A height of 3 gives entry 2; 0 or less gives entry 0, and 9 is held to 7 and gives entry 6,
// black.
platform::Color FlipCard::shade(int height) const {
    const int index = std::clamp(height, 1, static_cast<int>(palette.size())) - 1;
    return palette[static_cast<std::size_t>(index)];
}

void FlipCard::logic() {
    if (!image) {
        return;
    }
    // Done on every call, whether or not a turn is asked for, since drags and transitions leave
    // these two behind.
    for (const platform::DisplayObjectPtr& sub : {back, letter}) {
        if (sub) {
            sub->x = image->x;
            sub->y = image->y;
        }
    }
    if (!flip) {
        return;
    }
    // `flip` is a request used up here: set twice before the next call, it still turns the card
    // once.
    flip = false;
    flipped = !flipped;
    if (back) {
        back->isVisible = !flipped;
    }
    if (letter) {
        letter->isVisible = flipped;
    }
    // Face up, the shade is that of `cardstack` at this moment; a later change of the height does
    // not recolour the card here.
    image->setFillColor(flipped ? shade(cardstack) : kCovered);
}

// The order matters: the rectangle goes first, or it would cover the back and the letter.
void FlipCard::toTop(SceneContext& scene) {
    Bins& bins = scene.bins();
    bins.addToDisplayLevel(displaylevel, image);
    bins.addToDisplayLevel(displaylevel, back);
    bins.addToDisplayLevel(displaylevel, letter);
}

void FlipCard::outline(float width, float grey) {
    if (image) {
        image->strokeWidth = width;
        image->setStrokeColor(grey, grey, grey);
    }
}

InstancePtr FlipCardPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                    const Options& options) const {
    const Globals& g = globalsOf(scene);
    Globals& mutableGlobals = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    const Game4Scene* game = gameOf(scene);
    const std::string text = option<std::string>(options, "text", "a");
    const double width = option<double>(options, "width", g.Width_ / 4 - 0.01 * g.Width_);
    const double height = option<double>(options, "height", g.Height_ / 3 - 0.02 * g.Height_);
    const auto x = static_cast<float>(seed.startx);
    const auto y = static_cast<float>(seed.starty);

    auto card = std::make_shared<FlipCard>(seed, name);
    card->displaylevel = displaylevel;
    card->text = text;
    card->currentx = x;
    card->currenty = y;
    card->notouch = true;
    // The card keeps its own copy, so shade() needs no game; outside a Game4Scene the first
    // palette serves.
    card->palette = game ? game->chosenmap() : cardPalettes()[0];

    auto rect =
        display.newRoundedRect(nullptr, x, y, static_cast<float>(width), static_cast<float>(height),
                               static_cast<float>(0.05 * height));
    rect->setFillColor(0.95f, 0.95f, 0.95f);
    rect->strokeWidth = static_cast<float>(0.006 * g.Height_);
    rect->setStrokeColor(0.2f, 0.2f, 0.2f);
    setInstance(*rect, card);
    rect->onTouch = cardTouch(scene.weak_from_this(), card);
    card->image = rect;

    // A missing picture is an empty image of no size, logged by the display.
    auto back = display.newImage(nullptr, "images/backgrounds/cardback.png", x, y);
    if (back->width() > 0 && back->height() > 0) {
        // The smaller ratio fits the picture inside the card undistorted: 400 by 500 on a card of
        // 200 by 300 gives min(0.6, 0.5) = 0.5. The size check above keeps the divisions from a
        // zero.
        back->xScale = back->yScale = static_cast<float>(
            std::min(app::round(height / back->height(), 6), app::round(width / back->width(), 6)));
    }
    card->back = back;

    // Only the drawn letter is raised; `text` keeps the option as given.
    const bool capital = game && game->capital();
    auto letter = display.newText(nullptr, capital ? upper(text) : text, x, y,
                                  randFont(mutableGlobals), static_cast<float>(width / 3));
    letter->setFillColor(0, 0, 0);
    // Longer texts are shrunk to 0.9 of the card's width: 300 wide on a card of 200 gets 0.6 and
    // ends 180 wide.
    if (letter->width() > width) {
        letter->xScale = letter->yScale =
            static_cast<float>(app::round(0.9 * width / letter->width(), 6));
    }
    // Matches the initial `flipped` = false; logic() shows the letter at the first turn.
    letter->isVisible = false;
    card->letter = letter;
    card->subimages = {back, letter};

    Bins& bins = scene.bins();
    bins.addToBin("actors", card);
    bins.addToBin("cards", card);
    // Has to come after `image`, `back` and `letter` are set, as it places all three on the level.
    card->toTop(scene);
    return card;
}

std::shared_ptr<ObjectList> makeGame4Actors(Scene& scene) {
    auto list = std::make_shared<ObjectList>(kGame4ActorsName, scene);
    list->add(std::make_shared<FlipCardPrototype>());
    return list;
}

void registerGame4Actors(ObjectListRegistry& registry) {
    registry.add(kGame4ActorsName, makeGame4Actors);
}

}  // namespace app
