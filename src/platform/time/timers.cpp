#include "platform/time/timers.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

namespace platform {

TimerHandle Timers::performWithDelay(double delayMs, TimerCallback fn, int iterations) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->delay = delayMs >= 0 ? delayMs : 0;  // also NaN
    e->fn = std::move(fn);
    e->iterations = iterations;
    e->dueAt = clock_.now() + e->delay;
    byId_[e->id] = e.get();
    entries_.push_back(std::move(e));
    return TimerHandle{entries_.back()->id};
}

Timers::Entry* Timers::find(TimerHandle handle) const {
    auto it = byId_.find(handle.id);
    return it == byId_.end() || it->second->done ? nullptr : it->second;
}

void Timers::cancel(TimerHandle handle) {
    if (Entry* e = find(handle)) {
        e->done = true;
        sweep();
    }
}

void Timers::cancelAll() {
    for (const auto& e : entries_) {
        e->done = true;
    }
    sweep();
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
        e->dueAt += clock_.now() - e->pausedAt;
    }
}

void Timers::update(double nowMs) {
    if (updating_) {
        logLine("Timers: update called from inside a timer callback; ignored");
        return;
    }
    updating_ = true;
    const std::size_t count = entries_.size();  // timers started by callbacks wait
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();  // stable: entries are freed only by sweep()
        if (e->done || e->paused || nowMs < e->dueAt) {
            continue;
        }
        ++e->count;
        // The schedule keeps its pace: a late frame does not push later firings back.
        e->dueAt += e->delay;
        if (e->iterations > 0 && e->count >= e->iterations) {
            e->done = true;
        }
        if (e->fn) {
            e->fn(e->count);
        }
    }
    updating_ = false;
    sweep();
}

void Timers::sweep() {
    if (updating_) {
        return;
    }
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
        if (e->done) {
            byId_.erase(e->id);
        }
        return e->done;
    });
}

bool Timers::isActive(TimerHandle handle) const {
    return find(handle) != nullptr;
}

std::size_t Timers::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

}  // namespace platform
