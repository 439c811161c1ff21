/*
 * Plays a stage described in JSON: entries with a resting setup, and events that change those
 * entries at given time slots. load or loadFrom passes the data to readStage, which fills
 * leveldata and eventdata and builds the still pieces. runtime measures the elapsed time and gives
 * a due slot to runEvents, which starts effects, sounds and transitions; addEvent works the other
 * way and stores a piece's present state as an event. Entries hold weak pointers because the bins
 * registry owns the instances. Call unload before clean, since clean drops the registry that
 * unload needs.
 */
#include "logic/director.hpp"

#include <cmath>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/transforms.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/scene.hpp"

namespace app {

// Links the new player into the scene's stage factories. The constructor cannot do this, as no
// shared pointer to the player exists yet at that point; runEvents also relies on shared ownership
// through weak_from_this.
std::shared_ptr<TimelinePlayer> TimelinePlayer::create(Scene& scene, Clock clock) {
    auto player = std::make_shared<TimelinePlayer>(scene, std::move(clock));
    if (ObjectsRecord* objects = scene.objects()) {
        if (auto* play = dynamic_cast<StageFactories*>(objects->play.get())) {
            play->link->director = player;
        } else {
            platform::logLine("The scene's objects record has no stage factories");
        }
    }
    return player;
}

// sounds_ is null when the scene's sounds are of another type, so its users test it first.
TimelinePlayer::TimelinePlayer(Scene& scene, Clock clock)
    : scene_(&scene),
      bins_(&scene.bins()),
      sounds_(dynamic_cast<Sounds*>(&scene.sounds())),
      transforms_(&scene.transforms()),
      objects_(scene.objects()),
      engine_(&scene.services().engine),
      globals_(&scene.services().globals),
      clock_(std::move(clock)),
      sheets_(&scene.services().sheets()) {
    if (!clock_) {
        // The default clock captures the engine's frame clock and not the player, so a copy of it
        // does not depend on the player's lifetime.
        const platform::FrameClock* frameClock = &engine_->clock();
        clock_ = [frameClock] { return frameClock->realTimeMs(); };
    }
}

// makeBin replaces an existing bin, so both start empty; former members stay alive until they are
// removed from the registry.
void TimelinePlayer::load(const std::string& name) {
    if (cleaned()) {
        return;
    }
    levelname = name;
    bins_->makeBin("objects");
    bins_->makeBin("levelitems");
    loadLevel();
}

void TimelinePlayer::loadLevel() {
    if (cleaned() || loaded) {
        return;
    }
    // Set before the file is read, so a missing or malformed stage counts as loaded and is not
    // tried again until unload resets the flag.
    loaded = true;
    leveldata.clear();
    const std::string path = "scenes/stages/" + levelname + ".json";
    const auto file = engine_->files().decodeJson(path);
    if (!file) {
        platform::logLine("Stage " + levelname + ": no stage in " + path + "; the stage is empty");
        return;
    }
    if (!file->is_object()) {
        platform::logLine("Stage " + levelname + ": " + path +
                          " is not an object; the stage is empty");
        return;
    }
    readStage(*file);
}

// Takes JSON already in memory and, unlike loadLevel, replaces the stage even when one is loaded.
// Data that is not an object leaves an empty stage.
void TimelinePlayer::loadFrom(const std::string& name, const StageJson& file) {
    if (cleaned()) {
        return;
    }
    levelname = name;
    bins_->makeBin("objects");
    bins_->makeBin("levelitems");
    loaded = true;
    leveldata.clear();
    eventdata.clear();
    scenedata = SceneData{};
    if (file.is_object()) {
        readStage(file);
    }
}

// The three sections are optional but their order matters: sheet records are prepared before
// recreateObject builds sprites, and leveldata is filled before the events look up which ids are
// sounds.
void TimelinePlayer::readStage(const StageJson& file) {
    if (const auto scene = file.find("scenedata"); scene != file.end() && scene->is_object()) {
        scenedata = SceneData{};
        if (const auto spine = scene->find("spine"); spine != scene->end()) {
            scenedata.spine = *spine;
        }
        if (const auto sprite = scene->find("sprite");
            sprite != scene->end() && sprite->is_object()) {
            for (const auto& [texture, record] : sprite->items()) {
                scenedata.sprite[texture] = SheetRecord::fromJson(record);
            }
        }
        // The names are copied first because getSpriteSheet indexes the same map with operator[],
        // which can insert while a loop is walking it.
        std::vector<std::string> textures;
        for (const auto& [texture, record] : scenedata.sprite) {
            textures.push_back(texture);
        }
        for (const auto& texture : textures) {
            getSpriteSheet(texture);
        }
    }
    if (const auto level = file.find("leveldata"); level != file.end() && level->is_object()) {
        for (const auto& [id, record] : level->items()) {
            const auto setup = record.is_object() ? record.find("setupdata") : record.end();
            if (!record.is_object() || setup == record.end() || !setup->is_object()) {
                platform::logLine("Stage " + levelname + ": entry " + id + " has no setupdata");
                continue;
            }
            leveldata[id] = StageEntry{StageSetup::fromJson(*setup), {}};
        }
        // Ascending byte order of the ids: the later id is drawn in front within a level.
        sortByKeys(leveldata, [this](const std::string& id, StageEntry&) { recreateObject(id); });
    }
    if (const auto events = file.find("eventdata"); events != file.end() && events->is_object()) {
        for (const auto& [key, slotEvents] : events->items()) {
            const auto slot = slotFromKey(key);
            if (!slot || !slotEvents.is_object()) {
                platform::logLine("Stage " + levelname + ": skipping the slot " + key);
                continue;
            }
            auto& stored = eventdata[*slot];
            for (const auto& [id, event] : slotEvents.items()) {
                // Stored even if leveldata has no such id; runEvents skips those events when their
                // slot comes.
                stored[id] = StageEvent::fromJson(event);
                const auto entry = leveldata.find(id);
                // A sound that has an event is loaded now unless the soundboard already holds it,
                // so the loading does not fall in the middle of playback.
                if (sounds_ && entry != leveldata.end() &&
                    entry->second.setupdata.kind == StageKind::Sound) {
                    const std::string& sound = entry->second.setupdata.path;
                    if (!sounds_->soundboard().contains(sound)) {
                        sounds_->preload(sound);
                    }
                }
            }
        }
    }
}

// Starts from slot 0, since stop rewinds the timeline; continuing from a pause is the job of
// pause. Does nothing while already running or when setup_type is not 1.
void TimelinePlayer::play() {
    if (cleaned() || setup_type != 1 || playing == Running) {
        return;
    }
    // A play after a pause lets go of what that pause held.
    if (playing == Paused) {
        setPaused(false);
    }
    stop();
    // Time counts from this moment, so whatever passed before the play does not bring the first
    // slot forward.
    delta_time = now();
    delta_trigger = 0;
    playing = Running;
}

// A toggle: the second call resumes at the same point of the timeline, with the part of a slot
// already gathered in delta_trigger kept.
void TimelinePlayer::pause() {
    if (cleaned() || setup_type != 1) {
        return;
    }
    if (playing == Paused) {
        setPaused(false);
        // Leaves the paused time out of the count. With a last reading of 4990 and a resume at
        // 9000, the next runtime would otherwise add more than 4000 ms at once.
        delta_time = now();
        playing = Running;
    } else {
        setPaused(true);
        playing = Paused;
    }
}

// Audio and transitions are held for the whole engine, not just for this stage. Spine figures are
// flagged one by one; entries whose instance is gone are passed over.
void TimelinePlayer::setPaused(bool paused) {
    platform::Transitions& transitions = engine_->transitions();
    if (paused) {
        engine_->audio().pause();
        // The result of pauseAll is kept because resumeAll needs it to release the same
        // transitions.
        hold_ = transitions.pauseAll();
    } else {
        engine_->audio().resume();
        if (hold_) {
            transitions.resumeAll(*hold_);
            hold_.reset();
        }
    }
    for (const auto& [id, entry] : leveldata) {
        if (const auto object = entry.current.lock()) {
            if (Spine* figure = object->figure()) {
                figure->pause = paused;
            }
        }
    }
}

// Rewinds the timeline and puts the pieces back by kind: sprites return to their setup's sequence
// and frame, figures are reset, and effects and sounds are destroyed, to be built again when
// needed.
void TimelinePlayer::stop() {
    if (cleaned() || setup_type != 1) {
        return;
    }
    engine_->audio().stop(0);
    for (auto& [id, entry] : leveldata) {
        const auto object = entry.current.lock();
        if (!object) {
            continue;
        }
        switch (object->kind) {
            case StageKind::Sprite:
                if (const auto sprite = object->sprite()) {
                    sprite->pause();
                    if (!entry.setupdata.sequence.empty()) {
                        sprite->setSequence(entry.setupdata.sequence);
                    }
                    // The frame goes in after the sequence, the same order recreateObject uses.
                    sprite->setFrame(entry.setupdata.frame);
                }
                break;
            case StageKind::Spine:
                if (Spine* figure = object->figure()) {
                    figure->reset();
                }
                break;
            case StageKind::Effect:
            case StageKind::Sound:
                removeObject(entry);
                break;
            default:
                break;
        }
    }
    for (const auto& [slot, events] : eventdata) {
        for (const auto& [id, event] : events) {
            if (!event.eventtag.empty()) {
                // Cancelling by tag ends the transitions this stage started and leaves those of
                // other owners running.
                engine_->transitions().cancelTag(event.eventtag);
            }
        }
    }
    playing = Stopped;
    cur_timeline = 0;
    // Without this, runEvents would take the slots of the last run as done and skip them on the
    // next play.
    played.clear();
}

void TimelinePlayer::unload() {
    if (cleaned()) {
        return;
    }
    loaded = false;
    // stop runs while both maps are still filled, because it finds the instances in leveldata and
    // the transition tags in eventdata.
    stop();
    // stop does not release a hold, so a stage unloaded while paused lets go of it here. This too
    // comes before the clearing, as setPaused walks leveldata to wake the figures.
    if (hold_) {
        setPaused(false);
    }
    for (auto& [id, entry] : leveldata) {
        removeObject(entry);
    }
    leveldata.clear();
    eventdata.clear();
}

// Only drops the pointers and destroys no instance. Afterwards the cleaned() guards make the other
// entry points return early.
void TimelinePlayer::clean() {
    scene_ = nullptr;
    bins_ = nullptr;
    sounds_ = nullptr;
    transforms_ = nullptr;
    objects_ = nullptr;
}

// To be called regularly while playing. Runs at most one slot per call, however much time has
// passed.
void TimelinePlayer::runtime() {
    if (cleaned() || playing != Running) {
        return;
    }
    const double reading = now();
    delta_trigger += reading - delta_time;
    delta_time = reading;
    // A slot runs once its full length has gone by, so the events of slot 0 start about kSlotMs
    // after play.
    if (delta_trigger > kSlotMs) {
        const long slot = cur_timeline;
        cur_timeline += kSlotMs;
        // Keeps the remainder so that small overruns do not add up: 1.3 slots of gathered time run
        // one slot and carry 0.3 over to the next.
        delta_trigger = std::fmod(delta_trigger, static_cast<double>(kSlotMs));
        runEvents(slot);
    }
}

void TimelinePlayer::runEvents(long slot) {
    if (cleaned()) {
        return;
    }
    const auto found = eventdata.find(slot);
    if (found == eventdata.end() || played.contains(slot)) {
        return;
    }
    // Marked before the events run, so a callback that calls back in for the same slot finds it
    // done.
    played.insert(slot);
    // A copy: effects and callbacks may reach back into the player.
    const auto events = found->second;
    // A callback may release the last owner of the player. The loop tests expired() before
    // cleaned(), because cleaned() may only be asked of a living player.
    const std::weak_ptr<TimelinePlayer> weak = weak_from_this();
    for (const auto& [id, event] : events) {
        if (weak.expired() || cleaned()) {
            return;
        }
        const auto entry = leveldata.find(id);
        if (entry == leveldata.end()) {
            continue;
        }
        if (entry->second.setupdata.kind == StageKind::Effect) {
            loadEffect(id, false);
        } else if (entry->second.setupdata.kind == StageKind::Sound) {
            if (sounds_) {
                sounds_->playSound(entry->second.setupdata.path,
                                   SoundDetails::fromJson(entry->second.setupdata.effectdetails));
            }
        }
        // Looked up again because building the effect or playing the sound may have changed
        // leveldata and made the first iterator invalid.
        const auto again = leveldata.find(id);
        if (again != leveldata.end()) {
            animate(again->second, event);
        }
    }
}

// Starts a transition from the piece's present state to the event's target. Needs a living
// instance with an image; effects and sounds get no transition.
void TimelinePlayer::animate(const StageEntry& entry, const StageEvent& event) {
    const StageObjectPtr object = entry.current.lock();
    if (!object || !object->image) {
        return;
    }
    const StageSetup& setup = entry.setupdata;
    // Events store differences from the setup, not from where the piece is now: a setup x of 100
    // and an event x of 20 aim at 120. A missing difference leaves that property out of the
    // transition.
    const auto target = [](double base, const std::optional<double>& difference) {
        return difference ? std::optional<float>(static_cast<float>(base + *difference))
                          : std::nullopt;
    };
    platform::TransitionDef def;
    def.x = target(setup.x, event.x);
    def.y = target(setup.y, event.y);
    def.xScale = target(setup.xscale, event.xscale);
    def.yScale = target(setup.yscale, event.yscale);
    def.alpha = target(setup.alpha, event.alpha);
    def.rotation = target(setup.rotation, event.rotation);
    def.time = event.duration;
    def.tag = event.eventtag;
    // For full width the scale is 1.2 times what fits: a screen of 1000 and an image of 600 give
    // 2. x is then set to the centre, so an event cannot move such a piece sideways.
    const auto adjustX = [&] {
        if (object->correct_x && def.x) {
            *def.x += static_cast<float>(globals_->WidthXOffset_);
        }
        const float width = object->image->width();
        if (object->full_width && width > 0) {
            def.xScale = static_cast<float>(globals_->Width_ / width * 1.2);
            def.x = static_cast<float>(globals_->Width_ / 2);
        }
    };
    // The callbacks below hold the object weakly, so a waiting transition does not keep a removed
    // piece alive, and they copy the event because the caller's copy ends first.
    const std::weak_ptr<StageObject> weakObject = object;
    switch (object->kind) {
        case StageKind::Effect:
        case StageKind::Sound:
            return;
        case StageKind::Sprite: {
            adjustX();
            // Sequence, frame and play wait for the transition to start. The sequence is set only
            // if it differs from the present one.
            def.onStart = [weakObject, event](const platform::DisplayObjectPtr&) {
                const auto live = weakObject.lock();
                const auto sprite = live ? live->sprite() : nullptr;
                if (!sprite) {
                    return;
                }
                if (event.sequence && sprite->sequence() != *event.sequence) {
                    sprite->setSequence(*event.sequence);
                }
                if (event.frame) {
                    sprite->setFrame(*event.frame);
                }
                if (event.play) {
                    sprite->play();
                }
            };
            break;
        }
        case StageKind::Spine: {
            // A figure can still be flagged as paused, which would hide the animation chosen
            // below.
            if (Spine* figure = object->figure()) {
                figure->pause = false;
            }
            def.onStart = [weakObject, event](const platform::DisplayObjectPtr&) {
                const auto live = weakObject.lock();
                Spine* figure = live ? live->figure() : nullptr;
                if (!figure) {
                    return;
                }
                // Names of fewer than two characters count as no animation and leave the present
                // one alone.
                if (event.animation.size() > 1) {
                    figure->setAnimation(event.animation, event.play);
                }
                if (event.animation2.size() > 1) {
                    figure->setAnimation2(event.animation2, event.play);
                }
            };
            break;
        }
        default:
            adjustX();
            def.iterations = event.iterations;
            def.easing = event.easing;
            break;
    }
    engine_->transitions().to(object->image, std::move(def));
}

// The registry does the destroying; the entry's pointer is reset even if the instance was already
// gone.
void TimelinePlayer::removeObject(StageEntry& entry) {
    if (const auto object = entry.current.lock()) {
        bins_->removeItem(object);
    }
    entry.current.reset();
}

// Null when the scene has no such factory. The callers' pointer casts pass null on, so one test
// covers both a missing factory and an instance of the wrong type.
InstancePtr TimelinePlayer::build(const char* factory, double x, double y, const Options& options) {
    const PrototypePtr prototype =
        objects_ && objects_->play ? objects_->play->find(factory) : nullptr;
    if (!prototype) {
        platform::logLine(std::string("Stage ") + levelname + ": no stage factory " + factory);
        return nullptr;
    }
    return transforms_->loadInstance(*prototype, x, y, options);
}

// Destroys the entry's instance and returns a copy of its setup, so that callers can go on using
// it while a factory changes leveldata. Empty for an unknown id or a cleaned player.
std::optional<StageSetup> TimelinePlayer::clearEntry(const std::string& id) {
    if (cleaned()) {
        return std::nullopt;
    }
    const auto found = leveldata.find(id);
    if (found == leveldata.end()) {
        return std::nullopt;
    }
    removeObject(found->second);
    return found->second.setupdata;
}

// Builds an image, sprite or figure afresh from its setup, replacing the old instance so that an
// id never shows twice. Other kinds only lose their old instance here; loadEffect builds effects
// and sounds.
void TimelinePlayer::recreateObject(const std::string& id) {
    const std::optional<StageSetup> cleared = clearEntry(id);
    if (!cleared) {
        return;
    }
    const StageSetup& setup = *cleared;
    const char* factory = nullptr;
    switch (setup.kind) {
        case StageKind::Image:
            factory = "image";
            break;
        case StageKind::Sprite:
            factory = "sprite";
            break;
        case StageKind::Spine:
            factory = "spine";
            break;
        default:
            return;
    }
    const Options options = {{"imagepath", setup.path}, {"id", id}};
    const auto object =
        std::dynamic_pointer_cast<StageObject>(build(factory, setup.x, setup.y, options));
    // Found again after the build, since the factory may have changed leveldata.
    const auto found = leveldata.find(id);
    if (!object || !object->image || found == leveldata.end()) {
        return;
    }
    if (setup.kind == StageKind::Sprite) {
        if (const auto sprite = object->sprite()) {
            if (!setup.sequence.empty()) {
                sprite->setSequence(setup.sequence);
            }
            sprite->setFrame(setup.frame);
        }
    }
    platform::DisplayObject& image = *object->image;
    image.xScale = static_cast<float>(setup.xscale);
    image.yScale = static_cast<float>(setup.yscale);
    image.rotation = static_cast<float>(setup.rotation);
    image.alpha = static_cast<float>(setup.alpha);
    // The same scale rule as in animate, with a guard against dividing by a zero width. The two
    // flags are copied to the object because animate reads them there and not from the setup.
    if (setup.full_width) {
        const float width = image.width();
        if (width > 0) {
            image.xScale = static_cast<float>(globals_->Width_ / width * 1.2);
        }
        image.x = static_cast<float>(globals_->Width_ / 2);
        object->full_width = true;
    }
    if (setup.correct_x) {
        image.x += static_cast<float>(globals_->WidthXOffset_);
        object->correct_x = true;
    }
    object->type = setup.type;
    object->path = setup.path;
    // Done last, with the piece fully set up. The order of these calls decides which piece lies in
    // front within a level.
    bins_->addToDisplayLevel(setup.displaylevel, *object);
    found->second.current = object;
}

// Builds an effect or sound and records it as the entry's instance. runEvents uses this for
// effects only and sends sounds straight to sounds_.
void TimelinePlayer::loadEffect(const std::string& id, bool placeholder) {
    const std::optional<StageSetup> cleared = clearEntry(id);
    if (!cleared) {
        return;
    }
    const StageSetup& setup = *cleared;
    const bool effect = setup.kind == StageKind::Effect;
    if (!effect && setup.kind != StageKind::Sound) {
        return;
    }
    Options options = {{"imagepath", setup.path},
                       {"placeholder", placeholder},
                       {"id", id},
                       {"setupdata", setup.toJson()}};
    // Name and details are passed only when present, so a factory can tell a missing value from an
    // empty one.
    if (!setup.name.empty()) {
        options["name"] = setup.name;
    }
    if (!setup.effectdetails.is_null()) {
        options["effectdetails"] = setup.effectdetails;
    }
    const auto object = std::dynamic_pointer_cast<StageObject>(
        build(effect ? "effect" : "sound", setup.x, setup.y, options));
    const auto found = leveldata.find(id);
    if (!object || found == leveldata.end()) {
        return;
    }
    object->type = effect ? "effect" : "sound";
    object->timebarposition = effect ? 1 : 2;
    found->second.current = object;
}

// Null both for an unknown id and for an entry whose instance has been destroyed or not yet built.
StageObjectPtr TimelinePlayer::object(const std::string& id) const {
    const auto found = leveldata.find(id);
    return found == leveldata.end() ? nullptr : found->second.current.lock();
}

// An effect may end after loadEffect has already put a newer one in its entry. The entry is
// cleared only if it still points to the one that ended; the ended effect is removed either way.
void TimelinePlayer::effectEnded(const std::string& id, const StageObjectPtr& effect) {
    if (cleaned() || !effect) {
        return;
    }
    const auto found = leveldata.find(id);
    if (found != leveldata.end() && found->second.current.lock() == effect) {
        found->second.current.reset();
    }
    bins_->removeItem(effect);
}

// Fills the texture's record on first use and answers from it later. The sheet may be null and the
// sequences empty when no descriptor is found.
SpriteSheet TimelinePlayer::getSpriteSheet(const std::string& texturePath) {
    SheetRecord& record = scenedata.sprite[texturePath];
    if (!record.imagesheetpath) {
        // Derives the descriptor's dotted name from the texture path: "img/hero.png" becomes
        // "img.hero". A name given in the stage file is kept as it is.
        std::string module = texturePath;
        if (module.ends_with(".png")) {
            module.resize(module.size() - 4);
        }
        for (char& c : module) {
            if (c == '/') {
                c = '.';
            }
        }
        record.imagesheetpath = module;
    }
    if ((!record.current || !record.current_loader) && !cleaned()) {
        record.current_loader = sheets_->descriptor(*record.imagesheetpath);
        // An empty descriptor makes no sheet, and because current then stays null the next call
        // asks for the descriptor again.
        if (!record.current_loader->empty()) {
            record.current =
                engine_->display().newImageSheet(texturePath, record.current_loader->sheetFrames());
        }
    }
    // Sequences listed in the stage file win; otherwise they are derived once from the descriptor
    // and kept.
    if (!record.sequence && record.current_loader) {
        record.sequence = deriveSequences(*record.current_loader);
    }
    SpriteSheet out{record.current, {}};
    if (record.sequence) {
        for (const auto& sequence : *record.sequence) {
            out.sequences.push_back(sequence.toSprite());
        }
    }
    return out;
}

// Skeleton and atlas are expected beside the image: "fig/a.png" gives "fig/a.json" and
// "fig/a.atlas". No file is opened here.
SpineConfig TimelinePlayer::getSpineConfig(const std::string& imagepath, double startx,
                                           double starty) const {
    std::string base = imagepath;
    if (base.ends_with(".png")) {
        base.resize(base.size() - 4);
    }
    SpineConfig config;
    config.skeleton = base + ".json";
    config.atlaspath = base + ".atlas";
    config.imagepath = imagepath;
    config.x = static_cast<float>(startx);
    config.y = static_cast<float>(starty);
    return config;
}

// Records the object as it looks now as its event in the slot of `start`. Needs an entry in
// leveldata and an image.
void TimelinePlayer::addEvent(StageObject& object, double start, double duration) {
    const auto found = leveldata.find(object.id);
    if (cleaned() || found == leveldata.end() || !object.image) {
        return;
    }
    // Rounds down to a multiple of kSlotMs; were that 100, a start of 250 would give 200. runtime
    // steps through exact multiples, so an event under another key would not be reached.
    const long slot = static_cast<long>(start - std::fmod(start, static_cast<double>(kSlotMs)));
    StageSetup& setup = found->second.setupdata;
    const platform::DisplayObject& image = *object.image;
    // Effects and sounds have their setup overwritten with the present state, so the differences
    // taken below come out as zero.
    if (object.kind == StageKind::Effect || object.kind == StageKind::Sound) {
        object.timebarposition = object.kind == StageKind::Effect ? 1 : 2;
        setup.x = image.x;
        setup.y = image.y;
        setup.xscale = image.xScale;
        setup.yscale = image.yScale;
        setup.rotation = image.rotation;
        setup.alpha = image.alpha;
        setup.time = static_cast<double>(slot);
        StageJson details =
            object.effectdetails.is_object() ? object.effectdetails : StageJson::object();
        details["duration"] = duration;
        setup.effectdetails = details;
    } else {
        // Other kinds get a sidebar position at their first event and keep it for later ones. The
        // bar is told only if it still exists.
        auto row = timebarsettings.sidebar.find(object.id);
        if (row == timebarsettings.sidebar.end()) {
            ++timebarsettings.last_position;
            row = timebarsettings.sidebar
                      .emplace(object.id, SidebarRow{timebarsettings.last_position, object.name})
                      .first;
            if (const auto bar = timebar.lock()) {
                bar->addSidebarObject(row->second.position, row->second.name);
            }
        }
        object.timebarposition = row->second.position;
    }
    StageEvent event;
    // Slot and id together make the tag distinct for each event, which lets stop cancel exactly
    // these transitions.
    event.eventtag = std::to_string(slot) + "_" + object.id;
    event.start_time = static_cast<double>(slot);
    event.duration = duration;
    event.x = image.x - setup.x;
    event.y = image.y - setup.y;
    event.xscale = image.xScale - setup.xscale;
    event.yscale = image.yScale - setup.yscale;
    event.rotation = image.rotation - setup.rotation;
    event.alpha = image.alpha - setup.alpha;
    if (object.kind == StageKind::Image) {
        event.iterations = object.iterations;
        event.easing = object.easing;
    } else if (object.kind == StageKind::Sprite) {
        if (const auto sprite = object.sprite()) {
            event.sequence = sprite->sequence();
            event.frame = sprite->frame();
        }
        event.play = object.willplay;
    } else if (object.kind == StageKind::Spine) {
        event.play = object.willplay;
        event.animation = object.animation;
        event.animation2 = object.animation2;
    }
    // One event per object and slot: recording again in the same slot replaces the earlier one.
    eventdata[slot][object.id] = std::move(event);
}

}  // namespace app
