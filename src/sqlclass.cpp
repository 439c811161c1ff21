/*
 * Reads and writes the player tables through short-lived prepared statements on one SQLite
 * connection. The chosen player is mirrored in globals_.g_loadedplayer: loadPlayer rebuilds that
 * copy whole, while a stored result replaces just its own row there. A result that meets a lock
 * waits in pending_, which is worked off oldest first before a new save, on a load, on a retry and
 * on closing. Start-up order matters: defaultPlayer queries the tables that tableCheck creates,
 * and versionCheck does nothing until a version row exists.
 */
#include "sqlclass.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "sqlclass_statement.hpp"

namespace app {

using sql::Statement;
using sql::Transaction;

namespace {

// Must agree with the game_N columns of the table, of the select in loadPlayer and of the
// RETURNING list, since loops up to this count read those columns by position.
constexpr int kGames = 6;

// IF NOT EXISTS leaves an existing table exactly as it is, so a column added here does not reach
// older files; versionCheck adds lastuser to them for that reason. The primary key of game is what
// the upsert's ON CONFLICT clause relies on.
constexpr std::array<const char*, 4> kTables = {
    "CREATE TABLE IF NOT EXISTS player (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR, "
    "lastgame INTEGER DEFAULT 1)",
    "CREATE TABLE IF NOT EXISTS game (player_id INTEGER, letter_list INTEGER, letter VARCHAR, "
    "game_1 INTEGER default 0, game_2 INTEGER default 0, game_3 INTEGER default 0, "
    "game_4 INTEGER default 0, game_5 INTEGER default 0, game_6 INTEGER default 0, "
    "PRIMARY KEY(player_id,letter_list,letter))",
    "CREATE TABLE IF NOT EXISTS settings (player_id INTEGER, music_volume DOUBLE default 0.4, "
    "voice_volume DOUBLE default 1, unlock_all INTEGER default 0)",
    "CREATE TABLE IF NOT EXISTS version (version INTEGER DEFAULT 1, lastuser INTEGER default 1)",
};

// The star column is chosen from these texts by the game number, never spliced from input.
std::string upsertFor(int game) {
    const std::string column = "game_" + std::to_string(game);
    // Stored 2 and new 1 stays 2; stored 2 and new 3 becomes 3. The coalesce is needed because
    // SQLite's two-argument max yields NULL when either side is NULL. RETURNING hands back all six
    // columns as they stand after the write, so the copy in memory needs no second query.
    return "INSERT INTO game (player_id, letter_list, letter, " + column +
           ") VALUES (?1, ?2, ?3, ?4) ON CONFLICT (player_id, letter_list, letter) DO UPDATE "
           "SET " +
           column + " = max(coalesce(" + column + ", 0), excluded." + column +
           ") RETURNING game_1, game_2, game_3, game_4, game_5, game_6";
}

// Works byte by byte, which is fine for UTF-8: neither quote character occurs inside a multi-byte
// sequence. O'Neil becomes ONeil.
std::string withoutQuotes(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        if (c != '\'' && c != '"') {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

Sqlclass::Sqlclass(Globals& globals) : globals_(globals) {}

Sqlclass::~Sqlclass() {
    // Needs the connection, so it runs before the members are destroyed. It stops at the first
    // lock, so a locked file costs one busy timeout and not one for each kept result.
    writePending();
    if (!pending_.empty()) {
        platform::logLine("sqlclass: the database stayed locked; " +
                          std::to_string(pending_.size()) + " results of this run are lost");
    }
}

// The order of the letters is part of the key: {"a", "b"} gives "a b", {"b", "a"} gives a
// different level, and an empty list gives an empty key.
std::string Sqlclass::levelKey(const std::vector<std::string>& letters) {
    std::string key;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0) {
            key += ' ';
        }
        key += letters[i];
    }
    return key;
}

void Sqlclass::tableCheck() {
    for (const char* sql : kTables) {
        Statement(db_.get(), sql).run();
    }
}

void Sqlclass::defaultPlayer() {
    if (countResults("select * from player") == 0) {
        execSql("insert into player(name) values(?)", {std::string("Player")});
    }
    // The settings row is tied to the number 1, not to the player inserted above, whose
    // AUTOINCREMENT id can be higher once earlier players were deleted.
    if (countResults("select * from settings where player_id = ?", {std::int64_t{1}}) == 0) {
        globals_.firstPlay_ = true;
        execSql("insert into settings(player_id) values(?)", {std::int64_t{1}});
    }
    if (countResults("select * from version") == 0) {
        // Names only the version column, so it also works on an older table that has no lastuser
        // yet.
        execSql("insert into version(version) values(?)",
                {static_cast<std::int64_t>(globals_.g_version)});
    }
}

void Sqlclass::versionCheck() {
    Statement read(db_.get(), "select version from version");
    if (!read.next()) {
        return;
    }
    const std::int64_t version = read.integer(0);
    // The value is copied first because a column can be read only while its row is current.
    // Stepping to the end then finishes the read before the table is altered below.
    read.run();
    bool hasLastUser = false;
    for (const auto& column : getResult("PRAGMA table_info(version)")) {
        hasLastUser = hasLastUser || column.value("name", "") == "lastuser";
    }
    // The two conditions are independent: a version-1 file that already has lastuser only gets the
    // new number, and a version-2 file without it only gets the column.
    if (version == 1 || !hasLastUser) {
        Transaction transaction(db_.get());
        if (!hasLastUser) {
            execSql("alter table version add column lastuser INTEGER default 1");
        }
        if (version == 1) {
            execSql("update version set version = 2");
        }
        transaction.commit();
    } else if (version != 2) {
        platform::logLine("sqlclass: schema version " + std::to_string(version) +
                          " is unknown; the file is used as it is");
    }
}

void Sqlclass::loadPlayer(PlayerId id) {
    // Kept results go in first so that the rows read below already include them.
    writePending();
    LoadedPlayer loaded;
    {
        Statement player(db_.get(), "select id, name, lastgame from player where id = ?");
        player.bind(1, id);
        if (player.next()) {
            loaded.player =
                PlayerRow{player.integer(0), player.text(1), static_cast<int>(player.integer(2))};
        }
    }
    {
        Statement games(db_.get(),
                        "select player_id, letter_list, letter, game_1, game_2, game_3, game_4, "
                        "game_5, game_6 from game where player_id = ?");
        games.bind(1, id);
        while (games.next()) {
            GameRow row;
            row.player_id = games.integer(0);
            row.letter_list = static_cast<int>(games.integer(1));
            row.letter = games.text(2);
            for (int g = 0; g < kGames; ++g) {
                // The stars start at column 3, after the three key columns: g = 2 reads column 5,
                // which is game_3. A NULL reads as 0.
                row.games[static_cast<std::size_t>(g)] = static_cast<int>(games.integer(3 + g));
            }
            loaded.game[row.letter_list][row.letter] = row;
        }
    }
    {
        Statement settings(db_.get(),
                           "select player_id, music_volume, voice_volume, unlock_all from "
                           "settings where player_id = ?");
        // Bound to 1 and not to id, because all players share this row.
        settings.bind(1, std::int64_t{1});
        if (settings.next()) {
            loaded.settings = SettingsRow{settings.integer(0), settings.real(1), settings.real(2),
                                          static_cast<int>(settings.integer(3))};
        }
    }
    if (loaded.player) {
        setLastPlayerId(id);
    }
    // The copy is replaced in one move at the end, so nothing of the previous player remains, even
    // for an unknown id.
    globals_.g_loadedplayer = std::move(loaded);
}

PlayerId Sqlclass::getLastPlayerId() {
    PlayerId last = 1;
    {
        Statement read(db_.get(), "select lastuser from version");
        if (!read.next()) {
            return 1;
        }
        if (!read.isNull(0)) {
            last = read.integer(0);
        }
    }
    // deletePlayer leaves lastuser alone, so it may name a player who is gone. With players 2 and
    // 5 and lastuser 3, the result is 2; with no players at all it is 3.
    if (countResults("select id from player where id = ?", {last}) > 0) {
        return last;
    }
    Statement lowest(db_.get(), "select id from player ORDER BY ID ASC limit 1");
    return lowest.next() ? lowest.integer(0) : last;
}

void Sqlclass::setLastPlayerId(PlayerId id) {
    execSql("update version set lastuser = ?", {id});
}

std::vector<PlayerId> Sqlclass::getPlayerId() {
    std::vector<PlayerId> ids;
    Statement read(db_.get(), "select id from player ORDER BY ID ASC");
    while (read.next()) {
        ids.push_back(read.integer(0));
    }
    return ids;
}

std::optional<PlayerId> Sqlclass::addPlayer(std::optional<std::string_view> name) {
    if (!name) {
        return std::nullopt;
    }
    std::string stored = withoutQuotes(*name);
    // Tested after the quotes are gone, so a name made only of quotes also becomes "Player".
    if (stored.empty()) {
        stored = "Player";
    }
    if (!execSql("insert into player(name) values(?)", {std::move(stored)})) {
        return std::nullopt;
    }
    // The id column is the table's rowid, so this is the new player's id, provided no other insert
    // runs on the connection in between.
    return sqlite3_last_insert_rowid(db_.get());
}

void Sqlclass::editPlayer(PlayerId id, std::optional<std::string_view> name) {
    const std::string stored = withoutQuotes(name.value_or("Player"));
    execSql("update player set name = ? where id = ?", {stored, id});
}

void Sqlclass::deletePlayer(PlayerId id) {
    // One transaction, so a run cut off between the deletes does not leave game rows without their
    // player. g_loadedplayer is not touched, even when it holds this player.
    Transaction transaction(db_.get());
    execSql("delete from player where id = ?", {id});
    execSql("delete from game where player_id = ?", {id});
    transaction.commit();
}

void Sqlclass::saveLevelResult(PlayerId id, int stage, const std::vector<std::string>& letters,
                               int game, std::optional<int> stars) {
    saveLevelResult(id, stage, levelKey(letters), game, stars);
}

void Sqlclass::saveLevelResult(PlayerId id, int stage, std::string_view key, int game,
                               std::optional<int> stars) {
    if (!stars) {
        return;
    }
    // upsertFor turns the game number into a column name, so the range has to be checked before
    // that. Zero stars pass and create a row.
    if (game < 1 || game > kGames || *stars < 0 || *stars > 3) {
        platform::logLine("sqlclass: result not saved: game " + std::to_string(game) + ", stars " +
                          std::to_string(*stars));
        return;
    }
    // Copies the key, because a kept result can outlive the text the view points to.
    PendingResult result{id, stage, std::string(key), game, *stars};
    writePending();
    // Kept results go first, so a later result never waits for an earlier one's lock twice.
    if (pending_.empty() && storeResult(result)) {
        return;
    }
    platform::logLine("sqlclass: the database is locked by another program; the result of game " +
                      std::to_string(game) + " is kept and saved later in this run");
    pending_.push_back(std::move(result));
}

// True means finished with, not saved: a failure other than a lock is logged and also returns
// true, so that it cannot block the results queued behind it.
bool Sqlclass::storeResult(const PendingResult& result) {
    Statement upsert(db_.get(), upsertFor(result.game), Statement::Logging::FailuresButLocks);
    upsert.bindAll({result.id, static_cast<std::int64_t>(result.stage), result.key,
                    static_cast<std::int64_t>(result.stars)});
    std::optional<GameRow> stored;
    if (upsert.next()) {
        GameRow row{result.id, result.stage, result.key, {}};
        for (int g = 0; g < kGames; ++g) {
            row.games[static_cast<std::size_t>(g)] = static_cast<int>(upsert.integer(g));
        }
        stored = std::move(row);
    }
    // The new row is only held until run() has stepped to the end, since the write can still fail
    // there; the copy in memory must not get ahead of the file.
    if (!upsert.run() || !stored) {
        return !sql::isBusy(upsert.error());
    }
    auto& loaded = globals_.g_loadedplayer;
    // A kept result may belong to a player who is no longer the loaded one.
    if (loaded.player && loaded.player->id == result.id) {
        loaded.game[result.stage][result.key] = std::move(*stored);
    }
    return true;
}

void Sqlclass::writePending() {
    // An entry is erased only after storeResult has finished with it. With three kept and a lock
    // at the second, the first goes and two remain in order.
    while (!pending_.empty() && storeResult(pending_.front())) {
        pending_.erase(pending_.begin());
    }
}

void Sqlclass::retryPendingResults() {
    // Without a connection storeResult would count each result as finished with, and the kept ones
    // would be erased.
    if (pending_.empty() || !db_) {
        return;
    }
    sqlite3_busy_timeout(db_.get(), 0);
    writePending();
    // Restores the normal wait; otherwise every later save would give up at once on meeting a
    // lock.
    sqlite3_busy_timeout(db_.get(), sql::kBusyTimeoutMs);
}

void Sqlclass::resetScores(PlayerId id) {
    execSql(
        "update game set game_1 = 0, game_2 = 0, game_3 = 0, game_4 = 0, game_5 = 0, game_6 = 0 "
        "where player_id = ?",
        {id});
    // Besides refreshing the copy, this makes an existing id the loaded and last player, whoever
    // was loaded before.
    loadPlayer(id);
}

void Sqlclass::updateMusicVolume(double volume) {
    execSql("update settings set music_volume = ?", {volume});
}

void Sqlclass::updateUnlockAll(int value) {
    execSql("update settings set unlock_all = ?", {static_cast<std::int64_t>(value)});
    if (globals_.g_loadedplayer.settings) {
        globals_.g_loadedplayer.settings->unlock_all = value;
    }
}

void Sqlclass::updateLastWordList(PlayerId id, int stage) {
    // Despite its name, the column lastgame holds a stage and not a game number.
    execSql("update player set lastgame = ? where id = ?", {static_cast<std::int64_t>(stage), id});
}

int Sqlclass::getLastWordList(PlayerId id) {
    Statement read(db_.get(), "select lastgame from player where id = ?");
    read.bind(1, id);
    if (read.next() && !read.isNull(0)) {
        return static_cast<int>(read.integer(0));
    }
    platform::logLine("sqlclass: no stored stage for player " + std::to_string(id));
    return 1;
}

std::vector<nlohmann::ordered_json> Sqlclass::getResult(std::string_view query,
                                                        const std::vector<SqlValue>& params) {
    std::vector<nlohmann::ordered_json> rows;
    Statement read(db_.get(), query);
    read.bindAll(params);
    while (read.next()) {
        // Fields are keyed by column name, so two result columns with the same name end up as one
        // field holding the later value.
        rows.push_back(read.row());
    }
    return rows;
}

// Counts rows by stepping through them, so a "select count(*)" query would give 1 whatever it
// counted.
int Sqlclass::countResults(std::string_view query, const std::vector<SqlValue>& params) {
    int count = 0;
    Statement read(db_.get(), query);
    read.bindAll(params);
    while (read.next()) {
        ++count;
    }
    return count;
}

// SQLite compiles only the first statement of a text, so anything after its semicolon does not
// run. Rows the statement yields are discarded.
bool Sqlclass::execSql(std::string_view sql, const std::vector<SqlValue>& params) {
    Statement statement(db_.get(), sql);
    statement.bindAll(params);
    return statement.run();
}

bool Sqlclass::tableExecSql(const std::vector<std::string>& statements) {
    bool all = true;
    for (const auto& sql : statements) {
        // execSql stands on the left so that it runs even after an earlier failure; the other way
        // round, && would skip the rest of the list.
        all = execSql(sql) && all;
    }
    return all;
}

void Sqlclass::closeDatabase() {
    // Must come before reset(), which closes the connection these writes need.
    writePending();
    db_.reset();
}

}  // namespace app
