/*
 * Presses real buttons through the fixture's touch dispatcher and checks which handlers run, in
 * what order, and which look shows. The handlers write into one shared log, so a single comparison
 * covers both the calls and their order. A pressed button keeps the stage focus, so touches off
 * its box still reach it until the press ends or the focus is given away.
 */
#include "platform/widgets/button.hpp"

#include "widget_fixture.hpp"

namespace platform::testing {
namespace {

// Phases each handler heard, as one log: "event:began", "press", "release", ...
class ButtonTest : public WidgetTest {
  protected:
    // The box is centred on (300, 200), so it spans x 200 to 400 and y 150 to 250. The handlers
    // hold a raw pointer to the fixture and must not run after the test ends.
    ButtonDef shapeDef() {
        ButtonDef def;
        def.id = "b";
        def.x = 300;
        def.y = 200;
        def.width = 200;
        def.height = 100;
        def.shape = ButtonShape::RoundedRect;
        def.fillDefault = {0, 0.4f, 0.4f, 1};
        def.fillOver = {0, 0.6f, 0.6f, 1};
        def.label = "Play";
        def.labelDefault = {1, 1, 1, 1};
        def.labelOver = {1, 1, 0, 1};
        def.onPress = [this](const ButtonEvent&) { log.push_back("press"); };
        def.onRelease = [this](const ButtonEvent&) { log.push_back("release"); };
        def.onEvent = [this](const ButtonEvent& e) {
            // The phase is cast to an index, so these names must stay in the order of
            // ButtonPhase's values.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(std::string("event:") + names[static_cast<int>(e.phase)] +
                          (e.isWithinBounds ? "" : ":outside"));
        };
        return def;
    }
    // Relies on the background being the button's first child, ahead of the label.
    const DisplayObject& shape(const Button& b) { return *b.children().front(); }
    std::vector<std::string> log;
};

TEST_F(ButtonTest, PhasesReachTheHandlersAndTheOverLookShowsWhilePressed) {
    auto button = widgets.newButton(root(), shapeDef());
    touch(TouchPhase::Began, 300, 200);
    EXPECT_EQ(shape(*button).fill->color, (Color{0, 0.6f, 0.6f, 1}));
    EXPECT_EQ(button->labelObject()->fill->color, (Color{1, 1, 0, 1}));
    touch(TouchPhase::Moved, 320, 210);
    touch(TouchPhase::Ended, 320, 210);
    // onEvent runs ahead of the specific handler both times: event:began before press, event:ended
    // before release.
    EXPECT_EQ(log, (std::vector<std::string>{"event:began", "press", "event:moved", "event:ended",
                                             "release"}));
    EXPECT_EQ(shape(*button).fill->color, (Color{0, 0.4f, 0.4f, 1}));
    EXPECT_EQ(stage.focus(), nullptr);
}

TEST_F(ButtonTest, ReleaseOffTheButtonOrCancelDoesNotRelease) {
    auto button = widgets.newButton(root(), shapeDef());
    touch(TouchPhase::Began, 300, 200);
    touch(TouchPhase::Moved, 700, 200);  // dragged off: default look, focus kept
    EXPECT_EQ(shape(*button).fill->color, (Color{0, 0.4f, 0.4f, 1}));
    // x 700 is 300 past the right edge, yet the ended event still arrives through the focus; only
    // the release is withheld.
    touch(TouchPhase::Ended, 700, 200);
    touch(TouchPhase::Began, 300, 200);
    touch(TouchPhase::Cancelled, 300, 200);
    EXPECT_EQ(log, (std::vector<std::string>{"event:began", "press", "event:moved:outside",
                                             "event:ended:outside", "event:began", "press",
                                             "event:cancelled"}));
}

TEST_F(ButtonTest, DisabledButtonLetsTouchesThroughToWhatLiesBehind) {
    int behind = 0;
    // Added before the button, so it lies behind it. Its handler returns true, as the count is
    // raised before it is compared.
    auto back = display.newRect(root(), 300, 200, 1000, 1000);
    back->onTouch = [&](const TouchEvent&) { return ++behind > 0; };
    auto button = widgets.newButton(root(), shapeDef());
    button->setEnabled(false);
    EXPECT_TRUE(touch(TouchPhase::Began, 300, 200));
    touch(TouchPhase::Ended, 300, 200);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(behind, 2);

    button->setEnabled(true);
    touch(TouchPhase::Began, 300, 200);
    button->setEnabled(false);  // disabled while pressed: the press is dropped
    touch(TouchPhase::Ended, 300, 200);
    EXPECT_EQ(log, (std::vector<std::string>{"event:began", "press"}));
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, HandlerHandingTheTouchAwayEndsThePress) {
    // Lies far from the touches below, so only the focus can bring events to it.
    auto other = display.newRect(root(), 900, 900, 10, 10);
    int otherEvents = 0;
    other->onTouch = [&](const TouchEvent&) { return ++otherEvents > 0; };
    ButtonDef def = shapeDef();
    def.onEvent = [&](const ButtonEvent& e) {
        log.push_back("event");
        if (e.phase == ButtonPhase::Moved) {
            stage.setFocus(other, e.touch.id);  // as a scroll view's takeFocus does
        }
    };
    auto button = widgets.newButton(root(), def);
    touch(TouchPhase::Began, 300, 200);
    touch(TouchPhase::Moved, 300, 230);
    touch(TouchPhase::Moved, 300, 260);
    touch(TouchPhase::Ended, 300, 260);
    EXPECT_EQ(log, (std::vector<std::string>{"event", "press", "event"}));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(shape(*button).fill->color, (Color{0, 0.4f, 0.4f, 1}));
    // The second move and the ended touch; the first move went to the button, whose handler then
    // gave the focus away.
    EXPECT_EQ(otherEvents, 2);
}

TEST_F(ButtonTest, ImageButtonSwapsPicturesAndTakesItsWholeBox) {
    ButtonDef def;
    def.sheet = sheet;
    def.defaultFrame = 1;
    def.overFrame = 2;
    def.x = 100;
    def.y = 100;
    def.width = 160;
    def.height = 160;
    def.onRelease = [this](const ButtonEvent&) { log.push_back("release"); };
    auto button = widgets.newButton(root(), def);
    auto* normal = dynamic_cast<Image*>(button->child(0).get());
    auto* over = dynamic_cast<Image*>(button->child(1).get());
    ASSERT_TRUE(normal && over);
    // The 10 × 10 frame is stretched to the full 160. The box spans 20 to 180 both ways, so (170,
    // 30) below is 10 inside its top right corner.
    EXPECT_FLOAT_EQ(normal->width(), 160);
    touch(TouchPhase::Began, 170, 30);  // a corner of the box
    EXPECT_FALSE(normal->isVisible);
    EXPECT_TRUE(over->isVisible);
    touch(TouchPhase::Ended, 170, 30);
    EXPECT_TRUE(normal->isVisible);
    EXPECT_EQ(log, (std::vector<std::string>{"release"}));
}

}  // namespace
}  // namespace platform::testing
