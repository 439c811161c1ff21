// How a timeline value moves from one key to the next: linearly, held (stepped), or along a
// cubic Bezier easing from (0, 0) to (1, 1) with two control points (x = time, y = value).
#pragma once

namespace platform::skeletal {

struct Curve {
    enum class Type { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    float cx1 = 0;
    float cy1 = 0;
    float cx2 = 1;
    float cy2 = 1;

    // Fraction of the value change reached at `progress` (0..1) of the segment's time.
    float apply(float progress) const;
};

}  // namespace platform::skeletal
