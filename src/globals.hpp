// The app's global state: every g_ global with its start value, the build flags, the screen
// metrics, the lesson content and the random generator. One Globals is made at start-up and
// passed to what needs it; reset() brings the state back to its start values so that each test
// starts clean.
//
// Naming: members keep their global's name. A name that begins with an underscore moves the
// underscore to the end (_Width -> Width_, _firstPlay -> firstPlay_), since a leading underscore
// followed by a capital is reserved in C++.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/display/stage.hpp"
#include "word_data.hpp"

namespace app {

class Instance;  // the common base of scene instances

using PlayerId = std::int64_t;
using Rng = std::mt19937;

// A row of table player.
struct PlayerRow {
    PlayerId id = 0;
    std::string name;
    int lastgame = 1;
};

// A row of table game: the best stars (0 to 3) of games 1 to 6 at one stage and level key.
struct GameRow {
    PlayerId player_id = 0;
    int letter_list = 0;  // the stage
    std::string letter;   // the level key
    std::array<int, 6> games{};

    // Game number 1 to 6; any other number reads 0.
    int stars(int game) const;
};

// The one settings row shared by all players.
struct SettingsRow {
    PlayerId player_id = 1;
    double music_volume = 0.4;
    double voice_volume = 1;
    int unlock_all = 0;
};

// g_loadedplayer: rebuilt whole by Sqlclass::loadPlayer.
struct LoadedPlayer {
    std::optional<PlayerRow> player;  // absent when the loaded id names no player
    // Stage -> level key -> row. A missing stage or key reads as six zeros.
    std::map<int, std::map<std::string, GameRow, std::less<>>> game;
    std::optional<SettingsRow> settings;

    // Null when no row was ever saved for the stage and key.
    const GameRow* row(int stage, std::string_view key) const;
    // Stored best stars, 0 when there is no row.
    int stars(int stage, std::string_view key, int gameNumber) const;
};

// g_tounlock[stage][level key][game]: games opened by a results panel and not yet flashed.
using UnlockQueue = std::map<int, std::map<std::string, std::map<int, bool>, std::less<>>>;

struct Globals : WordData {
    Globals();

    // Restores every start value below; the lesson content (the WordData base) and the screen
    // metrics, which are fixed once at start-up, stay. The generator is reseeded with 0.
    void reset();

    // Installs the lesson content (from loadWordData) at start-up.
    void setContent(WordData content) { static_cast<WordData&>(*this) = std::move(content); }

    // Derives the screen-metric members from the stage's metrics.
    void deriveScreenMetrics(const platform::ScreenMetrics& metrics);

    // The voice file of a word key: g_wordsoundpath, the voice number (1 or 2), "/", the key and
    // g_wordextension.
    std::string voicePath(int voice, std::string_view word) const;

    // Build flags.
    bool isApple_ = true;
    bool firstPlay_ = false;  // set by the player database when it creates the settings row
    bool debug_ = false;      // loadInstance reports "created" for every instance; off in the app

    // Screen metrics in content units, set once at start-up.
    double Width_ = 1920;  // safe area: every layout is given in fractions of these two
    double Height_ = 1080;
    double TWidth_ = 1920;  // the whole screen
    double THeight_ = 1080;
    double WidthXOffset_ = 0;           // Width_ minus the configured content width
    double Tracedistmultiplier_ = 1.6;  // 1.3 when THeight_ / TWidth_ is above 0.6

    // State.
    int g_id = 0;
    bool g_paused = false;
    std::string g_scenename;
    int g_version = 2;
    LoadedPlayer g_loadedplayer;
    double g_musicpitch = 1;
    // Music path -> its stream, opened once at start-up.
    std::map<std::string, platform::ClipHandle, std::less<>> g_music;
    std::map<int, bool> g_spashscreen;
    // Instruction clips other than a game's own whose splash was shown in this run (game 2's
    // for a sound no word begins with): each is shown once too.
    std::set<std::string, std::less<>> instructionsShown_;
    UnlockQueue g_tounlock;
    int g_currentwordset = 1;
    std::vector<std::string> g_currentletters{"a"};
    int g_currentgame = 1;
    bool g_introonly = false;
    bool g_sightlist = false;
    std::weak_ptr<Instance> g_sightinstance;  // the open overlay panel; the bins own it
    bool g_playerselected = false;

    // Constants.
    std::vector<int> g_lettersequence{1, 2, 3, 5};
    std::vector<int> g_reviewsequence{4, 3, 5, 6};
    std::vector<int> g_onlyreviewsequence{1, 4, 3, 6};
    std::string g_wordsoundpath = "soundfiles/words";
    std::string g_wordextension = ".mp3";
    std::vector<std::string> g_letters;
    std::vector<std::string> g_smallletters;
    std::vector<std::string> g_fonts;
    std::string g_menufont = "Happy Monkey";
    // Operand limits of Transforms::createQuestion; nothing in the app sets them.
    int g_minnumber = 0;
    int g_maxnumber = 10;

    // The one random generator of the app (myRand, shuffleTable, randFont and the games);
    // seeded with 0 here, start-up seeds it from the clock or --seed.
    Rng rng;
};

// The music streams opened at start-up, in this order.
inline constexpr std::array<std::string_view, 2> kMusicPaths = {
    "soundfiles/music/windswept.mp3", "soundfiles/music/radio martini.mp3"};

}  // namespace app
