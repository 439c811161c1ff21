// The earlier player selection, player list and yes/no dialog on the real pack and a real
// database file, driven by taps, the engine's typed text and its alerts.
#include <gtest/gtest.h>

#include "objects/background/old_players.hpp"
#include "oldlist_harness.hpp"

namespace app::test {
namespace {

// Drives the player screens end to end: taps go in through the engine, and the outcome is read
// back from the database, the globals, the alerts and the open overlay. The Players fixture adds
// and loads Ann, then opens a game scene; list() finds the player list through the globals' weak
// overlay pointer, while dialog() searches the actors bin. On a freshly made list passGate has to
// run before an add, delete or edit dialog can appear. Buttons are addressed by position in
// subimages, so the tests depend on the order in which the list builds its rows.
constexpr float W = 1920;
constexpr float H = 1080;

struct Players {
    Players() {
        // The harness has already created a default player, so Ann becomes the second row in the
        // database.
        ann = *h.database->addPlayer("Ann");
        h.database->loadPlayer(ann);
        h.open("scenes.game1");
    }
    void tapOn(const platform::DisplayObjectPtr& object) {
        const auto b = object->contentBounds();
        h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    std::shared_ptr<OldPlayerList> list() const {
        return std::dynamic_pointer_cast<OldPlayerList>(h.globals.g_sightinstance.lock());
    }
    // Found by type in the actors bin, so the result turns null as soon as the dialog leaves that
    // bin; the tests use this to see that it closed.
    std::shared_ptr<OldPopChange> dialog() const {
        for (const auto& [id, instance] : h.bins().bin("actors")) {
            if (auto pop = std::dynamic_pointer_cast<OldPopChange>(instance)) {
                return pop;
            }
        }
        return nullptr;
    }
    // The six taps that pass a gated button's gate.
    void passGate(const platform::DisplayObjectPtr& button) {
        // The first tap only raises the alert, which is dismissed before the counted taps begin.
        // With four in the loop and one after it, 1 + 4 + 1 = 6 taps open the dialog. A failed
        // ASSERT here returns from this helper only, and the calling test goes on.
        tapOn(button);
        ASSERT_TRUE(h.engine->alerts().top());
        EXPECT_EQ(h.engine->alerts().top()->title, "Parents");
        EXPECT_EQ(h.engine->alerts().top()->message, "Touch button 5 more times");
        h.engine->alerts().press(1);
        for (int i = 0; i < 4; ++i) {
            tapOn(button);
            EXPECT_FALSE(dialog()) << "tap " << i + 2;
        }
        tapOn(button);
        ASSERT_TRUE(dialog());
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // Ordering by id lets the tests read the newest player with back() and Ann at index 1,
        // behind the default player.
        for (const auto& row : h.database->getResult("select name from player order by id")) {
            out.push_back(row["name"].get<std::string>());
        }
        return out;
    }
    OldHarness h;
    PlayerId ann = 0;
};

TEST(OldPlayers, SelectionConfirmsWithATapOrOpensTheListFromItsIcon) {
    for (bool icon : {false, true}) {
        // A new fixture for each route, because either tap ends the selection.
        Players p;
        auto selection = p.h.makeAs<OldPlayerSelection>("playerselection", W / 2, H / 2);
        ASSERT_TRUE(selection);
        EXPECT_EQ(static_cast<platform::Text&>(*selection->nameText).text(), "Ann");
        EXPECT_TRUE(selection->nameText->isOnStage());
        EXPECT_EQ(p.h.globals.g_sightinstance.lock(), selection);
        if (icon) {
            p.tapOn(selection->icon);
            EXPECT_FALSE(p.h.globals.g_playerselected);
            EXPECT_TRUE(p.list()) << "the list is the open overlay";
        } else {
            p.h.tap(200, 200);
            EXPECT_TRUE(p.h.globals.g_playerselected);
            EXPECT_FALSE(p.h.globals.g_sightlist);
        }
        // The local pointer keeps the selection alive after it closes, so its dropped image can
        // still be checked.
        EXPECT_FALSE(selection->image);
    }
}

TEST(OldPlayers, ListChoosesAPlayerAndGoesToTheMap) {
    Players p;
    const PlayerId ben = *p.h.database->addPlayer("Ben");
    p.h.make("playerlist");
    auto list = p.list();
    ASSERT_TRUE(list);
    // frame, then three rows per player of the default player, Ann and Ben, then the add button.
    const auto& benButton = list->subimages.at(1 + 3 * 2);
    // Index 1 + 3 * 2 = 7 is the first entry of Ben's row: the default player holds entries 1 to 3
    // and Ann 4 to 6.
    p.tapOn(benButton);
    p.h.frames(1);
    EXPECT_EQ(p.h.sceneName(), "scenes.menu");
    EXPECT_EQ(p.h.globals.g_loadedplayer.player->id, ben);
    EXPECT_EQ(p.h.database->getLastPlayerId(), ben);
}

TEST(OldPlayers, AddingNeedsTheGateAndANameOfTwoCharacters) {
    Players p;
    p.h.make("playerlist");
    const auto before = p.names();
    p.passGate(p.list()->subimages.back());
    EXPECT_EQ(p.dialog()->title, "Add New Player");
    ASSERT_TRUE(p.dialog()->field);
    EXPECT_EQ(p.dialog()->field->text(), "");
    p.tapOn(p.dialog()->field);
    // The non-ASCII letter also checks that typed UTF-8 reaches the database and comes back
    // unchanged.
    p.h.engine->text("Zoë");
    p.tapOn(p.dialog()->subimages.back());  // approve
    EXPECT_FALSE(p.dialog());
    auto after = p.names();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(), "Zoë");
    // With three players this is 1 frame + 9 row entries + 1 add button = 11.
    EXPECT_EQ(p.list()->subimages.size(), 1 + 3 * after.size() + 1) << "rebuilt with the new row";

