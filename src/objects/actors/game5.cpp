/*
 * Makes the picture cards, words and letter tiles of a word game, with their touch handling, and
 * the object list that offers them beside bubbles, walls and stars. A press dims a piece; its
 * release is reported to the scene's observer with the piece as `ref`, except that a tapped tile
 * speaks its letter and reports nothing. Touch handlers and timers hold weak references, because
 * they can outlast a piece or its scene. Each piece has a main `image`, and for cards and tiles
 * logic() keeps the second object at the same position.
 */
#include "objects/actors/game5.hpp"

#include <algorithm>
#include <cmath>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/object_list.hpp"
#include "logic/sounds.hpp"
#include "objects/actors/shared/barrier_box.hpp"
#include "objects/actors/shared/drift_bubble.hpp"
#include "objects/actors/shared/track_star.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/background/star_burst.hpp"
#include "platform/core/log.hpp"
#include "platform/display/display.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

// Fill of a card's plate at rest, and the fill given to a card or a tile's frame when its lit time
// ends.
constexpr platform::Color kCardGrey{0.9f, 0.9f, 0.9f, 1};
constexpr platform::Color kLit{0.5f, 1, 0.5f, 1};
// Shared by the three prototypes and by the drag code, which has to raise a tile within the level
// it was put on.
constexpr const char* kLevel = "displaylevel3";

// Runs `action` after `ms` on a time-only transition; nothing once the scene is gone.
void after(SceneContext& scene, double ms, std::function<void()> action) {
    platform::TransitionDef def;
    // A negative wait counts as none.
    def.time = std::max(ms, 0.0);
    const std::weak_ptr<SceneContext> weak = scene.weak_from_this();
    def.onComplete = [weak, action = std::move(action)](const platform::DisplayObjectPtr&) {
        const auto context = weak.lock();
        if (context && !context->cleaned()) {
            action();
        }
    };
    engineOf(scene).transitions().to(nullptr, std::move(def));
}

// The point in the coordinates of the object's parent.
platform::Point inParent(const platform::DisplayObject& object, float x, float y) {
    // Touch positions are in content coordinates, an object's x and y in those of its parent.
    // Without the conversion a tile in a shifted or scaled group would stand away from the finger.
    // An object with no parent takes the point as it is.
    if (const platform::Group* parent = object.parent()) {
        return parent->contentToLocal({x, y});
    }
    return {x, y};
}

// A press only focuses and dims the plate; everything else waits for the release. Where the finger
// is by then is not checked, so a release away from the card counts too, and so does a cancelled
// touch. The handler returns true even when the card or scene is gone, so the touch goes no
// further.
platform::TouchHandler cardTouch(SceneContext& scene, const std::shared_ptr<Game5Card>& card) {
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Game5Card> weakCard = card;
    return [weakScene, weakCard](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto self = weakCard.lock();
        if (!context || context->cleaned() || !self || !self->image) {
            return true;
        }
        platform::Stage& stage = engineOf(*context).stage();
        switch (event.phase) {
            case platform::TouchPhase::Began:
                stage.setFocus(self->image, event.id);
                self->image->alpha = 0.8f;
                break;
            case platform::TouchPhase::Moved:
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                // The card "cat" reports "cat Pushed". The observer hears of it before the card
                // lights up and the word is spoken.
                context->bins().reportToObserver("pressed",
                                                 {.ref = self, .message = self->text + " Pushed"});
                cardHighlight(*context, self);
                game5Say(*context, self->text);
                self->image->alpha = 1;
                stage.clearFocus(event.id);
                break;
        }
        return true;
    };
}

