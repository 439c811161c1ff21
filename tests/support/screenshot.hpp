// Test helper: a PNG screenshot read back for its pixels, so that a test can check what is on
// screen at a point.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace test_support {

class Screenshot {
  public:
    // Empty (valid() false) when the file cannot be read.
    explicit Screenshot(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Screenshot() { SDL_FreeSurface(surface_); }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool valid() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    // Red, green and blue of the pixel, 0 to 255.
    std::array<int, 3> pixel(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Whether the pixel is within `tolerance` of the colour on every channel.
    bool near(int x, int y, std::array<int, 3> want, int tolerance = 8) const {
        const auto got = pixel(x, y);
        for (int i = 0; i < 3; ++i) {
            if (std::abs(got[i] - want[i]) > tolerance) {
                return false;
            }
        }
        return true;
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace test_support
