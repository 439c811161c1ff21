// The earlier sidebar on the real pack: the folding game layout and its pause, the open menu
// layout, the buttons' targets.
#include <gtest/gtest.h>

#include "objects/background/navbar.hpp"
#include "oldlist_harness.hpp"
#include "platform/display/shapes.hpp"

namespace app::test {
namespace {

// A stand-in for a piece the sidebar opens: remembers its options.
class Opened : public FunctionRecord {
  public:
    // The log is held by reference and belongs to the test, so it has to be alive whenever the
    // sidebar can still open a piece.
    explicit Opened(std::vector<Options>& log) : FunctionRecord("opened"), log(log) {}
    void loadimage(SceneContext& /*scene*/) override { log.push_back(passed); }
    std::vector<Options>& log;
};

// Registers Opened under a factory name, so that opening that piece adds its options to the log;
// the log's size is then the number of times it was opened.
void standIn(OldHarness& h, const char* factory, std::vector<Options>& log) {
    h.list().add(factory, [&log] { return std::make_shared<Opened>(log); });
}

// Counts a piece only if it is both switched on and attached to the stage.
std::size_t visiblePieces(const OldNavbar& bar) {
    std::size_t n = 0;
    for (const auto& piece : bar.subimages) {
        n += piece->isVisible && piece->isOnStage() ? 1 : 0;
    }
    return n;
}

TEST(Navbar, GameLayoutFoldsOutPausesAndFoldsBack) {
    OldHarness h;
    h.open("scenes.game1");
    // Something in motion, from x 1000 to 1900 in 2000 ms, to show whether time stands still while
    // the sidebar is open.
    auto mover = h.engine->display().newRect(h.engine->stage().root().get(), 1000, 500, 10, 10);
    h.engine->transitions().to(mover, {.x = 1900.0f, .time = 2000});
    auto bar = h.makeAs<OldNavbar>("navbar");
    ASSERT_TRUE(bar);
    // Three fixed pieces come first, then two for each button, a backing and its icon: 3 + 3 * 2.
    ASSERT_EQ(bar->subimages.size(), 3u + 6u) << "three round buttons";
    EXPECT_EQ(visiblePieces(*bar), 1u) << "only the halo under the logo";
    EXPECT_TRUE(bar->image->isVisible);

    h.tap(bar->image->x + 30, bar->image->y);
    EXPECT_TRUE(bar->isOpen());
    EXPECT_EQ(visiblePieces(*bar), bar->subimages.size());
    EXPECT_TRUE(h.globals.g_paused);
    const float held = mover->x;
    h.advance(500);
    EXPECT_FLOAT_EQ(mover->x, held) << "everything stands while the sidebar is open";

    h.tap(1500, 800);  // anywhere outside the buttons
    EXPECT_FALSE(bar->isOpen());
    EXPECT_FALSE(h.globals.g_paused);
    h.advance(500);
    EXPECT_GT(mover->x, held);

    // The first tap opens the sidebar again and the second, on the same spot, closes it.
    h.tap(bar->image->x + 30, bar->image->y);
    h.tap(bar->image->x + 30, bar->image->y);
    EXPECT_FALSE(bar->isOpen()) << "the logo folds it back too";
    EXPECT_FALSE(h.globals.g_paused);
}

TEST(Navbar, GameButtonsRestartTheCurrentGameAndReplayItsInstructions) {
    OldHarness h;
    // Differs from the scene that is opened, so the checks show that the buttons go by
    // g_currentgame and not by the running scene.
    h.globals.g_currentgame = 3;
    h.open("scenes.game1");
    std::vector<Options> splashes;
    standIn(h, "spash_background", splashes);
    auto bar = h.makeAs<OldNavbar>("navbar");
    h.tap(bar->image->x + 30, bar->image->y);
    const auto& help = bar->subimages.at(3 + 4);  // the third backing
    h.tap(help->x, help->y - 20);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]["imagepath"], "images/backgrounds/instructionsgame3.jpg");
    EXPECT_EQ(splashes[0]["soundeffect"], "instructionsgame3.mp3");
    EXPECT_EQ(splashes[0]["noafter"], true);
    EXPECT_TRUE(bar->isOpen()) << "the sidebar stays open over the instructions";
    // The first backing, right after the three fixed pieces.
    const auto& restart = bar->subimages.at(3);
    h.tap(restart->x, restart->y);
    // The change of scene needs a frame to take place.
    h.frames(1);
    EXPECT_EQ(h.sceneName(), "scenes.game3");
}

TEST(Navbar, MenuLayoutIsOpenForGoodAndLetsOtherTouchesThrough) {
    OldHarness h;
    h.open("scenes.menu");
    std::vector<Options> settings, players;
    standIn(h, "settings", settings);
    standIn(h, "playerselection", players);
    // Counts releases that reach the rectangle under the sidebar; it was made before the bar, so
    // the bar lies above it.
    int below = 0;
    auto under = h.engine->display().newRect(h.engine->stage().root().get(), 960, 540, 400, 400);
    under->onTouch = [&below](const platform::TouchEvent& e) {
        below += e.phase == platform::TouchPhase::Ended ? 1 : 0;
        return true;
    };
    auto bar = h.makeAs<OldNavbar>("navbar", 0, 0, {{"nohide", true}});
    // Backing and icon for each tab again: 3 + 4 * 2 = 11 pieces.
    ASSERT_EQ(bar->subimages.size(), 3u + 8u) << "four tabs";
    EXPECT_FALSE(bar->subimages.front()->isVisible) << "no strip";
    for (std::size_t i = 3; i < bar->subimages.size(); ++i) {
        EXPECT_TRUE(bar->subimages[i]->isVisible);
    }
    h.tap(960, 540);
    EXPECT_EQ(below, 1);
    EXPECT_FALSE(h.globals.g_paused);

    const auto& settingsTab = bar->subimages.at(3);
    h.tap(3, settingsTab->y);  // the tab's edge, beside the icon
    EXPECT_EQ(settings.size(), 1u);
    // The fourth tab: its backing is at 3 + 3 * 2 = 9 and its icon right after it.
    const auto& playersTab = bar->subimages.at(9);
    const auto& playersIcon = bar->subimages.at(10);
    // The same spot at the edge that worked for the settings tab must do nothing here.
    h.tap(3, playersTab->y);
    EXPECT_TRUE(players.empty()) << "the players tab answers only on its icon";
    h.tap(playersIcon->x, playersIcon->y);
    EXPECT_EQ(players.size(), 1u);
}

}  // namespace
}  // namespace app::test
