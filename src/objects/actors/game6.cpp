/*
 * Builds the pieces of the spelling game and ties their touches, collisions and per-step motion to
 * the scene that runs it. Each make creates the display objects, puts the instance in the scene's
 * bins and hangs callbacks on it; after that, control returns through touch handlers, transition
 * callbacks, logic and collide. Touch and transition callbacks hold weak references and look up
 * what they need again, so one that fires after its scene is cleaned up does nothing to the game.
 * Dragging a bubble moves its image, the sensors meet, and collide hands bubble and space to the
 * scene's judge.
 */
#include "objects/actors/game6.hpp"

#include <algorithm>
#include <array>
#include <random>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/director_object.hpp"
#include "objects/actors/game6_character.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/font_names.hpp"
#include "platform/display/display.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game6.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

// Where a letter space is created; the first transition of toggleSay brings it from here to its
// starty.
constexpr float kOffscreenY = -200;
// A letter space's height, in units of _Height, and how much of it the letter's line fills.
constexpr double kSpaceHeight = 0.25;
constexpr float kLetterFill = 0.9f;
constexpr const char* kBubbleImage = "images/bubbles/bubblesmall1.png";

// Null when the context has no scene or its scene is of another kind, so callers must test the
// result.
Game6Scene* gameOf(SceneContext& context) {
    return dynamic_cast<Game6Scene*>(context.scene());
}

// A live context that is still the game's, or null.
Game6Scene* liveGame(const std::shared_ptr<SceneContext>& context) {
    return context && !context->cleaned() ? gameOf(*context) : nullptr;
}

void setScale(platform::DisplayObject& object, float scale) {
    object.xScale = scale;
    object.yScale = scale;
}

// A press dims the gull; the release, or a cancelled touch, reports it, speaks the word and has
// the scene sound out the spaces. The references are weak because the gull owns the image that
// stores this handler, and a strong one would keep the gull alive in a cycle.
platform::TouchHandler seagullTouch(const std::weak_ptr<SceneContext>& weakScene,
                                    const std::weak_ptr<Seagull>& weakGull) {
    return [weakScene, weakGull](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto gull = weakGull.lock();
        Game6Scene* game = liveGame(context);
        if (!game || !gull || !gull->image) {
            return false;
        }
        platform::Engine& engine = engineOf(*context);
        switch (event.phase) {
            case platform::TouchPhase::Began:
                // Focus brings the release here even when the finger has slid off the image;
                // without it the gull could stay dimmed.
                engine.stage().setFocus(gull->image, event.id);
                gull->image->alpha = 0.8f;
                break;
            case platform::TouchPhase::Moved:
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                context->bins().reportToObserver(
                    "pressed", {.type = "pressed", .ref = gull, .message = gull->text + " Pushed"});
                if (gull->figure) {
                    gull->figure->setAnimation2("talk");
                }
                game->sayWord(gull->text);
                game->soundOutAll();
                gull->image->alpha = 1;
                engine.stage().clearFocus(event.id);
                break;
        }
        return true;
    };
}

// Drags the bubble by writing the touch position straight into its image; the letter catches up in
// Bubble::logic. Nothing is judged here, since a match is found by the collision and not by the
// release.
platform::TouchHandler bubbleTouch(const std::weak_ptr<SceneContext>& weakScene,
                                   const std::weak_ptr<Bubble>& weakBubble) {
    return [weakScene, weakBubble](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto bubble = weakBubble.lock();
        Game6Scene* game = liveGame(context);
        if (!game || !bubble || !bubble->image) {
            return false;
        }
        platform::Engine& engine = engineOf(*context);
        const platform::DisplayObjectPtr image = bubble->image;
        // Any value but -1 means the bubble is still serving its error countdown. The touch is
        // then consumed and its focus dropped, so a finger that is already dragging loses the
        // bubble until a new press after the countdown.
        if (bubble->errortimer != -1) {
            engine.stage().clearFocus(event.id);
            return true;
        }
        switch (event.phase) {
            case platform::TouchPhase::Began:
                // A glide home or the opening fade may still be running on the image and would
                // fight the finger for its position or alpha, so it is cancelled before either is
                // set.
                engine.transitions().cancelObject(image.get());
                engine.stage().setFocus(image, event.id);
                image->x = event.x;
                image->y = event.y;
                image->alpha = 0.8f;
                engine.physics().setLinearVelocity(*image, 0, 0);
                break;
            case platform::TouchPhase::Moved:
                image->x = event.x;
                image->y = event.y;
                game->faceSeagull(event.x, event.y);
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                engine.stage().clearFocus(event.id);
                image->alpha = 1;
                // Every release sends the bubble home over one second, starting from wherever it
                // was let go.
                engine.transitions().to(image, {.x = static_cast<float>(bubble->startx),
                                                .y = static_cast<float>(bubble->starty),
                                                .time = 1000});
                break;
        }
        return true;
    };
}

}  // namespace

