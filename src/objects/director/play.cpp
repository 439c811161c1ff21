/*
 * Turns a seed and options into StageObjects, one factory per kind. Each make() creates the
 * object, gives it a display object and files it in a bin and a display level; sprites and figures
 * also fetch their data from the timeline player through the shared link. Effects and sounds
 * branch on `placeholder`: the marker form stays still and silent, the live form starts its
 * transitions or playback inside make(). A live effect reports its own end to the player. The
 * touch hook at the end works with the editor host rather than the player.
 */
#include "objects/director/play.hpp"

#include <cmath>
#include <random>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/director.hpp"
#include "logic/sounds.hpp"
#include "logic/spine.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

constexpr const char* kDefaultEffectLevel = "displaylevel2";
constexpr std::uint16_t kEffectCategory = 8;

// An explicit "name" option wins; otherwise the object is called after its factory, such as
// "image".
StageObjectPtr makeObject(const Prototype& prototype, const InstanceSeed& seed,
                          const Options& options, StageKind kind) {
    return std::make_shared<StageObject>(seed, option<std::string>(options, "name", prototype.name),
                                         kind);
}

// Pictures, sprites and figures: made in "displaylevel6"; the player moves them to their level.
void place(SceneContext& scene, const StageObjectPtr& object, const char* bin) {
    scene.bins().addToBin(bin, object);
    scene.bins().addToDisplayLevel("displaylevel6", *object);
}

// Copies the option `key` into `out` when it is a record; returns whether it did.
bool copyRecord(const Options& options, const char* key, StageJson& out) {
    // A key that is missing or holds something other than a record leaves `out` as it was, so
    // callers can set their defaults before or after the call.
    const auto found = options.find(key);
    if (found == options.end() || !found->is_object()) {
        return false;
    }
    out = *found;
    return true;
}

class ImagePrototype : public StagePrototype {
  public:
    using StagePrototype::StagePrototype;
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto object = makeObject(*this, seed, options, StageKind::Image);
        object->image = scene.services().engine.display().newImage(
            nullptr, option<std::string>(options, "imagepath", ""), static_cast<float>(seed.startx),
            static_cast<float>(seed.starty));
        place(scene, object, "background");
        return object;
    }
};

// Without a player, or with a sheet that lacks an image or sequences, the object still gets an
// empty group, so code that positions or moves `image` keeps working.
class SpritePrototype : public StagePrototype {
  public:
    using StagePrototype::StagePrototype;
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto object = makeObject(*this, seed, options, StageKind::Sprite);
        platform::Display& display = scene.services().engine.display();
        const std::string path = option<std::string>(options, "imagepath", "");
        SpriteSheet sheet;
        if (const auto director = link->director.lock()) {
            sheet = director->getSpriteSheet(path);
        }
        if (sheet.sheet && !sheet.sequences.empty()) {
            object->image = display.newSprite(nullptr, sheet.sheet, std::move(sheet.sequences));
        } else {
            platform::logLine("Stage sprite " + seed.id + ": no sprite sheet for " + path);
            object->image = display.newGroup();  // shows nothing; events still move it
        }
        // Set here for both branches, since neither the sprite nor the group was given a position
        // when made.
        object->image->x = static_cast<float>(seed.startx);
        object->image->y = static_cast<float>(seed.starty);
        place(scene, object, "background");
        return object;
    }
};

// Unlike a sprite, a figure can't be built without the player, which supplies its configuration,
// so make() returns null then and callers must expect it. The start position travels in that
// configuration instead of being set on the image.
class SpinePrototype : public StagePrototype {
  public:
    using StagePrototype::StagePrototype;
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        const auto director = link->director.lock();
        if (!director) {
            platform::logLine("Stage figure " + seed.id + ": no timeline player");
            return nullptr;
        }
        auto object = makeObject(*this, seed, options, StageKind::Spine);
        platform::Engine& engine = scene.services().engine;
        const SpineConfig config = director->getSpineConfig(
            option<std::string>(options, "imagepath", ""), seed.startx, seed.starty);
        auto figure = std::make_shared<Spine>(engine.files(), engine.display().pictures(), config);
        // The group has to be taken before the next step moves `figure` away and leaves it null.
        object->image = figure->group();
        object->object = std::make_shared<StageFigure>(std::move(figure));
        place(scene, object, "spines");
        return object;
    }
};

