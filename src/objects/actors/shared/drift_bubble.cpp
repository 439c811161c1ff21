/*
 * Runs a lettered bubble through its life: make() builds the picture, letter and body, logic()
 * advances the timers and steers it, the touch handler drags it, and collide() judges it and
 * removes it. The phases share state on the bubble: `dragged` holds back new headings, and
 * `errortimer` drives the tint and blocks touches. A wrong match does not reset the bubble; a new
 * one is made through the scene's transforms with the red time passed as an option. Body and tint
 * changes go to the picture, while the letter merely copies its position.
 */
#include "objects/actors/shared/drift_bubble.hpp"

#include <algorithm>
#include <random>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/steering.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/shared/team.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/display/sheet.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {

namespace {
constexpr const char* kBubbleImage = "images/bubbles/bubblesmall1.png";
constexpr int kRedFrames = 30;
constexpr int kDriftEvery = 100;
constexpr float kPulse = 0.005f;
constexpr int kLastFrame = 4;

// Both ends are included, so a pulse lasts from 40 to 60 frames.
int randomCycle(Rng& rng) {
    return std::uniform_int_distribution<int>(40, 60)(rng);
}

// Defers a piece of the scene's actor list to the next frame step.
void defer(SceneContext& scene, const char* factory, double x, double y, Options options) {
    Scene* record = scene.scene();
    const auto list = record && record->objects() ? record->objects()->actors : nullptr;
    // Without a scene record, an object set, an actor list or a prototype of that name, nothing is
    // queued and the caller is not told.
    if (const PrototypePtr prototype = list ? list->find(factory) : nullptr) {
        scene.transforms().prepaireInstance(prototype, x, y, std::move(options));
    }
}

platform::TouchHandler bubbleTouch(const std::weak_ptr<SceneContext>& weakScene,
                                   const std::weak_ptr<DriftBubble>& weakBubble) {
    // The bubble owns its picture and the picture owns this handler, so a shared pointer captured
    // here would form a cycle and keep the bubble alive.
    return [weakScene, weakBubble](const platform::TouchEvent& event) {
        const auto scene = weakScene.lock();
        const auto bubble = weakBubble.lock();
        if (!scene || scene->cleaned() || !bubble || !bubble->image) {
            return true;
        }
        platform::Engine& engine = engineOf(*scene);
        const platform::DisplayObjectPtr image = bubble->image;
        // Any value but -1 means red time is pending or running: the touch is swallowed and gives
        // up its focus, so no drag can start.
        if (bubble->errortimer != -1) {
            engine.stage().clearFocus(event.id);
            return true;
        }
        const bool says = bubble->rules.touchSays;
        switch (event.phase) {
            case platform::TouchPhase::Began:
                // Stops a glide home that is still running, which would otherwise keep moving the
                // picture against the finger.
                engine.transitions().cancelObject(image.get());
                // With the focus set, later phases of this touch come here even when the finger
                // leaves the picture; the end of the touch must release it.
                engine.stage().setFocus(image, event.id);
                engine.physics().setLinearVelocity(*image, 0, 0);
                bubble->dragged = true;
                if (says) {
                    if (auto* sounds = dynamic_cast<Sounds*>(&scene->sounds())) {
                        sounds->sayWord(bubble->text);
                    }
                    image->setFillColor(0, 1, 1);
                    // A sensor reports contacts without being pushed by them, so a held bubble can
                    // still be judged when it meets its target.
                    engine.physics().addBody(image, bubble->body(true));
                }
                break;
            case platform::TouchPhase::Moved:
                image->x = event.x;
                image->y = event.y;
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                engine.stage().clearFocus(event.id);
                bubble->dragged = false;
                if (says) {
                    image->setFillColor(1, 1, 1);
                    engine.physics().addBody(image, bubble->body(false));
                }
                // The glide ends at the instance's start point, not at the place where the drag
                // began.
                engine.transitions().to(image, {.x = static_cast<float>(bubble->startx),
                                                .y = static_cast<float>(bubble->starty),
                                                .time = 1000});
                break;
        }
        return true;
    };
}
}  // namespace

