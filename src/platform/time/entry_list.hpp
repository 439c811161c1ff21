// The bookkeeping the timers and the transitions share. Their callbacks may start and cancel
// entries while an update walks the list, so an entry keeps its address for its whole life, is
// marked done when it ends or is cancelled, and is freed only when no walk is under way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/erase_then_destroy.hpp"

namespace platform {

// Entry: a type with members `std::uint64_t id` and `bool done`.
template <class Entry>
class EntryList {
  public:
    EntryList() = default;
    ~EntryList() {
        // As in sweep(): what the callbacks captured may reach back into the list while it goes.
        byId_.clear();
        auto gone = std::move(entries_);
    }
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    // Gives the entry the next id (never 0) and keeps it; returns the id.
    std::uint64_t add(std::unique_ptr<Entry> entry) {
        entry->id = nextId_++;
        byId_[entry->id] = entry.get();
        entries_.push_back(std::move(entry));
        return entries_.back()->id;
    }

    // Null when the id names nothing or an entry that is done.
    Entry* find(std::uint64_t id) const {
        auto it = byId_.find(id);
        return it == byId_.end() || it->second->done ? nullptr : it->second;
    }

    // Calls fn on every entry there at the call, done ones included, in the order they were
    // added; entries that fn adds wait for the next walk. Then frees what is done. Returns false,
    // doing nothing, when called from inside a walk.
    template <class Fn>
    bool walk(Fn fn) {
        if (walking_) {
            return false;
        }
        walking_ = true;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            fn(*entries_[i]);  // by index: fn may grow the vector
        }
        walking_ = false;
        sweep();
        return true;
    }

    // Calls fn on every entry not done. fn must run no callback that could add entries.
    template <class Fn>
    void forEachLive(Fn fn) {
        for (const auto& e : entries_) {
            if (!e->done) {
                fn(*e);
            }
        }
    }

    // Frees the entries that are done, unless a walk is under way (it frees them at its end).
    // An entry's callback may capture what cancels entries from its destructor.
    void sweep() {
        if (walking_) {
            return;
        }
        for (const auto& e : entries_) {
            if (e->done) {
                byId_.erase(e->id);
            }
        }
        eraseThenDestroy(entries_, [](const std::unique_ptr<Entry>& e) { return e->done; });
    }

    // Entries not done.
    std::size_t live() const {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                      [](const auto& e) { return !e->done; }));
    }

  private:
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> byId_;
    std::uint64_t nextId_ = 1;
    bool walking_ = false;
};

}  // namespace platform
