// Internal to the player database: a prepared statement and a transaction over a raw SQLite
// connection, each released when it goes out of scope. A failure is logged once, and its SQLite
// code is kept so that a caller can tell a lock from a fault.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "sqlclass.hpp"

namespace app::sql {

// A save waits this long for a lock another copy of the app holds.
constexpr int kBusyTimeoutMs = 2000;

// Whether a SQLite result code means another connection holds the file for now.
inline bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

inline void logFailure(sqlite3* db, std::string_view sql) {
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
    // Probes of the file log nothing; a write that may meet a lock logs every other failure.
    enum class Logging { Failures, FailuresButLocks, Nothing };

    Statement(sqlite3* db, std::string_view sql, Logging logging = Logging::Failures)
        : db_(db), sql_(sql), logging_(logging) {
        if (!db_) {
            platform::logLine("sqlclass: no database for: " + sql_);
            return;
        }
        if (sqlite3_prepare_v2(db_, sql_.data(), static_cast<int>(sql_.size()), &stmt_, nullptr) !=
            SQLITE_OK) {
            code_ = sqlite3_extended_errcode(db_);
            report();
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr && !failed_; }
    // The SQLite code of the failure; SQLITE_OK while none happened.
    int error() const { return code_; }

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
            code_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE;
            report();
        }
        failed_ = true;
    }

    void report() const {
        if (logging_ == Logging::Failures ||
            (logging_ == Logging::FailuresButLocks && !isBusy(code_))) {
            logFailure(db_, sql_);
        }
    }

    sqlite3* db_;
    std::string sql_;
    Logging logging_;
    sqlite3_stmt* stmt_ = nullptr;
    bool failed_ = false;
    bool done_ = false;
    int code_ = SQLITE_OK;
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

}  // namespace app::sql