// The effect's and sound's own level: the setup's, else "displaylevel2".
std::string defDisplaylevel(const Options& setup) {
    const std::string level = option<std::string>(setup, "displaylevel", "");
    return level.empty() ? kDefaultEffectLevel : level;
}

// The setup record overrides the seed: an x in it replaces startx, and a missing one falls back to
// it. The marker form returns before any random number is drawn, so it looks the same each time it
// is built from the same data.
class EffectPrototype : public StagePrototype {
  public:
    using StagePrototype::StagePrototype;
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto object = makeObject(*this, seed, options, StageKind::Effect);
        // Marker form is the default: a caller that wants the burst to play has to pass false.
        object->placeholder = option<bool>(options, "placeholder", true);
        copyRecord(options, "setupdata", object->setupdata);
        if (!copyRecord(options, "effectdetails", object->effectdetails)) {
            // The prototype's defaults, so that an event keyed from the object keeps them.
            object->effectdetails = EffectDetails::defaultRecord();
        }
        // Parsed from the object's own record, so what is shown and what is later keyed come from
        // the same values, defaults included.
        const EffectDetails details = EffectDetails::fromJson(object->effectdetails);
        platform::Engine& engine = scene.services().engine;
        const StageJson& setup = object->setupdata;
        auto image =
            engine.display().newImage(nullptr, option<std::string>(options, "imagepath", ""));
        object->image = image;
        image->x = static_cast<float>(option<double>(setup, "x", seed.startx));
        image->y = static_cast<float>(option<double>(setup, "y", seed.starty));
        image->xScale = static_cast<float>(option<double>(setup, "xscale", 1));
        image->yScale = static_cast<float>(option<double>(setup, "yscale", 1));
        image->alpha = static_cast<float>(option<double>(setup, "alpha", 1));
        const std::string level = defDisplaylevel(setup);
        scene.bins().addToBin("effects", object);
        // The marker takes a fixed tint and the setup's rotation, and ignores the random colour
        // and random rotation settings.
        if (object->placeholder) {
            if (const auto tint = details.tint()) {
                image->setFillColor((*tint)[0], (*tint)[1], (*tint)[2], (*tint)[3]);
            }
            image->rotation = static_cast<float>(option<double>(setup, "rotation", 0));
            scene.bins().addToDisplayLevel(level, *object);
            return object;
        }
        Rng& rng = scene.services().globals.rng;
        // A fixed tint wins over the random colour. The random one keeps red at 1 and draws the
        // other two, which gives yellow to orange.
        if (const auto tint = details.tint()) {
            image->setFillColor((*tint)[0], (*tint)[1], (*tint)[2], (*tint)[3]);
        } else if (details.fillcolorrand) {
            // Drawn one after the other: the order of a call's arguments is the compiler's.
            const auto green = static_cast<float>(myRand(rng, 0.7, 1));
            const auto blue = static_cast<float>(myRand(rng, 0, 0.5));
            image->setFillColor(1, green, blue);
        }
        image->rotation = details.randrotation
                              ? static_cast<float>(std::uniform_int_distribution<int>(0, 360)(rng))
                              : static_cast<float>(option<double>(setup, "rotation", 0));
        scene.bins().addToDisplayLevel(level, *object);
        animate(scene, object, details, rng);
        return object;
    }

  private:
    // Schedules the whole life of a burst up front, with delays instead of chained callbacks.
    // Either branch ends at `duration`, and its last transition carries `ended`, which is how the
    // player learns that the burst is over. The optional flicker runs beside either branch.
    void animate(SceneContext& scene, const StageObjectPtr& object, const EffectDetails& details,
                 Rng& rng) const {
        platform::Engine& engine = scene.services().engine;
        platform::Transitions& transitions = engine.transitions();
        const platform::DisplayObjectPtr& image = object->image;
        const double d = details.duration;
        // Read before any transition is scheduled, so that the growth below is measured from the
        // setup's scale.
        const float xs = image->xScale;
        const float ys = image->yScale;
        // The burst ends itself; one that the player replaced was removed with its transitions.
        const std::weak_ptr<TimelinePlayer> player = link->director;
        const std::weak_ptr<StageObject> weak = object;
        // Both pointers are weak, so a pending transition doesn't keep the object or the player
        // alive; if either has gone, nothing is reported.
        const auto ended = [player, weak](const platform::DisplayObjectPtr&) {
            const auto live = weak.lock();
            const auto director = player.lock();
            if (live && director) {
                director->effectEnded(live->id, live);
            }
        };
        // With d = 1000: grow by 0.2 and turn upright until 100, hold until 500, go to the
        // details' scale by 800, then fade out and end at 1000.
        if (details.emphasis) {
            transitions.to(
                image,
                {.xScale = xs + 0.2f, .yScale = ys + 0.2f, .rotation = 0.0f, .time = 0.1 * d});
            transitions.to(image, {.xScale = static_cast<float>(details.xscale),
                                   .yScale = static_cast<float>(details.yscale),
                                   .rotation = 0.0f,
                                   .time = 0.3 * d,
                                   .delay = 0.5 * d});
            transitions.to(image,
                           {.alpha = 0.0f, .time = 0.2 * d, .delay = 0.8 * d, .onComplete = ended});
        } else {
            // A kinematic body keeps the velocity set below, whatever gravity does, and as a
            // sensor it pushes nothing. Category and mask share one bit, so it can meet only
            // bodies that use that category.
            engine.physics().addBody(image, {.type = platform::BodyType::Kinematic,
                                             .isSensor = true,
                                             .categoryBits = kEffectCategory,
                                             .maskBits = kEffectCategory});
            // With d = 900: grow by 0.5 until 600, then shrink to 0.1 and end at 900.
            transitions.to(image, {.xScale = xs + 0.5f, .yScale = ys + 0.5f, .time = d * 2 / 3});
            transitions.to(image, {.xScale = 0.1f,
                                   .yScale = 0.1f,
                                   .time = d / 3,
                                   .delay = d * 2 / 3,
                                   .onComplete = ended});
            // Below 50 ms the slot count rounds to 0: such a burst is taken as one slot long.
            const double slots = std::max(1.0, std::round(d / 100));
            // The absolute value matters for mirrored images: a negative scale would turn the
            // bounds below round, and the distribution requires the lower one first.
            const double w = image->width() * std::abs(image->xScale) / 5;
            // Longer bursts drift more slowly. An image 100 wide at scale 1 gives w = 20; with d =
            // 1000 there are 10 slots, so each axis gets a whole speed from -400 to 400. At d =
            // 2000 the bound halves to 200.
            const long bound = std::lround(200 / slots * w);
            std::uniform_int_distribution<long> speed(-bound, bound);
            const float vx = static_cast<float>(speed(rng));
            const float vy = static_cast<float>(speed(rng));
            engine.physics().setLinearVelocity(*image, vx, vy);
        }
        // One flash, not a loop: with a rise of 80 and a fall of 150, brightness climbs to 1 by 80
        // and is back at 0 by 230. The second transition waits for the first because both drive
        // the same parameter.
        if (details.flicker) {
            image->effect = platform::FillEffect::Brightness;
            image->effectParam = 0;
            const double rise = std::uniform_int_distribution<int>(50, 100)(rng);
            const double fall = std::uniform_int_distribution<int>(100, 200)(rng);
            transitions.to(image, {.effectParam = 1.0f, .time = rise});
            transitions.to(image, {.effectParam = 0.0f, .time = fall, .delay = rise});
        }
    }
};

