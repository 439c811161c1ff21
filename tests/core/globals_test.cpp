// Start values of the global state, reset, and the screen metrics derived from the window.
#include "globals.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

// A plain Globals object must be usable before any content or player is loaded, so these values
// are what the first scene meets.
TEST(Globals, StartValues) {
    Globals g;
    EXPECT_EQ(g.g_id, 0);
    EXPECT_FALSE(g.g_paused);
    EXPECT_EQ(g.g_version, 2);
    EXPECT_DOUBLE_EQ(g.g_musicpitch, 1);
    EXPECT_EQ(g.g_currentwordset, 1);
    EXPECT_EQ(g.g_currentletters, std::vector<std::string>{"a"});
    EXPECT_EQ(g.g_currentgame, 1);
    EXPECT_FALSE(g.g_introonly);
    EXPECT_FALSE(g.g_sightlist);
    EXPECT_FALSE(g.g_playerselected);
    EXPECT_TRUE(g.isApple_);
    EXPECT_FALSE(g.firstPlay_);
    // The player and the settings are tested as truth values: both are empty until a save is
    // loaded.
    EXPECT_FALSE(g.g_loadedplayer.player);
    EXPECT_FALSE(g.g_loadedplayer.settings);
    EXPECT_EQ(g.g_lettersequence, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(g.g_reviewsequence, (std::vector<int>{4, 3, 5, 6}));
    EXPECT_EQ(g.g_onlyreviewsequence, (std::vector<int>{1, 4, 3, 6}));
    ASSERT_EQ(g.g_letters.size(), 26u);
    EXPECT_EQ(g.g_letters.front(), "a");
    EXPECT_EQ(g.g_letters.back(), "z");
    EXPECT_EQ(g.g_smallletters, (std::vector<std::string>{"a", "c", "e", "i", "m", "n", "o", "r",
                                                          "s", "u", "v", "w", "z"}));
    EXPECT_EQ(g.g_fonts.front(), "Happy Monkey");
    EXPECT_EQ(g.g_fonts.size(), 5u);
    EXPECT_EQ(g.g_menufont, "Happy Monkey");
    // The voice number picks the folder, "words" plus 2, and the key becomes the file name with
    // ".mp3" added.
    EXPECT_EQ(g.voicePath(2, "s-snake"), "soundfiles/words2/s-snake.mp3");
}

// Changes fields of several kinds, calls reset and expects the start values back. The letter list
// and the screen metrics are the exception, because they come from the content file and the window
// and not from play.
TEST(Globals, ResetRestoresStateAndKeepsContentAndMetrics) {
    Globals g;
    g.g_letterlist = {{"s", "a", "t", "p"}};
    platform::ScreenMetrics wide;
    wide.actualContentWidth = wide.safeWidth = 2520;
    g.deriveScreenMetrics(wide);
    g.g_id = 40;
    g.g_paused = true;
    g.g_scenename = "scenes.game1";
    g.g_currentletters = {"s", "a", "t", "p"};
    // Indexing creates the nested entries on the way, so both maps hold something for reset to
    // empty.
    g.g_tounlock[1]["s"][2] = true;
    g.g_spashscreen[3] = true;
    g.g_musicpitch = 1.2;
    g.firstPlay_ = true;
    g.g_loadedplayer.player = PlayerRow{3, "Ann", 2};
    // This has to be the first draw from the generator. After reset the first draw must repeat it,
    // which holds only if reset uses the same seed as construction.
    const auto firstDraw = g.rng();

    g.reset();
    EXPECT_EQ(g.g_id, 0);
    EXPECT_FALSE(g.g_paused);
    EXPECT_TRUE(g.g_scenename.empty());
    EXPECT_EQ(g.g_currentletters, std::vector<std::string>{"a"});
    EXPECT_TRUE(g.g_tounlock.empty());
    EXPECT_TRUE(g.g_spashscreen.empty());
    EXPECT_DOUBLE_EQ(g.g_musicpitch, 1);
    EXPECT_FALSE(g.firstPlay_);
    EXPECT_FALSE(g.g_loadedplayer.player);
    EXPECT_EQ(g.rng(), firstDraw);  // reseeded
    EXPECT_EQ(g.letters(1), (std::vector<std::string>{"s", "a", "t", "p"}));
    EXPECT_DOUBLE_EQ(g.Width_, 2520);
    // The offset is the width beyond the 1920 content units: 2520 - 1920 = 600. It survives reset
    // although no metrics are derived again.
    EXPECT_DOUBLE_EQ(g.WidthXOffset_, 600);
}

// The last column depends on height divided by width. Up to and including 0.6 it is 1.6, above
// that 1.3: 1152 / 1920 is exactly 0.6 and keeps 1.6, while 1200 / 1920 = 0.625 drops to 1.3.
TEST(Globals, ScreenMetricsFollowTheWindowShape) {
    struct Case {
        const char* screen;
        float width, height;  // the whole screen in content units (content 1920 x 1080)
        double offset, tracedist;
    };
    const Case cases[] = {
        {"16:9", 1920, 1080, 0, 1.6},
        {"21:9, extra space to the right", 2520, 1080, 600, 1.6},
        {"height exactly 0.6 of the width", 1920, 1152, 0, 1.6},
        {"16:10", 1920, 1200, 0, 1.3},
        {"4:3", 1920, 1440, 0, 1.3},
    };
    for (const auto& c : cases) {
        platform::ScreenMetrics m;
        // The safe and the whole size are set alike, so both pairs of results must agree in every
        // case. The block after the loop separates them.
        m.actualContentWidth = m.safeWidth = c.width;
        m.actualContentHeight = m.safeHeight = c.height;
        Globals g;
        g.deriveScreenMetrics(m);
        EXPECT_DOUBLE_EQ(g.Width_, c.width) << c.screen;
        EXPECT_DOUBLE_EQ(g.Height_, c.height) << c.screen;
        EXPECT_DOUBLE_EQ(g.TWidth_, c.width) << c.screen;
        EXPECT_DOUBLE_EQ(g.THeight_, c.height) << c.screen;
        EXPECT_DOUBLE_EQ(g.WidthXOffset_, c.offset) << c.screen;
        EXPECT_DOUBLE_EQ(g.Tracedistmultiplier_, c.tracedist) << c.screen;
    }

    // A safe area smaller than the screen: layout uses the safe size, the bars the whole one.
    platform::ScreenMetrics notch;
    notch.actualContentWidth = 2340;
    notch.safeWidth = 2200;
    Globals g;
    g.deriveScreenMetrics(notch);
    EXPECT_DOUBLE_EQ(g.Width_, 2200);
    EXPECT_DOUBLE_EQ(g.TWidth_, 2340);
    // The offset is taken from the safe width, 2200 - 1920 = 280. The whole width would have given
    // 420.
    EXPECT_DOUBLE_EQ(g.WidthXOffset_, 280);
}

// Rows are found by number and letter, and the star index counts from 1: index 1 reads the first
// value, 3, and index 5 reads 1. Index 7 lies past the six stored values and gives 0.
TEST(Globals, LoadedPlayerReadsAbsentRowsAsZero) {
    LoadedPlayer p;
    GameRow row{1, 2, "i", {3, 0, 2, 0, 1, 0}};
    p.game[2]["i"] = row;
    EXPECT_EQ(p.stars(2, "i", 1), 3);
    EXPECT_EQ(p.stars(2, "i", 5), 1);
    EXPECT_EQ(p.stars(2, "i", 7), 0);
    EXPECT_EQ(p.stars(2, "n", 1), 0);
    EXPECT_EQ(p.stars(3, "i", 1), 0);
    // The stars(3, "i", 1) call above asked for this same row, so null here also shows that
    // reading stars does not insert an empty one.
    EXPECT_EQ(p.row(3, "i"), nullptr);
}

}  // namespace
}  // namespace app
