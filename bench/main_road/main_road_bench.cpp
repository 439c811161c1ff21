// Every change of the main road (intro -> level map -> letter introduction -> game 1 -> level
// map), over the real scenes and the real asset pack, as a window without a GPU driver lives it:
// the frame that contains the change, then frames at 60 Hz until the new scene is on screen. The
// time of an iteration is its longest frame (target: under 50 ms); "shown_ms" is the time from
// the change until the new scene was drawn, "held_frames" the frames the last one stayed.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "window_like.hpp"

namespace app::bench {
namespace {

constexpr int kMostFrames = 60;

struct Road {
    const char* from;
    const char* to;
};

void BM_MainRoadChange(benchmark::State& state, Road road) {
    double changeFrames = 0;
    double shown = 0;
    double held = 0;
    {
        WindowLike window(road.from);
        for (auto _ : state) {
            window.app().director().changeScene(road.from);
            for (int i = 0; i < 30; ++i) {
                (void)window.frame();
            }
            const auto start = std::chrono::steady_clock::now();
            auto [drawn, longest] =
                window.frame([&] { window.app().director().changeScene(road.to); });
            changeFrames += longest;
            int frames = 1;
            while (!drawn && frames < kMostFrames) {
                const auto [d, s] = window.frame();
                drawn = d;
                longest = std::max(longest, s);
                ++frames;
            }
            shown += std::chrono::duration<double>(std::chrono::steady_clock::now() - start -
                                                   kFramePeriod)
                         .count();
            held += frames - 1;
            state.SetIterationTime(longest);
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["change_frame_ms"] = 1000 * changeFrames / n;
    state.counters["shown_ms"] = 1000 * shown / n;
    state.counters["held_frames"] = held / n;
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
}  // namespace app::bench
