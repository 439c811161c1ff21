// The player database: players, their best stars per stage, level key and game, the stage each
// player last opened, the one settings row shared by all players, the schema version and the
// last player chosen, in one SQLite file ("data.db" in the documents directory).
//
// Start-up calls initiateDatabase, tableCheck, defaultPlayer, versionCheck and then
// loadPlayer(getLastPlayerId()). Every value enters a statement as a bound parameter. A
// statement that fails is logged and changes nothing; the operation goes on. A file that cannot
// be opened, is damaged or is not ours is logged and left untouched, and the app runs on an
// in-memory database for the rest of the run. Other connections to the file (a second copy of
// the app, any reader) are waited for; a result that still meets their lock is kept and written
// later in the run.
//
// Sqlclass fills and changes Globals::g_loadedplayer and Globals::firstPlay_; the Globals it is
// given must outlive it. One connection for the whole run; main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "globals.hpp"

struct sqlite3;

namespace app {

// A value bound to a statement.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

class Sqlclass {
  public:
    explicit Sqlclass(Globals& globals);
    ~Sqlclass();
    Sqlclass(const Sqlclass&) = delete;
    Sqlclass& operator=(const Sqlclass&) = delete;

    // The level key of a list of letters: joined by single blanks in list order.
    static std::string levelKey(const std::vector<std::string>& letters);

    // Opens (creating when absent) the database file, following a link, and waits a while for a
    // lock another connection holds. The file is used in WAL mode, so a reader never blocks a
    // save. False when it could not be used (it cannot be opened, it is damaged, it belongs to
    // another program or its tables lack our columns): one line says why, the connection is then
    // an in-memory database and the file is left as it was; a file this call created is removed.
    bool initiateDatabase(const std::filesystem::path& file);
    bool isInMemory() const { return inMemory_; }

    // Creates the missing tables: player, game, settings, version.
    void tableCheck();
    // Player "Player" in an empty player table; the settings row of player 1 (then firstPlay_
    // becomes true); the version row with g_version.
    void defaultPlayer();
    // A version-1 file gains the lastuser column and becomes version 2.
    void versionCheck();

    // Rebuilds g_loadedplayer: the player row (absent for an unknown id), its game rows and the
    // shared settings row. An existing player becomes the last player.
    void loadPlayer(PlayerId id);
    // The last player when it still exists, else the lowest player id; 1 without a version row.
    PlayerId getLastPlayerId();
    void setLastPlayerId(PlayerId id = 1);
    // Every player id, ascending.
    std::vector<PlayerId> getPlayerId();

    // No name adds nothing. Apostrophes and double quotes are removed; an empty result becomes
    // "Player". Returns the new player's id when the row was added.
    std::optional<PlayerId> addPlayer(std::optional<std::string_view> name);
    // No name stores "Player"; quotes are removed and the rest is stored, even when empty.
    // g_loadedplayer keeps the old name until the next loadPlayer.
    void editPlayer(PlayerId id, std::optional<std::string_view> name);
    // The player row and all its game rows; the last player stays as it was.
    void deletePlayer(PlayerId id);

    // Keeps the best result: inserts the row or raises the stored stars to the larger, in one
    // statement. g_loadedplayer follows only when that statement succeeded and the id is the
    // loaded player's. No stars, stars outside 0..3 or a game outside 1..6 store nothing.
    void saveLevelResult(PlayerId id, int stage, const std::vector<std::string>& letters, int game,
                         std::optional<int> stars);
    void saveLevelResult(PlayerId id, int stage, std::string_view levelKey, int game,
                         std::optional<int> stars);
    // Every game row of the player back to zero stars, then loadPlayer(id).
    void resetScores(PlayerId id);

    // Settings (the one shared row). updateMusicVolume leaves g_loadedplayer to the caller;
    // updateUnlockAll sets it there too.
    void updateMusicVolume(double volume);
    void updateUnlockAll(int value);
    // The stage the level map opens at for the player; g_loadedplayer is not changed.
    void updateLastWordList(PlayerId id, int stage);
    // 1 when the player does not exist.
    int getLastWordList(PlayerId id);

    // The rows of a query, each an object from column name to value, in the order the query
    // yields them; empty when it fails. Queries are the app's own texts; values go in params.
    std::vector<nlohmann::ordered_json> getResult(std::string_view query,
                                                  const std::vector<SqlValue>& params = {});
    int countResults(std::string_view query, const std::vector<SqlValue>& params = {});
    // Runs one statement, or a list in order; false when a statement failed.
    bool execSql(std::string_view sql, const std::vector<SqlValue>& params = {});
    bool tableExecSql(const std::vector<std::string>& statements);
    // A result that meets a lock held by another connection (a second copy of the app, a
    // reader) is kept and written by the next save or loadPlayer, by retryPendingResults, or
    // when the database closes; it is never dropped silently.
    bool hasPendingResults() const { return !pending_.empty(); }
    // Tries the kept results once, without waiting for a lock: fit for the frame loop.
    void retryPendingResults();
    // Closes the connection; later statements fail (and are logged).
    void closeDatabase();

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct PendingResult {
        PlayerId id;
        int stage;
        std::string key;
        int game;
        int stars;
    };
    // False when the write met a lock (nothing was written).
    bool storeResult(const PendingResult& result);
    // Writes the kept results in order until one meets a lock.
    void writePending();
    bool openMemory();
    // Why the open file cannot be used as the player database; empty when it can.
    std::string unusableReason();
    // Marks the file as ours and turns on WAL; why that failed, or empty.
    std::string prepareFile();

    Globals& globals_;
    std::unique_ptr<sqlite3, Closer> db_;
    bool inMemory_ = false;
    std::vector<PendingResult> pending_;
};

}  // namespace app
