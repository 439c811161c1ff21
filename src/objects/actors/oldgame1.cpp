/*
 * Builds the earlier first game's letters, talking star and explosions. The list maps kind names
 * to makers, and loadimage turns a record's options into a picture, then files the record in bins
 * and on a display level. Letters and the star share one press handler, which reports the tap to
 * the observer before playing its effect. Letters and explosions keep a weak scene from loadimage,
 * so loadimage has to run before logic can do its work.
 */
#include "objects/actors/oldgame1.hpp"

#include <random>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/director_object.hpp"
#include "logic/sounds.hpp"
#include "logic/spine.hpp"
#include "objects/actors/game1.hpp"
#include "objects/background/old_badges.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/display/text.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/letter_choices.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {

namespace {

constexpr platform::Color kLetterGrey{210.0f / 255, 210.0f / 255, 210.0f / 255, 1};
constexpr platform::Color kIntroColor{0.5f, 0.8f, 0.8f, 1};

// Takes the focus and dims on "began"; on release runs `release` (with the record), undims and
// lets go; every phase is consumed.
template <class Record, class Release>
platform::TouchHandler pressRelease(SceneContext& scene, const std::shared_ptr<Record>& record,
                                    const platform::DisplayObjectPtr& object, Release release) {
    // The handler is stored on the display object, which the record holds as its image. Strong
    // captures here would tie the two into a cycle that is never freed.
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Record> weakRecord = record;
    const platform::DisplayObjectWeak weakObject = object;
    return [weakScene, weakRecord, weakObject, release](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto self = weakRecord.lock();
        const auto shown = weakObject.lock();
        // Once the scene is cleaned up or either object is gone, the touch is still consumed but
        // nothing runs.
        if (!context || context->cleaned() || !self || !shown) {
            return true;
        }
        platform::Stage& stage = engineOf(*context).stage();
        if (event.phase == platform::TouchPhase::Began) {
            // The focus is keyed by the touch's id, so several fingers can press different objects
            // at once; clearFocus below uses the same id.
            stage.setFocus(shown, event.id);
            shown->alpha = 0.8f;
        } else if (event.phase == platform::TouchPhase::Ended ||
                   event.phase == platform::TouchPhase::Cancelled) {
            // A cancelled touch runs the action too. The pointers locked above keep the record and
            // its picture alive until the handler returns, even if the action drops them
            // elsewhere, so undimming afterwards is still valid.
            release(*context, *self);
            shown->alpha = 1;
            stage.clearFocus(event.id);
        }
        return true;
    };
}

float randomTurn(Globals& g) {
    // Both bounds are included, so the result is a whole number of degrees from 0 to 360. Drawing
    // from the shared generator advances it for its other users.
    return static_cast<float>(std::uniform_int_distribution<int>(0, 360)(g.rng));
}

}  // namespace

OldGame1List::OldGame1List(Scene& parent) : ObjectList(kOldGame1ListName, parent) {}

void OldGame1List::checkDamage(const InstancePtr& instance) const {
    // Without the qualifier the name would find this member instead of the free function.
    app::checkDamage(DamageVariant::Sum, parent().bins(), instance);
}

// One class serves both letter kinds: the flag picks the record name here, and the size, colour
// and touch handling in loadimage.
OldLetter::OldLetter(bool tappable)
    : FunctionRecord(tappable ? "letter" : "introletter"), tappable_(tappable) {
    shield = 4;
    // Creates a default damage value, so the field is present rather than empty.
    damage.emplace();
    weaponobject = true;
}

void OldLetter::loadimage(SceneContext& scene) {
    scene_ = scene.weak_from_this();
    text = option<std::string>(passed, "text", "a");
    toucheffect = option<std::string>(passed, "toucheffect", "");
    // Anything but an array is ignored, and entries that are not numbers are skipped: [10, "x",
    // -5] leaves 10 and -5.
    if (passed.contains("movex") && passed["movex"].is_array()) {
        for (const auto& value : passed["movex"]) {
            if (value.is_number()) {
                movex.push_back(value.get<double>());
            }
        }
    }
    const InstanceSeed seed{id, startx, starty};
    auto shown = tappable_ ? letterText(scene, seed, text, 0.34, kLetterGrey, true)
                           : letterText(scene, seed, text, 0.3, kIntroColor, false);
    image = shown;
    // shared_from_this works because the makers create the record with make_shared; it would throw
    // in a constructor, which is why registration and handlers are set up here.
    const auto self = std::static_pointer_cast<OldLetter>(shared_from_this());
    if (tappable_) {
        shown->onTouch = pressRelease(scene, self, shown, [](SceneContext& context, OldLetter& me) {
            // The observer hears of every release, even during an animation; for the text "b" the
            // message is "b Pushed".
            context.bins().reportToObserver(
                "pressed", {.ref = me.shared_from_this(), .message = me.text + " Pushed"});
            // A letter already animating is not marked as touched, yet its touch effect is still
            // requested.
            if (!me.isAnimating()) {
                me.touched = true;
            }
            touchEffect(engineOf(context).transitions(), me.toucheffect, me.movex,
                        me.tweenTarget());
        });
    }
    // Intro letters join the same bins and display level as tappable ones, so code walking the
    // "letter" bin meets both kinds.
    Bins& bins = scene.bins();
    bins.addToBin("actors", self);
    bins.addToBin("letter", self);
    bins.addToDisplayLevel("displaylevel3", *this);
}

