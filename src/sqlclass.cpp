#include "sqlclass.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"

namespace app {

namespace {

constexpr int kGames = 6;

void logFailure(sqlite3* db, std::string_view sql) {
    std::string line = "sqlclass: statement failed: ";
    line += sql;
    if (db) {
        line += ": ";
        line += sqlite3_errmsg(db);
    }
    platform::logLine(line);
}

// A prepared statement, finalized when it goes out of scope. A statement that cannot be prepared
// is logged once and then fails every step.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
        if (!db_) {
            platform::logLine("sqlclass: no database for: " + sql_);
            return;
        }
        if (sqlite3_prepare_v2(db_, sql_.data(), static_cast<int>(sql_.size()), &stmt_, nullptr) !=
            SQLITE_OK) {
            logFailure(db_, sql_);
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr && !failed_; }

    // Parameters are numbered from 1.
    Statement& bind(int index, const SqlValue& value) {
        if (!stmt_) {
            return *this;
        }
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::int64_t>(value)) {
            rc = sqlite3_bind_int64(stmt_, index, std::get<std::int64_t>(value));
        } else if (std::holds_alternative<double>(value)) {
            rc = sqlite3_bind_double(stmt_, index, std::get<double>(value));
        } else if (std::holds_alternative<std::string>(value)) {
            const auto& text = std::get<std::string>(value);
            rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        } else {
            rc = sqlite3_bind_null(stmt_, index);
        }
        if (rc != SQLITE_OK) {
            fail();
        }
        return *this;
    }
    Statement& bindAll(const std::vector<SqlValue>& values) {
        int index = 0;
        for (const auto& value : values) {
            bind(++index, value);
        }
        return *this;
    }

    // True while a row is ready; false when done or failed (see ok()).
    bool next() {
        if (!ok() || done_) {
            return false;
        }
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        done_ = true;
        if (rc != SQLITE_DONE) {
            fail();
        }
        return false;
    }
    // Steps to the end; true when the statement completed.
    bool run() {
        while (next()) {
        }
        return ok();
    }

    int columns() const { return sqlite3_column_count(stmt_); }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    std::string text(int column) const {
        const auto* bytes = sqlite3_column_text(stmt_, column);
        const int size = sqlite3_column_bytes(stmt_, column);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                   static_cast<std::size_t>(size))
                     : std::string();
    }
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    nlohmann::ordered_json row() const {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (int c = 0; c < columns(); ++c) {
            const char* name = sqlite3_column_name(stmt_, c);
            auto& field = out[name ? name : ""];
            switch (sqlite3_column_type(stmt_, c)) {
                case SQLITE_INTEGER:
                    field = integer(c);
                    break;
                case SQLITE_FLOAT:
                    field = real(c);
                    break;
                case SQLITE_NULL:
                    field = nullptr;
                    break;
                default:
                    field = text(c);
                    break;
            }
        }
        return out;
    }

  private:
    void fail() {
        if (!failed_) {
            logFailure(db_, sql_);
        }
        failed_ = true;
    }

    sqlite3* db_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
    bool done_ = false;
};

