// Per-frame cost of the time and input services on a busy scene: 2,000 display objects in 20
// groups, 500 of them under running transitions, a few frame listeners and timers, and a touch
// hit-tested over the whole tree. The frame budget is 16.7 ms; the target is under 5% of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/stage.hpp"
#include "platform/input/touch_dispatcher.hpp"
#include "platform/time/frame_clock.hpp"
#include "platform/time/frame_listeners.hpp"
#include "platform/time/timers.hpp"
#include "platform/time/transitions.hpp"

namespace platform {
namespace {

constexpr int kGroups = 20;
constexpr int kPerGroup = 100;
constexpr int kTweened = 500;

struct BusyScene {
    BusyScene() {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> xs(0, 1920);
        std::uniform_real_distribution<float> ys(0, 1080);
        for (int g = 0; g < kGroups; ++g) {
            auto group = std::make_shared<Group>();
            group->x = static_cast<float>(g % 4);
            stage.root()->insert(group);
            for (int i = 0; i < kPerGroup; ++i) {
                auto r = std::make_shared<RectShape>(80.f, 80.f);
                r->x = xs(random);
                r->y = ys(random);
                r->rotation = static_cast<float>(random() % 360);
                // Every object listens and passes the touch on: the whole tree is walked.
                r->onTouch = [](const TouchEvent&) { return false; };
                group->insert(r);
                objects.push_back(r);
            }
        }
        const char* easings[] = {"linear", "inOutQuad", "outExpo", "outBounce", "continuousLoop"};
        for (int i = 0; i < kTweened; ++i) {
            TransitionDef d;
            d.x = 100;
            d.rotation = 45;
            d.alpha = 0.5f;
            d.delta = true;
            d.time = 300 + 10 * (i % 50);
            d.delay = i % 7;
            d.iterations = 0;  // for ever, so the count stays steady
            d.easing = easings[i % 5];
            d.tag = "tag" + std::to_string(i % 10);
            transitions.to(objects[static_cast<std::size_t>(i * 4)], d);
        }
        for (int i = 0; i < 5; ++i) {
            listeners.add([this](const FrameEvent& e) { lastFrame = e.time; });
            timers.performWithDelay(
                100 + i, [this](int n) { fired += n; }, 0);
        }
    }

    void frame() {
        clock.advanceFrame();
        listeners.dispatch(clock.now());
        transitions.update(clock.now());
        timers.update(clock.now());
    }

    Stage stage;
    std::vector<std::shared_ptr<RectShape>> objects;
    FrameClock clock{FrameClock::Mode::Simulated};
    FrameListeners listeners;
    Transitions transitions{clock};
    Timers timers{clock};
    TouchDispatcher touches{stage};
    double lastFrame = 0;
    long fired = 0;
};

void BM_UpdateFrame500Transitions(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) {
        scene.frame();
        benchmark::DoNotOptimize(scene.objects.front()->x);
    }
}
BENCHMARK(BM_UpdateFrame500Transitions)->Unit(benchmark::kMicrosecond);

void BM_TouchHitTest2000Objects(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.touches.dispatch(TouchPhase::Began, 960, 540, 0, 0));
    }
}
BENCHMARK(BM_TouchHitTest2000Objects)->Unit(benchmark::kMicrosecond);

// A frame with a finger moving over the busy scene: one touch and one update.
void BM_FrameWithTouch(benchmark::State& state) {
    BusyScene scene;
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 7;
        scene.touches.dispatch(TouchPhase::Moved, x, 540, 0, scene.clock.now());
        scene.frame();
    }
}
BENCHMARK(BM_FrameWithTouch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
