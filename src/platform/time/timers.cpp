/*
 * Fires callbacks by comparing each timer's due time with the frame's time. The due time starts at
 * the clock's now plus the delay; update() moves it on by one delay per firing, and resume() by
 * the length of the pause. Cancelling sets a flag that update() also checks.
 */
#include "platform/time/timers.hpp"

#include "platform/core/log.hpp"

namespace platform {

TimerHandle Timers::performWithDelay(double delayMs, TimerCallback fn, int iterations) {
    auto e = std::make_unique<Entry>();
    e->delay = delayMs >= 0 ? delayMs : 0;  // also NaN
    e->fn = std::move(fn);
    e->iterations = iterations;
    e->dueAt = clock_.now() + e->delay;
    return TimerHandle{entries_.add(std::move(e))};
}

void Timers::cancel(TimerHandle handle) {
    if (Entry* e = find(handle)) {
        e->done = true;
        entries_.sweep();
    }
}

void Timers::cancelAll() {
    entries_.forEachLive([](Entry& e) { e.done = true; });
    entries_.sweep();
}

void Timers::pause(TimerHandle handle) {
    Entry* e = find(handle);
    if (e != nullptr && !e->paused) {
        e->paused = true;
        e->pausedAt = clock_.now();
    }
}

void Timers::resume(TimerHandle handle) {
    Entry* e = find(handle);
    if (e != nullptr && e->paused) {
        e->paused = false;
        // Due at 1000, paused at 400 and resumed at 900, a timer becomes due at 1500: the same 600
        // ms remain.
        e->dueAt += clock_.now() - e->pausedAt;
    }
}

void Timers::update(double nowMs) {
    // Timers started by callbacks wait for the next update.
    const bool walked = entries_.walk([nowMs](Entry& e) {
        if (e.done || e.paused || nowMs < e.dueAt) {
            return;
        }
        // With a delay of 100, a firing due at 100 but run at 130 is followed by one due at 200,
        // not 230.
        ++e.count;
        // The schedule keeps its pace: a late frame does not push later firings back.
        e.dueAt += e.delay;
        // Count, due time and done are settled before the callback runs; iterations of 0 or less
        // never set done.
        if (e.iterations > 0 && e.count >= e.iterations) {
            e.done = true;
        }
        if (e.fn) {
            e.fn(e.count);
        }
    });
    if (!walked) {
        logLine("Timers: update called from inside a timer callback; ignored");
    }
}

bool Timers::isActive(TimerHandle handle) const {
    return find(handle) != nullptr;
}

std::size_t Timers::size() const {
    return entries_.live();
}

}  // namespace platform
