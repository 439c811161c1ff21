/*
 * Sends touches through a TouchDispatcher over a real Stage and reads from a log which handlers
 * were reached, and in what order. A touch goes to the frontmost object with a handler under the
 * point and passes on to those behind until one answers true; a focused object gets it wherever it
 * lies. Other tests cover visibility, clipping, transforms, start points per touch, and handlers
 * that change the tree while they run.
 */
#include "platform/input/touch_dispatcher.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/shapes.hpp"

namespace platform {
namespace {

// A stage of named rectangles whose handlers log "name:phase" and answer `handled`.
class TouchTest : public ::testing::Test {
  protected:
    // x and y are the centre: 100 by 100 at 100, 100 covers 50..150 on both axes. The parent keeps
    // the rectangle alive, so callers may drop the returned pointer.
    std::shared_ptr<RectShape> rect(Group& parent, const std::string& name, float x, float y,
                                    float w = 100, float h = 100, bool handled = true) {
        auto r = std::make_shared<RectShape>(w, h);
        r->x = x;
        r->y = y;
        listen(*r, name, handled);
        parent.insert(r);
        return r;
    }
    std::shared_ptr<Group> group(Group& parent) {
        auto g = std::make_shared<Group>();
        parent.insert(g);
        return g;
    }
    // Name and answer are captured by value, since the handler outlives the arguments. The phase
    // is used as an index, so the names must stand in the order of TouchPhase.
    void listen(DisplayObject& o, const std::string& name, bool handled) {
        o.onTouch = [this, name, handled](const TouchEvent& e) {
            static const char* phases[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(name + ":" + phases[static_cast<int>(e.phase)]);
            return handled;
        };
    }
    // Id and time are 0 for every touch sent this way, so successive calls are phases of one and
    // the same touch.
    bool touch(TouchPhase phase, float x, float y) { return touches.dispatch(phase, x, y, 0, 0); }
    Group& root() { return *stage.root(); }

    // Must stay above touches, which is constructed from it.
    Stage stage;
    TouchDispatcher touches{stage};
    std::vector<std::string> log;
};

TEST_F(TouchTest, FrontmostHandlerTakesTheTouch) {
    // back covers 50..150 and front 70..170 on both axes, so 110 lies in both and 60 in back
    // alone.
    rect(root(), "back", 100, 100);
    rect(root(), "front", 120, 120);
    EXPECT_TRUE(touch(TouchPhase::Began, 110, 110));
    EXPECT_EQ(log, (std::vector<std::string>{"front:began"}));
    log.clear();
    EXPECT_TRUE(touch(TouchPhase::Began, 60, 60));  // only the back one lies here
    EXPECT_EQ(log, (std::vector<std::string>{"back:began"}));
    log.clear();
    EXPECT_FALSE(touch(TouchPhase::Began, 500, 500));
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, UnhandledTouchPassesOnThroughGroupsInDrawingOrder) {
    // All three decline the touch, so none cuts the dispatch short and the log shows the full
    // order, front to back.
    rect(root(), "bottom", 100, 100, 100, 100, false);
    auto g = group(root());
    rect(*g, "inner-low", 100, 100, 100, 100, false);
    auto hi = rect(*g, "inner-high", 100, 100, 100, 100, false);
    auto noHandler = std::make_shared<RectShape>(100.f, 100.f);  // no handler: not a candidate
    noHandler->x = noHandler->y = 100;
    // Inserted last, it lies in front of everything, and still it does not block the touch.
    root().insert(noHandler);
    EXPECT_FALSE(touch(TouchPhase::Began, 100, 100));
    EXPECT_EQ(log,
              (std::vector<std::string>{"inner-high:began", "inner-low:began", "bottom:began"}));
}

TEST_F(TouchTest, GroupWithAHandlerIsHitThroughItsChildrenAfterThem) {
    auto g = group(root());
    listen(*g, "group", true);
    rect(*g, "child", 100, 100, 100, 100, false);
    auto plain = std::make_shared<RectShape>(50.f, 50.f);  // no handler, still part of the group
    plain->x = 400;
    plain->y = 400;
    g->insert(plain);
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Began, 400, 400);
    touch(TouchPhase::Began, 250, 250);  // inside the group's bounds, on none of its children
    // The first touch logs the child, which declines, and then the group. The second hits the
    // plain rectangle, which has no handler, and logs the group alone. The third logs nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "group:began", "group:began"}));
}

TEST_F(TouchTest, HiddenObjectsTakeNoTouches) {
    struct Case {
        const char* what;
        // Receives the front object and the group around it, so a case can hide either.
        std::function<void(TouchTest&, DisplayObject& obj, Group& g)> hide;
        bool reaches;
    };
    const Case cases[] = {
        {"invisible object", [](TouchTest&, DisplayObject& o, Group&) { o.isVisible = false; },
         false},
        {"invisible group", [](TouchTest&, DisplayObject&, Group& g) { g.isVisible = false; },
         false},
        {"alpha 0", [](TouchTest&, DisplayObject& o, Group&) { o.alpha = 0; }, false},
        {"group at alpha 0", [](TouchTest&, DisplayObject&, Group& g) { g.alpha = 0; }, false},
        {"alpha 0, hit-testable",
         [](TouchTest&, DisplayObject& o, Group&) {
             // isHitTestable makes up for alpha 0, but not for isVisible being false, as the last
             // case shows.
             o.alpha = 0;
             o.isHitTestable = true;
         },
         true},
        {"alpha 0.01", [](TouchTest&, DisplayObject& o, Group&) { o.alpha = 0.01f; }, true},
        {"invisible, hit-testable",
         [](TouchTest&, DisplayObject& o, Group&) {
             o.isVisible = false;
             o.isHitTestable = true;
         },
         false},
    };
    for (const Case& c : cases) {
        // The cases share one stage, so the objects and the log of the previous one have to go
        // first.
        root().removeAll();
        log.clear();
        rect(root(), "behind", 100, 100);
        auto g = group(root());
        auto front = rect(*g, "front", 100, 100);
        c.hide(*this, *front, *g);
        touch(TouchPhase::Began, 100, 100);
        // Exactly one entry either way: a front object that is reached consumes the touch, and a
        // hidden one lets it through to the object behind.
        EXPECT_EQ(log, (std::vector<std::string>{c.reaches ? "front:began" : "behind:began"}))
            << c.what;
    }
}

TEST_F(TouchTest, ContainerClipsItsChildren) {
    // The container shows 50..150 on screen. "wide" is centred in it and spans -100..300, so x =
    // 250 is on the rectangle but outside the clip.
    auto clip = std::make_shared<Container>(100.f, 100.f);
    clip->x = 100;
    clip->y = 100;
    root().insert(clip);
    rect(*clip, "wide", 0, 0, 400, 100);  // reaches out beyond the clip on both sides
    rect(root(), "behind", 250, 100);
    touch(TouchPhase::Began, 120, 100);
    touch(TouchPhase::Began, 250, 100);  // on "wide" but clipped away
    EXPECT_EQ(log, (std::vector<std::string>{"wide:began", "behind:began"}));
}

TEST_F(TouchTest, FocusedObjectGetsTheLaterPhasesWherever) {
    auto dragged = rect(root(), "dragged", 100, 100);
    rect(root(), "other", 500, 500);
    std::vector<std::pair<float, float>> starts;
    // Holds the object weakly: a shared pointer to it inside its own handler would be a cycle that
    // keeps it alive for good.
    dragged->onTouch = [&, d = std::weak_ptr<RectShape>(dragged)](const TouchEvent& e) {
        starts.emplace_back(e.xStart, e.yStart);
        EXPECT_EQ(e.target, d.lock().get());
        if (e.phase == TouchPhase::Began) {
            stage.setFocus(d.lock());
        } else if (e.phase == TouchPhase::Ended) {
            // Releases the focus from inside the handler, so the next touch at 500, 500 is placed
            // by hit test and finds "other".
            stage.setFocus(nullptr);
        }
        log.push_back("dragged");
        return true;
    };
    touch(TouchPhase::Began, 90, 95);
    touch(TouchPhase::Moved, 500, 500);  // over "other"
    touch(TouchPhase::Ended, 510, 505);
    touch(TouchPhase::Ended, 500, 500);  // no focus now: by hit test
    EXPECT_EQ(log, (std::vector<std::string>{"dragged", "dragged", "dragged", "other:ended"}));
    // The fourth touch went to "other", so there are three starts. The last one still gives 90,
    // 95, where the touch began, although it ended at 510, 505.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2], (std::pair<float, float>{90, 95}));
}

TEST_F(TouchTest, EndedWithoutReleaseKeepsTheFocus) {
    auto held = rect(root(), "held", 100, 100);
    // The focus is set without a touch having begun. 900, 900 is far outside 50..150, so only the
    // focus can bring these events here, and Ended by itself does not clear it.
    stage.setFocus(held);
    touch(TouchPhase::Ended, 900, 900);
    touch(TouchPhase::Moved, 900, 900);
    EXPECT_EQ(log, (std::vector<std::string>{"held:ended", "held:moved"}));
}

TEST_F(TouchTest, FocusedObjectRemovedFromTheTreeNoLongerReceives) {
    auto focused = rect(root(), "focused", 100, 100);
    rect(root(), "other", 500, 500);
    stage.setFocus(focused);
    focused->removeSelf();  // still alive: we hold it
    // Being alive is not enough: once out of the tree the object loses the touch, even at the
    // place where it lay. The next event falls back to the hit test.
    touch(TouchPhase::Moved, 100, 100);
    touch(TouchPhase::Ended, 500, 500);
    EXPECT_EQ(log, (std::vector<std::string>{"other:ended"}));
}

TEST_F(TouchTest, HandlerMayRemoveItselfAndTheObjectsBehind) {
    auto behind = rect(root(), "behind", 100, 100);
    auto front = std::make_shared<RectShape>(100.f, 100.f);
    front->x = front->y = 100;
    root().insert(front);
    std::weak_ptr<RectShape> watch = front;
    front->onTouch = [&, w = std::weak_ptr<RectShape>(front)](const TouchEvent& e) {
        auto self = w.lock();
        behind->removeSelf();
        self->removeSelf();
        // Clearing the member would destroy the closure in mid-run if the dispatcher called it in
        // place, yet the lines below still use its captures.
        self->onTouch = nullptr;  // replaces the running handler
        self.reset();
        log.push_back("front " + std::to_string(e.target->x));  // still alive for the call
        return false;
    };
    // With this reference gone, removeSelf drops the tree's and self.reset the handler's own, so
    // the object lives on to the end of the call only if the dispatcher holds it.
    front.reset();  // the tree is the only owner
    EXPECT_FALSE(touch(TouchPhase::Began, 100, 100));
    // "behind" lay under the point too, but was removed before its turn and is not called.
    EXPECT_EQ(log, (std::vector<std::string>{"front 100.000000"}));
    // Nothing may keep the object once the dispatch is over, or it would leak.
    EXPECT_TRUE(watch.expired());
}

TEST_F(TouchTest, HandlerMayHideTheGroupBehindIt) {
    auto g = group(root());
    rect(*g, "hidden later", 100, 100);
    auto front = rect(root(), "front", 100, 100, 100, 100, false);
    front->onTouch = [&, g](const TouchEvent&) {
        // "hidden later" was visible when the touch arrived; what counts is whether it can still
        // be seen when its turn comes.
        g->isVisible = false;
        return false;
    };
    EXPECT_FALSE(touch(TouchPhase::Began, 100, 100));
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, StartPointsAreKeptPerTouch) {
    std::vector<std::string> seen;
    // Covers 0..1000 on both axes, so every touch below hits it without needing the focus.
    auto area = rect(root(), "area", 500, 500, 1000, 1000);
    area->onTouch = [&](const TouchEvent& e) {
        seen.push_back(std::to_string(e.id) + ":" + std::to_string(static_cast<int>(e.xStart)) +
                       "," + std::to_string(static_cast<int>(e.yStart)) + "@" +
                       std::to_string(static_cast<int>(e.time)));
        return true;
    };
    touches.dispatch(TouchPhase::Began, 10, 20, 1, 5);
    touches.dispatch(TouchPhase::Began, 300, 400, 2, 6);
    touches.dispatch(TouchPhase::Moved, 50, 60, 1, 7);
    touches.dispatch(TouchPhase::Ended, 70, 80, 1, 8);
    touches.dispatch(TouchPhase::Moved, 90, 90, 1, 9);  // a stray move after the end
    // The start of touch 1 stays 10, 20 although touch 2 begins in between. Its end forgets that
    // start, so the stray move counts as its own beginning, 90, 90.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:10,20@5", "2:300,400@6", "1:10,20@7", "1:10,20@8",
                                              "1:90,90@9"}));
}

TEST_F(TouchTest, HitTestFollowsTransforms) {
    auto g = group(root());
    g->x = 1000;
    g->xScale = 2;
    auto r = rect(*g, "turned", 0, 0, 100, 20);
    r->rotation = 90;                   // upright now: x 980..1020, y -50..50 on screen
    touch(TouchPhase::Began, 1030, 0);  // where it lay before the turn
    // This point needs both transforms. The turn makes the rectangle 20 wide and 100 high, and the
    // group's xScale doubles the width to 40. Unscaled it would span 990..1010 and miss 1015;
    // unturned it would span y -10..10 and miss 40.
    touch(TouchPhase::Began, 1015, 40);
    EXPECT_EQ(log, (std::vector<std::string>{"turned:began"}));
}

}  // namespace
}  // namespace platform
