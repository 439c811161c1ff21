// Timers: a function called after a delay, once or a given number of times, on the frame clock.
// They are apart from the transitions: no transition pause holds them. A timer fires at most once
// per update; its callback gets the count of this firing (1 for the first) and may start or
// cancel timers, itself included. A timer started during update() is first checked by the next.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/time/entry_list.hpp"
#include "platform/time/frame_clock.hpp"
#include "platform/time/handle.hpp"

namespace platform {

using TimerHandle = Handle<struct TimerTag>;
using TimerCallback = std::function<void(int count)>;

class Timers {
  public:
    // Delays count from the clock's current time. The clock must outlive this object.
    explicit Timers(const FrameClock& clock) : clock_(clock) {}
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // iterations 0 or less: for ever.
    TimerHandle performWithDelay(double delayMs, TimerCallback fn, int iterations = 1);
    void cancel(TimerHandle handle);
    void cancelAll();
    void pause(TimerHandle handle);
    void resume(TimerHandle handle);

    void update(double nowMs);

    bool isActive(TimerHandle handle) const;
    std::size_t size() const;

  private:
    struct Entry {
        std::uint64_t id = 0;
        double delay = 0;
        TimerCallback fn;
        int iterations = 1;
        int count = 0;     // firings so far
        double dueAt = 0;  // moved on by time spent paused
        double pausedAt = 0;
        bool paused = false;
        bool done = false;
    };
    Entry* find(TimerHandle handle) const { return entries_.find(handle.id); }

    const FrameClock& clock_;
    EntryList<Entry> entries_;
};

}  // namespace platform
