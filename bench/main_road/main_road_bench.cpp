// The frame that contains a scene change, for every change of the main road (intro -> level map
// -> letter introduction -> game 1 -> level map), over the real scenes and the real asset pack:
// the switch itself, the frame after it and its drawing as a window draws it (only what changed,
// textures uploaded on first use). Target: under 50 ms each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "director.hpp"
#include "globals.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/software_renderer.hpp"
#include "startup.hpp"

namespace app {
namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

struct Road {
    const char* from;
    const char* to;
};

void BM_MainRoadChange(benchmark::State& state, Road road) {
    const platform::LogSink previous = platform::setLogSink([](std::string_view) {});
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tamberlo-bench-road-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        platform::Engine engine(platform::EngineConfig{.headless = true,
                                                       .windowWidth = kWindowWidth,
                                                       .windowHeight = kWindowHeight,
                                                       .assets = TAMBERLO_DEFAULT_ASSET_DIR,
                                                       .documents = dir});
        platform::SoftwareRenderer window(kWindowWidth, kWindowHeight, engine.pictureStore());
        StartOptions options;
        options.firstScene = road.from;
        options.seed = 1;
        App app(engine, options);
        app.globals().g_currentletters = {"s"};
        auto settle = [&] {
            for (int i = 0; i < 30; ++i) {
                engine.frame(false);
            }
            window.renderChanges(engine.stage(), true);
        };
        for (auto _ : state) {
            state.PauseTiming();
            app.director().changeScene(road.from);
            settle();
            state.ResumeTiming();
            app.director().changeScene(road.to);
            engine.frame(false);
            window.renderChanges(engine.stage(), true);
        }
    }
    std::filesystem::remove_all(dir);
    platform::setLogSink(previous);
}

BENCHMARK_CAPTURE(BM_MainRoadChange, IntroToMap, Road{"scenes.intro", "scenes.menu"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MainRoadChange, MapToLetterIntro, Road{"scenes.menu", "scenes.letterintro"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MainRoadChange, LetterIntroToGame, Road{"scenes.letterintro", "scenes.game1"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MainRoadChange, GameToMap, Road{"scenes.game1", "scenes.menu"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace app
