// Files the app must not take for its own: another program's SQLite file, objects named like
// ours that are no tables, our tables with wrong columns; and a full disk on the first run.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>

#include "db_fixture.hpp"

namespace app::testing {
namespace {

// Builds the file with plain SQLite, so nothing that Sqlclass does at start-up gets into it. The
// function returns void because the ASSERT macros leave it with a bare return. The connection is
// closed at the end so that the bytes read afterwards are the finished file.
void makeFile(const std::filesystem::path& path, const char* sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &raw), SQLITE_OK);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_close(raw);
}

TEST_F(DbTest, AFileThatIsNotOursIsLeftUntouchedWithOneLine) {
    struct Case {
        const char* what;
        const char* sql;
        const char* reason;  // a part of the one line
    };
    // The first three are turned away as a whole: by table names, by views in place of tables, and
    // with a foreign application id on familiar tables. The last has the right names and no id
    // set, and is turned away only when its columns are compared.
    const Case cases[] = {
        {"another program's file",
         "CREATE TABLE notes (id INTEGER, text VARCHAR);"
         "INSERT INTO notes VALUES (1, 'buy milk');",
         "not a player database"},
        {"views named like our tables",
         "CREATE TABLE t (x); CREATE VIEW player AS SELECT x AS id FROM t;"
         "CREATE VIEW version AS SELECT 2 AS version, 1 AS lastuser;",
         "not a player database"},
        {"another program's application id",
         "PRAGMA application_id = 1234; CREATE TABLE player (id INTEGER PRIMARY KEY "
         "AUTOINCREMENT, name VARCHAR, lastgame INTEGER DEFAULT 1); CREATE TABLE version "
         "(version INTEGER, lastuser INTEGER); INSERT INTO version VALUES (2, 1);",
         "not a player database"},
        {"our tables with wrong columns",
         "CREATE TABLE player (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR, lastgame "
         "INTEGER DEFAULT 1); CREATE TABLE game (player_id INTEGER, letter_list INTEGER, letter "
         "VARCHAR, stars INTEGER); CREATE TABLE version (version INTEGER, lastuser INTEGER);"
         "INSERT INTO version VALUES (2, 1); INSERT INTO player(name) VALUES ('Ann');",
         "table game lacks the columns game_1, game_2, game_3, game_4, game_5, game_6"},
    };
    for (const auto& c : cases) {
        // Removing a file that does not exist is no error, so the first round needs no special
        // case.
        std::filesystem::remove(file());
        makeFile(file(), c.sql);
        const std::string before = readBytes(file());
        // The count of exactly one line below includes whatever is left from the previous round.
        logged_.clear();

        // Also resets the globals, so the stars checked below cannot come from an earlier case.
        Sqlclass& db = restart();
        EXPECT_TRUE(db.isInMemory()) << c.what;
        // The game must stay playable without its file: the result goes to the in-memory database
        // and still shows up in the loaded player.
        db.saveLevelResult(1, 1, "s", 1, 2);
        EXPECT_EQ(globals_.g_loadedplayer.stars(1, "s", 1), 2) << c.what;
        ASSERT_EQ(logged_.size(), 1u) << c.what << ": " << ::testing::PrintToString(logged_);
        EXPECT_NE(logged_[0].find(file().string()), std::string::npos) << logged_[0];
        EXPECT_NE(logged_[0].find(c.reason), std::string::npos) << logged_[0];
        // Closing a connection can itself write to a database, so the bytes are compared only
        // after it.
        db_.reset();

        EXPECT_EQ(readBytes(file()), before) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "data.db-wal")) << c.what;
    }
}

TEST_F(DbTest, OurFileIsMarkedAsOursAndUsedAgain) {
    startUp();
    db_.reset();
    // Reads the mark through a separate plain connection, so the check does not rely on Sqlclass.
    // SQLite reports 0 for a file in which no application id was set.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA application_id", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_NE(sqlite3_column_int(st, 0), 0);
    // Must come before the close: sqlite3_close refuses while a statement is still open.
    sqlite3_finalize(st);
    sqlite3_close(raw);
    logged_.clear();
    EXPECT_FALSE(restart().isInMemory());
    EXPECT_TRUE(logged_.empty()) << ::testing::PrintToString(logged_);
}

// The system's file layer with every write refused for want of space.
class FullDisk {
  public:
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        // Copying the default layer keeps all its other operations; only opening is replaced.
        std::memcpy(&vfs_, real_, sizeof vfs_);
        vfs_.zName = "fulldisk";
        // SQLite allots this many bytes for each file, and the real layer's open fills them, so
        // the size must be the real one.
        vfs_.szOsFile = real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FullDisk::open;
        // The 1 makes this the default layer, so databases opened without naming one go through
        // it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        // SQLite keeps a pointer to vfs_, so it has to be unregistered before this object ends;
        // the real layer is then made the default again.
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite and pAppData hold addresses inside this object, which a copy would not share.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out) {
        auto* self = static_cast<FullDisk*>(vfs->pAppData);
        // The real layer gets its own structure, not this copy, whose pAppData has been replaced.
        // Opening succeeds as usual, so a file can appear on disk although nothing can be written
        // to it.
        const int rc = self->real_->xOpen(self->real_, name, file, flags, out);
        if (rc == SQLITE_OK && file->pMethods) {
            // The file points to a constant table that belongs to the real layer, so the table is
            // copied and the copy changed. It lives in this object, so files must be closed before
            // the object goes.
            self->methods_ = *file->pMethods;
            self->methods_.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) {
                return SQLITE_FULL;
            };
            self->methods_.xTruncate = [](sqlite3_file*, sqlite3_int64) { return SQLITE_FULL; };
            file->pMethods = &self->methods_;
        }
        return rc;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

// The child reports through its exit code: 0 only if the database is in memory, the log names the
// file and a player is loaded. It closes the database itself, because std::exit runs neither
// TearDown nor the destructors of locals.
TEST_F(DbTest, AFullDiskOnTheFirstRunLeavesNoEmptyFile) {
    // In a child process: SQLite keeps per-file lock records for the process, and this run's
    // failed writes must not reach the tests after it.
    EXPECT_EXIT(
        {
            FullDisk full;
            Sqlclass& db = startUp();
            const bool ok = db.isInMemory() && loggedSomething(file().string()) &&
                            globals_.g_loadedplayer.player.has_value();
            db_.reset();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Checked in the parent, which shares the disk with the child: the file created by the failed
    // run must be gone, along with SQLite's side files.
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data.db-wal"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data.db-journal"));
}

}  // namespace
}  // namespace app::testing
