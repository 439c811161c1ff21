// Key events for the app's key handlers. The most recently added handler is asked first; the
// first that reports the event consumed ends the dispatch. Handlers may add and remove handlers
// (themselves included) while a key is dispatched: one added is asked from the next event on,
// one removed is not asked again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/handle.hpp"

namespace platform {

struct KeyEvent {
    std::string keyName;  // "back" for the back key (Escape, Android's back), else the key's name
    std::string phase;    // "down" or "up"
};

// Returns true when the event is consumed.
using KeyHandler = std::function<bool(const KeyEvent&)>;
using KeyHandlerId = Handle<struct KeyHandlerTag>;

class KeyDispatcher {
  public:
    KeyHandlerId add(KeyHandler handler);
    bool remove(KeyHandlerId id);
    std::size_t size() const { return entries_.size(); }

    // Returns whether a handler consumed the event.
    bool dispatch(const KeyEvent& event);

  private:
    struct Entry {
        std::uint64_t id;
        KeyHandler fn;
    };
    // shared_ptr: a handler that removes itself stays alive until its call returns.
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

// The name of an SDL key code as KeyEvent carries it: "back" for Escape and the Android back key,
// else SDL's key name in lower case ("a", "return", "left").
std::string keyNameForKeycode(int sdlKeycode);

}  // namespace platform
