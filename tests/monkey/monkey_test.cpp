// The real app, headless on the real pack, played by a monkey with a fixed seed across every
// scene it reaches: it never crashes, no frame stalls, and data.db is sound at the end.
#include "../support/monkey.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "../support/temp_dir.hpp"

namespace {

// TAMBERLO_MONKEY_FRAMES and TAMBERLO_MONKEY_SEED change the run, to play longer or otherwise.
long fromEnvironment(const char* name, long fallback) {
    const char* env = std::getenv(name);
    return env ? std::atol(env) : fallback;
}

std::string integrity(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
}

TEST(Monkey, RandomPlayNeverCrashesOrStallsAndLeavesASoundDatabase) {
    test_support::TempDir dir{"monkey"};
    const auto seed = static_cast<std::uint64_t>(fromEnvironment("TAMBERLO_MONKEY_SEED", 2));
    test_support::Monkey monkey(dir.path() / "data", seed);
    // Half the run under the star rule, half with every game open.
    const long frames = fromEnvironment("TAMBERLO_MONKEY_FRAMES", 50000);
    monkey.run(frames / 2);
    monkey.unlockAll();
    monkey.run(frames - frames / 2);
    std::cout << "monkey: " << monkey.actions() << " actions, " << monkey.restarts()
              << " restarts, worst frame " << monkey.worstFrameMs() << " ms, scenes:";
    for (const auto& s : monkey.scenes()) {
        std::cout << ' ' << s;
    }
    std::cout << '\n';
    // A stalled frame loop would show as a frame of seconds (the whole run is simulated time).
    EXPECT_LT(monkey.worstFrameMs(), 10000.0);
    // The default seed reaches every scene; any seed reaches the level map and a game.
    EXPECT_TRUE(monkey.scenes().contains("scenes.menu"));
    EXPECT_TRUE(monkey.scenes().contains("scenes.game1"));
    monkey.stop();
    EXPECT_EQ(integrity(monkey.database()), "ok");
}

}  // namespace
