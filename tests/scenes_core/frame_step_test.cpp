// The frame step and its variants, and the timers a scene owns.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "harness.hpp"
#include "logic/scene_parts.hpp"

namespace app::test {
namespace {

// Stands in for a real figure: its step writes "spine" to the journal, which makes visible when,
// and whether, the frame step reaches the figures.
class CountingFigure : public SkeletalFigure {
  public:
    explicit CountingFigure(Harness& h) : h(h) {}
    void spineruntime(const platform::FrameEvent&) override { h.log("spine"); }
    Harness& h;
};

struct Variant {
    FrameStep step;
    int gameover;
    std::vector<std::string> frame;  // what one frame step runs
};

// With gameover at 0 the order is actor logic, figures, runGame, and NoSpines leaves the figures
// out. The variants part ways once gameover is set: at 2, Game steps just the figures, while
// TraceBuilder calls gameOver. The 3 in "logic 3" is the box's id, so it shifts if a scene change
// starts making more or fewer instances.
TEST(FrameStep, VariantsRunTheirPartsInOrder) {
    const std::vector<Variant> variants = {
        {FrameStep::Screen, 0, {"logic 3", "spine", "alpha runGame"}},
        {FrameStep::Screen, 1, {"alpha gameOver"}},
        {FrameStep::NoSpines, 0, {"logic 3", "alpha runGame"}},
        {FrameStep::Game, 0, {"logic 3", "spine", "alpha runGame"}},
        {FrameStep::Game, 1, {"alpha gameOver"}},
        {FrameStep::Game, 2, {"spine"}},
        {FrameStep::TraceBuilder, 0, {"logic 3", "spine", "alpha runGame"}},
        {FrameStep::TraceBuilder, 2, {"alpha gameOver"}},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(v.step) << " gameover " << v.gameover);
        // A new harness for each row restarts the id counter, which the fixed "logic 3" relies on.
        Harness h("variant");
        h.scripts["scenes.alpha"].step = v.step;
        h.director->changeScene("scenes.alpha");
        // Both bins are needed: "actors" gets the box its logic call and "spines" gets its figure
        // stepped.
        auto actor = h.scene()->makeBox(0, 0, {{"bins", {"actors", "spines"}}});
        actor->object = std::make_shared<CountingFigure>(h);
        h.scene()->gameover = v.gameover;
        h.journal.clear();
        h.frame();
        EXPECT_EQ(h.journal, v.frame);
    }
}

TEST(FrameStep, GamesCallGameOverOnceAndThenOnlyStepFigures) {
    Harness h("gamesteps");
    h.scripts["scenes.alpha"].step = FrameStep::Game;
    // Moving gameover on from 1 to 2 is what makes this a single call. Left at 1, the Game step
    // would call gameOver again in the next frame.
    h.scripts["scenes.alpha"].onGameOver = [](TestScene& scene) { scene.gameover = 2; };
    h.director->changeScene("scenes.alpha");
    h.scene()->gameover = 1;
    h.advance(100);
    EXPECT_EQ(std::count(h.journal.begin(), h.journal.end(), "alpha gameOver"), 1);
}

// The loader leaves g_paused set, and ending that pause is the scene's own job. Here load skips
// its unpause, so runGame is not reached however many frames pass.
TEST(FrameStep, NothingRunsUntilTheSceneEndsTheLoadersPause) {
    Harness h("nopause");
    h.scripts["scenes.alpha"].unpause = false;
    h.director->changeScene("scenes.alpha");
    EXPECT_TRUE(h.globals.g_paused);
    h.advance(100);
    EXPECT_EQ(h.scene()->runGames, 0);
}

// Two boxes are waiting for their logic and the first one switches scenes. One "logic" line and no
// "alpha runGame" show that the step stops at once instead of going on to the second box.
TEST(FrameStep, ActorLogicThatChangesSceneStopsTheOldStep) {
    Harness h("logicswitch");
    h.director->changeScene("scenes.alpha");
    h.scene()->makeBox(0, 0);
    h.scene()->makeBox(0, 0);
    h.onLogic = [&](Box&) {
        h.onLogic = nullptr;
        h.director->changeScene("scenes.beta");
    };
    h.journal.clear();
    h.frame();
    EXPECT_EQ(h.journal,
              (std::vector<std::string>{"logic 3", "alpha clean", "beta new", "beta load"}));
}

TEST(FrameStep, TimersOfASceneEndWithIt) {
    Harness h("timers");
    h.director->changeScene("scenes.alpha");
    int fired = 0;
    h.director->module()->timers().performWithDelay(
        10, [&](int) { ++fired; }, 0);
    h.advance(50);
    EXPECT_GT(fired, 0);
    const int before = fired;
    SceneContext* old = h.director->module();
    h.director->changeScene("scenes.beta");
    // No frame has run since the switch, so the retired context can still be used through the
    // plain pointer. Its timers refuse new work and return an empty handle, which keeps late
    // callers from reviving the old scene.
    EXPECT_FALSE(old->timers().performWithDelay(10, [&](int) { ++fired; }));
    h.advance(100);
    EXPECT_EQ(fired, before);
}

}  // namespace
}  // namespace app::test
