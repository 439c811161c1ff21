// Bezier curves over any number of control points (degree = points - 1), evaluated by de
// Casteljau's construction. t = 0 gives the first point and t = 1 the last exactly, which the
// letter-tracing and path-drawing code rely on.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/geometry.hpp"

namespace platform {

// The point at t (clamped to 0..1); the origin for no control points.
Point bezierPoint(std::span<const Point> controls, float t);

// `count` points at evenly spaced t from 0 to 1, both ends included (one point: the start).
std::vector<Point> sampleBezier(std::span<const Point> controls, std::size_t count);

// A curve that keeps its control points, for callers that hold the curve as a value.
class BezierCurve {
  public:
    BezierCurve() = default;
    explicit BezierCurve(std::vector<Point> controls) : controls_(std::move(controls)) {}
    // From the x values and the y values of the control points; the shorter list sets the count.
    static BezierCurve fromCoordinates(std::span<const float> xs, std::span<const float> ys);

    Point operator()(float t) const { return bezierPoint(controls_, t); }
    const std::vector<Point>& controls() const { return controls_; }

  private:
    std::vector<Point> controls_;
};

}  // namespace platform
