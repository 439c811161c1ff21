// The back slider's routing on release, its hint, its spring-back and its size.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "objects/background/back_route.hpp"
#include "platform/widgets/slider.hpp"
#include "screen_harness.hpp"

namespace app::test {
namespace {

// Checks what letting go of the back slider does: leave for another scene, show an alert or do
// nothing, with the slider back at 0 afterwards. The tests make the "game_back" piece in a chosen
// scene, get its slider through sliderOf, and either call the slider's listener directly or send
// touches through the engine. sliderOf gives null when the instance is missing or its image is no
// slider, so callers assert on it first.
std::shared_ptr<platform::Slider> sliderOf(const InstancePtr& instance) {
    return instance ? std::dynamic_pointer_cast<platform::Slider>(instance->image) : nullptr;
}

// Ends a drag at an exact value without touches. The listener is called through a copy, which
// stays valid even if handling the release replaces or clears the slider's own.
void release(platform::Slider& slider, int value) {
    slider.setValue(value);
    const platform::SliderListener listener = slider.listener;
    listener({.phase = platform::SliderPhase::Ended, .value = value, .target = &slider});
}

// One release: the scene it starts in, the slider value, and the scene and alert expected
// afterwards.
struct RouteCase {
    const char* name;
    const char* scene;
    int value;
    const char* expectedScene;
    const char* expectedAlert;  // "" for none
};

class BackRouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(BackRouteTest, RoutesTheRelease) {
    const RouteCase& c = GetParam();
    PieceHarness h;
    h.open(c.scene);
    auto slider = sliderOf(h.make("game_back"));
    ASSERT_TRUE(slider);
    release(*slider, c.value);
    EXPECT_EQ(h.director->scene(), c.expectedScene);
    const auto* alert = h.engine->alerts().top();
    // No alert on top counts as an empty message, so one comparison covers both kinds of case.
    EXPECT_EQ(alert ? alert->message : "", c.expectedAlert);
    EXPECT_EQ(slider->value(), 0);
}

// The pair 71 and 70 fixes the limit: only a value above 70 navigates. At 10 nothing happens,
// while 5 counts as hardly moved and brings the hint. From the intro a full slide asks before
// quitting and stays in the scene.
INSTANTIATE_TEST_SUITE_P(
    Releases, BackRouteTest,
    ::testing::Values(RouteCase{"GameAt71", "scenes.game1", 71, "scenes.menu", ""},
                      RouteCase{"GameAt70", "scenes.game1", 70, "scenes.game1", ""},
                      RouteCase{"GameAt10", "scenes.game1", 10, "scenes.game1", ""},
                      RouteCase{"GameAt5", "scenes.game1", 5, "scenes.game1",
                                "To navigate back, slide the wheel to the right!"},
                      RouteCase{"MenuAt90", "scenes.menu", 90, "scenes.intro", ""},
                      RouteCase{"IntroAt90", "scenes.intro", 90, "scenes.intro", "Really Quit?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackRoute, OnlyTheReleaseActs) {
    PieceHarness h;
    h.open("scenes.game1");
    auto slider = sliderOf(h.make("game_back"));
    ASSERT_TRUE(slider);
    // The value 95 would leave the game on release, so staying here shows that the phase decides.
    slider->listener({.phase = platform::SliderPhase::Moved, .value = 95, .target = slider.get()});
    EXPECT_EQ(h.director->scene(), "scenes.game1");
    EXPECT_EQ(routeBackRelease(0, "scenes.game1"), BackAction::Hint);
    EXPECT_EQ(routeBackRelease(100, "scenes.letterintro"), BackAction::ToMenu);
}

// Covers the whole path from touch to scene change. The final offset of 400 exceeds the slider's
// width of 180, so the drag ends beyond the track and must still count as a full slide.
TEST(BackSlider, DraggedAllTheWayLeavesTheGame) {
    PieceHarness h;
    h.open("scenes.game1");
    auto slider = sliderOf(h.make("game_back"));
    ASSERT_TRUE(slider);
    const platform::Point grab = slider->handle()->localToContent({0, 0});
    h.engine->touch(platform::TouchPhase::Began, grab.x, grab.y);
    h.engine->touch(platform::TouchPhase::Moved, grab.x + 100, grab.y);
    h.engine->touch(platform::TouchPhase::Moved, grab.x + 400, grab.y);
    h.engine->touch(platform::TouchPhase::Ended, grab.x + 400, grab.y);
    EXPECT_EQ(h.director->scene(), "scenes.menu");
    EXPECT_EQ(slider->value(), 0);
}

TEST(BackSlider, SitsAtTheTopRightWithAHandleForTheScreenShape) {
    struct Shape {
        double width, height, handle;
    };
    // The height is the same in both shapes, so the smaller handle, 129.6 against 162, comes from
    // the narrower screen alone.
    for (const Shape s : {Shape{1920, 1080, 162}, Shape{1440, 1080, 129.6}}) {
        PieceHarness h;
        // The sizes are set before the scene opens, because the piece is laid out from them when
        // it is made.
        h.globals.Width_ = h.globals.TWidth_ = s.width;
        h.globals.Height_ = h.globals.THeight_ = s.height;
        h.open("scenes.game1");
        auto instance = h.make("game_back");
        auto slider = sliderOf(instance);
        ASSERT_TRUE(slider);
        EXPECT_NEAR(slider->handle()->width() * slider->handle()->xScale, s.handle, 1e-3)
            << s.width;
        EXPECT_FLOAT_EQ(slider->width(), 180);
        // x is the slider's centre: with a width of 180, the screen width less 90 puts its right
        // edge on the screen's edge.
        EXPECT_FLOAT_EQ(slider->x, static_cast<float>(s.width - 90));
        EXPECT_NEAR(slider->y - slider->height() / 2, 0.02 * s.height, 1e-3);
        EXPECT_TRUE(instance->bins.empty());
        EXPECT_EQ(instance->displaylevel, "displaylevel1");
    }
}

}  // namespace
}  // namespace app::test
