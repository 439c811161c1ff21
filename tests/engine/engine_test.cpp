/*
 * Drives a headless Engine through its public services and checks what happens within a frame and
 * across frames. Tests either step by hand with frame(false) or let run() loop; in both cases
 * simulated time moves by 1000/60 ms a frame, so timers and transitions fall on predictable
 * frames. Touches and keys are injected directly and are answered before the call returns, without
 * a frame in between. Each test has its own temporary folder, declared before the engine so that
 * it outlives it.
 */
#include "platform/engine/engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/temp_dir.hpp"

namespace platform {
namespace {

// Only names the two folders under the temporary directory without creating them, so a test that
// writes into the documents folder has to make it first.
EngineConfig headlessConfig(const test_support::TempDir& dir) {
    EngineConfig c;
    c.headless = true;
    c.windowWidth = 960;
    c.windowHeight = 540;
    c.assets = dir.path() / "assets";
    c.documents = dir.path() / "docs";
    return c;
}

TEST(Engine, FrameRunsServicesInOrderOnTheSimulatedClock) {
    test_support::TempDir dir("engine-order");
    Engine engine(headlessConfig(dir));
    std::vector<std::string> calls;
    engine.frames().add(
        [&](const FrameEvent& e) { calls.push_back("frame@" + std::to_string(int(e.time))); });
    TransitionDef def;
    // The transition and the timer are both due at 10 ms, and the first frame takes the clock from
    // 0 to about 16.67 ms, past both. They therefore fire in the same frame, and their order comes
    // from the order in which the frame runs its services. The listener's time is cut to an int,
    // hence "frame@16".
    def.time = 10;
    def.onComplete = [&](const DisplayObjectPtr&) { calls.push_back("transition"); };
    engine.transitions().to(nullptr, def);
    engine.timers().performWithDelay(10, [&](int) { calls.push_back("timer"); });
    engine.frame(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame@16", "transition", "timer"}));
    EXPECT_DOUBLE_EQ(engine.clock().now(), 1000.0 / 60);
}

TEST(Engine, KeepsRetiredObjectsUntilTheFrameEnds) {
    test_support::TempDir dir("engine-keep");
    Engine engine(headlessConfig(dir));
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> weak = held;
    engine.frames().add([&](const FrameEvent&) {
        // The move hands over the last strong reference and leaves held null, which also stops the
        // listener from handing it over again. From here the engine alone keeps the object alive,
        // so the weak pointer tells exactly when it lets go.
        if (held) {
            engine.keepUntilFrameEnd(std::move(held));
            EXPECT_FALSE(weak.expired());
        }
    });
    engine.frame(false);
    EXPECT_TRUE(weak.expired());
}

// Regression: an object let go at the frame's end that kept another from its destructor appended
// to the list while it was being cleared; the other leaked.
TEST(Engine, ObjectKeptWhileTheKeptAreReleasedWaitsForTheNextFrame) {
    test_support::TempDir dir("engine-keepagain");
    Engine engine(headlessConfig(dir));
    struct KeepsOnDeath {
        Engine& engine;
        std::shared_ptr<int> next;
        ~KeepsOnDeath() { engine.keepUntilFrameEnd(std::move(next)); }
    };
    auto next = std::make_shared<int>(1);
    std::weak_ptr<int> weak = next;
    // The declared destructor leaves the struct without a move constructor, so make_shared copies
    // the temporary and both copies own next. The temporary gives its reference to the engine when
    // this statement ends; the kept copy does so only when the first frame releases it. That late
    // hand-over must survive the release in progress, which is why next is still alive after one
    // frame and gone after two.
    engine.keepUntilFrameEnd(std::make_shared<KeepsOnDeath>(KeepsOnDeath{engine, std::move(next)}));
    engine.frame(false);
    EXPECT_FALSE(weak.expired());
    engine.frame(false);
    EXPECT_TRUE(weak.expired());
}

TEST(Engine, RunStopsAfterTheFrameCountAndWritesAScreenshot) {
    test_support::TempDir dir("engine-shot");
    auto config = headlessConfig(dir);
    Engine engine(config);
    auto rect = engine.display().newRect(engine.content().get(), 960, 540, 400, 400);
    rect->setFillColor(1, 0, 0);
    std::filesystem::create_directories(config.documents);
    auto file = config.documents / "shot.png";
    EXPECT_EQ(engine.run(5, file.string()), 0);
    EXPECT_EQ(engine.clock().frame(), 5u);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

TEST(Engine, ExitRequestEndsTheLoop) {
    test_support::TempDir dir("engine-exit");
    Engine engine(headlessConfig(dir));
    // With -1 as the frame count, this timer is what ends the loop. Three frames of 1000/60 ms
    // make 50 ms, so the timer is due on the third frame and the loop stops there.
    engine.timers().performWithDelay(50, [&](int) { engine.system().requestExit(); });
    EXPECT_EQ(engine.run(-1, ""), 0);
    EXPECT_EQ(engine.clock().frame(), 3u);
}

TEST(Engine, AlertButtonsAnswerWithTheirIndexAndShieldTheContent) {
    test_support::TempDir dir("engine-alert");
    Engine engine(headlessConfig(dir));
    int contentTouches = 0;
    // Rectangles are placed by their centre, so this one covers the content from 0,0 to 1920,1080
    // and would take a touch at 20,20 if nothing lay above it.
    auto below = engine.display().newRect(engine.content().get(), 960, 540, 1920, 1080);
    below->onTouch = [&](const TouchEvent&) {
        ++contentTouches;
        return true;
    };
    std::vector<int> answers;
    engine.alerts().show("Exit", "Really Quit?", {"Yes", "No"}, [&](const AlertEvent& e) {
        // Any outcome other than a click is recorded as -1, so the later {2} proves both the
        // action and the index, which counts from 1.
        answers.push_back(e.action == AlertEvent::Action::Clicked ? e.index : -1);
    });
    // A tap far from the panel lands on the shield, not on the content.
    engine.touch(TouchPhase::Began, 20, 20);
    engine.touch(TouchPhase::Ended, 20, 20);
    EXPECT_EQ(contentTouches, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(engine.alerts().isOpen());

    // Tap the second button where its label is drawn.
    std::function<const Text*(const Group&)> findLabel = [&](const Group& g) -> const Text* {
        for (const auto& child : g.children()) {
            if (auto* t = dynamic_cast<const Text*>(child.get()); t && t->text() == "No") {
                return t;
            }
            if (auto* sub = dynamic_cast<const Group*>(child.get())) {
                if (auto* found = findLabel(*sub)) {
                    return found;
                }
            }
        }
        return nullptr;
    };
    const Text* label = findLabel(*engine.stage().root());
    ASSERT_NE(label, nullptr);
    // Touches are given in content coordinates, so the label's own origin is converted first. The
    // button answers on release: nothing is recorded after Began.
    Point at = label->localToContent({0, 0});
    engine.touch(TouchPhase::Began, at.x, at.y);
    EXPECT_TRUE(answers.empty());
    engine.touch(TouchPhase::Ended, at.x, at.y);
    EXPECT_EQ(answers, (std::vector<int>{2}));
    EXPECT_FALSE(engine.alerts().isOpen());

    engine.touch(TouchPhase::Began, 20, 20);
    EXPECT_EQ(contentTouches, 1);
}

TEST(Engine, BackKeyCancelsAnOpenAlertBeforeTheAppSeesIt) {
    test_support::TempDir dir("engine-backkey");
    Engine engine(headlessConfig(dir));
    int appKeys = 0;
    engine.keys().add([&](const KeyEvent&) {
        ++appKeys;
        return true;
    });
    std::vector<int> answers;
    engine.alerts().show(
        "", "To navigate back, slide the wheel to the right!", {"Ok"}, [&](const AlertEvent& e) {
            // Cancelling is recorded as 0, which cannot be confused with a button because those
            // count from 1.
            answers.push_back(e.action == AlertEvent::Action::Cancelled ? 0 : e.index);
        });
    EXPECT_TRUE(engine.key("back", "down"));
    EXPECT_TRUE(engine.key("back", "up"));
    EXPECT_EQ(answers, (std::vector<int>{0}));
    EXPECT_EQ(appKeys, 0);
    // With the alert gone, the same key event now reaches the app's listener, so the earlier zero
    // was due to the alert and not to a listener that never hears keys.
    engine.key("back", "up");
    EXPECT_EQ(appKeys, 1);
}

// Regression: closing the topmost alert (press or cancel) freed it while it was still being closed.
TEST(Engine, AlertClosedByPressOrCancelLivesThroughItsCallback) {
    test_support::TempDir dir("engine-alertclose");
    Engine engine(headlessConfig(dir));
    std::vector<std::string> heard;
    engine.alerts().show("First", "", {"A"}, [&](const AlertEvent& e) {
        heard.push_back("first " + std::to_string(e.index));
    });
    engine.alerts().show("Second", "", {"A", "B"}, [&](const AlertEvent& e) {
        heard.push_back("second " + std::to_string(e.index));
        engine.alerts().show("Third", "", {"Ok"});
    });
    // Pressing B closes Second, whose callback opens Third while that close is still under way.
    // Third then lies above First, so the two cancels close Third and First in that order and a
    // further cancel returns false with nothing left. First hears index 0 because it was
    // cancelled.
    EXPECT_TRUE(engine.alerts().press(2));
    ASSERT_NE(engine.alerts().top(), nullptr);
    EXPECT_EQ(engine.alerts().top()->title, "Third");
    EXPECT_TRUE(engine.alerts().cancelTop());  // Third has no callback
    EXPECT_TRUE(engine.alerts().cancelTop());
    EXPECT_FALSE(engine.alerts().cancelTop());
    EXPECT_EQ(heard, (std::vector<std::string>{"second 2", "first 0"}));
}

}  // namespace
}  // namespace platform