// Works like the card's handler but without light or speech: the release just reports the word.
// The message is built from `text`, not from the substitution shown on the screen.
platform::TouchHandler wordTouch(SceneContext& scene, const std::shared_ptr<Game5Word>& word) {
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Game5Word> weakWord = word;
    return [weakScene, weakWord](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto self = weakWord.lock();
        if (!context || context->cleaned() || !self || !self->image) {
            return true;
        }
        platform::Stage& stage = engineOf(*context).stage();
        if (event.phase == platform::TouchPhase::Began) {
            stage.setFocus(self->image, event.id);
            // The branch below takes what is neither a press nor a move, that is, an ended or a
            // cancelled touch.
            self->image->alpha = 0.8f;
        } else if (event.phase != platform::TouchPhase::Moved) {
            context->bins().reportToObserver("pressed",
                                             {.ref = self, .message = self->text + " Pushed"});
            self->image->alpha = 1;
            stage.clearFocus(event.id);
        }
        return true;
    };
}

// The letter and its frame are separate display objects, so both are set; either may be absent.
void setAlpha(const std::shared_ptr<Game5Tile>& tile, float alpha) {
    if (tile->image) {
        tile->image->alpha = alpha;
    }
    if (const auto frame = tile->frame()) {
        frame->alpha = alpha;
    }
}

// A tap says the letter; a drag moves the tile and reports it on release.
platform::TouchHandler tileTouch(SceneContext& scene, const std::shared_ptr<Game5Tile>& tile) {
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Game5Tile> weakTile = tile;
    return [weakScene, weakTile](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto self = weakTile.lock();
        // The frame is required here, as it takes the focus and shows the lit colour.
        const auto frame = self ? self->frame() : nullptr;
        if (!context || context->cleaned() || !self || !self->image || !frame) {
            return true;
        }
        platform::Stage& stage = engineOf(*context).stage();
        // Set while a tap's light is on. The touch is swallowed and its focus released, so an
        // ignored tile does not hold on to the finger.
        if (self->notouch) {
            stage.clearFocus(event.id);
            return true;
        }
        // Scaled with the screen height, so the line between a tap and a drag is the same share of
        // every screen.
        const double dragDistance = kGame5DragFraction * globalsOf(*context).Height_;
        switch (event.phase) {
            case platform::TouchPhase::Began:
                stage.setFocus(frame, event.id);
                setAlpha(self, 0.8f);
                self->dragging = false;
                break;
            case platform::TouchPhase::Moved:
                // Straight distance from where the touch began: 30 across and 40 down make 50.
                // Once passed, `dragging` stays set, so bringing the tile back to its start still
                // ends as a drag and not as a tap.
                if (!self->dragging &&
                    std::hypot(event.x - event.xStart, event.y - event.yStart) > dragDistance) {
                    self->dragging = true;
                    // Raised once, as the drag begins: the frame first and the letter after it, or
                    // the frame would hide the letter.
                    if (const auto level = context->bins().display(kLevel)) {
                        level->toFront(frame.get());
                        level->toFront(self->image.get());
                    }
                }
                if (self->dragging) {
                    // Only the letter is moved; logic() brings the frame after it.
                    const platform::Point p = inParent(*self->image, event.x, event.y);
                    self->image->x = p.x;
                    self->image->y = p.y;
                }
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                stage.clearFocus(event.id);
                setAlpha(self, 1);
                // A drag ends here with the report alone: leaving the switch skips the speech and
                // the light of a tap. The flag is cleared first, so the observer finds the tile no
                // longer in a drag.
                if (self->dragging) {
                    self->dragging = false;
                    context->bins().reportToObserver("tile_touched",
                                                     {.ref = self, .message = "Tile Touched"});
                    break;
                }
                game5Say(*context, self->text);
                singAnimate(engineOf(*context).transitions(), self->tweenTarget());
                frame->setFillColor(kLit);
                // Keeps further taps and drags out until the timer below clears it, so the word is
                // not spoken again while the tile is lit.
                self->notouch = true;
                // The tile may be removed before the time is up, hence the weak reference.
                // `notouch` is cleared even if the frame has gone by then.
                after(*context, kGame5TapMs, [weakTile] {
                    if (const auto tile = weakTile.lock()) {
                        if (const auto f = tile->frame()) {
                            f->setFillColor(kCardGrey);
                        }
                        tile->notouch = false;
                    }
                });
                break;
        }
        return true;
    };
}

}  // namespace