void DriftBubble::logic() {
    const auto scene = scene_.lock();
    if (!scene || scene->cleaned() || !image) {
        return;
    }
    Globals& g = globalsOf(*scene);
    platform::PhysicsWorld& physics = engineOf(*scene).physics();
    // Holds for a single step, since the countdown below moves the timer on at once; a bubble made
    // with 30 turns red on its first step.
    if (errortimer == kRedFrames) {
        image->setFillColor(0.9f, 0.5f, 0.5f);
    }
    if (errortimer > 0) {
        --errortimer;
        // Going from 0 straight to -1 reopens the bubble to touch and keeps this block from
        // running again. The stop also ends the heading taken on the first step, so the bubble
        // rests until the next one is due.
        if (errortimer == 0) {
            image->setFillColor(1, 1, 1);
            errortimer = -1;
            physics.setLinearVelocity(*image, 0, 0);
        }
    }
    // A timer starting at 40 grows the picture while it reads 40 to 21 and shrinks it from 20 to
    // 1, by 0.1 in scale each way.
    if (currenttimer > logictimer / 2) {
        image->xScale += kPulse;
        image->yScale += kPulse;
    } else if (currenttimer > 0) {
        image->xScale -= kPulse;
        image->yScale -= kPulse;
    } else {
        logictimer = randomCycle(g.rng);
        currenttimer = logictimer;
        // Growth and shrinkage need not cancel: a first cycle of 41 grows 21 times and shrinks 20,
        // leaving 0.005 over. Returning to the original scale keeps such remainders from adding
        // up.
        image->xScale = image->yScale = originscale;
    }
    --currenttimer;
    // The count starts at 0, so the first heading comes on the first step. One that falls due
    // during a drag is skipped, not postponed.
    if (!dragged && frames % kDriftEvery == 0) {
        // On a height of 768, game 2's rules give 80 to 468 and game 5's give 499.2 to 691.2.
        const double low = rules.heightFractions ? rules.yLow * g.Height_ : rules.yLow;
        const double high =
            rules.heightFractions ? rules.yHigh * g.Height_ : g.Height_ + rules.yHigh;
        const double x = std::uniform_real_distribution<double>(0, g.Width_)(g.rng);
        // The distribution requires its lower bound not to exceed the upper one. With game 2's
        // rules a height of 300 would give 80 and 0; max() turns that into 80 and 80.
        const double y = std::uniform_real_distribution<double>(low, std::max(low, high))(g.rng);
        trackLocation(physics, *image,
                      platform::Point{static_cast<float>(x), static_cast<float>(y)}, velocity,
                      true);
    }
    ++frames;
    if (letter) {
        letter->x = image->x;
        letter->y = image->y;
    }
}

void DriftBubble::collide(const InstancePtr& other) {
    const auto scene = scene_.lock();
    // A null `other` yields a null member here, because dynamic_cast passes null through; the
    // check below then returns.
    TeamMember* member = teamOf(other);
    if (!scene || scene->cleaned() || !image || !other ||
        !((member && member->team == 1) || (!target.empty() && other->id == target))) {
        return;
    }
    Scene* record = scene->scene();
    auto* sounds = dynamic_cast<Sounds*>(&scene->sounds());
    // Holds a reference until the method ends, so that removal from the bins cannot destroy the
    // bubble while its own code runs.
    const InstancePtr self = shared_from_this();
    // A target that is no TeamMember passes the check above but has no text to compare, so it
    // counts as a wrong match.
    const bool right = member && member->matchText() == text;
    if (right) {
        if (rules.successSays && sounds) {
            sounds->sayWord(text);
        }
        if (rules.successAdvances) {
            if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(other->image)) {
                // Frame 3 becomes 4, and 4 stays 4.
                sprite->setFrame(std::min(sprite->frame() + 1, kLastFrame));
            }
        }
        defer(*scene, "starexplode1", image->x, image->y, Options::object());
        playEffect(*scene, "bubbleburst.wav");
        if (record) {
            ++record->score;
        }
        if (rules.reportsSuccess) {
            scene->bins().reportToObserver("game_success",
                                           {.ref = other, .message = "Successful Match"});
        }
    } else {
        playEffect(*scene, "boing1.wav");
        if (record) {
            --record->score;
        }
        // The replacement appears at the start point, not where the bubbles met, and keeps the
        // text, speed and target, so it can be judged again by the same rule.
        defer(*scene, "bubble", startx, starty,
              {{"text", text},
               {"errortimer", kRedFrames},
               {"velocity", velocity},
               {"target", target}});
    }
    scene->bins().removeItem(self);
}

