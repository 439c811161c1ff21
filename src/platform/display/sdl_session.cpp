/*
 * Starts a library in the constructor, keeping the error text on failure, and shuts it down in the
 * destructor only if that start succeeded, so the library's count stays balanced.
 */
#include "platform/display/sdl_session.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

namespace platform {

SdlSession::SdlSession(std::uint32_t subsystems) : subsystems_(subsystems) {
    ok_ = SDL_InitSubSystem(subsystems_) == 0;
    if (!ok_) {
        error_ = SDL_GetError();
    }
}

SdlSession::~SdlSession() {
    if (ok_) {
        SDL_QuitSubSystem(subsystems_);
    }
}

TtfSession::TtfSession() {
    ok_ = TTF_Init() == 0;
    if (!ok_) {
        error_ = TTF_GetError();
    }
}

TtfSession::~TtfSession() {
    if (ok_) {
        TTF_Quit();
    }
}

}  // namespace platform