// A handler for tiles that are picked by a press instead of dragged. The press lifts the tile, the
// release locks it with `notouch` and reports it to the observer as "tile_touched". The handler
// itself neither lowers the tile nor unlocks it. Unlike the drag handler it also works without a
// frame, using the letter for the focus.
platform::TouchHandler touchlogic2(SceneContext& scene, const std::shared_ptr<Game5Tile>& tile) {
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Game5Tile> weakTile = tile;
    return [weakScene, weakTile](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto self = weakTile.lock();
        if (!context || context->cleaned() || !self || !self->image) {
            return true;
        }
        platform::Stage& stage = engineOf(*context).stage();
        if (self->notouch) {
            stage.clearFocus(event.id);
            return true;
        }
        // A tenth of the screen height: 76.8 units on a screen 768 high.
        const auto lift = static_cast<float>(0.1 * globalsOf(*context).Height_);
        const auto frame = self->frame();
        switch (event.phase) {
            case platform::TouchPhase::Began:
                stage.setFocus(frame ? frame : self->image, event.id);
                self->image->y -= lift;
                // Moved along at once, so the frame does not lag behind the letter until the next
                // logic().
                if (frame) {
                    frame->y -= lift;
                }
                break;
            case platform::TouchPhase::Moved:
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                // Set before the report, so an observer that clears the flag in answer is not
                // overruled afterwards.
                self->notouch = true;
                context->bins().reportToObserver("tile_touched",
                                                 {.ref = self, .message = "Tile Touched"});
                stage.clearFocus(event.id);
                break;
        }
        return true;
    };
}

