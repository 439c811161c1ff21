// A temporary documents directory with a player database opened the way start-up opens it,
// and a capture of the log lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/temp_dir.hpp"
#include "globals.hpp"
#include "platform/core/log.hpp"
#include "sqlclass.hpp"

namespace app::testing {

class DbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousSink_ =
            platform::setLogSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override {
        db_.reset();
        platform::setLogSink(previousSink_);
    }

    std::filesystem::path file() const { return dir_ / "data.db"; }

    // The start-up order: open, tables, default rows, migration, last player.
    Sqlclass& startUp() {
        db_ = std::make_unique<Sqlclass>(globals_);
        db_->initiateDatabase(file());
        db_->tableCheck();
        db_->defaultPlayer();
        db_->versionCheck();
        db_->loadPlayer(db_->getLastPlayerId());
        return *db_;
    }
    // A second run on the same file, with fresh globals.
    Sqlclass& restart() {
        db_.reset();
        globals_ = Globals();
        return startUp();
    }

    nlohmann::ordered_json one(const std::string& query, const std::vector<SqlValue>& params = {}) {
        const auto rows = db_->getResult(query, params);
        EXPECT_EQ(rows.size(), 1u) << query;
        return rows.empty() ? nlohmann::ordered_json() : rows.front();
    }
    bool loggedSomething(const std::string& part) const {
        for (const auto& line : logged_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static std::string readBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    test_support::TempDir tempDir_{"sqlclass"};
    std::filesystem::path dir_ = tempDir_.path();
    Globals globals_;
    std::unique_ptr<Sqlclass> db_;
    std::vector<std::string> logged_;
    platform::LogSink previousSink_;
};

}  // namespace app::testing
