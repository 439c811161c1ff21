// The monkey of the test suite played for 1,000,000 frames on the real app and pack: how many
// frames a second the headless frame loop keeps up through random play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "../../tests/support/monkey.hpp"
#include "../../tests/support/temp_dir.hpp"
#include "platform/core/log.hpp"

namespace {

void BM_MonkeyMillionFrames(benchmark::State& state) {
    constexpr long kFrames = 1000000;
    for (auto _ : state) {
        test_support::TempDir dir{"monkey-bench"};
        test_support::Monkey monkey(dir.path() / "data", 2);
        monkey.run(kFrames / 2);
        monkey.unlockAll();
        monkey.run(kFrames - kFrames / 2);
        state.counters["actions"] = static_cast<double>(monkey.actions());
        state.counters["worst_frame_ms"] = monkey.worstFrameMs();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(kFrames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MonkeyMillionFrames)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
