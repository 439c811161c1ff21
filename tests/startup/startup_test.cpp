/*
 * These tests start the real App on a headless engine over a temporary documents folder and judge
 * it by what it leaves behind: rows in data.db, log lines, the current scene name and open alerts.
 * The fixture's start() may be called several times in one test; each call tears down the running
 * app and opens the same folder again, which is how a restart is played out. RawDb is a second
 * connection to the database, so stored data is checked without going through the app's own code.
 * Where a test resets the app first, the rows are read after its side is gone.
 */
#include "startup.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_dir.hpp"
#include "platform/core/log.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {
namespace {

// A scene that shows nothing and ends the loader's pause.
class EmptyScene : public Scene {
  public:
    explicit EmptyScene(SceneContext& context) : Scene(context) {}
    void load() override {
        registerRuntime();
        unpause();
    }
};

// A test that starts in a scene, or is led to one by the back key, needs its name here, since
// these are the names registered for the app.
const std::vector<std::string> kTestScenes = {"scenes.logo", "scenes.intro", "scenes.menu",
                                              "scenes.letterintro", "scenes.game1"};

void registerTestScenes(SceneRegistry& registry) {
    for (const auto& name : kTestScenes) {
        registry.add<EmptyScene>(name);
    }
}

// Runs SQL against a database file outside the app.
class RawDb {
  public:
    // sqlite3_open creates a missing file but not a missing folder, so the parent directory has to
    // exist already.
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    // Takes several statements in one string. ASSERT_EQ returns from this function only, so after
    // a failure the calling test still goes on.
    void exec(const std::string& sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "");
    }
    // Gives the first column of each row as text, so a stored number 2 compares equal to "2" and
    // NULL reads as "". SQL that fails to prepare leaves st null and gives an empty list, which
    // fails a comparison with expected rows.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(st);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "docs");
        previous_ = platform::setLogSink([this](std::string_view l) { log_.emplace_back(l); });
    }
    void TearDown() override {
        // The app holds a reference to the engine, so it goes first. The sink is put back last:
        // lines written during shutdown are still caught, and the lambda pointing at this fixture
        // doesn't outlive it.
        app_.reset();
        engine_.reset();
        platform::setLogSink(previous_);
    }
    App& start(const std::string& firstScene = "scenes.logo", bool shipped = false) {
        // The old app has to let go of the database and its engine before new ones are made.
        // References returned by an earlier start() dangle from here on.
        app_.reset();
        engine_.reset();
        platform::EngineConfig config;
        config.headless = true;
        config.windowWidth = 1920;
        config.windowHeight = 1080;
        config.assets = TAMBERLO_DEFAULT_ASSET_DIR;
        config.documents = dir_ / "docs";
        engine_ = std::make_unique<platform::Engine>(config);
        StartOptions options;
        options.firstScene = firstScene;
        options.seed = 1;
        if (!shipped) {
            options.registerScenes = registerTestScenes;
        }
        app_ = std::make_unique<App>(*engine_, options);
        return *app_;
    }
    // Matches a whole line, not a part of one. The log is not cleared by start(), so lines from an
    // earlier run in the same test count too.
    bool logged(const std::string& line) const {
        for (const auto& l : log_) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }
    std::filesystem::path db() const { return dir_ / "docs" / "data.db"; }

    // Declaration order matters: dir_ is initialised from tempDir_, and destruction in reverse
    // removes the app before the engine and the folder last.
    test_support::TempDir tempDir_{"startup"};
    std::filesystem::path dir_ = tempDir_.path();
    std::vector<std::string> log_;
    platform::LogSink previous_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<App> app_;
};

