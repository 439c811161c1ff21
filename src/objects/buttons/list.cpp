/*
 * Implements the menu buttons that open a scene and the list that hands them out. VectorButton
 * reads its options, draws a rectangle with a fitted label and files itself in the bins; its tap
 * first makes its word set current and then asks the director for the scene. GradientVectorButton
 * only builds and returns a group, whose touch handler recolours a bar and changes the scene. The
 * handlers hold the scene weakly and do nothing once it is gone or cleaned.
 */
#include "objects/buttons/list.hpp"

#include <algorithm>

#include "director.hpp"
#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/font_names.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {
constexpr platform::Color kBarGrey{0.9f, 0.9f, 0.9f, 1};
constexpr platform::Color kBarPressed{0.97f, 0.65f, 0.43f, 1};
constexpr double kLabelMargin = 10;  // 5 px clear on each side
}  // namespace

// The label shrinks only when it is too wide: a button of 160 leaves room for 150, so a label of
// 300 gets 0.5 and one of 120 keeps 1. The test for a width of 0 or less matters when the button
// is narrower than the margin, where an empty label would otherwise lead to a division by zero.
double vectorButtonLabelScale(double buttonWidth, double labelWidth) {
    const double room = buttonWidth - kLabelMargin;
    if (labelWidth <= room || labelWidth <= 0) {
        return 1;
    }
    return round(room / labelWidth, 6);
}

void takeMenuWordSet(Globals& globals, int wordset) {
    if (globals.g_currentwordset != wordset) {
        globals.g_currentwordset = wordset;
    }
    // Word sets count from 1, so set 2 reads g_letterlist[1]. A number outside the list has
    // already been stored as current by now; only the letters stay as they were.
    if (wordset < 1 || static_cast<std::size_t>(wordset) > globals.g_letterlist.size()) {
        return;
    }
    const std::vector<std::string>& letters = globals.g_letterlist[wordset - 1];
    // all_of is true for an empty range, so the separate empty test is what makes an empty
    // selection count as not belonging and get replaced.
    const bool belongs =
        !globals.g_currentletters.empty() &&
        std::all_of(globals.g_currentletters.begin(), globals.g_currentletters.end(),
                    [&letters](const std::string& letter) { return in_array(letter, letters); });
    // A word set without letters leaves the old selection alone rather than emptying it.
    if (!belongs && !letters.empty()) {
        globals.g_currentletters = letters;
    }
}

void VectorButton::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    width = option<double>(passed, "width", width);
    height = option<double>(passed, "height", height);
    scenechange = option<std::string>(passed, "scene", scenechange);
    // The fallback is the word set current while the button is built, not the member's initial 1,
    // and a later change of the global does not reach this button.
    wordset = option<int>(passed, "wordset", g.g_currentwordset);
    text = option<std::string>(passed, "text", text);

    platform::Display& display = engineOf(scene).display();
    auto rect = display.newRect(nullptr, static_cast<float>(startx), static_cast<float>(starty),
                                static_cast<float>(width), static_cast<float>(height));
    rect->setFillColor(0.8f, 0.8f, 0.8f);
    image = rect;
    const std::weak_ptr<SceneContext> weak = scene.weak_from_this();
    rect->onTouch = recordTapHandler(weak, rect, [weak](FunctionRecord& self) {
        const auto context = weak.lock();
        if (!context || context->cleaned()) {
            return;
        }
        const auto& button = static_cast<const VectorButton&>(self);
        // A copy, so the name handed to the director does not refer into the button while the
        // scene changes.
        const std::string target = button.scenechange;
        // Must come before changeScene, so that the scene opened next finds its word set and
        // letters in place.
        takeMenuWordSet(globalsOf(*context), button.wordset);
        context->director().changeScene(target);
    });

    label = display.newText(nullptr, text, static_cast<float>(startx), static_cast<float>(starty),
                            platform::kSystemFont, static_cast<float>(height - 10));
    label->setFillColor(0, 0, 0);
    // The width is measured while the label still has its full size, and one factor goes to both
    // axes so the letters keep their proportions.
    label->xScale = label->yScale =
        static_cast<float>(vectorButtonLabelScale(width, label->width()));
    subimages.push_back(label);

    Bins& bins = scene.bins();
    bins.addToBin("actors", shared_from_this());
    bins.addToDisplayLevel("displaylevel3", *this);
    bins.addToDisplayLevel("displaylevel3", *this, true);
}

std::shared_ptr<platform::Group> GradientVectorButton::loadimage(SceneContext& scene) {
    platform::Display& display = engineOf(scene).display();
    auto group = display.newGroup();
    // The children are laid out around the group's origin: the group is anchored on them.
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    auto rect = display.newRect(group.get(), 0, 0, w, h);
    rect->fill = platform::Paint::gradient({0.82f, 0.59f, 0.38f, 1}, {0.82f, 0.82f, 0.82f, 0.9f});
    // Coordinates run from the group's centre: at height 90 the top edge is -45, so the bar sits
    // at -25, and at width 500 it is 480 wide.
    bar = display.newRect(group.get(), 0, -h / 2 + 20, w - 20, 10);
    bar->setFillColor(kBarGrey);
    const std::weak_ptr<SceneContext> weak = scene.weak_from_this();
    const std::weak_ptr<platform::RectShape> weakBar = bar;
    const std::weak_ptr<platform::Group> weakGroup = group;
    // Taken when the group is built, so changing `scenechange` afterwards has no effect on this
    // group.
    const std::string target = scenechange;
    // The group owns this handler, so a strong reference to the group in it would form a cycle and
    // neither would be freed.
    group->onTouch = [weak, weakBar, weakGroup, target](const platform::TouchEvent& event) {
        const auto context = weak.lock();
        if (!context || context->cleaned()) {
            return true;
        }
        platform::Stage& stage = engineOf(*context).stage();
        const auto bar = weakBar.lock();
        switch (event.phase) {
            case platform::TouchPhase::Began:
                if (const auto self = weakGroup.lock()) {
                    // Focus sends the later phases of this touch here even when the finger slides
                    // off, so the bar gets its grey back.
                    stage.setFocus(self, event.id);
                }
                if (bar) {
                    bar->setFillColor(kBarPressed);
                }
                break;
            case platform::TouchPhase::Moved:
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                // Focus and colour are restored before the scene change, while the group is still
                // in use. Cancelled shares this path with Ended.
                stage.clearFocus(event.id);
                if (bar) {
                    bar->setFillColor(kBarGrey);
                }
                context->director().changeScene(target);
                break;
        }
        return true;
    };
    return group;
}

ButtonList::ButtonList(Scene& scene) : ObjectList(kButtonListName, scene) {
    // Each call makes a new record, so the options read by one button do not carry over to the
    // next.
    add("vectorbutton", [] { return std::make_shared<VectorButton>(); });
    gradientVectorButton = [] { return std::make_shared<GradientVectorButton>(); };
}

std::shared_ptr<ObjectList> makeButtonList(Scene& scene) {
    return std::make_shared<ButtonList>(scene);
}

void registerButtonList(ObjectListRegistry& registry) {
    registry.add(kButtonListName, [](Scene& scene) { return makeButtonList(scene); });
}

}  // namespace app