void OldLetter::logic() {
    stepLetter(scene_, *this, shadow, removetimer);
}

OldStar::OldStar() : FunctionRecord("play") {
    shield = 4;
    damage.emplace();
    weaponobject = true;
}

void OldStar::loadimage(SceneContext& scene) {
    platform::Engine& engine = engineOf(scene);
    text = option<std::string>(passed, "text", "a");
    // The earlier config names the parts' sheet; the figure reads the atlas beside the skeleton.
    const std::string skeleton = option<std::string>(passed, "skeleton", "");
    // Strips the five characters of ".json", so "star.json" gives "star.atlas" and, unless
    // imagesheet is passed, "star.png". A name without that ending is used whole as the base.
    const std::string base = skeleton.size() > 5 && skeleton.ends_with(".json")
                                 ? skeleton.substr(0, skeleton.size() - 5)
                                 : skeleton;
    figure = std::make_shared<Spine>(
        engine.files(), engine.display().pictures(),
        SpineConfig{.skeleton = skeleton,
                    .atlaspath = base + ".atlas",
                    .imagepath = option<std::string>(passed, "imagesheet", base + ".png"),
                    .x = static_cast<float>(startx),
                    .y = static_cast<float>(starty)});
    // Sets a blend from each star count to the next for both animation families, with 5 wrapping
    // to 0. Steps that skip a count or go backwards, such as 3 to 2, get no mix here.
    for (int n = 0; n <= 5; ++n) {
        const int next = (n + 1) % 6;
        figure->setMix(std::to_string(n) + "star", std::to_string(next) + "star", 0.2f);
        figure->setMix("nstar" + std::to_string(n), "nstar" + std::to_string(next), 0.2f);
    }
    figure->setMix("idle", "talk", 0.2f);
    figure->setMix("talk", "idle", 0.2f);
    const auto self = std::static_pointer_cast<OldStar>(shared_from_this());
    adoptFigure(self, figure, scene.bins());
    // This method does not assign image itself, so the test must come after adoptFigure. Without
    // an image the star gets no touch handler but still goes to its display level.
    if (image) {
        image->onTouch = pressRelease(scene, self, image, [](SceneContext& context, OldStar& me) {
            context.bins().reportToObserver(
                "pressed", {.ref = me.shared_from_this(), .message = me.text + " Pushed"});
            // Talk runs first and idle is queued behind it, using the talk-to-idle mix set above.
            me.figure->setAnimation2("talk");
            me.figure->addAnimation2("idle", true);
            // Without a sound player the tap still reports and animates, just silently.
            if (Sounds* sounds = soundsOf(context)) {
                sounds->sayWord(lowerLetter(me.text));
            }
        });
    }
    scene.bins().addToDisplayLevel("displaylevel3", *this);
}

OldExplosion::OldExplosion(std::string picture, int start, int threshold)
    : FunctionRecord("stump"), threshold(threshold), picture_(std::move(picture)) {
    shield = 4;
    damage.emplace();
    weaponobject = true;
    velocity = 70;
    acceleration = 20;
    turnspeed = 20;
    // The start value goes into logictimer, which logic hands to stepExplosion together with the
    // threshold; the two explosion kinds differ in these numbers and the picture alone.
    logictimer = start;
}

void OldExplosion::loadimage(SceneContext& scene) {
    scene_ = scene.weak_from_this();
    image = engineOf(scene).display().newImage(nullptr, picture_, static_cast<float>(startx),
                                               static_cast<float>(starty));
    // A random turn keeps explosions that share a picture from looking identical.
    image->rotation = randomTurn(globalsOf(scene));
    scene.bins().addToBin("actors", shared_from_this());
    scene.bins().addToDisplayLevel("displaylevel1", *this);
}

void OldExplosion::logic() {
    // Does nothing once the scene is gone, since stepExplosion needs a live one.
    if (const auto scene = scene_.lock()) {
        stepExplosion(*scene, *this, logictimer, threshold);
    }
}

std::shared_ptr<OldGame1List> makeOldGame1List(Scene& scene) {
    auto list = std::make_shared<OldGame1List>(scene);
    list->add("playbutton", [] { return std::make_shared<OldStar>(); });
    list->add("letter", [] { return std::make_shared<OldLetter>(true); });
    list->add("introletter", [] { return std::make_shared<OldLetter>(false); });
    // Arguments are the picture, the starting timer and the threshold; in both kinds the threshold
    // is half the start, 25 of 50 and 15 of 30.
    list->add("explosion1", [] {
        return std::make_shared<OldExplosion>("images/explosion/explode1.png", 50, 25);
    });
    list->add("smallexplosion1", [] {
        return std::make_shared<OldExplosion>("images/explosion/smallexplode1.png", 30, 15);
    });
    list->add("starexplode1", [] { return std::make_shared<OldStarBurst>(); });
    return list;
}

}  // namespace app
