/*
 * Evaluates a curve by repeated mixing of neighbouring control points, in doubles, and rounds to
 * float only at the end. sampleBezier() calls bezierPoint() once for each sample, so both share
 * its handling of empty input and of the two ends.
 */
#include "platform/core/bezier.hpp"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// (1 - t) a + t b is exact at both ends, where a + t (b - a) may miss b by a rounding.
double mix(double a, double b, double t) {
    return (1 - t) * a + t * b;
}

}  // namespace

Point bezierPoint(std::span<const Point> controls, float t) {
    if (controls.empty()) {
        return {};
    }
    if (!(t > 0)) {
        return controls.front();  // also for NaN
    }
    if (t >= 1) {
        return controls.back();
    }
    // Short curves (every stroke of a letter) need no allocation.
    constexpr std::size_t kInline = 16;
    // Holds x and y in turn: 16 points fill the 32 slots, and a 17th moves the work to the heap.
    std::array<double, kInline * 2> inlineBuf;
    std::vector<double> heapBuf;
    double* xy = inlineBuf.data();
    if (controls.size() > kInline) {
        heapBuf.resize(controls.size() * 2);
        xy = heapBuf.data();
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        xy[2 * i] = controls[i].x;
        xy[2 * i + 1] = controls[i].y;
    }
    // Each round turns n + 1 points into n, in place, since slot i is written only after its old
    // value was last needed. At t = 0.5 the x values 0, 10, 20 become 5, 15 and then 10.
    for (std::size_t n = controls.size() - 1; n > 0; --n) {
        for (std::size_t i = 0; i < n; ++i) {
            xy[2 * i] = mix(xy[2 * i], xy[2 * i + 2], t);
            xy[2 * i + 1] = mix(xy[2 * i + 1], xy[2 * i + 3], t);
        }
    }
    return {static_cast<float>(xy[0]), static_cast<float>(xy[1])};
}

std::vector<Point> sampleBezier(std::span<const Point> controls, std::size_t count) {
    std::vector<Point> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A single sample would divide 0 by 0, hence its own case; five samples fall at 0, 0.25,
        // 0.5, 0.75 and 1.
        float t = count == 1 ? 0.0f : static_cast<float>(static_cast<double>(i) / (count - 1));
        points.push_back(bezierPoint(controls, t));
    }
    return points;
}

BezierCurve BezierCurve::fromCoordinates(std::span<const float> xs, std::span<const float> ys) {
    std::vector<Point> controls;
    std::size_t n = std::min(xs.size(), ys.size());
    controls.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        controls.push_back({xs[i], ys[i]});
    }
    return BezierCurve(std::move(controls));
}

}  // namespace platform