// For sounds, "imagepath" holds the path of the sound. The live form plays it during make() and
// keeps a hidden circle as its image, so the object can be filed and moved like the others.
class SoundPrototype : public StagePrototype {
  public:
    using StagePrototype::StagePrototype;
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto object = makeObject(*this, seed, options, StageKind::Sound);
        object->placeholder = option<bool>(options, "placeholder", true);
        const std::string path = option<std::string>(options, "imagepath", "");
        copyRecord(options, "setupdata", object->setupdata);
        if (!copyRecord(options, "effectdetails", object->effectdetails)) {
            // Default details name the sound itself, so an event keyed from this object later
            // still knows what to play.
            object->effectdetails = {{"soundfile", path}, {"duration", 0}, {"fadein", 0},
                                     {"volume", 100},     {"pitch", 1},    {"music", 0},
                                     {"loops", 0}};
        }
        platform::Display& display = scene.services().engine.display();
        const auto x = static_cast<float>(seed.startx);
        const auto y = static_cast<float>(seed.starty);
        if (object->placeholder) {
            // Corners (0, 60), (90, 0), (0, -60) from the position; polygons centre their bounds.
            object->image = display.newPolygon(nullptr, x + 45, y, {{0, 60}, {90, 0}, {0, -60}});
            object->image->setFillColor(1, 1, 0.4f, 0.6f);
        } else {
            object->image = display.newCircle(nullptr, x, y, 80);
            object->image->setFillColor(0.6f, 0.6f, 0.6f, 0.5f);
            object->image->isVisible = false;
            // If the scene's sound object is of another type, the cast gives null: the object is
            // still made and filed, but nothing plays.
            if (auto* sounds = dynamic_cast<Sounds*>(&scene.sounds())) {
                sounds->playSound(path, SoundDetails::fromJson(object->effectdetails));
            }
        }
        scene.bins().addToBin("effects", object);
        scene.bins().addToDisplayLevel(defDisplaylevel(object->setupdata), *object);
        return object;
    }
};

}  // namespace

