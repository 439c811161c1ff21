#include "platform/skeletal/curve.hpp"

#include <algorithm>

namespace platform::skeletal {
namespace {

// One coordinate of the cubic Bezier with end points 0 and 1 and control values p1, p2.
float cubic(float s, float p1, float p2) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

float cubicSlope(float s, float p1, float p2) {
    float u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

float Curve::apply(float progress) const {
    if (type == Type::Stepped) {
        return progress >= 1 ? 1.0f : 0.0f;
    }
    float p = std::clamp(progress, 0.0f, 1.0f);
    if (type == Type::Linear) {
        return p;
    }
    // Control x values lie in 0..1, so x(s) rises monotonically: find s with x(s) = p by Newton
    // steps kept inside a bisection bracket, then read y(s).
    float lo = 0;
    float hi = 1;
    float s = p;
    for (int i = 0; i < 12; ++i) {
        float err = cubic(s, cx1, cx2) - p;
        if (err > -1e-6f && err < 1e-6f) {
            break;
        }
        if (err > 0) {
            hi = s;
        } else {
            lo = s;
        }
        float slope = cubicSlope(s, cx1, cx2);
        float next = slope > 1e-6f ? s - err / slope : (lo + hi) / 2;
        s = next > lo && next < hi ? next : (lo + hi) / 2;
    }
    return cubic(s, cy1, cy2);
}

}  // namespace platform::skeletal