// A transaction that rolls back unless committed.
class Transaction {
  public:
    explicit Transaction(sqlite3* db) : db_(db) { active_ = Statement(db_, "BEGIN").run(); }
    ~Transaction() {
        if (active_) {
            Statement(db_, "ROLLBACK").run();
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool commit() {
        if (!active_) {
            return false;
        }
        active_ = false;
        return Statement(db_, "COMMIT").run();
    }

  private:
    sqlite3* db_;
    bool active_ = false;
};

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
    return "INSERT INTO game (player_id, letter_list, letter, " + column +
           ") VALUES (?1, ?2, ?3, ?4) ON CONFLICT (player_id, letter_list, letter) DO UPDATE "
           "SET " +
           column + " = max(coalesce(" + column + ", 0), excluded." + column +
           ") RETURNING game_1, game_2, game_3, game_4, game_5, game_6";
}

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

void Sqlclass::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

Sqlclass::Sqlclass(Globals& globals) : globals_(globals) {}

Sqlclass::~Sqlclass() = default;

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

bool Sqlclass::openMemory() {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    inMemory_ = true;
    if (rc != SQLITE_OK) {
        platform::logLine("sqlclass: cannot open an in-memory database either");
        db_.reset();
        return false;
    }
    return true;
}

bool Sqlclass::initiateDatabase(const std::filesystem::path& file) {
    db_.reset();
    inMemory_ = false;
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.string().c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    std::string trouble;
    if (rc != SQLITE_OK) {
        trouble = raw ? sqlite3_errmsg(raw) : "out of memory";
    } else {
        // Reading the whole file once finds a file that is no database or a damaged one before
        // anything is written to it.
        Statement check(db_.get(), "PRAGMA quick_check");
        if (!check.next()) {
            trouble = sqlite3_errmsg(db_.get());
        } else if (const std::string verdict = check.text(0); verdict != "ok") {
            trouble = verdict;
        }
    }
    if (trouble.empty()) {
        return true;
    }
    platform::logLine("sqlclass: cannot use " + file.string() + " (" + trouble +
                      "); the file is left as it is and this run keeps its data in memory only");
    db_.reset();
    openMemory();
    return false;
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
    if (countResults("select * from settings where player_id = ?", {std::int64_t{1}}) == 0) {
        globals_.firstPlay_ = true;
        execSql("insert into settings(player_id) values(?)", {std::int64_t{1}});
    }
    if (countResults("select * from version") == 0) {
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
    read.run();
    bool hasLastUser = false;
    for (const auto& column : getResult("PRAGMA table_info(version)")) {
        hasLastUser = hasLastUser || column.value("name", "") == "lastuser";
    }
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
                row.games[static_cast<std::size_t>(g)] = static_cast<int>(games.integer(3 + g));
            }
            loaded.game[row.letter_list][row.letter] = row;
        }
    }
    {
        Statement settings(db_.get(),
                           "select player_id, music_volume, voice_volume, unlock_all from "
                           "settings where player_id = ?");
        settings.bind(1, std::int64_t{1});
        if (settings.next()) {
            loaded.settings = SettingsRow{settings.integer(0), settings.real(1), settings.real(2),
                                          static_cast<int>(settings.integer(3))};
        }
    }
    if (loaded.player) {
        setLastPlayerId(id);
    }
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
    if (stored.empty()) {
        stored = "Player";
    }
    if (!execSql("insert into player(name) values(?)", {std::move(stored)})) {
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(db_.get());
}

void Sqlclass::editPlayer(PlayerId id, std::optional<std::string_view> name) {
    const std::string stored = withoutQuotes(name.value_or("Player"));
    execSql("update player set name = ? where id = ?", {stored, id});
}

void Sqlclass::deletePlayer(PlayerId id) {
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
    if (game < 1 || game > kGames || *stars < 0 || *stars > 3) {
        platform::logLine("sqlclass: result not saved: game " + std::to_string(game) + ", stars " +
                          std::to_string(*stars));
        return;
    }
    const std::string keyText(key);
    Statement upsert(db_.get(), upsertFor(game));
    upsert.bindAll(
        {id, static_cast<std::int64_t>(stage), keyText, static_cast<std::int64_t>(*stars)});
    std::optional<GameRow> stored;
    if (upsert.next()) {
        GameRow row{id, stage, keyText, {}};
        for (int g = 0; g < kGames; ++g) {
            row.games[static_cast<std::size_t>(g)] = static_cast<int>(upsert.integer(g));
        }
        stored = std::move(row);
    }
    if (!upsert.run() || !stored) {
        return;
    }
    auto& loaded = globals_.g_loadedplayer;
    if (loaded.player && loaded.player->id == id) {
        loaded.game[stage][keyText] = std::move(*stored);
    }
}

void Sqlclass::resetScores(PlayerId id) {
    execSql(
        "update game set game_1 = 0, game_2 = 0, game_3 = 0, game_4 = 0, game_5 = 0, game_6 = 0 "
        "where player_id = ?",
        {id});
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
        rows.push_back(read.row());
    }
    return rows;
}

int Sqlclass::countResults(std::string_view query, const std::vector<SqlValue>& params) {
    int count = 0;
    Statement read(db_.get(), query);
    read.bindAll(params);
    while (read.next()) {
        ++count;
    }
    return count;
}

bool Sqlclass::execSql(std::string_view sql, const std::vector<SqlValue>& params) {
    Statement statement(db_.get(), sql);
    statement.bindAll(params);
    return statement.run();
}

bool Sqlclass::tableExecSql(const std::vector<std::string>& statements) {
    bool all = true;
    for (const auto& sql : statements) {
        all = execSql(sql) && all;
    }
    return all;
}

void Sqlclass::closeDatabase() {
    db_.reset();
}

}  // namespace app