// ---- letter space ----

void LetterSpace::logic() {
    if (image && letter) {
        letter->x = image->x;
        letter->y = image->y;
    }
}

void LetterSpace::toFront(SceneContext& scene) {
    // The image goes in before the letter so that the letter is drawn over it.
    Bins& bins = scene.bins();
    bins.addToDisplayLevel(displaylevel, image);
    bins.addToDisplayLevel(displaylevel, letter);
}

void LetterSpace::addSensor(SceneContext& scene) {
    if (!image) {
        return;
    }
    // As a sensor it reports contact without pushing the bubble. The filters must agree in both
    // directions: the space is 0x0020 and accepts 0x0010, the bubble is 0x0010 and accepts 0x0020.
    // The bubble supplies the dynamic body that a contact with this kinematic one needs.
    engineOf(scene).physics().addBody(image, {.type = platform::BodyType::Kinematic,
                                              .shape = platform::BodyShape::objectSize(),
                                              .isSensor = true,
                                              .categoryBits = kSpaceCategory,
                                              .maskBits = kBubbleCategory});
}

// Queues the whole run at once, using delays rather than chained calls. The first 1200 ms are for
// the drop, and a later call waits them out in place. With n = 1 the space grows from 1700 to 1900
// ms, speaks at 1900 and shrinks from 2000 to 2300; with n = 2 each of these comes 500 ms later.
// Passing each space its own number therefore sounds the letters out one after another.
void LetterSpace::toggleSay(SceneContext& scene, int n) {
    if (isAnimated || !image || !letter) {
        return;
    }
    isAnimated = true;
    platform::Transitions& transitions = engineOf(scene).transitions();
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<LetterSpace> weakSpace =
        std::static_pointer_cast<LetterSpace>(shared_from_this());
    const double grow = 1200 + 500.0 * n;
    const double shrink = 1500 + 500.0 * n;
    transitions.to(image, {.y = static_cast<float>(starty), .alpha = 0.99f, .time = 1200});
    transitions.to(image, {.xScale = 1.5f,
                           .yScale = 1.5f,
                           .time = 200,
                           .delay = grow,
                           .onStart =
                               [weakScene, weakSpace](const platform::DisplayObjectPtr&) {
                                   const auto context = weakScene.lock();
                                   const auto space = weakSpace.lock();
                                   if (liveGame(context) && space) {
                                       space->toFront(*context);
                                   }
                               },
                           .onComplete =
                               [weakScene, weakSpace](const platform::DisplayObjectPtr&) {
                                   const auto context = weakScene.lock();
                                   const auto space = weakSpace.lock();
                                   Game6Scene* game = liveGame(context);
                                   if (!game || !space) {
                                       return;
                                   }
                                   if (game->seagull() && game->seagull()->figure) {
                                       game->seagull()->figure->setAnimation2("saysound");
                                   }
                                   game->sayWord(space->text);
                               }});
    // The letter needs its own scaling because logic copies the position of the image but not its
    // scale.
    transitions.to(letter, {.xScale = 1.5f, .yScale = 1.5f, .time = 200, .delay = grow});
    transitions.to(image, {.xScale = 1, .yScale = 1, .time = 300, .delay = shrink});
    // The letter's shrink ends the run, so it clears isAnimated; until then further calls of
    // toggleSay are ignored.
    transitions.to(letter, {.xScale = 1,
                            .yScale = 1,
                            .time = 300,
                            .delay = shrink,
                            .onComplete = [weakSpace](const platform::DisplayObjectPtr&) {
                                if (const auto space = weakSpace.lock()) {
                                    space->isAnimated = false;
                                }
                            }});
}