namespace {

// The plate is the card's `image` and takes the touches; the picture is its subimage. A word
// without a picture still gives a working card, with a line in the log.
class CardPrototype : public Prototype {
  public:
    CardPrototype() : Prototype("imagecard") { displaylevel = kLevel; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        const Globals& g = globalsOf(scene);
        platform::Display& display = engineOf(scene).display();
        auto card = std::make_shared<Game5Card>(seed, name);
        card->text = option<std::string>(options, "text", "a");
        const double width = option<double>(options, "width", 0.63 * g.Width_);
        const double height = option<double>(options, "height", 0.56 * g.Height_);
        auto plate = display.newRoundedRect(nullptr, static_cast<float>(seed.startx),
                                            static_cast<float>(seed.starty),
                                            static_cast<float>(width), static_cast<float>(height),
                                            static_cast<float>(0.03 * g.Height_));
        plate->setFillColor(kCardGrey);
        plate->strokeWidth = 6;
        plate->setStrokeColor(0.2f, 0.2f, 0.2f);
        // The display confines the path to the pack; a missing picture is an empty image.
        auto picture = display.newImage(nullptr, "images/imagelearning/" + card->text + ".png");
        if (picture->width() > 0 && picture->height() > 0) {
            // Fits the picture into 0.6 of the card's height and its width less 20. On a card of
            // 600 by 400 a picture of 500 by 500 gets min(0.48, 1.16) = 0.48, so it is drawn 240
            // by 240.
            const double s = std::min(app::round(0.6 * height / picture->height(), 6),
                                      app::round((width - 20) / picture->width(), 6));
            picture->xScale = picture->yScale = static_cast<float>(s);
            // Top edge 0.08 of its own scaled height below the card's top edge.
            const double anchor = app::round(height / (s * picture->height()) / 2, 6) - 0.08;
            picture->setAnchor(0.5f, static_cast<float>(anchor));
        } else {
            platform::logLine("No picture for the word " + card->text);
        }
        // The anchor already holds the offset, so the picture shares the plate's position and
        // logic() can copy it unchanged.
        picture->x = plate->x;
        picture->y = plate->y;
        card->image = plate;
        card->subimages.push_back(picture);
        plate->onTouch = cardTouch(scene, card);
        Bins& bins = scene.bins();
        bins.addToBin("actors", card);
        bins.addToBin("cards", card);
        // The card first, so the picture stands in front of it.
        bins.addToDisplayLevel(displaylevel, *card);
        bins.addToDisplayLevel(displaylevel, picture);
        return card;
    }
};

// Shows `substitution` on the screen while `text` keeps the word that reports name; the two may
// differ.
class WordPrototype : public Prototype {
  public:
    WordPrototype() : Prototype("wordsub") { displaylevel = kLevel; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        Globals& g = globalsOf(scene);
        auto word = std::make_shared<Game5Word>(seed, name);
        word->text = option<std::string>(options, "text", "a");
        word->substitution = option<std::string>(options, "substitution", "a");
        auto text = engineOf(scene).display().newText(
            nullptr, word->substitution, static_cast<float>(seed.startx),
            static_cast<float>(seed.starty), randFont(g),
            static_cast<float>(std::floor(g.Height_ / 5)), 0, platform::TextAlign::Center);
        text->setFillColor(0, 0, 0);
        // Measured before any scaling, since wordScale expects the size of the text at its font
        // size.
        const auto s =
            static_cast<float>(wordScale(text->width(), text->height(), g.Width_, g.Height_));
        text->xScale = text->yScale = s;
        text->onTouch = wordTouch(scene, word);
        word->image = text;
        Bins& bins = scene.bins();
        bins.addToBin("actors", word);
        bins.addToBin("words", word);
        bins.addToDisplayLevel(displaylevel, *word);
        // As wide as the text at its font size and 0.2 _Height high.
        engineOf(scene).physics().addBody(
            text, {.type = platform::BodyType::Static,
                   .shape = platform::BodyShape::rect(text->width(),
                                                      static_cast<float>(0.2 * g.Height_))});
        return word;
    }
};

// The tile's `image` is the letter or a sound icon, and the frame around it is the subimage. The
// touch handler sits on the frame, so the margin about the letter can be gripped as well.
class TilePrototype : public Prototype {
  public:
    TilePrototype() : Prototype("wordtile") { displaylevel = kLevel; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        Globals& g = globalsOf(scene);
        platform::Display& display = engineOf(scene).display();
        auto tile = std::make_shared<Game5Tile>(seed, name);
        tile->text = option<std::string>(options, "text", "a");
        // Only the value 1 asks for the icon. `text` is kept either way, as a tap speaks it.
        tile->soundonly = option<int>(options, "soundonly", 0) == 1;
        const double maxwidth = option<double>(options, "maxwidth", 0.4 * g.Height_);
        const double maxheight = option<double>(options, "maxheight", 0.4 * g.Height_);
        const auto x = static_cast<float>(seed.startx);
        const auto y = static_cast<float>(seed.starty);
        platform::DisplayObjectPtr shown;
        if (tile->soundonly) {
            auto icon = display.newImage(nullptr, "images/images/sound.png", x, y);
            if (icon->height() > 0) {
                // Scaled by height alone: with a maxheight of 400 an icon 200 high gets 1.8 and is
                // drawn 360 high. An icon that failed to load has no height and is left unscaled.
                const auto s = static_cast<float>(app::round(0.9 * maxheight / icon->height(), 6));
                icon->xScale = icon->yScale = s;
            }
            shown = icon;
        } else {
            auto text = display.newText(nullptr, tile->text, x, y, randFont(g),
                                        static_cast<float>(std::floor(maxheight)), 0,
                                        platform::TextAlign::Center);
            text->setFillColor(0, 0, 0);
            shown = text;
        }
        // A fifth larger than the limits: 400 by 400 gives a frame of 480 by 480. The text is not
        // measured against it; its font size comes from maxheight alone.
        auto frame = display.newRoundedRect(nullptr, x, y, static_cast<float>(1.2 * maxwidth),
                                            static_cast<float>(1.2 * maxheight),
                                            static_cast<float>(0.03 * g.Height_));
        frame->setFillColor(1, 1, 1);
        frame->strokeWidth = 6;
        frame->setStrokeColor(0.2f, 0.2f, 0.2f);
        frame->onTouch = tileTouch(scene, tile);
        tile->image = shown;
        tile->subimages.push_back(frame);
        Bins& bins = scene.bins();
        bins.addToBin("actors", tile);
        bins.addToBin("words", tile);
        // Frame first, so the letter stands in front of it.
        bins.addToDisplayLevel(displaylevel, frame);
        bins.addToDisplayLevel(displaylevel, shown);
        // Both objects are tied to the tile, as either can stand for it: the frame takes the
        // touches, the letter is its `image`.
        setInstance(*frame, tile);
        setInstance(*shown, tile);
        return tile;
    }
};

}  // namespace

