// The earlier level map: its two-star opening rule, its icons as a child meets them (locked ones
// ignore taps, an open one starts the letter introduction for its game), and its sidebar and
// player popup.
#include <gtest/gtest.h>

#include <set>

#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "objects/background/navbar.hpp"
#include "objects/background/old_panels.hpp"
#include "objects/background/old_players.hpp"
#include "old_scenes_harness.hpp"
#include "platform/display/sheet.hpp"
#include "sqlclass.hpp"

namespace app::test {
namespace {

using Harness = test_support::GameHarness<Menu20170712Scene>;

// Checks the earlier level map in two ways: the opening rule and the scroll positions are called
// as static functions on made-up data, and the whole scene is driven by taps, stored stars and
// queued unlocks. openGames() turns a column's state into a set, so one comparison covers all six
// games. In OldMapTest, save() writes stars and reloads the player, and the tests call it before
// open(), which builds the map. icon() then finds one game's icon in the actors bin by letter,
// game number and whether it belongs to a review.
std::set<int> openGames(const ColumnState& state) {
    std::set<int> open;
    for (int game = 1; game <= 6; ++game) {
        if (state.isOpen(game)) {
            open.insert(game);
        }
    }
    return open;
}

TEST(OldMapOpenRule, TwoStarsOnTheGameBeforeOpenTheNext) {
    struct Case {
        const char* what;
        std::array<int, 6> stars;
        std::vector<int> order;
        bool carry;
        int unlockAll;
        std::set<int> open;
    };
    // stars is indexed by game number minus one, order is the column's playing order, and carry
    // says whether the column before opens this one's first game. A game is open if it has a star
    // itself, if the game before it in the order has at least two, or if it is first and carried.
    // With two stars on game 3 and a carry, 1 opens by the carry, 3 by its own stars and 5 by
    // following 3, while 2 stays shut because 1 has none.
    const std::vector<Case> cases = {
        {"new player, first column", {}, {1, 2, 3, 5}, true, 0, {1}},
        {"no carry, nothing played", {}, {1, 2, 3, 5}, false, 0, {}},
        {"one star opens nothing further", {1, 0, 0, 0, 0, 0}, {1, 2, 3, 5}, true, 0, {1}},
        {"two stars open the next", {2, 0, 0, 0, 0, 0}, {1, 2, 3, 5}, true, 0, {1, 2}},
        {"three stars open the next", {0, 3, 0, 0, 0, 0}, {1, 2, 3, 5}, false, 0, {2, 3}},
        {"a starred game stays open itself", {0, 0, 1, 0, 0, 0}, {1, 2, 3, 5}, false, 0, {3}},
        {"game 3 on two opens unplayed game 5",
         {0, 0, 2, 0, 0, 0},
         {1, 2, 3, 5},
         true,
         0,
         {1, 3, 5}},
        {"review order, carried", {}, {4, 3, 5, 6}, true, 0, {4}},
        {"review: 4 on two opens 3", {0, 0, 0, 2, 0, 0}, {4, 3, 5, 6}, false, 0, {4, 3}},
        {"unlock all", {}, {1, 2, 3, 5}, false, 1, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        LoadedPlayer player;
        // The settings are optional, so they have to be filled before unlock_all can be written.
        player.settings = SettingsRow{};
        player.settings->unlock_all = c.unlockAll;
        // Without stars no row is stored at all, so these cases also cover a column that is
        // missing from the player's results.
        if (c.stars != std::array<int, 6>{}) {
            GameRow row;
            row.letter_list = 1;
            row.letter = "a";
            row.games = c.stars;
            // Stored under the same stage and letter that the call below asks for.
            player.game[1]["a"] = row;
        }
        const ColumnState state = Menu20170712Scene::stars(player, 1, "a", c.order, c.carry);
        // Unlock all opens games 4 and 6 as well, although this column's order does not contain
        // them.
        EXPECT_EQ(openGames(state), c.open) << c.what;
    }
}

TEST(OldMapOpenRule, ScrollPositionsOfStages) {
    // With this height each stage up to 8 lies 2220 further left, so stage 8 is at 7 * -2220 =
    // -15540. Stage 9 adds only another 500.
    const double H = 1000;
    EXPECT_DOUBLE_EQ(Menu20170712Scene::getXWordlistPosition(1, H), 0);
    EXPECT_NEAR(Menu20170712Scene::getXWordlistPosition(2, H), -2220, 1e-9);
    EXPECT_NEAR(Menu20170712Scene::getXWordlistPosition(8, H), -15540, 1e-9);
    EXPECT_NEAR(Menu20170712Scene::getXWordlistPosition(9, H), -16040, 1e-9);
}

class OldMapTest : public ::testing::Test {
  protected:
    Harness h{oldMapSetup()};

    Menu20170712Scene& open() {
        // Set before the map is built, so the player popup does not open over the icons and take
        // their taps. The popup test calls play() directly to leave it unset.
        h.globals().g_playerselected = true;
        return h.play(1, {"a"});
    }
    std::vector<std::shared_ptr<OldGameSelect>> icons() {
        return membersOf<OldGameSelect>(h.bins(), "actors");
    }
    // A review icon is recognised by having more than one letter. When a review is asked for, the
    // letter is ignored and the first review icon with that game number is returned; no match
    // gives null.
    std::shared_ptr<OldGameSelect> icon(const std::string& letter, int game, bool review = false) {
        for (const auto& candidate : icons()) {
            const bool isReview = candidate->text.size() > 1;
            if (candidate->game == game && isReview == review &&
                (review || candidate->text == std::vector<std::string>{letter})) {
                return candidate;
            }
        }
        return nullptr;
    }
    static int frameOf(const OldGameSelect& icon) {
        const auto sprite = std::dynamic_pointer_cast<platform::Sprite>(icon.image);
        // -1 marks an image that is missing or not a sprite, so it cannot pass for a real frame
        // number.
        return sprite ? sprite->frame() : -1;
    }
    void save(int stage, const std::string& key, int game, int stars) {
        Sqlclass& db = h.app->database();
        const PlayerId id = h.globals().g_loadedplayer.player->id;
        db.saveLevelResult(id, stage, std::vector<std::string>{key}, game, stars);
        // The map works from the loaded player, so the new result has to be read back from the
        // database before it can count.
        db.loadPlayer(id);
    }
};

TEST_F(OldMapTest, NewPlayerHasOnlyTheFirstGameOpenAndLockedIconsIgnoreTaps) {
    open();
    // The letter list is indexed from 0 and the stages from 1, so entry 0 holds the letters of
    // stage 1.
    const std::vector<std::string>& first = h.globals().g_letterlist.at(0);
    ASSERT_FALSE(icons().empty());
    int openCount = 0;
    for (const auto& each : icons()) {
        if (each->unlocked) {
            ++openCount;
            continue;
        }
        EXPECT_EQ(frameOf(*each), 1) << "a locked icon shows its locked picture";
    }
    // Counted over every icon on the map, so an opening in any other column or stage would fail
    // here.
    EXPECT_EQ(openCount, 1);
    const auto game1 = icon(first[0], 1);
    ASSERT_TRUE(game1 && game1->unlocked);

    const auto locked = icon(first[0], 2);
    ASSERT_TRUE(locked && locked->image && !locked->unlocked);
    // The locked icon is tapped first, because the tap on the open one leaves the map.
    tapObject(*h.engine, *locked->image);
    h.frames(2);
    EXPECT_EQ(h.app->director().scene(), Menu20170712Scene::kName);

    tapObject(*h.engine, *game1->image);
    h.frames(2);
    EXPECT_EQ(h.app->director().scene(), "scenes.letterintro");
    EXPECT_EQ(h.globals().g_currentgame, 1);
    EXPECT_EQ(h.globals().g_currentwordset, 1);
    EXPECT_EQ(h.globals().g_currentletters, std::vector<std::string>{first[0]});
    // Separates this from a tap on a column header, which opens the same scene with the flag set.
    EXPECT_FALSE(h.globals().g_introonly);
}

TEST_F(OldMapTest, StoredStarsOpenAlongTheColumnWalk) {
    const std::vector<std::string>& first = h.globals().g_letterlist.at(0);
    ASSERT_GE(first.size(), 2u);
    save(1, first[0], 1, 1);  // one star: game 2 stays shut
    save(1, first[0], 3, 2);  // game 3 on two opens game 5, which carries to the next column
    open();
    EXPECT_TRUE(icon(first[0], 1)->unlocked);
    // Game 1 has a single star, so game 2 stays shut even though the later game 3 is open through
    // its own stars.
    EXPECT_FALSE(icon(first[0], 2)->unlocked);
    EXPECT_TRUE(icon(first[0], 3)->unlocked);
    EXPECT_TRUE(icon(first[0], 5)->unlocked);
    // The frame number is not the star count: frame 1 is the locked picture and frame 3 shows one
    // star.
    EXPECT_EQ(frameOf(*icon(first[0], 1)), 3) << "one star";
    // Game 5 is open but has no stars itself, so an open last game is enough to open the first
    // game of the next column.
    EXPECT_TRUE(icon(first[1], 1)->unlocked);
    EXPECT_FALSE(icon(first[1], 2)->unlocked);
}

TEST_F(OldMapTest, QueuedGamesFlashOneAfterAnotherEvenWhenStillLocked) {
    const std::string first = h.globals().g_letterlist.at(0).at(0);
    // The marks have to be queued before open(), because building the map takes them and empties
    // the queue.
    h.globals().g_tounlock[1][first][1] = true;
    h.globals().g_tounlock[1][first][2] = true;  // the two-star rule keeps it shut
    Menu20170712Scene& map = open();
    EXPECT_TRUE(h.globals().g_tounlock.empty()) << "the marks are taken";
    EXPECT_TRUE(icon(first, 1)->flashed);
    EXPECT_TRUE(icon(first, 2)->flashed);
    EXPECT_FALSE(icon(first, 2)->unlocked);
    EXPECT_FALSE(icon(first, 3)->flashed);
    ASSERT_TRUE(map.unlockdelay);
    // Two marks give a delay of 2200. The checks below fall at 400 and 400 + 1100 = 1500 ms, so
    // each icon is looked at 400 ms into its own half.
    EXPECT_DOUBLE_EQ(*map.unlockdelay, 2200);
    const auto sprite = [&](int game) { return icon(first, game)->image; };
    h.frames(test_support::framesFor(400));
    EXPECT_GT(sprite(1)->effectParam, 0.7f) << "the first lights up at once";
    EXPECT_FLOAT_EQ(sprite(2)->effectParam, 0) << "the second waits its turn";
    h.frames(test_support::framesFor(1100));
    EXPECT_GT(sprite(2)->effectParam, 0.7f);
}

TEST_F(OldMapTest, HeaderTapStartsTheIntroductionAlone) {
    open();
    const auto headers = membersOf<OldMapHeader>(h.bins(), "actors");
    ASSERT_FALSE(headers.empty());
    tapObject(*h.engine, *headers.front()->image);
    h.frames(2);
    EXPECT_EQ(h.app->director().scene(), "scenes.letterintro");
    EXPECT_TRUE(h.globals().g_introonly);
}

TEST_F(OldMapTest, PopupShowsOnEveryMapUntilDismissedOnItsOverlay) {
    // Reads the open overlay through its weak pointer; the result is null when nothing is open or
    // the overlay is of another type.
    const auto popup = [this] {
        return std::dynamic_pointer_cast<OldPlayerSelection>(h.globals().g_sightinstance.lock());
    };
    h.play(1, {"a"});
    ASSERT_TRUE(popup()) << "the popup is the open overlay";
    // Changing to the scene that is already showing builds the map again, which is what gives the
    // popup another chance to appear.
    h.app->director().changeScene(Menu20170712Scene::kName);
    ASSERT_TRUE(popup()) << "not dismissed: it shows again";
    test_support::tap(*h.engine, 1900, 30);  // on the dim overlay, away from the panel
    h.frames(2);
    EXPECT_FALSE(popup());
    EXPECT_TRUE(h.globals().g_playerselected);
    // The dismissal is kept in the globals, so it outlasts the map that showed the popup.
    h.app->director().changeScene(Menu20170712Scene::kName);
    EXPECT_FALSE(popup());
    EXPECT_FALSE(h.globals().g_sightlist);
}

TEST_F(OldMapTest, SidebarStaysOpenAndTheBackKeyClosesItsPanelsTheirOwnWay) {
    open();
    const auto bars = membersOf<OldNavbar>(h.bins(), "background");
    ASSERT_EQ(bars.size(), 1u);
    // Taken before any panel opens, because an open panel changes the music's volume and closing
    // it must bring this value back.
    const double music = h.engine->audio().volume(1);
    // The tabs: settings, contact, information (their backings after strip, halo, catcher).
    for (const std::size_t tab : {3u, 5u, 7u}) {
        const platform::DisplayObjectPtr backing = bars.front()->subimages.at(tab);
        EXPECT_TRUE(backing->isVisible) << "the map's sidebar stays open";
        tapObject(*h.engine, *backing);
        h.frames(2);
        ASSERT_TRUE(h.globals().g_sightlist) << tab;
        // A strong pointer taken while the panel is open. The global one is weak, so without this
        // the panel could not be inspected after it closes.
        const InstancePtr panel = h.globals().g_sightinstance.lock();
        ASSERT_TRUE(std::dynamic_pointer_cast<OldParentsPanel>(panel)) << tab;
        EXPECT_TRUE(h.engine->key("back", "up"));
        h.frames(2);
        EXPECT_FALSE(h.globals().g_sightlist);
        EXPECT_TRUE(panel->bins.empty()) << "the panel is gone";
        EXPECT_FALSE(h.bins().container(kTextScroll)) << "and the text it scrolled";
        EXPECT_DOUBLE_EQ(h.engine->audio().volume(1), music) << "the music is back";
        EXPECT_EQ(h.app->director().scene(), Menu20170712Scene::kName) << "the map stays";
    }
    // The same key closed a panel while one was open. This press comes last because it leaves the
    // map.
    EXPECT_TRUE(h.engine->key("back", "up"));
    h.frames(2);
    EXPECT_EQ(h.app->director().scene(), "scenes.menu") << "with nothing open it leaves";
}

}  // namespace
}  // namespace app::test
