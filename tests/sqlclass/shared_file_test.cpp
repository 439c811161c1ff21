// The player database shared with another copy of the app or any other reader: a reader never
// blocks a save, a save that meets a lock is kept and written later in the run, and a second
// copy on the same file loses nothing of the first.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "db_fixture.hpp"

namespace app::testing {
namespace {

// Another connection to the file, as another program or a second copy of the app would hold.
class OtherConnection {
  public:
    explicit OtherConnection(const std::filesystem::path& file) {
        sqlite3_open(file.string().c_str(), &db_);
    }
    ~OtherConnection() { sqlite3_close(db_); }
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

  private:
    sqlite3* db_ = nullptr;
};

TEST_F(DbTest, AReaderNeverBlocksASave) {
    Sqlclass& db = startUp();
    OtherConnection reader(file());
    ASSERT_EQ(reader.exec("BEGIN; SELECT * FROM game;"), SQLITE_OK);
    db.saveLevelResult(1, 1, "s", 1, 3);
    EXPECT_EQ(globals_.g_loadedplayer.stars(1, "s", 1), 3);
    EXPECT_FALSE(db.hasPendingResults());
    reader.exec("COMMIT");
    EXPECT_EQ(restart().countResults("select * from game where game_1 = 3"), 1);
}

TEST_F(DbTest, AResultThatMeetsALockIsKeptAndWrittenLater) {
    Sqlclass& db = startUp();
    {
        OtherConnection writer(file());
        ASSERT_EQ(writer.exec("BEGIN IMMEDIATE; INSERT INTO player(name) VALUES ('Ann');"),
                  SQLITE_OK);
        logged_.clear();
        db.saveLevelResult(1, 1, "s", 1, 3);
        EXPECT_TRUE(db.hasPendingResults());
        EXPECT_TRUE(loggedSomething("kept"));
        // Retries in the frame loop do not wait for the lock.
        const auto start = std::chrono::steady_clock::now();
        db.retryPendingResults();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        EXPECT_TRUE(db.hasPendingResults());
        ASSERT_EQ(writer.exec("COMMIT"), SQLITE_OK);
    }
    db.retryPendingResults();
    EXPECT_FALSE(db.hasPendingResults());
    EXPECT_EQ(globals_.g_loadedplayer.stars(1, "s", 1), 3);
    EXPECT_EQ(restart().countResults("select * from game where letter = 's' and game_1 = 3"), 1);
}

TEST_F(DbTest, AResultStillLockedAtTheEndIsWrittenWhenTheDatabaseCloses) {
    Sqlclass& db = startUp();
    auto writer = std::make_unique<OtherConnection>(file());
    ASSERT_EQ(writer->exec("BEGIN IMMEDIATE; INSERT INTO player(name) VALUES ('Ann');"), SQLITE_OK);
    db.saveLevelResult(1, 2, "n", 4, 2);
    ASSERT_TRUE(db.hasPendingResults());
    // The other copy finishes its write while this one shuts down.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        writer->exec("COMMIT");
        writer.reset();
    });
    db_.reset();
    release.join();
    EXPECT_EQ(restart().countResults("select * from game where letter = 'n' and game_4 = 2"), 1);
}

TEST_F(DbTest, ASecondCopyOnTheSameFileLosesNothing) {
    Sqlclass& first = startUp();
    first.saveLevelResult(1, 1, "s", 1, 2);

    // The second copy starts while another connection holds the file in a write.
    OtherConnection busy(file());
    ASSERT_EQ(busy.exec("BEGIN EXCLUSIVE; UPDATE settings SET unlock_all = 0;"), SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        busy.exec("COMMIT");
    });
    Globals secondGlobals;
    Sqlclass second(secondGlobals);
    EXPECT_TRUE(second.initiateDatabase(file()));
    release.join();
    second.tableCheck();
    second.defaultPlayer();
    second.versionCheck();
    second.loadPlayer(second.getLastPlayerId());
    EXPECT_FALSE(second.isInMemory());
    EXPECT_EQ(secondGlobals.g_loadedplayer.stars(1, "s", 1), 2);

    second.saveLevelResult(1, 1, "a", 2, 3);
    first.saveLevelResult(1, 1, "t", 3, 1);
    second.saveLevelResult(1, 1, "s", 1, 1);  // lower: the first copy's 2 stays
    EXPECT_FALSE(first.hasPendingResults());
    EXPECT_FALSE(second.hasPendingResults());

    Sqlclass& again = restart();
    EXPECT_EQ(again.countResults("select * from game"), 3);
    EXPECT_EQ(globals_.g_loadedplayer.stars(1, "s", 1), 2);
    EXPECT_EQ(globals_.g_loadedplayer.stars(1, "a", 2), 3);
    EXPECT_EQ(globals_.g_loadedplayer.stars(1, "t", 3), 1);
}

}  // namespace
}  // namespace app::testing
