/*
 * Builds the actors of the fish-feeding game and turns touches on them into calls on the
 * Game2Scene. makeGame2Actors gathers the prototypes; a prototype's make() fills an instance from
 * its options, creates its display objects and files them in a display level. The box and the
 * cards start with `notouch` set, so their handlers do nothing useful until it is cleared. A
 * handler looks up the scene and its instance anew on each event, keeps the gesture in the card's
 * held, tap, downx and downy, and passes the release to releaseCard or releaseBox.
 */
#include "objects/actors/game2.hpp"

#include <algorithm>
#include <cmath>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/director_object.hpp"
#include "logic/spine.hpp"
#include "objects/actors/shared/barrier_box.hpp"
#include "objects/actors/shared/drift_bubble.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/background/star_burst.hpp"
#include "platform/display/display.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game2.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

// The common look of the letter box and the card frames, applied by outlined().
constexpr float kGrey = 0.9f;
constexpr float kOutline = 0.2f;
constexpr float kOutlineWidth = 6;

// Null when the running scene is of another type. The card handler then acts as for a locked card;
// the box handler still shows the press but reports no release.
Game2Scene* gameOf(SceneContext& context) {
    return dynamic_cast<Game2Scene*>(context.scene());
}

void outlined(platform::DisplayObject& rect) {
    rect.setFillColor(kGrey, kGrey, kGrey);
    rect.strokeWidth = kOutlineWidth;
    rect.setStrokeColor(kOutline, kOutline, kOutline);
}

// Tap or drag of a card; every touch is consumed. While the card takes no touches it only
// lets go of the focus.
platform::TouchHandler cardTouch(const std::weak_ptr<SceneContext>& weakScene,
                                 const std::weak_ptr<Game2Card>& weakCard) {
    // Both captures are weak: the instance owns its image and the image owns this handler, so a
    // strong capture would close a circle that is never freed.
    return [weakScene, weakCard](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto card = weakCard.lock();
        if (!context || context->cleaned() || !card || !card->image || !card->frame) {
            return true;
        }
        Game2Scene* game = gameOf(*context);
        platform::Engine& engine = engineOf(*context);
        // A card may be locked in the middle of a drag. Resetting `held` makes the later Moved and
        // Ended events of that touch do nothing, even if `notouch` is cleared before the finger
        // lifts.
        if (!game || card->notouch || card->leaving) {
            card->held = false;
            engine.stage().clearFocus(event.id);
            return true;
        }
        const platform::DisplayObjectPtr picture = card->image;
        const platform::DisplayObjectPtr frame = card->frame;
        switch (event.phase) {
            case platform::TouchPhase::Began:
                engine.stage().setFocus(picture, event.id);
                picture->alpha = frame->alpha = 0.8f;
                card->held = true;
                // A touch counts as a tap until it has moved too far. The down point is kept
                // because the distance is measured from it, not from the previous event.
                card->tap = true;
                card->downx = event.x;
                card->downy = event.y;
                break;
            case platform::TouchPhase::Moved:
                // Not held means that no Began was accepted for this card, or that the card was
                // locked since; the move must not drag it.
                if (!card->held) {
                    break;
                }
                if (card->tap) {
                    // With Height_ 768 the limit is 64: a finger moved by (40, 40) is 56.6 away
                    // and still taps, one moved by (50, 50) is 70.7 away and drags. Once `tap` is
                    // false the distance is not tested again, so coming back to the down point
                    // does not restore the tap.
                    const double limit = globalsOf(*context).Height_ / 12;
                    if (std::hypot(event.x - card->downx, event.y - card->downy) <= limit) {
                        break;
                    }
                    card->tap = false;
                    // Done once per drag. Being added last to the level of the fish and the box
                    // puts the card in front of both, and the frame goes first so that the picture
                    // stays on top of it.
                    context->bins().addToDisplayLevel("displaylevel2", frame);
                    context->bins().addToDisplayLevel("displaylevel2", picture);
                }
                // Frame and picture are separate objects and must move together. The card centres
                // on the finger, as no offset to the down point is kept.
                frame->x = picture->x = event.x;
                frame->y = picture->y = event.y;
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled: {
                // A release without an accepted press only gives up the focus, so releaseCard is
                // not called for it.
                if (!card->held) {
                    engine.stage().clearFocus(event.id);
                    break;
                }
                // The card's state, level, focus and opacity are restored before releaseCard, so
                // the scene receives a card at rest and can move or fade it without this handler
                // undoing that. A cancelled touch takes the same way as a lifted finger.
                card->held = false;
                context->bins().addToDisplayLevel("displaylevel3", frame);
                context->bins().addToDisplayLevel("displaylevel3", picture);
                engine.stage().clearFocus(event.id);
                picture->alpha = frame->alpha = 1;
                // The release may remove nothing yet, but holds the card until it returns.
                game->releaseCard(card, card->tap, event.x, event.y);
                break;
            }
        }
        return true;
    };
}

