// Helpers of the display and render tests: private temporary directories, pictures made in
// code, and captured log lines.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "platform/core/geometry.hpp"

namespace testing_support {

using test_support::LogCapture;
using test_support::TempDir;

// Writes a PNG of w × h pixels coloured by f(x, y).
inline void writePng(const std::filesystem::path& file, int w, int h,
                     const std::function<platform::Color(int, int)>& f) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* base = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const platform::Color c = f(x, y);
            Uint8* p = base + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(c.r * 255);
            p[1] = static_cast<Uint8>(c.g * 255);
            p[2] = static_cast<Uint8>(c.b * 255);
            p[3] = static_cast<Uint8>(c.a * 255);
        }
    }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

inline const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace testing_support
