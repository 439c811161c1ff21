/*
 * Taps a checkbox through the touch dispatcher and checks its state, its reports and the frame it
 * shows. The handler set by make records each reported state in presses, so an empty list proves
 * that nothing was reported. A release inside the box toggles and reports, while setState changes
 * the state silently.
 */
#include "platform/widgets/checkbox.hpp"

#include "widget_fixture.hpp"

namespace platform::testing {
namespace {

class CheckboxTest : public WidgetTest {
  protected:
    // The box spans 150 to 250 on both axes, so (240, 160) is inside near a corner and x 400 is
    // off it.
    std::shared_ptr<Checkbox> make(bool on) {
        CheckboxDef def;
        def.sheet = sheet;
        def.offFrame = 1;
        def.onFrame = 2;
        def.x = 200;
        def.y = 200;
        def.width = 100;
        def.height = 100;
        def.initialSwitchState = on;
        def.onPress = [this](const CheckboxEvent& e) { presses.push_back(e.isOn); };
        return widgets.newCheckbox(root(), def);
    }
    void tap(float x, float y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }
    std::vector<bool> presses;
};

TEST_F(CheckboxTest, EachReleaseOnTheSwitchTogglesItAndReportsTheNewState) {
    auto box = make(true);
    EXPECT_TRUE(box->isOn());
    tap(200, 200);
    EXPECT_FALSE(box->isOn());
    tap(240, 160);
    EXPECT_TRUE(box->isOn());
    EXPECT_EQ(presses, (std::vector<bool>{false, true}));
    EXPECT_EQ(stage.focus(), nullptr);
}

TEST_F(CheckboxTest, ReleaseOffTheSwitchOrCancelChangesNothing) {
    auto box = make(false);
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Moved, 400, 200);
    touch(TouchPhase::Ended, 400, 200);
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Cancelled, 200, 200);
    EXPECT_FALSE(box->isOn());
    EXPECT_TRUE(presses.empty());
}

TEST_F(CheckboxTest, SetStateShowsTheFrameWithoutReporting) {
    auto box = make(false);
    box->setState(true);
    EXPECT_TRUE(box->isOn());
    // The on frame shows, the off frame is hidden.
    int shown = 0;
    for (const auto& child : box->children()) {
        // The sheet's frames are 10 wide and numbered from 1, so frame 2 starts at x 10. The cast
        // skips children that are not images.
        if (auto* image = dynamic_cast<Image*>(child.get()); image && image->isVisible) {
            EXPECT_EQ(image->source().x, 10);  // frame 2
            ++shown;
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(presses.empty());
}

}  // namespace
}  // namespace platform::testing
