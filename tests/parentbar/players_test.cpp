// The players panel: rows from the database, delete with its last-player refusal, rename, the
// hand-over of vertical drags to the list.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "objects/actors/parents/players_panel.hpp"
#include "objects/actors/parents/pop_change.hpp"
#include "parents_harness.hpp"
#include "platform_helpers.hpp"

namespace app::test {
namespace {

// Drives the players panel by simulated touches and checks the results in the row buttons, the
// database and the loaded player in the globals. Buttons are found among the panel's subimages by
// widget id, so an index into such a list is a row number, with the default "Player" at row 0. A
// row button opens a dialog, openDialog fetches it from the "actors" bin and press answers it.
// Tests add their players before openBar, so that the panel built there has their rows. Approving
// a change rebuilds the panel, so the helpers ask for the current panel on each call.
std::vector<std::shared_ptr<platform::Button>> buttons(const Instance& panel, const char* id) {
    std::vector<std::shared_ptr<platform::Button>> found;
    for (const auto& sub : panel.subimages) {
        if (auto button = std::dynamic_pointer_cast<platform::Button>(sub);
            button && button->id() == id) {
            found.push_back(button);
        }
    }
    return found;
}

// A dialog counts as open only while it has its image, so one left in the bin without an image is
// passed over. With several open, the last one visited is returned; with none, the result is null,
// which the drag test relies on.
std::shared_ptr<PopChange> openDialog(ParentsHarness& h) {
    std::shared_ptr<PopChange> dialog;
    h.bins().forEach("actors", [&dialog](const InstancePtr& item) {
        if (auto d = std::dynamic_pointer_cast<PopChange>(item); d && d->image) {
            dialog = d;
        }
    });
    return dialog;
}

// The dialog must not be null, since it is dereferenced at once. A missing button is recorded as a
// failure but does not stop the calling test.
void press(ParentsHarness& h, const std::shared_ptr<PopChange>& dialog, const char* id) {
    for (const auto& sub : dialog->subimages) {
        if (auto button = std::dynamic_pointer_cast<platform::Button>(sub);
            button && button->id() == id) {
            const auto at = ParentsHarness::centreOf(*button);
            h.tap(at.x, at.y);
            // Leaving straight after the tap also ends the walk over subimages, which the button's
            // handler may have changed.
            return;
        }
    }
    ADD_FAILURE() << "no " << id;
}

void tapRowButton(ParentsHarness& h, const char* id, std::size_t row) {
    const auto found = buttons(*h.panel(), id);
    // A failed ASSERT returns from this helper only, so the calling test goes on without a tap
    // having been made.
    ASSERT_LT(row, found.size());
    const auto at = ParentsHarness::centreOf(*found[row]);
    h.tap(at.x, at.y);
}

// Reads the buttons of the panel shown now, so a call after an approval sees the rebuilt rows and
// not the ones the test began with.
std::vector<std::string> labels(ParentsHarness& h) {
    std::vector<std::string> out;
    for (const auto& button : buttons(*h.panel(), "playerButton")) {
        out.push_back(button->label());
    }
    return out;
}

TEST(PlayersPanel, ShowsOneRowPerPlayerWithItsButtonsSideBySide) {
    ParentsHarness h;
    h.database->addPlayer("Ann");
    h.openBar();
    EXPECT_EQ(labels(h), (std::vector<std::string>{"Player", "Ann"}));
    // The three lists run in parallel: index 1 is Ann's row in each, so the gaps measured below
    // are between neighbours of one row.
    const auto names = buttons(*h.panel(), "playerButton");
    const auto deletes = buttons(*h.panel(), "deleteButton");
    const auto edits = buttons(*h.panel(), "editButton");
    ASSERT_EQ(deletes.size(), 2u);
    ASSERT_EQ(edits.size(), 2u);
    const auto name = names[1]->contentBounds();
    const auto del = deletes[1]->contentBounds();
    const auto edit = edits[1]->contentBounds();
    EXPECT_NEAR(del.xMin - name.xMax, 10, 0.5);
    EXPECT_NEAR(edit.xMin - del.xMax, 10, 0.5);
    // Both values are top edges, so the distance is one row height plus one gap: 150 + 10 = 160.
    EXPECT_NEAR(name.yMin - names[0]->contentBounds().yMin, 160, 0.5) << "rows 150 high, 10 apart";
    EXPECT_NEAR(names[0]->contentBounds().yMin, 174, 0.5) << "the list starts below the bar";
}

TEST(PlayersPanel, RowLabelKeepsTheFirstThirtyCharacters) {
    const std::string thirty = "abcdefghijklmnopqrstuvwxyzABCD";
    EXPECT_EQ(rowLabel(thirty + "EF"), thirty);
    EXPECT_EQ(rowLabel(thirty), thirty);
    EXPECT_EQ(rowLabel(""), "");
    const std::string accented = "\xC3\xA9";  // one character, two bytes
    std::string longAccented;
    // 31 accented characters take 62 bytes. The label must keep 30 characters, which is 60 bytes;
    // a cut at 30 bytes would leave only 15 of them.
    for (int i = 0; i < 31; ++i) {
        longAccented += accented;
    }
    EXPECT_EQ(rowLabel(longAccented), longAccented.substr(0, 60));
}

TEST(PlayersPanel, DeletingTheLastPlayerIsRefused) {
    ParentsHarness h;
    h.openBar();
    // The new database holds just the default player, so row 0 is also the last one left.
    tapRowButton(h, "deleteButton", 0);
    const auto dialog = openDialog(h);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "Delete Player");
    EXPECT_TRUE(dialog->noinput);
    press(h, dialog, "approveButton");
    ASSERT_TRUE(h.engine->alerts().top());
    EXPECT_EQ(h.engine->alerts().top()->title, "Warning");
    EXPECT_EQ(h.engine->alerts().top()->message, "Cannot delete last Player");
    EXPECT_EQ(h.engine->alerts().top()->buttons, (std::vector<std::string>{"OK"}));
    // The refusal must leave the row in the table, its label on the panel and the loaded player as
    // they were.
    EXPECT_EQ(h.database->getPlayerId().size(), 1u);
    EXPECT_EQ(labels(h), (std::vector<std::string>{"Player"}));
    EXPECT_EQ(h.globals.g_loadedplayer.player->name, "Player");
}

TEST(PlayersPanel, DeletingAnyPlayerLoadsTheLowestRemainingId) {
    ParentsHarness h;
    const auto ann = *h.database->addPlayer("Ann");
    const auto bob = *h.database->addPlayer("Bob");
    // Gives Ann a stored result, so that the zero count after the delete shows her results went
    // with her.
    h.database->saveLevelResult(ann, 1, std::string_view("s"), 1, 2);
    // Bob is loaded and is not the one deleted, yet the delete must still switch to the lowest id
    // left, which is the default player's 1.
    h.database->loadPlayer(bob);
    h.openBar();
    tapRowButton(h, "deleteButton", 1);  // Ann, not the loaded player
    press(h, openDialog(h), "approveButton");
    EXPECT_EQ(h.database->getPlayerId(), (std::vector<PlayerId>{1, bob}));
    EXPECT_EQ(h.database->countResults("select * from game where player_id = ?", {ann}), 0);
    EXPECT_EQ(h.globals.g_loadedplayer.player->id, 1);
    EXPECT_EQ(h.database->getLastPlayerId(), 1);
    EXPECT_EQ(labels(h), (std::vector<std::string>{"Player", "Bob"}));
}

TEST(PlayersPanel, DenyingChangesNothing) {
    ParentsHarness h;
    h.database->addPlayer("Ann");
    h.openBar();
    // The id tells a rebuilt panel from the one opened here; a new players panel would have the
    // same name but another id.
    const InstanceId panel = h.panel()->id;
    tapRowButton(h, "deleteButton", 1);
    press(h, openDialog(h), "denyButton");
    tapRowButton(h, "editButton", 1);
    press(h, openDialog(h), "denyButton");
    EXPECT_EQ(h.database->getPlayerId().size(), 2u);
    EXPECT_EQ(h.panel()->id, panel);
}

TEST(PlayersPanel, RenamingStoresTheTypedNameAndRebuildsTheList) {
    ParentsHarness h;
    const std::string longName(40, 'x');
    h.database->addPlayer(longName);
    h.openBar();
    // The row shows 30 of the 40 characters, while the dialog must offer all 40, or approving an
    // untouched name would shorten the stored one.
    EXPECT_EQ(labels(h)[1], std::string(30, 'x'));
    tapRowButton(h, "editButton", 1);
    const auto dialog = openDialog(h);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "Edit Player");
    EXPECT_EQ(dialog->input->text(), longName) << "the dialog shows the whole name";
    // The typed text has to be set before the approve tap, because the fake keyboard writes it
    // into the dialog's text when it is hidden.
    h.scene().fake()->startEditing("Zoe");
    press(h, dialog, "approveButton");
    EXPECT_EQ(labels(h), (std::vector<std::string>{"Player", "Zoe"}));
    // An empty name is stored as it is.
    tapRowButton(h, "editButton", 1);
    h.scene().fake()->startEditing("");
    // The dialog is looked up again here, since the pointer held above belongs to the rename
    // already approved.
    press(h, openDialog(h), "approveButton");
    EXPECT_EQ(labels(h), (std::vector<std::string>{"Player", ""}));
}

