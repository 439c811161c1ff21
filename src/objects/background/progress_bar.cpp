/*
 * Builds a numbered badge and plays a short animation on it whenever a step is completed. make
 * puts the badge and its number into one group, which becomes the instance's image, and nextStep
 * later adds a star and rings to that same group. The count in steps drives both the text and the
 * colours taken from progressColor. The star is removed by a scene timer and the rings by their
 * own transitions, so nothing piles up in the group.
 */
#include "objects/background/progress_bar.hpp"

#include <array>
#include <string>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
constexpr float kCornerRadius = 30;
constexpr double kStarMs = 1400;
// Ring i waits 200 * i ms and then grows for 1000 - 200 * i ms, so the rings start in turn but
// finish together at 1000 ms: the last one waits 800 and grows for 200. A sixth ring would be left
// with a time of 0.
constexpr int kRings = 5;
constexpr const char* kStar = "images/stars/superstar.png";

// Red, through orange and yellow, green, cyan and blue, to violet: counts 1 to 13.
constexpr std::array<platform::Color, 13> kColors{{{1, 0, 0, 1},
                                                   {1, 0.35f, 0, 1},
                                                   {1, 0.6f, 0, 1},
                                                   {1, 0.85f, 0, 1},
                                                   {1, 1, 0, 1},
                                                   {0.7f, 1, 0, 1},
                                                   {0.3f, 0.9f, 0.1f, 1},
                                                   {0, 0.8f, 0.3f, 1},
                                                   {0, 0.8f, 0.7f, 1},
                                                   {0, 0.7f, 1, 1},
                                                   {0, 0.4f, 1, 1},
                                                   {0.2f, 0.2f, 1, 1},
                                                   {0.5f, 0.3f, 1, 1}}};
}  // namespace

// The count is raised to at least 1 before it becomes an index, so 0 and negative counts give red.
// For example, 13 reads entry 12, the last one, while 14 returns white before the table is
// touched.
platform::Color progressColor(int steps) {
    if (steps > static_cast<int>(kColors.size())) {
        return {1, 1, 1, 1};
    }
    return kColors[static_cast<std::size_t>(std::max(steps, 1) - 1)];
}

void ProgressBar::nextStep() {
    const auto scene = scene_.lock();
    const auto group = std::dynamic_pointer_cast<platform::Group>(image);
    // When the scene or the group is gone the step is not counted either, since steps changes
    // further down.
    if (!scene || scene->cleaned() || !group) {
        return;
    }
    platform::Engine& engine = engineOf(*scene);
    platform::Display& display = engine.display();
    platform::Transitions& transitions = engine.transitions();
    const auto removeAfter = [](const platform::DisplayObjectPtr& object) { object->removeSelf(); };

    auto star = display.newImage(group.get(), kStar, 0, 0);
    // The timer holds the star weakly because the group, and the star with it, may be gone before
    // the 1400 ms are over.
    const platform::DisplayObjectWeak weakStar = star;
    scene->timers().performWithDelay(kStarMs, [weakStar](int) {
        if (const auto shown = weakStar.lock()) {
            shown->removeSelf();
        }
    });
    for (int i = 0; i < kRings; ++i) {
        auto ring = display.newCircle(group.get(), 0, 0, height / 2);
        ring->fill = platform::Paint::none();
        ring->strokeWidth = 4;
        // The rings take the colour of the count before this step, because steps is lowered after
        // the loop. The number then takes the colour of the new count.
        ring->strokeColor = progressColor(steps);
        transitions.to(ring, {.xScale = 1.5f,
                              .yScale = 1.5f,
                              .alpha = 0.0f,
                              .time = 1000.0 - 200.0 * i,
                              .delay = 200.0 * i,
                              .onComplete = removeAfter});
    }
    --steps;
    if (number) {
        number->setText(std::to_string(steps));
        number->setFillColor(progressColor(steps));
        group->insert(number);  // in front of the star
    }
}

InstancePtr ProgressBarPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                       const Options& options) const {
    const Globals& g = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    auto bar = std::make_shared<ProgressBar>(seed, name, scene.weak_from_this());
    bar->steps = option<int>(options, "steps", 2);
    bar->width = static_cast<float>(option<double>(options, "width", g.Height_ / 10));
    bar->height = static_cast<float>(option<double>(options, "height", g.Height_ / 10));
    auto group = display.newGroup();
    group->x = static_cast<float>(seed.startx);
    group->y = static_cast<float>(seed.starty);
    // The pair (0, 0) stands for no position given, so a badge cannot be placed exactly there. On
    // a screen 1000 wide, a badge 100 wide and 100 high is put at (900, 100).
    if (seed.startx == 0 && seed.starty == 0) {
        group->x = static_cast<float>(g.Width_) - bar->width;
        group->y = bar->height;
    }
    auto badge = display.newRoundedRect(group.get(), 0, 0, bar->width, bar->height, kCornerRadius);
    badge->setFillColor(0.15f, 0.15f, 0.2f, 0.8f);
    bar->number =
        display.newText(group.get(), std::to_string(bar->steps), 0, 0, g.g_menufont, bar->height);
    bar->number->setFillColor(progressColor(bar->steps));
    bar->image = group;
    Bins& bins = scene.bins();
    bins.addToBin("background", bar);
    bins.addToDisplayLevel(displaylevel, *bar);
    return bar;
}

}  // namespace app