    // The list was rebuilt after the add and its gate is shut again, so all six taps are needed
    // once more.
    p.passGate(p.list()->subimages.back());
    p.tapOn(p.dialog()->field);
    p.h.engine->text("Q");
    p.tapOn(p.dialog()->subimages.back());
    EXPECT_EQ(p.names().size(), after.size()) << "one character adds nothing";
    p.tapOn(p.list()->subimages.back());
    EXPECT_TRUE(p.dialog()) << "the gate stays open while the list stays";
    p.tapOn(p.dialog()->subimages.at(0));  // the box cancels
    EXPECT_FALSE(p.dialog());
}

TEST(OldPlayers, DeleteKeepsTheLastPlayerAndLoadsTheLowestId) {
    Players p;
    p.h.database->deletePlayer(1);  // Ann alone
    p.h.make("playerlist");
    // A row holds choose, delete and edit in that order. Ann is alone here, so her entries are 1,
    // 2 and 3.
    p.passGate(p.list()->subimages.at(2));  // Ann's delete
    EXPECT_EQ(p.dialog()->title, "Delete Player");
    EXPECT_FALSE(p.dialog()->field);
    p.tapOn(p.dialog()->subimages.back());
    ASSERT_TRUE(p.h.engine->alerts().top());
    EXPECT_EQ(p.h.engine->alerts().top()->message, "Cannot delete last Player");
    p.h.engine->alerts().press(1);
    EXPECT_EQ(p.names(), std::vector<std::string>{"Ann"});

    const PlayerId ben = *p.h.database->addPlayer("Ben");
    p.h.database->loadPlayer(ben);
    // The open list was built with Ann alone, so it is removed and made again to get a row for
    // Ben. Ann has the lower id and stays in the first row, which keeps her delete button at index
    // 2.
    p.h.bins().removeItem(p.list());
    p.h.make("playerlist");
    p.passGate(p.list()->subimages.at(2));
    p.tapOn(p.dialog()->subimages.back());
    EXPECT_EQ(p.names(), std::vector<std::string>{"Ben"});
    EXPECT_EQ(p.h.globals.g_loadedplayer.player->id, ben);
}

TEST(OldPlayers, EditStoresTheFieldEvenEmpty) {
    Players p;
    p.h.make("playerlist");
    // The default player's row takes entries 1 to 3, so Ann's third entry is 3 + 3 = 6.
    p.passGate(p.list()->subimages.at(3 + 3));  // Ann's edit
    EXPECT_EQ(p.dialog()->field->text(), "Ann");
    p.tapOn(p.dialog()->field);
    // One backspace for each letter of "Ann" empties the field. Adding refuses a single character,
    // but an edit has no such minimum.
    for (int i = 0; i < 3; ++i) {
        p.h.engine->key("backspace", "down");
    }
    p.tapOn(p.dialog()->subimages.back());
    EXPECT_EQ(p.names().at(1), "");
}

}  // namespace
}  // namespace app::test
