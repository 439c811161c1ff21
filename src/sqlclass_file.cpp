// Opening the player database file: waiting for another connection's lock, recognising our own
// file, leaving any other untouched, and falling back to a database in memory.
#include <sqlite3.h>

#include <array>
#include <set>
#include <system_error>

#include "platform/core/log.hpp"
#include "sqlclass.hpp"
#include "sqlclass_statement.hpp"

namespace app {

using sql::Statement;
constexpr auto kQuiet = Statement::Logging::Nothing;

namespace {

namespace fs = std::filesystem;

// "Tamb": marks a file as the player database.
constexpr std::int64_t kApplicationId = 0x54616d62;

struct TableColumns {
    const char* table;
    std::array<const char*, 9> columns;  // null-terminated when shorter
};
// The columns the app reads and writes; `lastuser` of a version-1 file is added by versionCheck.
constexpr std::array<TableColumns, 4> kColumns = {{
    {"player", {"id", "name", "lastgame"}},
    {"game",
     {"player_id", "letter_list", "letter", "game_1", "game_2", "game_3", "game_4", "game_5",
      "game_6"}},
    {"settings", {"player_id", "music_volume", "voice_volume", "unlock_all"}},
    {"version", {"version"}},
}};

bool isOurTable(std::string_view name) {
    for (const auto& t : kColumns) {
        if (name == t.table) {
            return true;
        }
    }
    return false;
}

// A file this run created and could not use goes again, with what SQLite made beside it.
void removeLeftovers(const fs::path& file) {
    std::error_code ec;
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec) {
        fs::remove(file, ec);
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::remove(fs::path(file.string() + suffix), ec);
    }
}

}  // namespace

void Sqlclass::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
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

std::string Sqlclass::unusableReason() {
    // Reading the whole file once finds a file that is no database or a damaged one before
    // anything is written to it.
    {
        Statement check(db_.get(), "PRAGMA quick_check", kQuiet);
        if (!check.next()) {
            return sqlite3_errmsg(db_.get());
        }
        if (std::string verdict = check.text(0); verdict != "ok") {
            return verdict;
        }
    }
    const char* notOurs = "it is not a player database of this app";
    std::int64_t applicationId = 0;
    {
        Statement id(db_.get(), "PRAGMA application_id", kQuiet);
        if (id.next()) {
            applicationId = id.integer(0);
        }
    }
    if (applicationId != 0 && applicationId != kApplicationId) {
        return notOurs;
    }
    std::set<std::string> tables;
    bool others = false;
    {
        Statement objects(db_.get(),
                          "select type, name, tbl_name from sqlite_master where name not like "
                          "'sqlite_%'",
                          kQuiet);
        while (objects.next()) {
            const std::string type = objects.text(0);
            const std::string name = objects.text(1);
            if (type == "table" && isOurTable(name)) {
                tables.insert(name);
            } else if (isOurTable(name)) {
                return notOurs;  // a view or an index under one of our names
            } else if (!isOurTable(objects.text(2))) {
                others = true;
            }
        }
    }
    // A file holding other things too is ours only with our player and version rows.
    if (applicationId == 0 && others &&
        (!tables.contains("player") || !tables.contains("version") ||
         Statement(db_.get(), "select 1 from version", kQuiet).next() == false)) {
        return notOurs;
    }
    for (const auto& t : kColumns) {
        if (!tables.contains(t.table)) {
            continue;
        }
        std::set<std::string> present;
        Statement info(db_.get(), std::string("PRAGMA table_info(") + t.table + ")", kQuiet);
        while (info.next()) {
            present.insert(info.text(1));
        }
        std::string missing;
        for (const char* column : t.columns) {
            if (column && !present.contains(column)) {
                missing += (missing.empty() ? "" : ", ") + std::string(column);
            }
        }
        if (!missing.empty()) {
            return std::string("its table ") + t.table + " lacks the columns " + missing;
        }
    }
    return {};
}

std::string Sqlclass::prepareFile() {
    // WAL lets a reader and a writer share the file; a file system without it keeps the
    // rollback journal, which works too.
    Statement(db_.get(), "PRAGMA journal_mode=WAL", kQuiet).run();
    Statement id(db_.get(), "PRAGMA application_id", kQuiet);
    if (id.next() && id.integer(0) == kApplicationId) {
        return {};
    }
    id.run();
    // The first write: on a full disk this is where a new file fails.
    if (!Statement(db_.get(), "PRAGMA application_id = " + std::to_string(kApplicationId), kQuiet)
             .run()) {
        return sqlite3_errmsg(db_.get());
    }
    return {};
}

bool Sqlclass::initiateDatabase(const fs::path& file) {
    db_.reset();
    inMemory_ = false;
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.string().c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    std::string trouble;
    if (rc != SQLITE_OK) {
        trouble = raw ? sqlite3_errmsg(raw) : "out of memory";
    } else {
        sqlite3_busy_timeout(db_.get(), sql::kBusyTimeoutMs);
        trouble = unusableReason();
        if (trouble.empty()) {
            trouble = prepareFile();
        }
    }
    if (trouble.empty()) {
        return true;
    }
    db_.reset();
    if (!existed) {
        removeLeftovers(file);
    }
    platform::logLine("sqlclass: cannot use " + file.string() + " (" + trouble +
                      "); the file is left as it is and this run keeps its data in memory only");
    openMemory();
    return false;
}

}  // namespace app