InstancePtr LetterSpacePrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                       const Options& options) const {
    const Globals& g = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    auto space = std::make_shared<LetterSpace>(seed, name);
    space->displaylevel = displaylevel;
    space->text = option<std::string>(options, "text", "a");
    space->spacenumber = option<int>(options, "number", 1);
    const auto x = static_cast<float>(seed.startx);

    // Every space is as high as a letter with an ascender or a descender needs, and every letter
    // is drawn at one size whose whole line fits its space: the spaces line up, and each letter,
    // hint or filled, stands on one baseline inside its space.
    const auto height = static_cast<float>(kSpaceHeight * g.Height_);
    auto letter =
        display.newText(nullptr, space->text, x, kOffscreenY, platform::kSystemFont, height);
    // Text height need not follow the font size exactly, so the size is corrected and measured
    // again, at most three times. With Height_ 800 the space is 200 high and the limit is 180; a
    // line measuring 240 at size 200 is set to 150.
    for (int i = 0; i < 3 && letter->height() > kLetterFill * height; ++i) {
        letter->setFont(platform::kSystemFont,
                        letter->fontSize() * kLetterFill * height / letter->height());
    }
    letter->setFillColor(0, 0, 0);
    letter->isVisible = false;
    // Measured after the font is settled. A narrow letter still gets 0.2 Height_, and a wider one
    // stretches its space.
    const float width = std::max(static_cast<float>(0.2 * g.Height_), letter->width());
    auto rect = display.newRect(nullptr, x, kOffscreenY, width, height);
    rect->setFillColor(0.9f, 0.9f, 0.9f);
    rect->setStrokeColor(0.2f, 0.2f, 0.2f);
    rect->strokeWidth = 0.03f * height;
    rect->alpha = 0.02f;
    setInstance(*rect, space);
    space->image = rect;
    space->letter = letter;
    space->subimages = {letter};

    Bins& bins = scene.bins();
    bins.addToBin("letterspaces", space);
    bins.addToBin("actors", space);
    space->toFront(scene);
    // The other spaces get no body here, so a bubble cannot collide with them until addSensor is
    // called for them.
    if (space->spacenumber == 1) {
        space->addSensor(scene);
    }
    // Must follow the assignment of image and letter, because toggleSay returns at once without
    // them and the space would stay off screen and almost transparent.
    space->toggleSay(scene, space->spacenumber);
    return space;
}

// ---- bubble ----

void Bubble::logic() {
    if (!image) {
        return;
    }
    const auto context = scene.lock();
    // The tint is tested before the countdown, so a timer set to 30 turns red in this very step.
    // It reaches 0 in the thirtieth step, where the colour is restored, the bubble is stopped and
    // -1 makes it draggable again.
    if (errortimer == 30) {
        image->setFillColor(0.9f, 0.5f, 0.5f);
    }
    if (errortimer > 0) {
        --errortimer;
        if (errortimer == 0) {
            image->setFillColor(1, 1, 1);
            errortimer = -1;
            if (context && !context->cleaned()) {
                engineOf(*context).physics().setLinearVelocity(*image, 0, 0);
            }
        }
    }
    // The picture grows by 0.005 a step in the first half of the period and shrinks in the second.
    // After a reset to 60 the count runs on from 59, giving 29 steps up and 30 down, which ends
    // 0.005 too small; setting originscale at each reset keeps such drift from adding up. Random
    // periods of 40 to 60 steps let the bubbles pulse out of time with each other.
    if (currenttimer > logictimer / 2) {
        setScale(*image, image->xScale + 0.005f);
    } else if (currenttimer > 0) {
        setScale(*image, image->xScale - 0.005f);
    } else {
        logictimer = 40;
        if (context && !context->cleaned()) {
            logictimer = std::uniform_int_distribution<int>(40, 60)(globalsOf(*context).rng);
        }
        currenttimer = logictimer;
        setScale(*image, originscale);
    }
    --currenttimer;
    if (letter) {
        letter->x = image->x;
        letter->y = image->y;
    }
}

// Anything that is not a letter space, null included, is ignored, as is a space already toggled.
// The verdict and its effects belong to the scene.
void Bubble::collide(const std::shared_ptr<Instance>& other) {
    const auto space = std::dynamic_pointer_cast<LetterSpace>(other);
    if (!space || space->team != 1 || space->toggled) {
        return;
    }
    const auto context = scene.lock();
    if (Game6Scene* game = liveGame(context)) {
        game->judge(std::static_pointer_cast<Bubble>(shared_from_this()), space);
    }
}

