// Saving a game's result: the one statement that inserts the row or raises its stars, on the
// real file (each save is its own committed transaction) and on the in-memory fallback.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "globals.hpp"
#include "sqlclass.hpp"

namespace {

void runSaves(benchmark::State& state, bool onFile) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tamberlo-bench-sqlclass-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        app::Globals globals;
        app::Sqlclass db(globals);
        db.initiateDatabase(onFile ? dir / "data.db" : std::filesystem::path(":memory:"));
        db.tableCheck();
        db.defaultPlayer();
        db.versionCheck();
        db.loadPlayer(db.getLastPlayerId());
        const std::string keys[] = {"s", "a", "t", "p", "s a t p"};
        int i = 0;
        for (auto _ : state) {
            const int stage = 1 + i % 16;
            db.saveLevelResult(1, stage, keys[i % 5], 1 + i % 6, i % 4);
            ++i;
        }
        state.counters["rows"] = static_cast<double>(db.countResults("select * from game"));
    }
    std::filesystem::remove_all(dir);
}

void BM_SaveLevelResultFile(benchmark::State& state) {
    runSaves(state, true);
}
void BM_SaveLevelResultMemory(benchmark::State& state) {
    runSaves(state, false);
}

BENCHMARK(BM_SaveLevelResultFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLevelResultMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