TEST_F(StartupTest, FirstRunMakesTheDatabaseAndOpensTheLogo) {
    start();
    EXPECT_TRUE(logged("Changing Scene to scenes.logo"));
    EXPECT_EQ(app_->globals().g_scenename, "scenes.logo");
    engine_->run(10, "");
    app_.reset();
    RawDb raw(db());
    // The filter drops SQLite's internal tables, such as the sqlite_sequence that AUTOINCREMENT
    // brings.
    EXPECT_EQ(
        raw.column("select name from sqlite_master where type='table' and name not like 'sqlite_%' "
                   "order by name"),
        (std::vector<std::string>{"game", "player", "settings", "version"}));
    EXPECT_EQ(raw.column("select version from version"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(raw.column("select name from player"), (std::vector<std::string>{"Player"}));
    EXPECT_EQ(raw.column("select count(*) from settings"), (std::vector<std::string>{"1"}));
}

TEST_F(StartupTest, SecondRunReusesTheDatabase) {
    start();
    app_->database().addPlayer("Zoë \"O'Hara\"");
    // The first app is destroyed in here, so the added player can only come back from the file.
    start();
    RawDb raw(db());
    EXPECT_EQ(raw.column("select name from player order by id"),
              (std::vector<std::string>{"Player", "Zoë OHara"}));  // quotes are stripped
    EXPECT_EQ(raw.column("select count(*) from settings"), (std::vector<std::string>{"1"}));
}

TEST_F(StartupTest, VersionOneDatabaseIsMigratedWithItsRows) {
    {
        // The inner scope closes this connection before the app opens the file.
        RawDb raw(db());
        raw.exec(
            "CREATE TABLE player (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, lastgame "
            "INTEGER DEFAULT 1);"
            "CREATE TABLE game (player_id INTEGER, letter_list INTEGER, letter TEXT, game_1 "
            "INTEGER DEFAULT 0, game_2 INTEGER DEFAULT 0, game_3 INTEGER DEFAULT 0, game_4 INTEGER "
            "DEFAULT 0, game_5 INTEGER DEFAULT 0, game_6 INTEGER DEFAULT 0);"
            "CREATE TABLE settings (player_id INTEGER, music_volume REAL DEFAULT 0.4, voice_volume "
            "REAL DEFAULT 1, unlock_all INTEGER DEFAULT 0);"
            "CREATE TABLE version (version INTEGER DEFAULT 1);"
            "INSERT INTO player(name, lastgame) VALUES('Ada', 3);"
            "INSERT INTO game(player_id, letter_list, letter, game_1) VALUES(1, 1, 's', 2);"
            "INSERT INTO settings(player_id) VALUES(1);"
            "INSERT INTO version(version) VALUES(1);");
    }
    start();
    // The row inserted above has letter_list 1, letter 's' and game_1 = 2, so stage 1, "s", game 1
    // gives 2 stars.
    EXPECT_EQ(app_->globals().g_loadedplayer.stars(1, "s", 1), 2);
    app_.reset();
    RawDb raw(db());
    EXPECT_EQ(raw.column("select version from version"), (std::vector<std::string>{"2"}));
    // Ada alone also shows that no default "Player" is added to a database that has one.
    EXPECT_EQ(raw.column("select name from player"), (std::vector<std::string>{"Ada"}));
    EXPECT_EQ(raw.column("select game_1 from game"), (std::vector<std::string>{"2"}));
}

TEST_F(StartupTest, LinkedDatabaseFileIsTheUsersOwn) {
    // The data folder's data.db may be a link to the user's file anywhere.
    const auto elsewhere = dir_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    { RawDb create(elsewhere / "players.db"); }
    std::filesystem::create_symlink(elsewhere / "players.db", db());
    start();
    EXPECT_FALSE(app_->database().isInMemory());
    app_->database().saveLevelResult(1, 1, "s", 2, 3);
    EXPECT_EQ(app_->globals().g_loadedplayer.stars(1, "s", 2), 3);
    app_.reset();
    for (const auto& line : log_) {
        EXPECT_EQ(line.find("no database"), std::string::npos) << line;
        EXPECT_EQ(line.find("in memory"), std::string::npos) << line;
    }
    // Read through the link's target, so a link replaced by a new file in the data folder would
    // fail here.
    RawDb raw(elsewhere / "players.db");
    EXPECT_EQ(raw.column("select game_2 from game where letter = 's'"),
              (std::vector<std::string>{"3"}));
}

TEST_F(StartupTest, AResultKeptForALockIsWrittenByTheFrameLoop) {
    start();
    RawDb other(db());
    // BEGIN IMMEDIATE takes SQLite's write lock at once and holds it until COMMIT, so the save
    // below can't reach the file and has to wait in the app.
    other.exec("BEGIN IMMEDIATE; INSERT INTO player(name) VALUES ('Ann');");
    app_->database().saveLevelResult(1, 1, "s", 2, 3);
    ASSERT_TRUE(app_->database().hasPendingResults());
    other.exec("COMMIT");
    // Nothing else touches the app between the commit and the checks, so the write has to come
    // from the running loop.
    engine_->run(120, "");
    EXPECT_FALSE(app_->database().hasPendingResults());
    EXPECT_EQ(other.column("select game_2 from game where letter = 's'"),
              (std::vector<std::string>{"3"}));
}

TEST_F(StartupTest, BackKeyRoutesByScene) {
    struct Case {
        std::string scene;
        bool quitQuestion;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"scenes.logo", true, "scenes.logo"},   {"scenes.intro", true, "scenes.intro"},
        {"scenes.menu", true, "scenes.menu"},   {"scenes.letterintro", false, "scenes.menu"},
        {"scenes.game1", false, "scenes.menu"},
    };
    for (const auto& c : cases) {
        // A fresh app for each case, so no open question or changed scene carries over from the
        // one before.
        start(c.scene);
        EXPECT_FALSE(engine_->key("back", "down")) << c.scene;  // never consumed
        EXPECT_TRUE(engine_->key("back", "up")) << c.scene;
        // Has to stop the test on a mismatch, because the lines below dereference the top alert.
        ASSERT_EQ(engine_->alerts().isOpen(), c.quitQuestion) << c.scene;
        if (c.quitQuestion) {
            EXPECT_EQ(engine_->alerts().top()->title, "Exit");
            EXPECT_EQ(engine_->alerts().top()->message, "Really Quit?");
            EXPECT_EQ(engine_->alerts().top()->buttons, (std::vector<std::string>{"Yes", "No"}));
        }
        // No frame runs after the key, so the scene name must have changed within the key call
        // itself.
        EXPECT_EQ(app_->globals().g_scenename, c.after) << c.scene;
        EXPECT_FALSE(engine_->key("a", "up")) << c.scene;  // other keys pass on
    }
}

TEST_F(StartupTest, QuitQuestionYesEndsTheAppAndNoDoesNothing) {
    start("scenes.menu");
    engine_->key("back", "up");
    // Buttons count from 1 in the order "Yes", "No": 2 declines and 1 accepts. Declining must also
    // leave the back key able to ask again.
    ASSERT_TRUE(engine_->alerts().press(2));
    EXPECT_FALSE(engine_->system().exitRequested());
    engine_->key("back", "up");
    ASSERT_TRUE(engine_->alerts().press(1));
    EXPECT_TRUE(engine_->system().exitRequested());
}

}  // namespace
}  // namespace app