// Tap on the letter box. Movement does not spoil the tap and the place of the release is not
// tested, so an accepted Ended or Cancelled leads to releaseBox.
platform::TouchHandler boxTouch(const std::weak_ptr<SceneContext>& weakScene,
                                const std::weak_ptr<Game2Box>& weakBox) {
    return [weakScene, weakBox](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto box = weakBox.lock();
        if (!context || context->cleaned() || !box || !box->image || box->notouch) {
            return true;
        }
        Game2Scene* game = gameOf(*context);
        platform::Engine& engine = engineOf(*context);
        switch (event.phase) {
            case platform::TouchPhase::Began:
                // The rectangle takes the focus even when the letter was hit, since both parts
                // share this handler.
                engine.stage().setFocus(box->image, event.id);
                box->image->alpha = 0.8f;
                if (box->letter) {
                    box->letter->alpha = 0.8f;
                }
                break;
            case platform::TouchPhase::Moved:
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                engine.stage().clearFocus(event.id);
                box->image->alpha = 1;
                if (box->letter) {
                    box->letter->alpha = 1;
                }
                if (game) {
                    game->releaseBox(box);
                }
                break;
        }
        return true;
    };
}

// Makes the skeletal fish. The skeleton's files and scale come from a nested "config" object in
// the options, the position from the seed.
class FishPrototype : public Prototype {
  public:
    FishPrototype() : Prototype("wally") { displaylevel = "displaylevel2"; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        platform::Engine& engine = engineOf(scene);
        // A missing "config", or one that is not an object, becomes an empty object, so the
        // lookups below fall back to their defaults instead of failing.
        const Options config =
            options.is_object() && options.contains("config") && options["config"].is_object()
                ? options["config"]
                : Options::object();
        SpineConfig spine{.skeleton = option<std::string>(config, "skeleton", ""),
                          .atlaspath = option<std::string>(config, "atlaspath", ""),
                          .imagepath = option<std::string>(config, "imagepath", ""),
                          .scale = static_cast<float>(option<double>(config, "scale", 1)),
                          .x = static_cast<float>(seed.startx),
                          .y = static_cast<float>(seed.starty)};
        auto fish = std::make_shared<Game2Fish>(seed, name);
        fish->displaylevel = displaylevel;
        fish->notouch = true;
        fish->figure = std::make_shared<Spine>(engine.files(), engine.display().pictures(), spine);
        // A mix has a direction, so a pair blended both ways, such as "swim" and "idle", is listed
        // twice, while "swim" to "mouthopen" is listed one way.
        for (const auto& [from, to] : {std::pair{"swim", "idle"},
                                       {"swim", "mouthopen"},
                                       {"mouthopen", "moidle"},
                                       {"idle", "swim"},
                                       {"idle", "happyswim"},
                                       {"motalk", "moidletalk"},
                                       {"moidletalk", "motalk"},
                                       {"moidletalk", "idletalk"}}) {
            fish->figure->setMix(from, to, 0.2f);
        }
        adoptFigure(fish, fish->figure, scene.bins());
        scene.bins().addToDisplayLevel(displaylevel, *fish);
        return fish;
    }
};

