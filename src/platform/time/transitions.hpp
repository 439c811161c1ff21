// Transitions: tweens of display-object properties (or of nothing, to time a callback) on the
// frame clock. A transition waits out its delay, then reads its start values and eases them
// toward the targets over its time, once per iteration; onComplete runs after the final values
// are applied. Objects are held weakly: a transition whose object has died ends silently.
//
// Callbacks may start, cancel, pause and resume transitions freely: a transition started during
// update() is first advanced by the next update(); one cancelled is never touched again.
//
// Pausing: pause/resume by handle, object or tag stop and restart single transitions. pauseAll()
// holds every transition running at that moment and returns the hold's id; a transition started
// while a hold is on runs. resumeAll(id) releases what that hold took, resumeAll() every hold.
// Time spent paused does not count.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/display_object.hpp"
#include "platform/time/easing.hpp"
#include "platform/time/entry_list.hpp"
#include "platform/time/frame_clock.hpp"
#include "platform/time/handle.hpp"

namespace platform {

using TransitionHandle = Handle<struct TransitionTag>;
using PauseId = Handle<struct TransitionPauseTag>;
// Receives the transition's object (null for a time-only transition).
using TransitionCallback = std::function<void(const DisplayObjectPtr&)>;

struct TransitionDef {
    // Targets; a property left empty is not touched.
    std::optional<float> x, y, xScale, yScale, rotation, alpha, width, height;
    std::optional<float> effectParam;  // the fill effect's parameter
    bool delta = false;                // targets are offsets from the start values
    double time = 500;                 // ms per iteration
    double delay = 0;                  // ms before the start
    std::string easing;                // a curve name (see easingByName); empty is linear
    Easing easingFunction;             // when set, used instead of the name
    int iterations = 1;                // 0 or less: for ever
    std::string tag;
    TransitionCallback onStart;     // when the delay is over and the start values are read
    TransitionCallback onComplete;  // after the last iteration's final values
};

class Transitions {
  public:
    // New transitions start at the clock's current time. The clock must outlive this object.
    explicit Transitions(const FrameClock& clock);
    ~Transitions();
    Transitions(const Transitions&) = delete;
    Transitions& operator=(const Transitions&) = delete;

    // target null: a time-only transition, which only runs its callbacks.
    TransitionHandle to(const DisplayObjectPtr& target, TransitionDef def);

    // Advances every transition to nowMs (the frame clock's time).
    void update(double nowMs);

    void cancel(TransitionHandle handle);
    void cancelObject(const DisplayObject* object);
    void cancelTag(std::string_view tag);
    // What a scene change calls.
    void cancelAll();

    void pause(TransitionHandle handle);
    void pauseObject(const DisplayObject* object);
    void pauseTag(std::string_view tag);
    PauseId pauseAll();

    void resume(TransitionHandle handle);
    void resumeObject(const DisplayObject* object);
    void resumeTag(std::string_view tag);
    void resumeAll(PauseId hold);
    void resumeAll();

    // Whether the transition is still there (waiting, running or paused).
    bool isActive(TransitionHandle handle) const;
    bool isPaused(TransitionHandle handle) const;
    // Transitions not yet over.
    std::size_t size() const;

  private:
    struct Entry;
    void apply(Entry& e, DisplayObject* obj, double fraction);
    bool step(Entry& e, double nowMs);  // false when the entry is over
    void setPaused(Entry& e, bool self, std::uint64_t hold);
    void release(Entry& e, bool self, std::uint64_t hold);
    template <class Pred, class Fn>
    void forEach(Pred pred, Fn fn);

    const FrameClock& clock_;
    EntryList<Entry> entries_;
    std::uint64_t nextHold_ = 1;
};

}  // namespace platform
