// Helpers of the display and render tests: private temporary directories, pictures made in
// code, and captured log lines.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/core/log.hpp"

namespace testing_support {

class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ =
            std::filesystem::temp_directory_path() /
            ("tamberlo-display-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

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

class LogCapture {
  public:
    LogCapture() {
        previous_ = platform::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { platform::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;

  private:
    platform::LogSink previous_;
};

inline const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace testing_support
