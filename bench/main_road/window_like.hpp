// A 1280x720 window without a GPU driver, as the benchmarks of real scenes live it: a headless
// engine on the real pack and a fixed seed, a surface in an X11 window's pixel format, and the
// window's own tree renderer (only what changed drawn, the last frame held while pictures are
// decoded, textures uploaded on first use and pictures' pixels let go).
#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include <unistd.h>

#include "director.hpp"
#include "globals.hpp"
#include "platform/core/heap_trim.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/sdl_handles.hpp"
#include "platform/render/tree_renderer.hpp"
#include "startup.hpp"

namespace app::bench {

inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 720;
inline constexpr auto kFramePeriod = std::chrono::microseconds(16667);

class WindowLike {
  public:
    explicit WindowLike(const std::string& firstScene)
        : previous_(platform::setLogSink([](std::string_view) {})),
          dir_(std::filesystem::temp_directory_path() /
               ("tamberlo-bench-window-" + std::to_string(::getpid()))),
          made_(std::filesystem::create_directories(dir_)),
          engine_(platform::EngineConfig{.headless = true,
                                         .windowWidth = kWindowWidth,
                                         .windowHeight = kWindowHeight,
                                         .assets = TAMBERLO_DEFAULT_ASSET_DIR,
                                         .documents = dir_}),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32,
                                                  SDL_PIXELFORMAT_RGB888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
          window_(std::make_unique<platform::TreeRenderer>(renderer_.get(), engine_.pictureStore(),
                                                           true)) {
        // As the app's window: one heap, and pictures decoded ahead on the workers.
        platform::shareOneHeapAcrossThreads();
        engine_.pictureStore()->decodeWhenDrawn(false);
        window_->holdForPictures(true);
        app_ = std::make_unique<App>(engine_, options(firstScene));
        app_->globals().g_currentletters = {"s"};
    }
    ~WindowLike() {
        app_.reset();
        window_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        platform::setLogSink(previous_);
    }
    WindowLike(const WindowLike&) = delete;
    WindowLike& operator=(const WindowLike&) = delete;

    App& app() { return *app_; }

    // One window frame: `before` (a tap, a scene change), the loop's work and the drawing, then
    // the rest of the 60 Hz period. Whether it drew, and the seconds of work.
    std::pair<bool, double> frame(const std::function<void()>& before = {}) {
        const auto start = std::chrono::steady_clock::now();
        if (before) {
            before();
        }
        engine_.frame(false);
        const bool drawn = window_->renderChanges(engine_.stage(), true);
        const auto spent = std::chrono::steady_clock::now() - start;
        std::this_thread::sleep_until(start + kFramePeriod);
        return {drawn, std::chrono::duration<double>(spent).count()};
    }

  private:
    static StartOptions options(const std::string& firstScene) {
        StartOptions o;
        o.firstScene = firstScene;
        o.seed = 1;
        return o;
    }

    platform::LogSink previous_;
    std::filesystem::path dir_;
    bool made_;
    platform::Engine engine_;
    platform::render::SurfacePtr surface_;
    platform::render::RendererPtr renderer_;
    std::unique_ptr<platform::TreeRenderer> window_;
    std::unique_ptr<App> app_;
};

}  // namespace app::bench
