// The hand-over of a picture's pixels from the worker that decodes them to the frame loop.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>

struct SDL_Surface;

namespace platform {

class PendingPixels {
  public:
    PendingPixels() = default;
    ~PendingPixels();
    PendingPixels(const PendingPixels&) = delete;
    PendingPixels& operator=(const PendingPixels&) = delete;

    // From the worker: the decoded surface (owned from then on) and whether every pixel of it
    // is opaque, or null and why.
    void finish(SDL_Surface* surface, bool opaque, std::string error);
    bool done() const;
    // Waits until done; hands over the surface once (null after, or on failure).
    SDL_Surface* take();
    // Every pixel is opaque (known once done).
    bool opaque() const;
    // Why decoding failed; empty when it did not (or has not finished).
    std::string error() const;
    // True the first time it is asked after a failure: whoever sees it first logs it.
    bool claimFailure();

  private:
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    bool failureClaimed_ = false;
    bool opaque_ = false;
    SDL_Surface* surface_ = nullptr;
    std::string error_;
};

}  // namespace platform
