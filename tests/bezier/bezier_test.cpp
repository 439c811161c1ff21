/*
 * Checks Bezier evaluation at three levels: a single point from bezierPoint, a list of points from
 * sampleBezier, and the callable BezierCurve built from separate x and y lists. The end points are
 * compared exactly, while most inner points are checked against values worked out by hand, with a
 * tolerance. Empty input, single points, parameters outside 0 to 1 and long control lists are
 * covered too. The tests are independent of each other and share only a constant list of points.
 */
#include "platform/core/bezier.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Coordinates that float arithmetic cannot carry through a + t (b - a) unchanged.
const std::vector<Point> kAwkward = {{0.1f, -0.380658f}, {0.7f, 0.337449f}, {-0.3f, 1e-6f},
                                     {123.456f, 0.45f},  {-0.45f, 0.3f},    {0.333333f, -7.1f}};

// Takes the first n points as controls, so curves of degree 1 to 5 are covered. The ends use exact
// equality because a curve that is joined to another must meet it without a gap.
TEST(Bezier, EndPointsAreExactForTwoToSixPoints) {
    for (std::size_t n = 2; n <= kAwkward.size(); ++n) {
        std::vector<Point> controls(kAwkward.begin(), kAwkward.begin() + n);
        SCOPED_TRACE(n);
        EXPECT_EQ(bezierPoint(controls, 0), controls.front());
        EXPECT_EQ(bezierPoint(controls, 1), controls.back());
        // Just inside the ends the curve is still next to them.
        Point nearEnd = bezierPoint(controls, 0.999999f);
        // The step back from the end is about 1e-6, and the largest jump between neighbours is
        // about 124, so even with five points the curve moves only some 0.0005, well inside the
        // tolerance.
        EXPECT_NEAR(nearEnd.x, controls.back().x, 1e-2);
        EXPECT_NEAR(nearEnd.y, controls.back().y, 1e-2);
    }
}

TEST(Bezier, QuadraticMidpointIsHalfwayToTheControlPoint) {
    std::vector<Point> controls = {{0, 0}, {10, 20}, {20, 0}};
    Point mid = bezierPoint(controls, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 10);
    EXPECT_FLOAT_EQ(mid.y, 10);  // 2 t (1 - t) · 20
    // At t = 0.25 the middle weight is 2 · 0.25 · 0.75 = 0.375 and the last is 0.0625, so x = 3.75
    // + 1.25 = 5 and y = 0.375 · 20 = 7.5.
    Point quarter = bezierPoint(controls, 0.25f);
    EXPECT_FLOAT_EQ(quarter.x, 5);
    EXPECT_FLOAT_EQ(quarter.y, 7.5f);
}

// With equal spacing the weighted mean of the point indexes 0 to 4 is 4t, so the curve runs at
// constant speed.
TEST(Bezier, EvenlySpacedCollinearPointsGiveAStraightUniformLine) {
    std::vector<Point> controls = {{0, 0}, {1, 2}, {2, 4}, {3, 6}, {4, 8}};
    for (float t : {0.1f, 0.3f, 0.5f, 0.77f}) {
        Point p = bezierPoint(controls, t);
        EXPECT_NEAR(p.x, 4 * t, 1e-5) << t;
        EXPECT_NEAR(p.y, 8 * t, 1e-5) << t;
    }
}

TEST(Bezier, DegenerateInputs) {
    EXPECT_EQ(bezierPoint({}, 0.5f), (Point{0, 0}));
    std::vector<Point> dot = {{3, 4}};
    EXPECT_EQ(bezierPoint(dot, 0.5f), dot[0]);
    std::vector<Point> line = {{0, 0}, {10, 0}};
    EXPECT_EQ(bezierPoint(line, -1), line[0]);  // t is clamped
    EXPECT_EQ(bezierPoint(line, 2), line[1]);
}

TEST(Bezier, ManyControlPoints) {
    // More points than fit the evaluator's inline buffer: a line with 40 evenly spaced points.
    std::vector<Point> controls;
    for (int i = 0; i < 40; ++i) {
        controls.push_back({static_cast<float>(i), 1});
    }
    // The mean index is 39 · 0.5 = 19.5, and y stays 1 only if the 40 weights add up to 1.
    Point p = bezierPoint(controls, 0.5f);
    EXPECT_NEAR(p.x, 19.5, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(Bezier, SamplesIncludeBothEndsExactly) {
    std::vector<Point> controls(kAwkward.begin(), kAwkward.begin() + 4);
    std::vector<Point> samples = sampleBezier(controls, 11);
    ASSERT_EQ(samples.size(), 11u);
    EXPECT_EQ(samples.front(), controls.front());
    EXPECT_EQ(samples.back(), controls.back());
    // Eleven samples are ten steps of 0.1, so index 5 lies at t = 0.5. A count of 1 has no step to
    // divide by and yields the start point alone.
    EXPECT_EQ(samples[5], bezierPoint(controls, 0.5f));
    EXPECT_EQ(sampleBezier(controls, 1), std::vector<Point>{controls.front()});
    EXPECT_TRUE(sampleBezier(controls, 0).empty());
}

TEST(Bezier, CurveFromCoordinateLists) {
    std::vector<float> xs = {0, 10, 20};
    std::vector<float> ys = {0, 20, 0, 99};  // the extra y has no x and is ignored
    BezierCurve curve = BezierCurve::fromCoordinates(xs, ys);
    ASSERT_EQ(curve.controls().size(), 3u);
    EXPECT_EQ(curve(0.5f), (Point{10, 10}));
    EXPECT_EQ(curve(1), (Point{20, 0}));
}

}  // namespace
}  // namespace platform
