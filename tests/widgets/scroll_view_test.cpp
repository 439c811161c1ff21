/*
 * Scrolls a view by touch, by call and by momentum, and checks where its content ends up. Touches
 * move the content directly, while timed scrolls, spring-back and momentum advance as the fixture
 * steps its simulated clock, so a test must call frame or frames to see them. Positions are the
 * content's offset, which turns negative toward the far edges. The last tests cover insertion into
 * the content and letting go of the frame listener.
 */
#include "platform/widgets/scroll_view.hpp"

#include <cmath>

#include "widget_fixture.hpp"

namespace platform::testing {
namespace {

// A 1000 × 500 view whose top-left corner lies at (0, 0), over content 3000 × 1500.
class ScrollViewTest : public WidgetTest {
  protected:
    // With a 1000 × 500 view over 3000 × 1500 content, positions within bounds run from 0 down to
    // 1000 - 3000 = -2000 in x and 500 - 1500 = -1000 in y.
    std::shared_ptr<ScrollView> make(bool bounce = false) {
        ScrollViewDef def;
        def.x = 500;
        def.y = 250;
        def.width = 1000;
        def.height = 500;
        def.isBounceEnabled = bounce;
        def.listener = [this](const ScrollEvent& e) { phases.push_back(e.phase); };
        auto view = widgets.newScrollView(root(), def);
        display.newRect(view.get(), 1500, 750, 3000, 1500);  // no handler: the view's own area
        return view;
    }
    std::vector<ScrollPhase> phases;
};

TEST_F(ScrollViewTest, ChildHandsItsTouchOverAndTheViewDragsFromThere) {
    auto view = make();
    view->verticalScrollDisabled = true;
    auto piece = display.newRect(view.get(), 500, 250, 200, 200);
    std::vector<TouchPhase> pieceSaw;
    std::weak_ptr<ScrollView> weakView = view;
    // The handler is stored in the piece itself, so it holds the piece weakly; a shared pointer
    // would form a cycle that keeps the piece alive.
    piece->onTouch = [&, weakPiece = std::weak_ptr<RectShape>(piece)](const TouchEvent& e) {
        pieceSaw.push_back(e.phase);
        if (e.phase == TouchPhase::Began) {
            stage.setFocus(weakPiece.lock(), e.id);
        } else if (e.phase == TouchPhase::Moved && std::abs(e.x - e.xStart) > 80) {
            weakView.lock()->takeFocus(e);
        }
        return true;
    };
    touch(TouchPhase::Began, 500, 250);
    touch(TouchPhase::Moved, 560, 260);
    touch(TouchPhase::Moved, 581, 270);  // 81 to the side: handed over here
    // The drag counts from x 581, where the focus was handed over, not from the touch's start at
    // 500, so the content does not jump. The next move gives 481 - 581 = -100.
    EXPECT_EQ(view->contentPosition(), (Point{0, 0}));
    touch(TouchPhase::Moved, 481, 300);
    EXPECT_EQ(view->contentPosition(), (Point{-100, 0}));
    touch(TouchPhase::Moved, 381, 100);
    touch(TouchPhase::Ended, 381, 100);
    EXPECT_EQ(view->contentPosition(), (Point{-200, 0}));
    EXPECT_EQ(pieceSaw,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved}));
    EXPECT_EQ(phases, (std::vector<ScrollPhase>{ScrollPhase::Began, ScrollPhase::Moved,
                                                ScrollPhase::Moved, ScrollPhase::Ended}));
    // The piece went with the content.
    EXPECT_FLOAT_EQ(piece->localToContent({0, 0}).x, 300);
    EXPECT_EQ(stage.focus(), nullptr);
}

TEST_F(ScrollViewTest, LockedAxisDoesNotMove) {
    struct Case {
        bool horizontalOff;
        bool verticalOff;
        Point expected;
    };
    for (const Case& c : {Case{false, false, {-100, -50}}, Case{true, false, {0, -50}},
                          Case{false, true, {-100, 0}}}) {
        auto view = make();
        view->horizontalScrollDisabled = c.horizontalOff;
        view->verticalScrollDisabled = c.verticalOff;
        drag({500, 250}, {{450, 220}}, {400, 200});
        EXPECT_EQ(view->contentPosition(), c.expected);
        view->removeSelf();
    }
}

TEST_F(ScrollViewTest, InstantJumpMovesContentAtOnceEvenPastTheBounds) {
    auto view = make();
    auto piece = display.newRect(view.get(), 10, 20, 4, 4);
    // An empty y leaves that axis where it is. A time of 0 places the content without a frame
    // listener, and -2600 is kept although the bound is -2000.
    view->scrollToPosition(-2600, std::nullopt, 0);
    EXPECT_EQ(view->contentPosition(), (Point{-2600, 0}));
    EXPECT_EQ(piece->localToContent({0, 0}), (Point{-2590, 20}));
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(frameListeners.size(), 0u);
}

