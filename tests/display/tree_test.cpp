// The display tree: drawing order, ownership, transforms, bounds, hit tests and the stage focus.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/stage.hpp"
#include "test_support.hpp"

namespace platform {
namespace {

std::shared_ptr<RectShape> rect(float x, float y, float w, float h) {
    auto r = std::make_shared<RectShape>(w, h);
    r->x = x;
    r->y = y;
    return r;
}

void expectBounds(const Bounds& b, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(b.xMin, x0, 1e-3);
    EXPECT_NEAR(b.yMin, y0, 1e-3);
    EXPECT_NEAR(b.xMax, x1, 1e-3);
    EXPECT_NEAR(b.yMax, y1, 1e-3);
}

TEST(GroupOrder, InsertAppendsMovesToTopAndTakesFromPreviousParent) {
    Group g;
    auto a = rect(0, 0, 1, 1), b = rect(0, 0, 1, 1), c = rect(0, 0, 1, 1);
    g.insert(a);
    g.insert(b);
    g.insert(c);
    EXPECT_EQ(g.indexOf(a.get()), 0);
    EXPECT_EQ(g.indexOf(c.get()), 2);

    g.insert(a);  // again: moves to the top, no duplicate
    ASSERT_EQ(g.numChildren(), 3u);
    EXPECT_EQ(g.child(2), a);
    EXPECT_EQ(g.child(0), b);

    g.insert(0, a);
    EXPECT_EQ(g.child(0), a);
    g.insert(99, b);  // clamped
    EXPECT_EQ(g.child(2), b);

    g.toBack(b.get());
    EXPECT_EQ(g.child(0), b);
    g.toFront(b.get());
    EXPECT_EQ(g.child(2), b);

    Group other;
    other.insert(g.child(0));  // a reference into g's own list
    EXPECT_EQ(g.numChildren(), 2u);
    EXPECT_EQ(other.child(0), a);
    EXPECT_EQ(a->parent(), &other);
}

TEST(GroupOrder, RefusesCyclesWithALogLine) {
    testing_support::LogCapture log;
    auto outer = std::make_shared<Group>();
    auto inner = std::make_shared<Group>();
    outer->insert(inner);
    inner->insert(outer);
    outer->insert(outer);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_EQ(inner->numChildren(), 0u);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(GroupOwnership, RemoveSelfAndDestructionClearParents) {
    auto g = std::make_shared<Group>();
    auto kept = rect(0, 0, 1, 1);
    std::weak_ptr<RectShape> dropped;
    {
        auto r = rect(0, 0, 1, 1);
        dropped = r;
        g->insert(r);
    }
    g->insert(kept);
    ASSERT_FALSE(dropped.expired());
    dropped.lock()->removeSelf();
    EXPECT_TRUE(dropped.expired());  // the group was its only owner

    kept->removeSelf();
    EXPECT_EQ(kept->parent(), nullptr);
    kept->removeSelf();  // already detached: nothing happens

    g->insert(kept);
    EXPECT_TRUE(g->remove(kept.get()));
    EXPECT_FALSE(g->remove(kept.get()));

    g->insert(kept);
    g.reset();
    EXPECT_EQ(kept->parent(), nullptr);

    Group h;
    h.insert(kept);
    h.removeAll();
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(h.numChildren(), 0u);
}

struct BoundsCase {
    const char* name;
    float x, y, w, h, anchorX, anchorY, rotation, scale;
    float x0, y0, x1, y1;
};

TEST(Transforms, ContentBoundsOfARect) {
    const BoundsCase cases[] = {
        {"centre anchor", 200, 100, 100, 50, 0.5f, 0.5f, 0, 1, 150, 75, 250, 125},
        {"top-left anchor", 200, 100, 100, 50, 0, 0, 0, 1, 200, 100, 300, 150},
        {"bottom-right anchor", 200, 100, 100, 50, 1, 1, 0, 1, 100, 50, 200, 100},
        {"rotated 90 about its centre", 200, 100, 100, 50, 0.5f, 0.5f, 90, 1, 175, 50, 225, 150},
        // Clockwise: the rect hangs down from its top-left anchor.
        {"rotated 90 about top-left", 0, 0, 100, 50, 0, 0, 90, 1, -50, 0, 0, 100},
        {"scaled 2", 0, 0, 10, 20, 0.5f, 0.5f, 0, 2, -10, -20, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = rect(c.x, c.y, c.w, c.h);
        r->setAnchor(c.anchorX, c.anchorY);
        r->rotation = c.rotation;
        r->xScale = r->yScale = c.scale;
        expectBounds(r->contentBounds(), c.x0, c.y0, c.x1, c.y1);
    }
}

TEST(Transforms, NestedScaledAndRotatedGroups) {
    auto outer = std::make_shared<Group>();
    outer->x = 100;
    outer->xScale = outer->yScale = 2;
    auto inner = std::make_shared<Group>();
    inner->rotation = 90;
    outer->insert(inner);
    auto r = rect(10, 0, 10, 10);
    r->setAnchor(0, 0);
    inner->insert(r);

    // Rotated by 90 clockwise inside, then doubled and moved right by 100.
    expectBounds(r->contentBounds(), 80, 20, 100, 40);
    expectBounds(outer->contentBounds(), 80, 20, 100, 40);

    const Point c = r->localToContent({10, 0});
    EXPECT_NEAR(c.x, 100, 1e-3);
    EXPECT_NEAR(c.y, 40, 1e-3);
    const Point back = r->contentToLocal(c);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(Transforms, GroupBoundsSkipEmptyChildren) {
    Group g;
    g.x = 5;
    g.y = 7;
    expectBounds(g.contentBounds(), 5, 7, 5, 7);  // nothing in it: its origin
    auto missing = std::make_shared<Image>(PicturePtr{});
    missing->x = -500;
    g.insert(missing);
    g.insert(rect(0, 0, 10, 10));
    expectBounds(g.contentBounds(), 0, 2, 10, 12);
}

TEST(HitTest, RotatedRectCircleAndConcavePolygon) {
    auto bar = rect(0, 0, 100, 10);
    bar->rotation = 45;  // along the diagonal down and to the right
    EXPECT_TRUE(bar->hitTest({30, 30}));
    EXPECT_FALSE(bar->hitTest({30, -30}));  // inside its bounds, off the bar

    Circle circle(50);
    circle.x = 100;
    circle.y = 100;
    EXPECT_TRUE(circle.hitTest({100, 149}));
    EXPECT_FALSE(circle.hitTest({140, 140}));  // in the corner of its bounds
    circle.setAnchor(0, 0);                    // the circle now lies right of and below (100, 100)
    EXPECT_TRUE(circle.hitTest({150, 150}));
    EXPECT_FALSE(circle.hitTest({100, 100}));

    // An arrow pointing down: shaft 20 wide, head 40 wide, bounds 40 × 48 centred on (100, 100).
    const float s = 40;
    Polygon arrow(
        {{-s / 4, 0}, {-s / 4, s}, {-s / 2, s}, {0, 1.2f * s}, {s / 2, s}, {s / 4, s}, {s / 4, 0}});
    arrow.x = 100;
    arrow.y = 100;
    EXPECT_FLOAT_EQ(arrow.width(), 40);
    EXPECT_FLOAT_EQ(arrow.height(), 48);
    EXPECT_TRUE(arrow.hitTest({100, 80}));  // on the shaft
    EXPECT_FALSE(arrow.hitTest({85, 80}));  // beside the shaft, inside the bounds
    EXPECT_TRUE(arrow.hitTest({85, 117}));  // on the head
    arrow.rotation = 180;
    EXPECT_FALSE(arrow.hitTest({115, 120}));
    EXPECT_TRUE(arrow.hitTest({100, 120}));
}

TEST(StageFocus, HeldWeaklyAndOnlyWhileInTheTree) {
    Stage stage;
    auto parent = std::make_shared<Group>();
    stage.root()->insert(parent);
    auto r = rect(0, 0, 1, 1);
    parent->insert(r);
    EXPECT_TRUE(r->isOnStage());

    stage.setFocus(r, 3);
    EXPECT_EQ(stage.focus(3), r);
    EXPECT_EQ(stage.focus(0), nullptr);

    parent->removeSelf();  // the object leaves with its parent
    EXPECT_FALSE(r->isOnStage());
    EXPECT_EQ(stage.focus(3), nullptr);
    stage.root()->insert(parent);
    EXPECT_EQ(stage.focus(3), r);

    Stage other;
    other.root()->insert(parent);
    EXPECT_TRUE(r->isOnStage());
    EXPECT_EQ(stage.focus(3), nullptr);  // on a stage, but not this one

    stage.clearFocus(3);
    stage.root()->insert(parent);
    EXPECT_EQ(stage.focus(3), nullptr);

    stage.setFocus(r, 1);
    parent->removeSelf();
    parent.reset();
    r.reset();
    EXPECT_EQ(stage.focus(1), nullptr);  // gone: the stage did not keep it alive
}

}  // namespace
}  // namespace platform
