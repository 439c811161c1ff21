// The parents' bar: opening registers the overlay and shows the players panel, the tabs switch
// panels (also on a cancelled touch), the catcher swallows touches, and the two ways it closes.
#include <gtest/gtest.h>

#include "objects/actors/parents/settings_panel.hpp"
#include "parents_harness.hpp"
#include "platform_helpers.hpp"

namespace app::test {
namespace {

// The globals, the bin and the display level must all agree on the bar, since closing it has to
// undo each of them.
TEST(ParentBar, OpensAsTheOverlayOnThePlayersPanel) {
    ParentsHarness h;
    const auto bar = h.openBar();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(h.globals.g_sightlist);
    // The global refers to the bar weakly, so it has to be locked before it can be compared.
    EXPECT_EQ(h.globals.g_sightinstance.lock(), bar);
    EXPECT_TRUE(h.bins().bin("background").contains(bar->id));
    EXPECT_EQ(bar->image->parent(), h.bins().display("displaylevel2").get());
    ASSERT_EQ(bar->attached.size(), 1u);
    EXPECT_EQ(bar->attached.front()->name, "players");
    EXPECT_TRUE(h.scrollView());
    // Panels draw above the bar's catcher.
    EXPECT_EQ(bar->attached.front()->image->parent(), h.bins().display("displaylevel1").get());
}

// One touch on a tab and the panel it should leave. The last field says whether that panel comes
// with the parentscroll container.
struct TabCase {
    const char* name;
    int tab;
    bool cancelled;
    const char* instanceName;
    bool scrolls;
};

class TabTest : public ::testing::TestWithParam<TabCase> {};

// Starts from the players panel each time, so each case also checks that the earlier panel is
// taken down.
TEST_P(TabTest, ShowsExactlyOnePanel) {
    const TabCase& c = GetParam();
    ParentsHarness h;
    const auto bar = h.openBar();
    // Held weakly so that the test itself does not keep the old panel alive.
    const std::weak_ptr<Instance> players = h.panel();
    if (c.cancelled) {
        h.cancelTouch(tabX(c.tab), kTabY);
    } else {
        h.tap(tabX(c.tab), kTabY);
    }
    ASSERT_EQ(bar->attached.size(), 1u);
    const InstancePtr panel = bar->attached.front();
    EXPECT_EQ(panel->name, c.instanceName);
    // The old panel may still be owned elsewhere for a moment; having lost its image counts as
    // gone too.
    EXPECT_TRUE(players.expired() || !players.lock()->image) << "the old panel went";
    EXPECT_EQ(h.bins().container("parentscroll") != nullptr, c.scrolls);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Tabs, TabTest,
                         ::testing::Values(TabCase{"Settings", 1, false, "parentBar", false},
                                           TabCase{"Info", 2, false, "credits", true},
                                           TabCase{"Contact", 3, false, "contactus", false},
                                           TabCase{"ContactCancelled", 3, true, "contactus", false},
                                           TabCase{"PlayersAgain", 0, false, "players", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParentBar, UsingTheShownTabRebuildsItsPanelAtTheTop) {
    ParentsHarness h;
    // Together with the default player this makes thirteen rows, more than fit on the screen, so
    // the list has something to scroll.
    for (int i = 0; i < 12; ++i) {
        h.database->addPlayer("Player " + std::to_string(i));
    }
    const auto bar = h.openBar();
    const InstanceId first = h.panel()->id;
    h.drag(900, 900, 900, 300);
    // Lets the movement left over from the drag die down before the position is read.
    h.frames(120);
    ASSERT_LT(h.scrollView()->contentPosition().y, 0) << "the list scrolled";
    h.tap(tabX(0), kTabY);
    // A new id proves that the panel was built again and not merely scrolled back.
    EXPECT_NE(h.panel()->id, first);
    EXPECT_FLOAT_EQ(h.scrollView()->contentPosition().y, 0);
    EXPECT_EQ(h.bins().display("displaylevel3")->numChildren(), 0u)
        << "one parentscroll at a time, on the panel's level";
}

// The scene's rectangle covers the whole screen and counts each touch that begins on it, so zero
// means the bar took all three.
TEST(ParentBar, SwallowsEveryTouchMeantForTheScreenBeneath) {
    ParentsHarness h;
    h.openBar();
    h.tap(960, 1000);  // panel area
    h.tap(1300, 20);   // bar strip between the tabs and the close button
    h.drag(100, 900, 800, 900);
    EXPECT_EQ(h.scene().touchesBeneath, 0);
}

// Closing with the button goes through a scene change, unlike the back key, which leaves the scene
// in place.
TEST(ParentBar, CloseButtonRebuildsTheIntroWithNoOverlay) {
    ParentsHarness h;
    const std::weak_ptr<ParentBar> bar = h.openBar();
    const SceneContext* before = &h.context();
    h.cancelTouch(kCloseX, kCloseY);  // a cancelled touch closes too
    EXPECT_FALSE(h.globals.g_sightlist);
    EXPECT_TRUE(h.globals.g_sightinstance.expired());
    EXPECT_NE(&h.context(), before) << "the intro is built afresh";
    EXPECT_FALSE(h.bins().container("parentscroll"));
    // The old scene's objects are let go over the next frames, so the weak pointer is checked only
    // after these.
    h.frames(2);
    EXPECT_TRUE(bar.expired());
    h.tap(960, 600);
    // The count belongs to the new scene and began at zero, so this one tap makes it 1.
    EXPECT_EQ(h.scene().touchesBeneath, 1) << "the new intro takes touches";
}

// The bar and the container are held strongly here so that their state can still be examined after
// the removal.
TEST(ParentBar, BackKeyRemovesOnlyTheBarAndItsList) {
    ParentsHarness h;
    const auto bar = h.openBar();
    const std::weak_ptr<Instance> panel = h.panel();
    const auto container = h.bins().container("parentscroll");
    const SceneContext* before = &h.context();
    removeSubEvents(h.globals, h.bins());
    EXPECT_EQ(&h.context(), before) << "the scene stays";
    EXPECT_FALSE(bar->isOpen());
    EXPECT_TRUE(panel.expired() || !panel.lock()->image);
    EXPECT_FALSE(container->parent()) << "no empty scroll view is left on screen";
    EXPECT_FALSE(h.globals.g_sightlist);
    h.tap(960, 600);
    EXPECT_EQ(h.scene().touchesBeneath, 1);
    // A removed bar changes no tab.
    bar->changeTab("settings");
    EXPECT_TRUE(bar->attached.empty());
}

// Leaves the bar on the settings tab before removing it, to show that the last tab is not
// remembered.
TEST(ParentBar, AlwaysOpensOnThePlayersPanel) {
    ParentsHarness h;
    h.openBar();
    h.tap(tabX(1), kTabY);
    removeSubEvents(h.globals, h.bins());
    const auto again = h.openBar();
    ASSERT_EQ(again->attached.size(), 1u);
    EXPECT_EQ(again->attached.front()->name, "players");
    EXPECT_TRUE(h.scrollView());
}

// The shown panel goes even though nothing can replace it, so a bad name ends with an empty bar
// and a log line.
TEST(ParentBar, UnknownTabIsLoggedAndLeavesNoPanel) {
    ParentsHarness h;
    const auto bar = h.openBar();
    bar->changeTab("nosuchpanel");
    EXPECT_TRUE(bar->attached.empty());
    EXPECT_TRUE(h.log.contains("nosuchpanel"));
}

}  // namespace
}  // namespace app::test
