// The timeline player of a scene (the scene's `director`; the scene switcher is another thing):
// turns a stage file into live objects through the stage-object factories and plays its
// keyframe events on a clock of 100 ms slots, one slot per frame at most, so that a slow frame
// delays the rest of the stage instead of catching up.
//
// The scene owns the player and outlives it; the player refers to the scene's bins, sounds and
// instance library until clean(), after which every operation does nothing. Transition
// callbacks hold their stage object weakly and do nothing once it is gone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "images/sheet_registry.hpp"
#include "logic/director_object.hpp"
#include "logic/director_stage.hpp"
#include "logic/spine.hpp"
#include "platform/display/sheet.hpp"
#include "platform/time/transitions.hpp"

namespace platform {
class Engine;
}

namespace app {

class Bins;
class Scene;
class Sounds;
class Transforms;
struct Globals;
struct ObjectsRecord;

// A placed object of the stage and, while it exists, its live object.
struct StageEntry {
    StageSetup setupdata;
    std::weak_ptr<StageObject> current;
};

// An editor row of the timeline bar.
struct SidebarRow {
    int position = 0;
    std::string name;
};

// The stage editor's timeline bar, as addEvent uses it.
class TimelineBar {
  public:
    virtual ~TimelineBar() = default;
    virtual void addSidebarObject(int position, const std::string& name) = 0;
};

struct TimebarSettings {
    std::map<std::string, SidebarRow, std::less<>> sidebar;  // object id -> row
    int last_position = 2;                                   // rows 1 and 2 are effects and sounds
};

struct SpriteSheet {
    platform::ImageSheetPtr sheet;  // null when the descriptor or texture is missing
    std::vector<platform::SpriteSequence> sequences;
};

class TimelinePlayer : public std::enable_shared_from_this<TimelinePlayer> {
  public:
    // The clock the slots are measured on, in ms.
    using Clock = std::function<double()>;
    enum Playing { Stopped = 0, Running = 1, Paused = 2 };
    static constexpr long kSlotMs = 100;

    // "new": takes the scene's services and links the stage factories of the scene's objects
    // record (so make that first) to the player. Without a clock, the engine's live millisecond
    // reading is used.
    static std::shared_ptr<TimelinePlayer> create(Scene& scene, Clock clock = {});

    // Sets the stage name, makes bins "objects" and "levelitems" afresh and reads the stage once.
    void load(const std::string& name);
    void loadLevel();
    // As load, but reads the stage from the record given (a file of the documents directory,
    // an editor's history) instead of the pack.
    void loadFrom(const std::string& name, const StageJson& file);
    void play();
    void pause();
    void stop();
    // Stops, removes every stage object, forgets entries and events.
    void unload();
    // Drops the scene's services: from here on nothing acts.
    void clean();
    // One clock step; the scene calls it once per frame.
    void runtime();
    void runEvents(long slot);
    void recreateObject(const std::string& id);
    void loadEffect(const std::string& id, bool placeholder = false);
    SpriteSheet getSpriteSheet(const std::string& texturePath);
    SpineConfig getSpineConfig(const std::string& imagepath, double startx, double starty) const;
    // Stage editor: keys an event of the object at the slot holding `start`.
    void addEvent(StageObject& object, double start, double duration);

    // The live object of an entry, or null.
    StageObjectPtr object(const std::string& id) const;
    // Called by an effect that ended by itself: removes it, and forgets it unless the entry has
    // moved on to a newer one.
    void effectEnded(const std::string& id, const StageObjectPtr& effect);
    bool cleaned() const { return scene_ == nullptr; }

    int playing = Stopped;
    int setup_type = 1;
    std::string levelname = "project1";
    bool loaded = false;
    SceneData scenedata;
    std::map<std::string, StageEntry, std::less<>> leveldata;
    std::map<long, std::map<std::string, StageEvent, std::less<>>> eventdata;
    long cur_timeline = 0;
    double delta_trigger = 0;
    double delta_time = 0;
    std::set<long> played;

    // Given by the stage editor's host before it calls addEvent.
    TimebarSettings timebarsettings;
    std::weak_ptr<TimelineBar> timebar;

    TimelinePlayer(Scene& scene, Clock clock);
    TimelinePlayer(const TimelinePlayer&) = delete;
    TimelinePlayer& operator=(const TimelinePlayer&) = delete;

  private:
    void readStage(const StageJson& file);
    void animate(const StageEntry& entry, const StageEvent& event);
    void setPaused(bool paused);
    void removeObject(StageEntry& entry);
    // Removes the entry's object and gives a copy of its setup (building the new object may
    // change leveldata); nothing once cleaned or for an unknown id.
    std::optional<StageSetup> clearEntry(const std::string& id);
    InstancePtr build(const char* factory, double x, double y, const Options& options);
    double now() const { return clock_(); }

    Scene* scene_;
    Bins* bins_;
    Sounds* sounds_;
    Transforms* transforms_;
    ObjectsRecord* objects_;
    platform::Engine* engine_;
    Globals* globals_;
    Clock clock_;
    SheetRegistry* sheets_;                  // the app's
    std::optional<platform::PauseId> hold_;  // the transitions held by pause()
};

}  // namespace app