TEST_F(ScrollViewTest, TimedScrollEasesToTheTargetOnTheFrameClock) {
    auto view = make();
    view->scrollToPosition(-300, -100, 500);
    EXPECT_EQ(view->contentPosition(), (Point{0, 0}));
    frames(15);  // 250 ms: out-quad has covered three quarters
    // Out-quad at half time is 1 - 0.5 × 0.5 = 0.75, and 0.75 × -300 = -225.
    EXPECT_NEAR(view->contentPosition().x, -225, 0.5);
    frames(20);
    EXPECT_EQ(view->contentPosition(), (Point{-300, -100}));
    EXPECT_FALSE(view->isMoving());
    // One further dispatch lets the finished listener drop out of the list.
    frame();
    EXPECT_EQ(frameListeners.size(), 0u);
}

TEST_F(ScrollViewTest, DragStopsAtTheEdgesWithoutBounce) {
    auto view = make(false);
    drag({900, 450}, {{0, 0}}, {-2000, -1000});  // 2900 left and 1450 up
    EXPECT_EQ(view->contentPosition(), (Point{-2000, -1000}));
    // 2500 right and 1500 down from (-2000, -1000) would reach (500, 500); both axes are held at
    // 0.
    drag({0, 0}, {}, {2500, 1500});  // back past the start
    EXPECT_EQ(view->contentPosition(), (Point{0, 0}));
}

TEST_F(ScrollViewTest, BounceLetsTheContentBePulledPastTheEdgeAndSpringsBack) {
    auto view = make(true);
    touch(TouchPhase::Began, 500, 250);
    touch(TouchPhase::Moved, 700, 250);  // 200 past the start edge: half of it shows
    EXPECT_EQ(view->contentPosition(), (Point{100, 0}));
    touch(TouchPhase::Ended, 700, 250);
    frames(30);
    EXPECT_EQ(view->contentPosition(), (Point{0, 0}));
    EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollViewTest, FlickCarriesOnWithMomentumThatFrictionStops) {
    auto view = make();
    view->verticalScrollDisabled = true;
    touch(TouchPhase::Began, 800, 250);
    for (int i = 1; i <= 4; ++i) {
        // The clock must advance between moves: touches are stamped with its time, and the flick's
        // speed comes from 40 units per frame of about 16.7 ms.
        frame();
        touch(TouchPhase::Moved, 800.0f - 40.0f * static_cast<float>(i), 250);
    }
    touch(TouchPhase::Ended, 640, 250);
    EXPECT_EQ(view->contentPosition(), (Point{-160, 0}));
    EXPECT_TRUE(view->isMoving());
    float last = -160;
    int moving = 0;
    // The count caps the loop, so a view that never stops fails the test instead of hanging it.
    while (view->isMoving() && moving < 1000) {
        frame();
        EXPECT_LT(view->contentPosition().x, last);
        last = view->contentPosition().x;
        ++moving;
    }
    // About 2.4 units per ms, kept at 0.972 a frame: roughly 1400 units more, within bounds.
    EXPECT_LT(last, -1000);
    EXPECT_GE(last, -2000);
    EXPECT_LT(moving, 1000);
}

TEST_F(ScrollViewTest, TouchThatRestedBeforeLiftingHasNoMomentum) {
    auto view = make();
    touch(TouchPhase::Began, 800, 250);
    frame();
    touch(TouchPhase::Moved, 700, 250);
    frames(10);  // held still for 167 ms
    touch(TouchPhase::Ended, 700, 250);
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(view->contentPosition(), (Point{-100, 0}));
}

TEST_F(ScrollViewTest, ContentCountsFromTheTopLeftCornerWhateverInsertsIt) {
    ScrollViewDef def;
    def.x = 600;
    def.y = 400;
    def.width = 1000;
    def.height = 500;
    auto view = widgets.newScrollView(root(), def);
    // Both pieces are inserted through a plain Group pointer and still have to land in the
    // content.
    Group* asGroup = view.get();
    auto a = display.newRect(asGroup, 10, 20, 4, 4);
    auto b = std::make_shared<RectShape>(4, 4);
    asGroup->insert(0, b);
    EXPECT_EQ(a->parent(), view->content().get());
    EXPECT_EQ(b->parent(), view->content().get());
    EXPECT_EQ(view->content()->child(0), b);
    // The view's top left corner is at (600 - 500, 400 - 250) = (100, 150), and the piece lies
    // (10, 20) from it.
    EXPECT_EQ(a->localToContent({0, 0}), (Point{110, 170}));
    EXPECT_TRUE(view->removeContent(a.get()));
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(ScrollViewTest, RemovedViewInMotionLetsGoOfItsFrameListener) {
    auto view = make();
    view->scrollToPosition(-500, std::nullopt, 1000);
    EXPECT_EQ(frameListeners.size(), 1u);
    std::weak_ptr<ScrollView> weak = view;
    view->removeSelf();
    view.reset();
    // The frame listener must not own the view: once the stage and the test let go, the view has
    // to die in mid-scroll. The listener itself is gone after the next dispatch.
    EXPECT_TRUE(weak.expired());
    frame();
    EXPECT_EQ(frameListeners.size(), 0u);
}

}  // namespace
}  // namespace platform::testing
