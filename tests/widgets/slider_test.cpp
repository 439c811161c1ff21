/*
 * Drags and sets a slider and checks its value, its events and the places of its handle and fill.
 * A touch's x becomes a value from 0 to 100 along the track, and the listener set by make records
 * each phase with its value. The slider holds the stage focus during a drag, so touches far off it
 * still count. setValue moves the same parts but reports nothing.
 */
#include "platform/widgets/slider.hpp"

#include <utility>

#include "widget_fixture.hpp"

namespace platform::testing {
namespace {

using Events = std::vector<std::pair<SliderPhase, int>>;

// A 200-unit track from x 400 to 600 at y 300 with a 40 × 40 handle.
class SliderTest : public WidgetTest {
  protected:
    // The track is 200 long for values 0 to 100, so a handle centre at x gives (x - 400) / 2: 450
    // is 25 and 520 is 60. Beyond either end the value is held at 0 or 100.
    std::shared_ptr<Slider> make(int value) {
        SliderDef def;
        def.sheet = sheet;
        def.handleFrame = 1;
        def.middleFrame = 2;
        def.fillFrame = 3;
        def.leftFrame = 4;
        def.rightFrame = 5;
        def.x = 500;
        def.y = 300;
        def.width = 200;
        def.frameWidth = 1;
        def.frameHeight = 20;
        def.handleWidth = 40;
        def.value = value;
        def.listener = [this](const SliderEvent& e) { events.emplace_back(e.phase, e.value); };
        return widgets.newSlider(root(), def);
    }
    Events events;
};

TEST_F(SliderTest, ValueFollowsTheTouchByPhaseAndClampsAtBothEnds) {
    auto slider = make(0);
    touch(TouchPhase::Began, 400, 300);  // on the handle, at the left end
    EXPECT_EQ(stage.focus(), slider);
    touch(TouchPhase::Moved, 450, 300);
    touch(TouchPhase::Moved, 900, 420);  // far off the slider: the focus keeps it coming
    touch(TouchPhase::Moved, 100, 300);
    // No move comes to x 520 first, so the ended touch must update the value itself before
    // reporting it.
    touch(TouchPhase::Ended, 520, 300);
    EXPECT_EQ(events, (Events{{SliderPhase::Began, 0},
                              {SliderPhase::Moved, 25},
                              {SliderPhase::Moved, 100},
                              {SliderPhase::Moved, 0},
                              {SliderPhase::Ended, 60}}));
    EXPECT_EQ(slider->value(), 60);
    EXPECT_EQ(stage.focus(), nullptr);
}

TEST_F(SliderTest, GrabbedHandleKeepsItsOffsetAndTheTrackJumpsTheHandle) {
    struct Case {
        int start;
        float began;
        float moved;
        int atBegan;
        int atMoved;
    };
    // In the first case the handle's centre is at x 500; grabbed at 510 it keeps the offset of 10,
    // so a move to 560 puts the centre at 550, which is 75.
    const Case cases[] = {
        {50, 510, 560, 50, 75},  // handle grabbed 10 right of its centre
        {0, 415, 415, 0, 0},     // a tap on the handle's edge does not move it
        {0, 550, 500, 75, 50},   // on the track: the handle's centre comes to the touch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.began);
        auto slider = make(c.start);
        events.clear();
        touch(TouchPhase::Began, c.began, 305);
        EXPECT_EQ(slider->value(), c.atBegan);
        touch(TouchPhase::Moved, c.moved, 305);
        EXPECT_EQ(slider->value(), c.atMoved);
        touch(TouchPhase::Ended, c.moved, 305);
        slider->removeSelf();
    }
}

TEST_F(SliderTest, CancelledTouchEndsWithTheValueReached) {
    auto slider = make(0);
    touch(TouchPhase::Began, 400, 300);
    touch(TouchPhase::Moved, 480, 300);
    // The position sent with the cancel is ignored: the value stays at the 40 reached at x 480.
    touch(TouchPhase::Cancelled, 0, 0);
    EXPECT_EQ(events.back(), std::make_pair(SliderPhase::Ended, 40));
    EXPECT_EQ(stage.focus(), nullptr);
}

TEST_F(SliderTest, SetValueClampsMovesHandleAndFillAndTellsNoOne) {
    auto slider = make(0);
    EXPECT_FALSE(slider->fill()->isVisible);
    slider->setValue(150);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_FLOAT_EQ(slider->handle()->x, 100);
    EXPECT_FLOAT_EQ(slider->fill()->width(), 198);  // the track between the caps
    slider->setValue(25);
    EXPECT_FLOAT_EQ(slider->handle()->x, -50);
    // The handle is 50 from the track's left end; less the left cap's width of 1, the fill is 49.
    EXPECT_FLOAT_EQ(slider->fill()->width(), 49);
    slider->setValue(-5);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderTest, ListenerMayRemoveTheSliderOnRelease) {
    auto slider = make(0);
    std::weak_ptr<Slider> weak = slider;
    slider->listener = [&](const SliderEvent& e) {
        if (e.phase == SliderPhase::Ended) {
            if (auto s = weak.lock()) {
                s->removeSelf();  // as a scene change does
            }
        }
    };
    // Leaves the stage to keep the slider alive, so removeSelf in the listener lets go of it while
    // its own ended touch is still being handled.
    slider.reset();
    touch(TouchPhase::Began, 400, 300);
    touch(TouchPhase::Ended, 590, 300);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(touch(TouchPhase::Began, 400, 300));
}

}  // namespace
}  // namespace platform::testing
