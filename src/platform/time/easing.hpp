// Easing curves of the transitions: functions from the time fraction (0..1) to the fraction of
// the way to the target. Every curve but continuousLoop gives exactly 0 at 0 and 1 at 1;
// back and elastic overshoot in between. continuousLoop goes to the target and back: 0 at both
// ends, 1 at the middle.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

using Easing = std::function<double(double)>;
using EasingCurve = double (*)(double);

// Looks a curve up by name: "linear", "continuousLoop", and the families quad, cubic, quart,
// quint, sine, expo, circ, back, elastic and bounce as in, out, inOut and outIn ("inQuad",
// "outExpo", "inOutQuad", "outInBounce"; also "in-quad", "out-expo", any case). An empty or
// unknown name gives linear.
EasingCurve easingByName(std::string_view name);

double easeLinear(double t);
double easeContinuousLoop(double t);

}  // namespace platform
