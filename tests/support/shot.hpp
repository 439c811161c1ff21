// Test helper: what a child would see. A screenshot read back as RGBA pixels, and whether a clip
// whose path holds a given name is sounding on any channel.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/engine/engine.hpp"

namespace test_support {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool near(Rgb o, int tolerance = 12) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
    bool operator==(const Rgb&) const = default;
};

// The engine's current frame, drawn by the software renderer into `file` and read back.
class Shot {
  public:
    Shot(platform::Engine& engine, const std::filesystem::path& file) {
        if (!engine.saveScreenshot(file)) {
            return;
        }
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() { SDL_FreeSurface(surface_); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // Pixels outside the picture read black.
    Rgb at(int x, int y) const {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
            return {};
        }
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* p = row + 4 * x;
        return {p[0], p[1], p[2]};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

inline bool sounding(platform::Engine& engine, std::string_view name) {
    platform::Audio& audio = engine.audio();
    for (int channel = 1; channel <= platform::Audio::kChannelCount; ++channel) {
        const platform::ClipHandle clip = audio.clipOn(channel);
        if (clip && clip->path().find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace test_support
