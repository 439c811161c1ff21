/*
 * Handlers are kept in the order they were added, and dispatch offers an event from the newest
 * back over a copy of the list, checking the live list before each call so that handlers may
 * change it meanwhile.
 */
#include "platform/input/key_dispatcher.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/erase_then_destroy.hpp"

namespace platform {

KeyHandlerId KeyDispatcher::add(KeyHandler handler) {
    const std::uint64_t id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
    return KeyHandlerId{id};
}

bool KeyDispatcher::remove(KeyHandlerId id) {
    return eraseThenDestroy(entries_, [id](const auto& e) { return e->id == id.id; }) > 0;
}

bool KeyDispatcher::dispatch(const KeyEvent& event) {
    // A snapshot, newest first; each is asked only while it is still registered.
    std::vector<std::shared_ptr<Entry>> order(entries_.rbegin(), entries_.rend());
    for (const auto& entry : order) {
        const bool registered = std::any_of(entries_.begin(), entries_.end(),
                                            [&](const auto& e) { return e == entry; });
        // A handler registered as an empty function is passed over, as calling it would throw.
        if (registered && entry->fn && entry->fn(event)) {
            return true;
        }
    }
    return false;
}

std::string keyNameForKeycode(int sdlKeycode) {
    if (sdlKeycode == SDLK_ESCAPE || sdlKeycode == SDLK_AC_BACK) {
        return "back";
    }
    // SDL answers an empty string for a code it has no name for, and that comes back as an empty
    // name.
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace platform
