// The work of a window frame on a real scene left alone, after six seconds of start-up, over
// ten seconds of frames at 60 Hz: the time of an iteration is the mean work of a frame, and
// "cpu_share" that mean against the 60 Hz period — what the app costs a processor without a GPU
// driver, less the display server's copy (targets: intro and level map 25 %, game 1 60 %, a
// screen where nothing moves 5 %). "drawn" is the share of frames that drew anything.
#include <benchmark/benchmark.h>

#include "window_like.hpp"

namespace app::bench {
namespace {

constexpr int kSettleFrames = 360;
constexpr int kMeasuredFrames = 600;

void BM_SceneAtRest(benchmark::State& state, const char* scene) {
    double work = 0;
    double drawn = 0;
    for (auto _ : state) {
        WindowLike window(scene);
        for (int i = 0; i < kSettleFrames; ++i) {
            (void)window.frame();
        }
        double spent = 0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const auto [d, s] = window.frame();
            spent += s;
            drawn += d ? 1 : 0;
        }
        work += spent;
        state.SetIterationTime(spent / kMeasuredFrames);
    }
    const double frames = static_cast<double>(state.iterations()) * kMeasuredFrames;
    state.counters["cpu_share"] =
        work / frames / std::chrono::duration<double>(kFramePeriod).count();
    state.counters["drawn"] = drawn / frames;
}

BENCHMARK_CAPTURE(BM_SceneAtRest, Intro, "scenes.intro")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneAtRest, LevelMap, "scenes.menu")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneAtRest, Game1, "scenes.game1")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneAtRest, DeveloperMenu, "scenes.debugmenu")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace app::bench