class BoxPrototype : public Prototype {
  public:
    // In the fish's level, made after it: the letter stands in front of the fish, behind a
    // dragged card.
    BoxPrototype() : Prototype("box") { displaylevel = "displaylevel2"; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        Globals& g = globalsOf(scene);
        platform::Display& display = engineOf(scene).display();
        const auto x = static_cast<float>(seed.startx);
        const auto y = static_cast<float>(seed.starty);
        // With Height_ 768 and no options the box is 253.4 on each side, its corner radius 25.3
        // and its letter 202.8 high.
        const auto width = static_cast<float>(option<double>(options, "width", 0.33 * g.Height_));
        const auto height = static_cast<float>(option<double>(options, "height", 0.33 * g.Height_));

        auto box = std::make_shared<Game2Box>(seed, name);
        box->displaylevel = displaylevel;
        box->text = option<std::string>(options, "text", "a");
        box->notouch = true;
        auto rect = display.newRoundedRect(nullptr, x, y, width, height, height / 10);
        outlined(*rect);
        setInstance(*rect, box);
        rect->onTouch = boxTouch(scene.weak_from_this(), box);
        box->image = rect;
        auto letter = display.newText(nullptr, box->text, x, y, randFont(g), 0.8f * height);
        letter->setFillColor(0, 0, 0);
        // The letter covers part of the rectangle, so it needs the same handler for a tap on the
        // glyph to count as a tap on the box.
        letter->onTouch = rect->onTouch;
        box->letter = letter;
        box->subimages = {letter};

        Bins& bins = scene.bins();
        bins.addToBin("actors", box);
        // Rectangle first, letter second: the later one is drawn in front.
        bins.addToDisplayLevel(displaylevel, rect);
        bins.addToDisplayLevel(displaylevel, letter);
        return box;
    }
};

// Makes a picture card. The option "name" becomes the card's `text`, which also selects the
// picture file.
class CardPrototype : public Prototype {
  public:
    CardPrototype() : Prototype("image") { displaylevel = "displaylevel3"; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        const Globals& g = globalsOf(scene);
        platform::Display& display = engineOf(scene).display();
        const auto x = static_cast<float>(seed.startx);
        const auto y = static_cast<float>(seed.starty);
        // The limits apply to the picture; the frame is 1.2 times as large. With Height_ 768 the
        // picture gets at most 307.2 each way and the frame 368.6, which leaves a margin of at
        // least 30.7 on each side.
        const double maxwidth = option<double>(options, "maxwidth", 0.4 * g.Height_);
        const double maxheight = option<double>(options, "maxheight", 0.4 * g.Height_);

        auto card = std::make_shared<Game2Card>(seed, name);
        card->displaylevel = displaylevel;
        card->text = option<std::string>(options, "name", "apple");
        card->notouch = true;

        auto frame = display.newRoundedRect(nullptr, x, y, static_cast<float>(1.2 * maxwidth),
                                            static_cast<float>(1.2 * maxheight),
                                            static_cast<float>(0.03 * g.Height_));
        outlined(*frame);
        card->frame = frame;

        // A missing picture is an empty image of no size (logged by the display).
        auto picture =
            display.newImage(nullptr, "images/imagelearning/" + card->text + ".png", x, y);
        // The test avoids a division by zero. The smaller ratio is used for both axes, so the
        // picture fits both limits and keeps its proportions: 512 x 256 within 307.2 gives 0.6 and
        // 1.2, hence 0.6 and a size of 307.2 x 153.6. Small pictures are enlarged in the same way.
        if (picture->width() > 0 && picture->height() > 0) {
            picture->xScale = picture->yScale =
                static_cast<float>(std::min(app::round(maxheight / picture->height(), 6),
                                            app::round(maxwidth / picture->width(), 6)));
        }
        setInstance(*picture, card);
        picture->onTouch = cardTouch(scene.weak_from_this(), card);
        card->image = picture;
        card->subimages = {frame};

        Bins& bins = scene.bins();
        bins.addToBin("actors", card);
        // A second bin that holds the cards apart from the fish and the box.
        bins.addToBin("cards", card);
        bins.addToDisplayLevel(displaylevel, frame);
        bins.addToDisplayLevel(displaylevel, picture);
        return card;
    }
};

}  // namespace

// The first three prototypes belong to this game; the other three are shared, with the bubble and
// the star burst set up by the constants passed in.
std::shared_ptr<ObjectList> makeGame2Actors(Scene& scene) {
    auto list = std::make_shared<ObjectList>(kGame2ActorsName, scene);
    list->add(std::make_shared<FishPrototype>());
    list->add(std::make_shared<BoxPrototype>());
    list->add(std::make_shared<CardPrototype>());
    list->add(std::make_shared<DriftBubblePrototype>(kGame2Bubble));
    list->add(std::make_shared<BarrierBoxPrototype>());
    list->add(std::make_shared<StarBurstPrototype>("starexplode1", kActorBurst));
    return list;
}

void registerGame2Actors(ObjectListRegistry& registry) {
    registry.add(kGame2ActorsName, makeGame2Actors);
}

}  // namespace app
