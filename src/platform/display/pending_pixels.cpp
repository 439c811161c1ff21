/*
 * Passes one decoded surface between threads under a single mutex: the result and done_ are set
 * together, so a reader that sees done_ also sees the surface, flag and error belonging to it.
 */
#include "platform/display/pending_pixels.hpp"

#include <SDL.h>

#include <utility>

namespace platform {

PendingPixels::~PendingPixels() {
    if (surface_ != nullptr) {
        // Only a surface that take() never handed over is still here to free.
        SDL_FreeSurface(surface_);
    }
}

void PendingPixels::finish(SDL_Surface* surface, bool opaque, std::string error) {
    {
        std::lock_guard lock(mutex_);
        surface_ = surface;
        opaque_ = opaque;
        error_ = std::move(error);
        done_ = true;
    }
    finished_.notify_all();
}

bool PendingPixels::done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

SDL_Surface* PendingPixels::take() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
    // Leaves null behind, so the caller owns the surface.
    return std::exchange(surface_, nullptr);
}

bool PendingPixels::opaque() const {
    std::lock_guard lock(mutex_);
    return opaque_;
}

std::string PendingPixels::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool PendingPixels::claimFailure() {
    std::lock_guard lock(mutex_);
    if (!done_ || error_.empty() || failureClaimed_) {
        return false;
    }
    failureClaimed_ = true;
    return true;
}

}  // namespace platform
