// The player database: the file's schema and default rows, keeping the best result, migration,
// players (names kept safe and intact), shared settings, and a file that cannot be used.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "db_fixture.hpp"

namespace app::testing {
namespace {

using Json = nlohmann::ordered_json;

// A first start has to leave both a file on disk and a loaded record: player 1 named "Player", no
// results, and one settings row. firstPlay_ tells this start from the later one at the end of the
// test.
TEST_F(DbTest, NewFileGetsSchemaDefaultsAndFirstPlay) {
    Sqlclass& db = startUp();
    EXPECT_FALSE(db.isInMemory());
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_TRUE(globals_.firstPlay_);

    const auto& loaded = globals_.g_loadedplayer;
    ASSERT_TRUE(loaded.player);
    EXPECT_EQ(loaded.player->id, 1);
    EXPECT_EQ(loaded.player->name, "Player");
    EXPECT_EQ(loaded.player->lastgame, 1);
    EXPECT_TRUE(loaded.game.empty());
    ASSERT_TRUE(loaded.settings);
    EXPECT_EQ(loaded.settings->player_id, 1);
    EXPECT_DOUBLE_EQ(loaded.settings->music_volume, 0.4);
    EXPECT_DOUBLE_EQ(loaded.settings->voice_volume, 1);
    EXPECT_EQ(loaded.settings->unlock_all, 0);
    // The row is compared as ordered JSON, where the order of keys counts, so this fixes the
    // column order version, lastuser as well as the two values.
    EXPECT_EQ(one("select * from version"), Json::parse(R"({"version": 2, "lastuser": 1})"));
    EXPECT_EQ(db.getPlayerId(), std::vector<PlayerId>{1});

    // The columns, their types and defaults as other versions of the app read them.
    struct Column {
        const char* table;
        std::vector<std::string> described;  // name type default pk
    };
    // The last number is the column's place in the primary key, counted from 1, and 0 means
    // outside it. The 1, 2, 3 in game therefore pin the key order player_id, letter_list, letter.
    const Column tables[] = {
        {"player", {"id INTEGER - 1", "name VARCHAR - 0", "lastgame INTEGER 1 0"}},
        {"game",
         {"player_id INTEGER - 1", "letter_list INTEGER - 2", "letter VARCHAR - 3",
          "game_1 INTEGER 0 0", "game_2 INTEGER 0 0", "game_3 INTEGER 0 0", "game_4 INTEGER 0 0",
          "game_5 INTEGER 0 0", "game_6 INTEGER 0 0"}},
        {"settings",
         {"player_id INTEGER - 0", "music_volume DOUBLE 0.4 0", "voice_volume DOUBLE 1 0",
          "unlock_all INTEGER 0 0"}},
        {"version", {"version INTEGER 1 0", "lastuser INTEGER 1 0"}},
    };
    for (const auto& t : tables) {
        std::vector<std::string> described;
        for (const auto& c : db.getResult(std::string("PRAGMA table_info(") + t.table + ")")) {
            // SQLite reports a default as the text of its expression and as null when none was
            // declared. The music volume column thus becomes "music_volume DOUBLE 0.4 0", and
            // player_id in the same table "player_id INTEGER - 0".
            described.push_back(
                c["name"].get<std::string>() + " " + c["type"].get<std::string>() + " " +
                (c["dflt_value"].is_null() ? "-" : c["dflt_value"].get<std::string>()) + " " +
                std::to_string(c["pk"].get<int>()));
        }
        EXPECT_EQ(described, t.described) << t.table;
    }

    // A second run finds everything in place and adds nothing.
    restart();
    EXPECT_FALSE(globals_.firstPlay_);
    EXPECT_EQ(db_->countResults("select * from player"), 1);
    EXPECT_EQ(db_->countResults("select * from settings"), 1);
    EXPECT_EQ(db_->countResults("select * from version"), 1);
}

TEST_F(DbTest, SavingKeepsTheBestResult) {
    struct Case {
        const char* what;
        std::optional<int> stored;  // the best held before, none for a new row
        int saved;
        int expected;
    };
    // Each case leaves one row to check. For "lower", 3 is saved first and 2 second, and the row
    // must still hold 3; for "first result of zero" a row must appear even though it holds no
    // stars.
    const Case cases[] = {
        {"new row", std::nullopt, 2, 2},
        {"first result of zero", std::nullopt, 0, 0},
        {"higher", 2, 3, 3},
        {"equal", 3, 3, 3},
        {"lower", 3, 2, 3},
        {"lower than a zero row", 0, 0, 0},
    };
    Sqlclass& db = startUp();
    int stage = 0;
    for (const auto& c : cases) {
        ++stage;  // a fresh stage for every case
        // Without a stored value this save is skipped, so the save under test has to create the
        // row instead of updating one.
        if (c.stored) {
            db.saveLevelResult(1, stage, "s", 2, c.stored);
        }
        db.saveLevelResult(1, stage, "s", 2, c.saved);
        const Json row = one("select * from game where player_id = ? and letter_list = ?",
                             {PlayerId{1}, std::int64_t{stage}});
        EXPECT_EQ(row["game_2"], c.expected) << c.what;
        EXPECT_EQ(row["letter"], "s") << c.what;
        // Game 2 maps to column game_2, so a save that touched a neighbouring column would show up
        // here.
        for (const char* other : {"game_1", "game_3", "game_4", "game_5", "game_6"}) {
            EXPECT_EQ(row[other], 0) << c.what << " " << other;
        }
        // row() gives a null pointer when the stage and letters have no result, so the assertion
        // has to come before the pointer is used.
        const GameRow* held = globals_.g_loadedplayer.row(stage, "s");
        ASSERT_NE(held, nullptr) << c.what;
        EXPECT_EQ(held->stars(2), c.expected) << c.what;
        EXPECT_EQ(held->letter_list, stage);
        EXPECT_EQ(held->player_id, 1);
    }
    // The record held after saving equals what a fresh load reads.
    const auto held = globals_.g_loadedplayer.game;
    // held is a copy and not a reference, because this load refills the record; a reference would
    // only compare the new contents with themselves.
    db.loadPlayer(1);
    ASSERT_EQ(globals_.g_loadedplayer.game.size(), held.size());
    // The record is nested: stage first, then the letters key, then the row. With the sizes
    // already equal, finding each old stage again shows that neither side has a stage the other
    // lacks.
    for (const auto& [s, byKey] : held) {
        EXPECT_EQ(globals_.g_loadedplayer.row(s, "s")->games, byKey.at("s").games);
    }
}

TEST_F(DbTest, LevelKeysAndRejectedResults) {
    // The key is the list joined with single spaces, with none at either end. A unit of two
    // letters such as "qu" stays together, and an empty list gives an empty key.
    EXPECT_EQ(Sqlclass::levelKey({"s"}), "s");
    EXPECT_EQ(Sqlclass::levelKey({"s", "a", "t", "p"}), "s a t p");
    EXPECT_EQ(Sqlclass::levelKey({"y", "z", "qu", "ch"}), "y z qu ch");
    EXPECT_EQ(Sqlclass::levelKey({}), "");

    Sqlclass& db = startUp();
    // This overload takes the list itself and must end up under the same key as levelKey gives, "s
    // a t p", both in the loaded record and in the letter column.
    db.saveLevelResult(1, 1, std::vector<std::string>{"s", "a", "t", "p"}, 4, 3);
    EXPECT_EQ(globals_.g_loadedplayer.stars(1, "s a t p", 4), 3);
    EXPECT_EQ(db.countResults("select * from game where letter = ?", {std::string("s a t p")}), 1);

    // No stars, stars out of range, a game that does not exist: nothing is stored.
    db.saveLevelResult(1, 2, "i", 1, std::nullopt);
    // The values sit just outside the accepted ranges: 4 and -1 around stars 0 to 3, then games 7
    // and 0 around 1 to 6. All of them use stage 2, so one count of that stage covers the lot.
    db.saveLevelResult(1, 2, "i", 1, 4);
    db.saveLevelResult(1, 2, "i", 1, -1);
    db.saveLevelResult(1, 2, "i", 7, 2);
    db.saveLevelResult(1, 2, "i", 0, 2);
    EXPECT_EQ(db.countResults("select * from game where letter_list = 2"), 0);
    EXPECT_EQ(globals_.g_loadedplayer.row(2, "i"), nullptr);
}

TEST_F(DbTest, RecordChangesOnlyWhenTheWriteSucceeds) {
    Sqlclass& db = startUp();
    db.saveLevelResult(1, 1, "a", 1, 1);
    // Dropping the table makes the following saves fail while the connection itself stays usable.
    ASSERT_TRUE(db.execSql("drop table game"));
    logged_.clear();
    db.saveLevelResult(1, 1, "a", 1, 3);
    db.saveLevelResult(1, 2, "n", 1, 3);
    // The failed save of 3 must not reach memory, so the loaded record still shows the 1 that was
    // written earlier. The failed save for stage 2 must not leave an empty row behind either.
    EXPECT_EQ(globals_.g_loadedplayer.stars(1, "a", 1), 1);
    EXPECT_EQ(globals_.g_loadedplayer.row(2, "n"), nullptr);
    EXPECT_TRUE(loggedSomething("statement failed"));

    // A save for a player other than the loaded one goes to the file only.
    db.tableCheck();
    // tableCheck has put the dropped game table back by now, which the save below needs. Ann
    // becomes player 2, while player 1 stays loaded.
    db.addPlayer("Ann");
    db.saveLevelResult(2, 1, "s", 1, 2);
    EXPECT_EQ(db.countResults("select * from game where player_id = 2"), 1);
    EXPECT_EQ(globals_.g_loadedplayer.row(1, "s"), nullptr);
}

TEST_F(DbTest, VersionOneFileIsMigratedWithItsRows) {
    {
        sqlite3* raw = nullptr;
        // The old file is built through a plain SQLite connection, and closed again, before the
        // class under test opens it.
        ASSERT_EQ(sqlite3_open(file().string().c_str(), &raw), SQLITE_OK);
        // Here the version table has no lastuser column, and settings holds a row for player 1
        // only. The migration has to add the column and keep the rows of both players.
        const char* legacy =
            "CREATE TABLE player (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR, lastgame "
            "INTEGER DEFAULT 1);"
            "CREATE TABLE game (player_id INTEGER, letter_list INTEGER, letter VARCHAR, game_1 "
            "INTEGER default 0, game_2 INTEGER default 0, game_3 INTEGER default 0, game_4 "
            "INTEGER default 0, game_5 INTEGER default 0, game_6 INTEGER default 0, PRIMARY "
            "KEY(player_id,letter_list,letter));"
            "CREATE TABLE settings (player_id INTEGER, music_volume DOUBLE default 0.4, "
            "voice_volume DOUBLE default 1, unlock_all INTEGER default 0);"
            "CREATE TABLE version (version INTEGER DEFAULT 1);"
            "INSERT INTO player(name, lastgame) VALUES('Mia', 3), ('Leo', 1);"
            "INSERT INTO game VALUES(1, 1, 's', 3, 2, 1, 0, 0, 0), (1, 1, 's a t p', 0, 0, 2, "
            "3, 1, 2), (2, 2, 'i', 1, 0, 0, 0, 0, 0);"
            "INSERT INTO settings(player_id, music_volume, unlock_all) VALUES(1, 0.7, 1);"
            "INSERT INTO version(version) VALUES(1);";
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(raw, legacy, nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_close(raw);
    }
    Sqlclass& db = startUp();
    EXPECT_FALSE(db.isInMemory());
    EXPECT_FALSE(globals_.firstPlay_);
    // The old table had no lastuser, so the 1 comes from the migration, and version has moved from
    // 1 to 2.
    EXPECT_EQ(one("select * from version"), Json::parse(R"({"version": 2, "lastuser": 1})"));
    EXPECT_EQ(db.getPlayerId(), (std::vector<PlayerId>{1, 2}));
    EXPECT_EQ(db.countResults("select * from game"), 3);
    EXPECT_EQ(db.countResults("select * from settings"), 1);

    const auto& loaded = globals_.g_loadedplayer;
    ASSERT_TRUE(loaded.player);
    EXPECT_EQ(loaded.player->name, "Mia");
    EXPECT_EQ(loaded.player->lastgame, 3);
    // The two rows share player 1 and stage 1 and differ only in their letters, so mixing up the
    // keys would swap or merge these arrays.
    EXPECT_EQ(loaded.row(1, "s")->games, (std::array<int, 6>{3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(loaded.row(1, "s a t p")->games, (std::array<int, 6>{0, 0, 2, 3, 1, 2}));
    EXPECT_EQ(loaded.row(2, "i"), nullptr);  // Leo's
    EXPECT_DOUBLE_EQ(loaded.settings->music_volume, 0.7);
    EXPECT_EQ(loaded.settings->unlock_all, 1);

    // The last player is remembered from now on.
    db.loadPlayer(2);
    // Loading a player also records the id as the last one used, so this start picks Leo, player
    // 2, and not the lowest id. It must also accept the migrated file and leave its version at 2.
    restart();
    EXPECT_EQ(globals_.g_loadedplayer.player->name, "Leo");
    EXPECT_EQ(one("select version from version")["version"], 2);
}

TEST_F(DbTest, DeletingAPlayerTakesOnlyTheirRows) {
    Sqlclass& db = startUp();
    // The default player holds id 1, so the added ones get 2 and 3. The literal ids below depend
    // on that, hence the assertions.
    ASSERT_EQ(db.addPlayer("Ann"), PlayerId{2});
    ASSERT_EQ(db.addPlayer("Bo"), PlayerId{3});
    db.saveLevelResult(2, 1, "s", 1, 3);
    db.saveLevelResult(2, 1, "a", 1, 3);
    // Player 3 gets the same stage and letters as player 2, so a delete that matched on anything
    // but the player id would take this row too.
    db.saveLevelResult(3, 1, "s", 1, 1);
    db.loadPlayer(2);

    db.deletePlayer(2);
    EXPECT_EQ(db.getPlayerId(), (std::vector<PlayerId>{1, 3}));
    EXPECT_EQ(db.countResults("select * from game where player_id = 2"), 0);
    EXPECT_EQ(db.countResults("select * from game where player_id = 3"), 1);
    EXPECT_EQ(one("select lastuser from version")["lastuser"], 2);  // kept as it was
    // The chosen player is gone, so the lowest id is loaded next time; ids are never reused.
    EXPECT_EQ(db.getLastPlayerId(), 1);
    // Id 2 is free again, but the new player still gets the number after the highest one, 3.
    EXPECT_EQ(db.addPlayer("Cy"), PlayerId{4});
}

TEST_F(DbTest, LastPlayerAndUnknownIds) {
    Sqlclass& db = startUp();
    db.addPlayer("Ann");
    db.loadPlayer(2);
    EXPECT_EQ(db.getLastPlayerId(), 2);
    restart();
    EXPECT_EQ(globals_.g_loadedplayer.player->id, 2);

    // This gives the record a result to lose, so the empty game map after loading id 99 shows that
    // the load cleared it.
    db_->saveLevelResult(2, 1, "s", 1, 2);
    db_->loadPlayer(99);
    const auto& loaded = globals_.g_loadedplayer;
    EXPECT_FALSE(loaded.player);
    EXPECT_TRUE(loaded.game.empty());
    // Settings belong to no single player, so they are loaded even when the id is unknown.
    ASSERT_TRUE(loaded.settings);
    EXPECT_EQ(db_->getLastPlayerId(), 2);  // unchanged
    EXPECT_EQ(db_->getLastWordList(99), 1);

    db_->updateLastWordList(2, 5);
    EXPECT_EQ(db_->getLastWordList(2), 5);
    // Called without an id, this puts the last player back to 1.
    db_->setLastPlayerId();
    EXPECT_EQ(db_->getLastPlayerId(), 1);
}

TEST_F(DbTest, NamesAreStoredSafelyAndIntact) {
    struct Case {
        const char* what;
        std::optional<std::string> typed;
        std::optional<std::string> added;  // none: nothing added
        std::string edited;
    };
    // Adding and editing treat an empty outcome differently. After both kinds of quotes are
    // dropped, '\"' leaves nothing: adding falls back to "Player", while editing stores the empty
    // name. With no name at all, adding does nothing and editing writes "Player".
    const Case cases[] = {
        {"apostrophe", "O'Brien", "OBrien", "OBrien"},
        {"only quotes", "'\"'", "Player", ""},
        {"no name", std::nullopt, std::nullopt, "Player"},
        {"empty", "", "Player", ""},
        {"statement inside", "Bob'); DROP TABLE player; --", "Bob); DROP TABLE player; --",
         "Bob); DROP TABLE player; --"},
        {"non-ASCII", "Zo\xC3\xAB \xC3\x9Cnal \xF0\x9F\x90\xB8 \xE5\xA4\xAA\xE9\x83\x8E",
         "Zo\xC3\xAB \xC3\x9Cnal \xF0\x9F\x90\xB8 \xE5\xA4\xAA\xE9\x83\x8E",
         "Zo\xC3\xAB \xC3\x9Cnal \xF0\x9F\x90\xB8 \xE5\xA4\xAA\xE9\x83\x8E"},
        {"quote between multibyte characters", "\xC3\xA9'\xC3\xA9", "\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9"},
    };
    Sqlclass& db = startUp();
    for (const auto& c : cases) {
        const int before = db.countResults("select * from player");
        // The view borrows the text held in the case, which outlives both calls below; a missing
        // name is passed on as missing, not as empty.
        const auto typed = c.typed ? std::optional<std::string_view>(*c.typed) : std::nullopt;
        const auto id = db.addPlayer(typed);
        if (!c.added) {
            EXPECT_FALSE(id) << c.what;
            EXPECT_EQ(db.countResults("select * from player"), before) << c.what;
        } else {
            ASSERT_TRUE(id) << c.what;
            EXPECT_EQ(one("select name from player where id = ?", {*id})["name"], *c.added)
                << c.what;
        }
        // The edits run on player 1 one after another. "only quotes" has just left the name empty,
        // so the "Player" expected for "no name" must have been written and cannot be left over.
        db.editPlayer(1, typed);
        EXPECT_EQ(one("select name from player where id = 1")["name"], c.edited) << c.what;
    }
    // One of the names contained a DROP TABLE statement; the schema must still list the table, as
    // the name is data and not SQL.
    EXPECT_EQ(db.countResults("select * from sqlite_master where name = 'player'"), 1);

    // The loaded record keeps the old name until the player is loaded again.
    db.loadPlayer(1);
    db.editPlayer(1, "Kim");
    EXPECT_NE(globals_.g_loadedplayer.player->name, "Kim");
    db.loadPlayer(1);
    EXPECT_EQ(globals_.g_loadedplayer.player->name, "Kim");
}

TEST_F(DbTest, SettingsAreSharedByAllPlayers) {
    Sqlclass& db = startUp();
    db.addPlayer("Ann");
    db.updateUnlockAll(1);
    // updateUnlockAll changes the loaded record along with the file, whereas the volume below
    // reaches only the file until the next load.
    EXPECT_EQ(globals_.g_loadedplayer.settings->unlock_all, 1);
    db.updateMusicVolume(0.75);
    EXPECT_DOUBLE_EQ(globals_.g_loadedplayer.settings->music_volume, 0.4);  // the caller's job
    db.loadPlayer(2);
    EXPECT_EQ(globals_.g_loadedplayer.settings->unlock_all, 1);
    EXPECT_DOUBLE_EQ(globals_.g_loadedplayer.settings->music_volume, 0.75);
    EXPECT_EQ(db.countResults("select * from settings"), 1);
}

TEST_F(DbTest, ResetScoresZeroesOnlyThatPlayer) {
    Sqlclass& db = startUp();
    db.addPlayer("Ann");
    db.saveLevelResult(1, 1, "s", 1, 3);
    db.saveLevelResult(1, 1, "s", 2, 2);
    db.saveLevelResult(2, 1, "s", 1, 3);
    db.resetScores(1);
    // The row stays, with its six games at zero, and the loaded record shows this without a
    // reload.
    EXPECT_EQ(globals_.g_loadedplayer.row(1, "s")->games, (std::array<int, 6>{}));
    EXPECT_EQ(one("select game_1 from game where player_id = 2")["game_1"], 3);
}

TEST_F(DbTest, UnusableFileIsLeftUntouchedAndTheAppRunsInMemory) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& path) {
             std::ofstream out(path, std::ios::binary);
             out << "these are a child's stars, not a database";
             // The cast keeps the low eight bits, so the bytes run through a repeating mix of
             // values: i = 7 gives 259, stored as 3.
             for (int i = 0; i < 4096; ++i) {
                 out.put(static_cast<char>(i * 37));
             }
         }},
        {"damaged database",
         [](const std::filesystem::path& path) {
             sqlite3* raw = nullptr;
             sqlite3_open(path.string().c_str(), &raw);
             // The page size only takes effect before the first table is created, so it comes
             // first. The 300 rows then spread over several pages, which gives the step below a
             // page to damage.
             sqlite3_exec(raw,
                          "PRAGMA page_size=1024; CREATE TABLE player (id INTEGER PRIMARY KEY, "
                          "name VARCHAR); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 "
                          "FROM n WHERE i < 300) INSERT INTO player(name) SELECT 'name ' || i "
                          "FROM n;",
                          nullptr, nullptr, nullptr);
             sqlite3_close(raw);
             // Opening for both reading and writing keeps the contents; writing alone would cut
             // the file to nothing.
             std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(1024 * 2 + 8);  // the b-tree header of a table page
             for (int i = 0; i < 64; ++i) {
                 io.put('\xFF');
             }
         }},
    };
    for (const auto& c : cases) {
        // Clears away the file of the case before. On the first pass there may be none, which
        // remove() accepts without an error.
        std::filesystem::remove(file());
        c.make(file());
        // Bytes and time are taken after the file is made and before the class sees it, so any
        // later difference comes from the class.
        const std::string before = readBytes(file());
        const auto modified = std::filesystem::last_write_time(file());
        logged_.clear();

        Sqlclass& db = restart();
        EXPECT_TRUE(db.isInMemory()) << c.what;
        EXPECT_TRUE(loggedSomething(file().string())) << c.what;
        // The app runs: a default player and saving work for this run.
        ASSERT_TRUE(globals_.g_loadedplayer.player) << c.what;
        EXPECT_EQ(globals_.g_loadedplayer.player->name, "Player");
        db.saveLevelResult(1, 1, "s", 1, 2);
        EXPECT_EQ(globals_.g_loadedplayer.stars(1, "s", 1), 2);
        // The database is closed before the file is compared, so a write made during closing would
        // be noticed as well.
        db_.reset();

        EXPECT_EQ(readBytes(file()), before) << c.what;
        EXPECT_EQ(std::filesystem::last_write_time(file()), modified) << c.what;
        // SQLite puts a rollback journal beside a file it is about to change, so one lying here
        // would betray an attempted write.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "data.db-journal")) << c.what;
    }
}

TEST_F(DbTest, PathThatCannotBeOpenedFallsBackToMemory) {
    std::filesystem::create_directories(file());  // a folder where the file should be
    Sqlclass& db = startUp();
    EXPECT_TRUE(db.isInMemory());
    EXPECT_TRUE(loggedSomething("cannot use"));
    EXPECT_TRUE(globals_.g_loadedplayer.player);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST_F(DbTest, QueriesReturnRowsByColumnName) {
    Sqlclass& db = startUp();
    db.addPlayer("Ann");
    const auto rows = db.getResult("select * from player");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], Json::parse(R"({"id": 2, "name": "Ann", "lastgame": 1})"));
    EXPECT_EQ(db.countResults("select * from player where name = ?", {std::string("Ann")}), 1);
    // A query that fails gives no rows, and a count of 0, in place of an exception, so a caller
    // cannot tell it from an empty result.
    EXPECT_TRUE(db.getResult("select * from no_such_table").empty());
    EXPECT_EQ(db.countResults("select * from no_such_table"), 0);
    EXPECT_TRUE(db.tableExecSql({"create table t (x)", "insert into t values (1)"}));
    // The list is not undone as a whole: the insert of 2 runs before the bad statement and stays,
    // which is why t holds two rows although the call reports failure.
    EXPECT_FALSE(db.tableExecSql({"insert into t values (2)", "not sql"}));
    EXPECT_EQ(db.countResults("select * from t"), 2);
    db.closeDatabase();
    // After closing, a query behaves like a failed one and returns no rows.
    EXPECT_TRUE(db.getResult("select * from player").empty());
}

}  // namespace
}  // namespace app::testing
