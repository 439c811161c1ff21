/*
 * Accepts a link only by its prefix, compared case-sensitively, and records it before any attempt
 * to open it, so the record also holds links that SDL then fails to open.
 */
#include "platform/native/system.hpp"

#include <SDL.h>

#include "platform/core/log.hpp"

namespace platform {

bool SystemServices::openUrl(const std::string& url) {
    bool allowed = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ||
                   url.rfind("mailto:", 0) == 0;
    if (!allowed) {
        logLine("Refusing to open link \"" + url + "\"");
        return false;
    }
    opened_.push_back(url);
    if (openForReal_ && SDL_OpenURL(url.c_str()) != 0) {
        logLine(std::string("Could not open link: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