// Claims the touch on Began, so later phases reach this object even when the finger leaves it, and
// gives it up on Ended or Cancelled. An unselected object doesn't follow a drag; it becomes
// selected on release, and the next drag moves it.
bool StagePrototype::touchlistener(platform::Stage& stage, StageObject& object,
                                   const platform::TouchEvent& event) const {
    const auto host = link ? link->host.lock() : nullptr;
    if (!host || !object.image || host->lockedlevels.contains(object.displaylevel)) {
        return false;
    }
    const InstancePtr self = object.shared_from_this();
    // Taken before the switch, so the release that selects an object doesn't also count as a tap
    // on a selected one.
    const bool selected = host->selected.lock() == self;
    switch (event.phase) {
        case platform::TouchPhase::Began:
            stage.setFocus(object.image, event.id);
            break;
        case platform::TouchPhase::Moved:
            // A sound's marker stays put even when selected.
            if (selected && !(object.kind == StageKind::Sound && object.placeholder)) {
                platform::Point p{event.x, event.y};
                // Touches come in content coordinates, but x and y are relative to the parent.
                // With the parent panned 100 to the right and unscaled, a touch at 300 has to give
                // x = 200, or the object would jump by the pan.
                if (const platform::Group* parent = object.image->parent()) {
                    p = parent->contentToLocal(p);
                }
                object.image->x = p.x;
                object.image->y = p.y;
            }
            break;
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled:
            stage.clearFocus(event.id);
            if (selected) {
                host->toggleRefresh();
            } else {
                host->select(self);
            }
            break;
    }
    return true;
}

// All five factories share the list's one link, so a player or editor host set there later reaches
// each of them at once. The names are the keys under which the list files them.
std::shared_ptr<ObjectList> makeStageFactories(Scene& scene) {
    auto list = std::make_shared<StageFactories>(scene);
    list->add(std::make_shared<ImagePrototype>("image", list->link));
    list->add(std::make_shared<SpritePrototype>("sprite", list->link));
    list->add(std::make_shared<SpinePrototype>("spine", list->link));
    list->add(std::make_shared<EffectPrototype>("effect", list->link));
    list->add(std::make_shared<SoundPrototype>("sound", list->link));
    return list;
}

}  // namespace app
