// Scene switches: order, lifetimes of what the running handler stands on, queued changes.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "harness.hpp"
#include "platform_helpers.hpp"

namespace app::test {
namespace {

// Matches whole lines, not parts of them: "id 5" is not found in "beta sees id 5", so an expected
// text has to be spelled out in full.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The counter is read inside the new scene's constructor through onNew, before that scene can make
// boxes of its own. Starting from 5, alpha sees 5 because the first change leaves the counter
// alone, and beta sees 0 because the second one resets it.
TEST(Director, FirstChangeKeepsIdLaterChangesResetItAndCloseTheOverlay) {
    Harness h("ids");
    h.globals.g_id = 5;  // start-up may have counted already
    h.scripts["scenes.alpha"].onNew = [&](TestScene&) {
        h.log("id " + std::to_string(h.globals.g_id));
    };
    ASSERT_TRUE(h.director->changeScene("scenes.alpha"));
    EXPECT_TRUE(contains(h.journal, "id 5"));
    EXPECT_TRUE(contains(h.logLines, "Changing Scene to scenes.alpha"));

    // This strong pointer lives to the end of the test. When g_sightinstance reads as expired
    // below, the change must have cleared the weak reference itself; the death of the box cannot
    // be the cause.
    auto overlay = h.scene()->makeBox(10, 10, {{"bins", {"background"}}});
    h.globals.g_sightlist = true;
    h.globals.g_sightinstance = overlay;
    std::string nameSeenByClean;
    // Records which name is current while the old scene cleans up. The expected "scenes.beta"
    // means g_scenename is set before the old scene's clean runs, so clean code cannot use it to
    // learn its own name.
    h.scripts["scenes.alpha"].onClean = [&](TestScene&) {
        nameSeenByClean = h.globals.g_scenename;
    };
    h.scripts["scenes.beta"].onNew = [&](TestScene&) {
        h.log("beta sees id " + std::to_string(h.globals.g_id));
    };
    ASSERT_TRUE(h.director->changeScene("scenes.beta"));
    EXPECT_TRUE(contains(h.journal, "beta sees id 0"));
    EXPECT_EQ(nameSeenByClean, "scenes.beta");
    EXPECT_FALSE(h.globals.g_sightlist);
    EXPECT_TRUE(h.globals.g_sightinstance.expired());
    EXPECT_EQ(h.director->scene(), "scenes.beta");
}

// Checks the order of a switch through the journal. The old box has to be destroyed by the time
// beta's constructor runs its hook, which comes before beta's load.
TEST(Director, OldSceneIsGoneBeforeTheNewOneIsBuilt) {
    Harness h("order");
    ASSERT_TRUE(h.director->changeScene("scenes.alpha"));
    // Box and group are held weakly, so the test does not keep alive what it wants to see
    // released.
    std::weak_ptr<Instance> oldBox = h.scene()->makeBox(5, 5);
    std::weak_ptr<platform::Group> oldGroup = h.director->module()->displaygroup();
    platform::TimerHandle timer =
        h.director->module()->timers().performWithDelay(100, [&](int) { h.log("alpha timer"); });
    h.journal.clear();
    h.scripts["scenes.beta"].onNew = [&](TestScene&) {
        h.log(std::string("old box ") + (oldBox.expired() ? "gone" : "alive"));
        // The group is locked without a check: it is expected to be off the stage at this point
        // but not yet destroyed, since the retired shell goes at the end of the frame.
        h.log(std::string("old group ") + (oldGroup.lock()->isOnStage() ? "shown" : "off"));
    };
    h.director->changeScene("scenes.beta");
    EXPECT_EQ(h.journal, (std::vector<std::string>{"alpha clean", "beta new", "old box gone",
                                                   "old group off", "beta load"}));
    // The handle came from the scene's own timers but is looked up in the engine's, so this shows
    // that the underlying timer was cancelled as well.
    EXPECT_FALSE(h.engine->timers().isActive(timer));
    // Goes past the 100 ms at which the timer was due, so its silence means it was cancelled. The
    // same frames let beta's runGame appear and would show a late runGame of alpha.
    h.advance(200);
    EXPECT_FALSE(contains(h.journal, "alpha timer"));
    EXPECT_FALSE(contains(h.journal, "alpha runGame"));
    EXPECT_TRUE(contains(h.journal, "beta runGame"));
}

// Asking for the scene that is already running is a full change, not a no-op: the first scene
// object dies and its box is not carried over into the new bins.
TEST(Director, ChangingToTheCurrentSceneBuildsAFreshOne) {
    Harness h("same");
    h.director->changeScene("scenes.alpha");
    std::weak_ptr<Scene> first = h.scene()->weak_from_this();
    h.scene()->makeBox(1, 1);
    h.director->changeScene("scenes.alpha");
    h.frame();  // the retired shell is let go at the end of the frame
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(h.bins().binsize("actors"), 0);
}

// A failed change must have no side effects. The context pointer, the scene name and the open
// overlay all stay as they were, so the name has to be looked up before anything is closed or
// cleaned.
TEST(Director, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
    Harness h("unknown");
    h.director->changeScene("scenes.alpha");
    SceneContext* before = h.director->module();
    h.globals.g_sightlist = true;
    EXPECT_FALSE(h.director->changeScene("scenes.nothere"));
    EXPECT_EQ(h.director->module(), before);
    EXPECT_EQ(h.globals.g_scenename, "scenes.alpha");
    EXPECT_TRUE(h.globals.g_sightlist);
    // Searches for the name inside a line, so the wording of the message may change as long as it
    // names the scene.
    EXPECT_TRUE(std::any_of(h.logLines.begin(), h.logLines.end(), [](const std::string& l) {
        return l.find("scenes.nothere") != std::string::npos;
    }));
    // Frames still reach alpha after the refusal: runGames would stay at 0 if the failed change
    // had left it stopped.
    h.advance(20);
    EXPECT_GT(h.scene()->runGames, 0);
}

// A change asked for while another is under way returns true at once and runs later. "alpha load
// goes on" comes before "alpha clean" because the load is allowed to finish before the queued
// change starts.
TEST(Director, ChangesAskedForDuringLoadOrCleanAreQueued) {
    Harness h("queued");
    h.scripts["scenes.alpha"].onLoad = [&](TestScene&) {
        EXPECT_TRUE(h.director->changeScene("scenes.beta"));
        h.log("alpha load goes on");
    };
    h.director->changeScene("scenes.alpha");
    EXPECT_EQ(h.journal, (std::vector<std::string>{"alpha new", "alpha load", "alpha load goes on",
                                                   "alpha clean", "beta new", "beta load"}));
    EXPECT_EQ(h.director->scene(), "scenes.beta");

    h.journal.clear();
    // Without this, the second visit to alpha would queue beta from its load again, and the
    // journal could not tell that request from the one made in beta's clean.
    h.scripts["scenes.alpha"].onLoad = nullptr;
    // Here the request comes from the outgoing scene. The change to alpha is still carried through
    // to its load, and then the queued one leads back to a new beta.
    h.scripts["scenes.beta"].onClean = [&](TestScene&) { h.director->changeScene("scenes.beta"); };
    h.director->changeScene("scenes.alpha");
    // Taken out again so that a later clean of beta does not ask for yet another change.
    h.scripts["scenes.beta"].onClean = nullptr;
    EXPECT_EQ(h.journal, (std::vector<std::string>{"beta clean", "alpha new", "alpha load",
                                                   "alpha clean", "beta new", "beta load"}));
    EXPECT_EQ(h.director->scene(), "scenes.beta");
}

// Each handler switches and then still reads what it stands on; AddressSanitizer checks that
// nothing it reads was freed, and the old scene receives nothing afterwards.
TEST(Director, SwitchFromInsideATouchHandler) {
    Harness h("touch");
    h.director->changeScene("scenes.alpha");
    // Copies the id and drops the returned pointer, so the box is not kept alive by the test while
    // its handler switches scenes.
    const std::string id =
        h.scene()->makeBox(100, 100, {{"tappable", true}, {"width", 50}, {"height", 50}})->id;
    std::weak_ptr<Scene> alpha = h.scene()->weak_from_this();
    h.onTap = [&](Box& box) {
        const auto scene = alpha.lock();  // what the handler stands on
        h.director->changeScene("scenes.beta");
        // The box itself can still be read because its touch listener holds a strong pointer
        // during the call. Its image pointer is already empty, since cleaning the scene took the
        // image away.
        h.log("tapped " + box.id + " image " + (box.image ? "kept" : "cleared"));
        // The retired shell is still there, empty: its bins hold nothing.
        h.log("old actors " + std::to_string(scene->bins().binsize("actors")));
    };
    h.tap(100, 100);
    EXPECT_TRUE(contains(h.journal, "tapped " + id + " image cleared"));
    EXPECT_TRUE(contains(h.journal, "old actors 0"));
    EXPECT_EQ(h.director->scene(), "scenes.beta");
    h.onTap = nullptr;
    // Gives the old scene several frames in which a leftover frame step would log "alpha runGame".
    h.advance(50);
    EXPECT_FALSE(contains(h.journal, "alpha runGame"));
}

// The completion callback ends the scene that owns the moving box. The display object passed to it
// must stay valid until the callback returns, although the instance it belonged to is gone.
TEST(Director, SwitchFromInsideATransitionCompletion) {
    Harness h("transition");
    h.director->changeScene("scenes.alpha");
    auto box = h.scene()->makeBox(5, 5);
    // The callback captures this weak pointer; a strong one would keep the instance alive and the
    // journal would say "alive".
    std::weak_ptr<Instance> weak = box;
    platform::TransitionDef move{.x = 300.0f, .time = 50};
    move.onComplete = [&h, weak](const platform::DisplayObjectPtr& object) {
        h.director->changeScene("scenes.beta");
        h.log(std::string("completed, object ") + (object ? "held" : "none") + ", instance " +
              (weak.expired() ? "gone" : "alive"));
    };
    h.engine->transitions().to(box->image, move);
    // Drops the test's own reference once box->image has been read. From here on the instance has
    // to be kept alive by the scene, so the switch can destroy it.
    box.reset();
    h.advance(100);
    EXPECT_TRUE(contains(h.journal, "completed, object held, instance gone"));
    EXPECT_EQ(h.director->scene(), "scenes.beta");
}

// A single frame call gets from runGame, which sets gameover to 1, to gameOver, which switches
// scenes. What is left of alpha's step must then not disturb beta.
TEST(Director, SwitchFromInsideGameOverEndsTheOldFrameStep) {
    Harness h("gameover");
    h.scripts["scenes.alpha"].onRunGame = [](TestScene& scene) { scene.gameover = 1; };
    h.scripts["scenes.alpha"].onGameOver = [&](TestScene& scene) {
        h.director->changeScene("scenes.beta");
        scene.score = 7;                       // the scene record itself is still there
        h.bins().reportToObserver("pressed");  // reaches the new scene's mailbox
    };
    h.director->changeScene("scenes.alpha");
    h.frame();
    EXPECT_EQ(std::count(h.journal.begin(), h.journal.end(), "alpha gameOver"), 1);
    EXPECT_EQ(h.director->scene(), "scenes.beta");
    // The report posted during the switch is still waiting when the frame is over, so the rest of
    // the old step did not empty the new mailbox. The next frame, beta's own, does.
    EXPECT_EQ(h.bins().observerNumber(), 1);
    h.frame();
    EXPECT_EQ(h.bins().observerNumber(), 0);
}

// The transition has no target object and serves as a bare 100 ms clock. The switch comes at about
// half its time, and the 200 ms after it would be more than enough to complete it.
TEST(Director, SwitchCancelsRunningTransitions) {
    Harness h("cancel");
    h.director->changeScene("scenes.alpha");
    bool completed = false;
    h.engine->transitions().to(nullptr,
                               {.time = 100, .onComplete = [&](const auto&) { completed = true; }});
    h.advance(50);
    h.director->changeScene("scenes.beta");
    h.advance(200);
    EXPECT_FALSE(completed);
}

// The bar width is 1920 - 1600 = 320. Bars are placed by their centre: -160 covers -320 to 0, just
// left of the safe area, and 1760 covers 1600 to 1920, just right of it. The y of 540 is the
// middle of a 1080 high screen.
TEST(Director, SideBarsCoverTheScreenOutsideTheSafeArea) {
    Harness h("sidebars");
    h.globals.Width_ = 1600;
    h.globals.TWidth_ = 1920;
    h.director->changeScene("scenes.alpha");
    const auto& bars = h.bins().bin("background");
    ASSERT_EQ(bars.size(), 2u);
    // Collected and sorted first, so the check does not depend on the order in which the bin hands
    // out its bars.
    std::vector<float> xs;
    for (const auto& [id, bar] : bars) {
        EXPECT_EQ(bar->displaylevel, "displaylevel1");
        EXPECT_FLOAT_EQ(bar->image->width(), 320);
        EXPECT_FLOAT_EQ(bar->image->y, 540);
        xs.push_back(bar->image->x);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-160, 1760}));
    EXPECT_FLOAT_EQ(h.director->module()->displaygroup()->x, 320);
    // Added after the scene's load: above what the load put into level 1.
    auto level1 = h.bins().display("displaylevel1");
    EXPECT_EQ(instanceOf(*level1->children().back())->name, "plainbackground");
}

// The pause catches what is running when it is called. A transition under way is held and finishes
// after the pause ends, one started during the pause runs normally, and engine timers are not
// affected at all.
TEST(Director, GlobalPauseHoldsTransitionsAndPhysicsNotTimers) {
    Harness h("pause");
    h.director->changeScene("scenes.alpha");
    bool completed = false, fired = false;
    h.engine->transitions().to(nullptr,
                               {.time = 50, .onComplete = [&](const auto&) { completed = true; }});
    h.engine->timers().performWithDelay(50, [&](int) { fired = true; });
    toggleGlobalPause(*h.services, true);
    EXPECT_TRUE(h.globals.g_paused);
    EXPECT_TRUE(h.engine->physics().isPaused());
    bool startedWhilePaused = false;
    h.engine->transitions().to(
        nullptr, {.time = 20, .onComplete = [&](const auto&) { startedWhilePaused = true; }});
    // Longer than the 50 ms transition, the 50 ms timer and the 20 ms transition, so the one that
    // has not completed by now is being held.
    h.advance(100);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(startedWhilePaused);
    toggleGlobalPause(*h.services, false);
    EXPECT_FALSE(h.engine->physics().isPaused());
    h.advance(100);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace app::test
