// Every change of the main road (intro -> level map -> letter introduction -> game 1 -> level
// map), over the real scenes and the real asset pack, as a 1280x720 window without a GPU driver
// lives it: the frame that contains the change, then frames at 60 Hz, drawn as that window draws
// (into a surface of its pixel format, only what changed, the last frame held while the new
// scene's pictures are decoded, textures uploaded on first use and pictures' pixels let go),
// until the new scene is on screen. The time of an iteration is its longest frame
// (target: under 50 ms); "shown_ms" is the time from the change until the new scene was drawn.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "director.hpp"
#include "globals.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/sdl_handles.hpp"
#include "platform/render/tree_renderer.hpp"
#include "startup.hpp"

namespace app {
namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
constexpr int kMostFrames = 60;

using Clock = std::chrono::steady_clock;

struct Road {
    const char* from;
    const char* to;
};

void BM_MainRoadChange(benchmark::State& state, Road road) {
    const platform::LogSink previous = platform::setLogSink([](std::string_view) {});
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tamberlo-bench-road-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    double changeFrames = 0;
    double shown = 0;
    double held = 0;
    {
        platform::Engine engine(platform::EngineConfig{.headless = true,
                                                       .windowWidth = kWindowWidth,
                                                       .windowHeight = kWindowHeight,
                                                       .assets = TAMBERLO_DEFAULT_ASSET_DIR,
                                                       .documents = dir});
        // An X11 window's surface at 24 bits.
        const platform::render::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
            0, kWindowWidth, kWindowHeight, 32, SDL_PIXELFORMAT_RGB888));
        const platform::render::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
        platform::TreeRenderer window(renderer.get(), engine.pictureStore(), true);
        window.holdForPictures(true);
        StartOptions options;
        options.firstScene = road.from;
        options.seed = 1;
        App app(engine, options);
        app.globals().g_currentletters = {"s"};
        // One window frame: the loop's work and drawing, then the rest of the 60 Hz period.
        auto frame = [&](bool change) {
            const auto start = Clock::now();
            if (change) {
                app.director().changeScene(road.to);
            }
            engine.frame(false);
            const bool drawn = window.renderChanges(engine.stage(), true);
            const auto spent = Clock::now() - start;
            std::this_thread::sleep_until(start + kFramePeriod);
            return std::pair{drawn, std::chrono::duration<double>(spent).count()};
        };
        for (auto _ : state) {
            app.director().changeScene(road.from);
            for (int i = 0; i < 30; ++i) {
                (void)frame(false);
            }
            const auto start = Clock::now();
            auto [drawn, longest] = frame(true);
            changeFrames += longest;
            int frames = 1;
            while (!drawn && frames < kMostFrames) {
                const auto [d, s] = frame(false);
                drawn = d;
                longest = std::max(longest, s);
                ++frames;
            }
            shown += std::chrono::duration<double>(Clock::now() - start).count() -
                     std::chrono::duration<double>(kFramePeriod).count();
            held += frames - 1;
            state.SetIterationTime(longest);
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["change_frame_ms"] = 1000 * changeFrames / n;
    state.counters["shown_ms"] = 1000 * shown / n;
    state.counters["held_frames"] = held / n;
    std::filesystem::remove_all(dir);
    platform::setLogSink(previous);
}

BENCHMARK_CAPTURE(BM_MainRoadChange, IntroToMap, Road{"scenes.intro", "scenes.menu"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MainRoadChange, MapToLetterIntro, Road{"scenes.menu", "scenes.letterintro"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MainRoadChange, LetterIntroToGame, Road{"scenes.letterintro", "scenes.game1"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MainRoadChange, GameToMap, Road{"scenes.game1", "scenes.menu"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace app