// The plate leads and the picture follows; code that moves a card has to move `image`.
void Game5Card::logic() {
    if (const auto p = picture(); p && image) {
        p->x = image->x;
        p->y = image->y;
    }
}

// Here the letter leads and the frame follows, as drags change only the letter's position. A frame
// moved by itself is put back at the next call.
void Game5Tile::logic() {
    if (const auto f = frame(); f && image) {
        f->x = image->x;
        f->y = image->y;
    }
}

// Lights the plate for kGame5TapMs and animates the picture if there is one. A null card, or one
// without an image, is left alone. The timer holds the card weakly and checks the image again,
// since either may be gone when the grey is due.
void cardHighlight(SceneContext& scene, const std::shared_ptr<Game5Card>& card) {
    if (!card || !card->image) {
        return;
    }
    if (card->picture()) {
        singAnimate(engineOf(scene).transitions(), card->pictureTarget());
    }
    card->image->setFillColor(kLit);
    const std::weak_ptr<Game5Card> weak = card;
    after(scene, kGame5TapMs, [weak] {
        if (const auto c = weak.lock(); c && c->image) {
            c->image->setFillColor(kCardGrey);
        }
    });
}

// Returns what sayWord gives, or 0 with nothing spoken when the scene's sounds are not of the type
// Sounds.
int game5Say(SceneContext& scene, const std::string& word) {
    if (auto* sounds = dynamic_cast<Sounds*>(&scene.sounds())) {
        return sounds->sayWord(word);
    }
    return 0;
}

// Scales a text to a fifth of the screen's height, or to half its width if that would be wider. On
// a screen of 1000 by 800, a text of 200 by 100 gets 1.6 and is 320 wide; one of 1000 by 100 would
// reach 1600, over the limit of 500, and gets 0.5. A text with no width or height gets 1, which
// avoids dividing by zero.
double wordScale(double width, double height, double screenWidth, double screenHeight) {
    if (width <= 0 || height <= 0) {
        return 1;
    }
    double s = app::round(0.2 * screenHeight / height, 6);
    if (s * width > 0.5 * screenWidth) {
        s = 0.5 * screenWidth / width;
    }
    return s;
}

std::shared_ptr<ObjectList> makeGame5List(Scene& scene) {
    auto list = std::make_shared<ObjectList>(kGame5ListName, scene);
    list->add(std::make_shared<CardPrototype>());
    list->add(std::make_shared<WordPrototype>());
    list->add(std::make_shared<TilePrototype>());
    // From here on the prototypes are shared ones, fitted to this game by the arguments where they
    // take some.
    list->add(std::make_shared<DriftBubblePrototype>(kGame5Bubble));
    list->add(std::make_shared<BarrierBoxPrototype>());
    list->add(std::make_shared<StarBurstPrototype>("starexplode1", kActorBurst));
    list->add(std::make_shared<TrackStarPrototype>());
    return list;
}

void registerGame5List(ObjectListRegistry& registry) {
    registry.add(kGame5ListName, [](Scene& scene) { return makeGame5List(scene); });
}

}  // namespace app