InstancePtr DriftBubblePrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                       const Options& options) const {
    Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    auto bubble = std::make_shared<DriftBubble>(seed, name, scene.weak_from_this(), rules_);
    bubble->text = option<std::string>(options, "text", "no text");
    bubble->target = option<std::string>(options, "target", "");
    bubble->velocity = static_cast<float>(option<double>(options, "velocity", 100));
    bubble->errortimer = option<int>(options, "errortimer", -1);
    // Game 5's rules fix the first pulse at 40 frames; game 2's 0 draws it at random.
    bubble->logictimer = bubble->currenttimer =
        rules_.firstCycle > 0 ? rules_.firstCycle : randomCycle(g.rng);
    const auto x = static_cast<float>(seed.startx);
    const auto y = static_cast<float>(seed.starty);
    auto letter = display.newText(nullptr, bubble->text, x, y, randFont(g), 45, 0,
                                  platform::TextAlign::Center);
    letter->setFillColor(0, 0, 0);
    // Caps the shown width at 120: a text 150 wide is scaled by 0.8, while narrower ones keep
    // scale 1.
    if (letter->width() > 120) {
        letter->xScale = letter->yScale = static_cast<float>(app::round(120 / letter->width(), 6));
    }
    // Uses the letter's width after scaling: 60 gives 39 and is raised to 50, 100 gives 65, and
    // the cap of 120 gives 78.
    const double radius =
        option<double>(options, "radius", std::max(50.0, 0.65 * letter->width() * letter->xScale));
    auto image = display.newImage(nullptr, kBubbleImage, x, y);
    // Avoids dividing by a zero width, in which case the scale stays 1. A picture 200 wide with
    // radius 50 gets scale 0.5.
    if (image->width() > 0) {
        bubble->originscale = static_cast<float>(app::round(2 * radius / image->width(), 6));
    }
    image->xScale = image->yScale = bubble->originscale;
    image->onTouch = bubbleTouch(scene.weak_from_this(), bubble);
    bubble->image = image;
    bubble->letter = letter;
    bubble->subimages = {letter};
    setInstance(*image, bubble);
    Bins& bins = scene.bins();
    bins.addToBin("actors", bubble);
    bins.addToBin("bubbles", bubble);
    bins.addToDisplayLevel(displaylevel, *bubble);
    bins.addToDisplayLevel(displaylevel, *bubble, true);
    // Must precede body(), which reads this field. Radius 50 becomes 52.5 under game 2's factor
    // and 45 under game 5's.
    bubble->bodyRadius = static_cast<float>(radius * rules_.bodyFactor);
    engine.physics().addBody(image, bubble->body(false));
    platform::Transitions& transitions = engine.transitions();
    for (const platform::DisplayObjectPtr& shown : {bubble->image, bubble->letter}) {
        shown->alpha = 0.1f;
        transitions.to(shown, {.alpha = 0.99f, .time = 1000});
    }
    return bubble;
}

}  // namespace app