InstancePtr BubblePrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                  const Options& options) const {
    Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    auto bubble = std::make_shared<Bubble>(seed, name);
    bubble->displaylevel = displaylevel;
    bubble->scene = scene.weak_from_this();
    bubble->text = option<std::string>(options, "text", "no text");
    bubble->errortimer = option<int>(options, "errortimer", -1);
    // With Height_ 800 the default is 96; with 400 it would be 48, and the minimum of 50 applies.
    const double radius = std::max(50.0, option<double>(options, "radius", 0.12 * g.Height_));
    const auto x = static_cast<float>(seed.startx);
    const auto y = static_cast<float>(seed.starty);

    auto letter = display.newText(nullptr, bubble->text, x, y, randFont(g),
                                  static_cast<float>(0.17 * g.Height_));
    letter->setFillColor(0, 0, 0);
    if (letter->width() > 0.2 * g.Height_) {
        setScale(*letter, static_cast<float>(app::round(0.2 * g.Height_ / letter->width(), 6)));
    }
    // A missing picture is an empty image of no size, logged by the display.
    auto image = display.newImage(nullptr, kBubbleImage, x, y);
    // A radius of 96 and a picture 256 wide give 0.75. An empty picture keeps the scale of 1,
    // which avoids a division by zero. The value is stored because the pulse in logic returns to
    // it.
    if (image->width() > 0) {
        bubble->originscale = static_cast<float>(app::round(2 * radius / image->width(), 6));
    }
    setScale(*image, bubble->originscale);
    setInstance(*image, bubble);
    image->onTouch = bubbleTouch(scene.weak_from_this(), bubble);
    bubble->image = image;
    bubble->letter = letter;
    bubble->subimages = {letter};

    Bins& bins = scene.bins();
    bins.addToBin("actors", bubble);
    bins.addToBin("bubbles", bubble);
    bins.addToDisplayLevel(displaylevel, image);
    bins.addToDisplayLevel(displaylevel, letter);
    // The body is a little larger than the picture, 100.8 for a radius of 96, so contact begins
    // just before the edges touch.
    engine.physics().addBody(
        image, {.type = platform::BodyType::Dynamic,
                .shape = platform::BodyShape::circle(static_cast<float>(1.05 * radius)),
                .isSensor = true,
                .categoryBits = kBubbleCategory,
                .maskBits = kSpaceCategory});
    const std::array<platform::DisplayObjectPtr, 2> faded{image, letter};
    for (const platform::DisplayObjectPtr& object : faded) {
        object->alpha = 0.1f;
        engine.transitions().to(object, {.alpha = 0.99f, .time = 1000});
    }
    return bubble;
}

// ---- seagull ----

InstancePtr SeagullPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                   const Options& options) const {
    platform::Engine& engine = engineOf(scene);
    auto gull = std::make_shared<Seagull>(seed, name);
    gull->displaylevel = displaylevel;
    // A missing config, or one that is not an object, becomes an empty object, so the reads below
    // fall back to their defaults.
    const Options config = options.contains("config") && options["config"].is_object()
                               ? options["config"]
                               : Options::object();
    SpineConfig spine{.skeleton = option<std::string>(config, "skeleton", ""),
                      .atlaspath = option<std::string>(config, "atlas", ""),
                      .imagepath = option<std::string>(config, "image", ""),
                      .x = static_cast<float>(seed.startx),
                      .y = static_cast<float>(seed.starty),
                      .flipx = option<bool>(config, "flipx", false)};
    gull->figure = std::make_shared<Spine>(engine.files(), engine.display().pictures(), spine);
    gull->figure->setAnimation("walk", true);
    // Blending is set for each direction separately, so both changes between walking and idling
    // are smooth.
    gull->figure->setMix("walk", "idle", 0.2f);
    gull->figure->setMix("idle", "walk", 0.2f);
    gull->head = gull->figure->getBone("headbone");
    Bins& bins = scene.bins();
    // Has to come before the lines below, which use the gull's image without a check.
    adoptFigure(gull, gull->figure, bins);
    gull->image->x = static_cast<float>(seed.startx);
    gull->image->y = static_cast<float>(seed.starty);
    setInstance(*gull->image, gull);
    gull->image->onTouch = seagullTouch(scene.weak_from_this(), gull);
    bins.addToDisplayLevel(displaylevel, gull->image);
    return gull;
}

std::shared_ptr<ObjectList> makeGame6List(Scene& scene) {
    auto list = std::make_shared<ObjectList>(kGame6ActorsName, scene);
    list->add(std::make_shared<SeagullPrototype>());
    list->add(std::make_shared<LetterSpacePrototype>());
    list->add(std::make_shared<BubblePrototype>());
    list->add(std::make_shared<Game6CharacterPrototype>());
    return list;
}

// Registers the factory rather than a finished list, since each list is built for one Scene.
void registerGame6List(ObjectListRegistry& registry) {
    registry.add(kGame6ActorsName, makeGame6List);
}

}  // namespace app