TEST(PlayersPanel, VerticalDragOnNameOrDeleteScrollsAndOpensNoDialog) {
    ParentsHarness h;
    // Ten added players and the default make 11 rows, 1760 units at 160 a row, which gives the
    // list enough length to scroll.
    for (int i = 0; i < 10; ++i) {
        h.database->addPlayer("P" + std::to_string(i));
    }
    h.openBar();
    for (const char* id : {"playerButton", "deleteButton"}) {
        h.tap(tabX(0), kTabY);  // back at the top
        // Row 3 leaves room above it for the upward drag. The buttons are fetched after the tab
        // tap, so their centres match the list in its top position.
        const auto at = ParentsHarness::centreOf(*buttons(*h.panel(), id)[3]);
        h.drag(at.x, at.y, at.x, at.y - 300);
        // The content moves to negative y as the list goes up. Only 100 of the 300 units dragged
        // are required, so the check does not depend on the exact distance at which the list takes
        // over.
        EXPECT_LT(h.scrollView()->contentPosition().y, -100) << id;
        EXPECT_FALSE(openDialog(h)) << id;
    }
    h.tap(tabX(0), kTabY);
    const auto at = ParentsHarness::centreOf(*buttons(*h.panel(), "editButton")[3]);
    h.drag(at.x, at.y, at.x, at.y - 300);
    EXPECT_FLOAT_EQ(h.scrollView()->contentPosition().y, 0) << "the edit button keeps its touch";
}

TEST(PlayersPanel, ApprovalAfterTheBarClosedDoesItsWorkButBuildsNoPanel) {
    ParentsHarness h;
    h.database->addPlayer("Ann");
    // Holding the bar here keeps the object alive, so its attached list can still be read once it
    // has been removed.
    const auto bar = h.openBar();
    tapRowButton(h, "editButton", 1);
    // The dialog is fetched while the bar is still open and stays pressable after removeSubEvents,
    // which is the case under test.
    const auto dialog = openDialog(h);
    removeSubEvents(h.globals, h.bins());  // what the back key does
    h.scene().fake()->startEditing("Zoe");
    press(h, dialog, "approveButton");
    EXPECT_TRUE(bar->attached.empty());
    for (const auto& [id, item] : h.bins().bin("background")) {
        EXPECT_NE(item->name, "players") << "no panel without its bar";
    }
    // Id 2 is Ann, as the default player has id 1. The rename must reach the table even though no
    // panel is left to show it.
    EXPECT_EQ(h.database->getResult("select name from player where id = 2")[0]["name"], "Zoe");
}

}  // namespace
}  // namespace app::test
