/*
 * Keeps callbacks in the order they were added and calls them in turn on each dispatch. Removing
 * one only flags its entry; sweep() then erases flagged entries, at once when no dispatch is
 * running, otherwise when the outermost dispatch ends. The walk can therefore rely on its indices
 * while listeners add and remove.
 */
#include "platform/time/frame_listeners.hpp"

#include <algorithm>

#include "platform/core/erase_then_destroy.hpp"

namespace platform {

FrameListenerId FrameListeners::add(FrameListener listener) {
    const std::uint64_t id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
    return FrameListenerId{id};
}

bool FrameListeners::remove(FrameListenerId id) {
    for (const auto& e : entries_) {
        // During a dispatch a flagged entry is still in the list; the second test makes a repeated
        // remove return false.
        if (e->id == id.id && !e->removed) {
            e->removed = true;
            sweep();
            return true;
        }
    }
    return false;
}

void FrameListeners::clear() {
    for (const auto& e : entries_) {
        e->removed = true;
    }
    sweep();
}

std::size_t FrameListeners::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
}

void FrameListeners::dispatch(double nowMs) {
    const FrameEvent event{nowMs};
    const std::size_t count = entries_.size();  // later additions wait for the next frame
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
        // A copied pointer, because a listener's add() may reallocate the vector.
        std::shared_ptr<Entry> entry = entries_[i];
        if (!entry->removed && entry->fn) {
            entry->fn(event);
        }
    }
    // Lowered before sweep(), which would otherwise return early; a nested dispatch leaves it
    // above 0 for the outer one.
    --depth_;
    sweep();
}

void FrameListeners::sweep() {
    if (depth_ > 0) {
        return;  // indices of the running dispatch must stay valid
    }
    eraseThenDestroy(entries_, [](const auto& e) { return e->removed; });
}

}  // namespace platform
