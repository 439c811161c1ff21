/*
 * Derives forty easing curves from ten "in" curves and finds them by name. Templates wrap each
 * base curve into in, out, inOut and outIn forms, which also clamp times outside 0..1, and a table
 * keeps plain function pointers to them. A lookup normalises the name, splits off the direction
 * and matches the rest against the table, falling back to linear.
 */
#include "platform/time/easing.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace platform {
namespace {

// Each family is given by its "in" curve; the others are derived from it.
double quadIn(double t) {
    return t * t;
}
double cubicIn(double t) {
    return t * t * t;
}
double quartIn(double t) {
    return t * t * t * t;
}
double quintIn(double t) {
    return t * t * t * t * t;
}
double sineIn(double t) {
    return 1 - std::cos(t * std::numbers::pi / 2);
}
// At 0 the power is 2^-10, about 0.001, so zero needs its own case.
double expoIn(double t) {
    return t <= 0 ? 0 : std::pow(2.0, 10 * t - 10);
}
double circIn(double t) {
    return 1 - std::sqrt(std::max(0.0, 1 - t * t));
}
// Negative until t = s / (s + 1), about 0.63, which makes the pull back: t = 0.5 gives about
// -0.088.
double backIn(double t) {
    constexpr double s = 1.70158;
    return t * t * ((s + 1) * t - s);
}
double elasticIn(double t) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    constexpr double c = 2 * std::numbers::pi / 3;
    return -std::pow(2.0, 10 * t - 10) * std::sin((10 * t - 10.75) * c);
}
// Four parabolas that meet at height 1. Since n = d * d, the first reaches 1 at t = 1/d; the next
// dips to 0.75 and is back at 1 at 2/d.
double bounceOut(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double bounceIn(double t) {
    return 1 - bounceOut(1 - t);
}

// The ends are pinned so that a finished transition lands exactly on its target.
template <EasingCurve In>
double in(double t) {
    return t <= 0 ? 0 : t >= 1 ? 1 : In(t);
}
template <EasingCurve In>
double out(double t) {
    // The "in" curve turned half round: quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return t <= 0 ? 0 : t >= 1 ? 1 : 1 - In(1 - t);
}
template <EasingCurve In>
double inOut(double t) {
    // Each half runs a whole curve at double speed and half height, meeting at 0.5: quad gives
    // 0.125 at 0.25 and 0.875 at 0.75.
    return t < 0.5 ? in<In>(2 * t) / 2 : 0.5 + out<In>(2 * t - 1) / 2;
}
template <EasingCurve In>
double outIn(double t) {
    return t < 0.5 ? out<In>(2 * t) / 2 : 0.5 + in<In>(2 * t - 1) / 2;
}

struct Family {
    const char* name;
    std::array<EasingCurve, 4> curves;  // in, out, inOut, outIn
};

template <EasingCurve In>
constexpr std::array<EasingCurve, 4> curvesOf() {
    return {&in<In>, &out<In>, &inOut<In>, &outIn<In>};
}

const std::array<Family, 10> kFamilies{{
    {"quad", curvesOf<quadIn>()},
    {"cubic", curvesOf<cubicIn>()},
    {"quart", curvesOf<quartIn>()},
    {"quint", curvesOf<quintIn>()},
    {"sine", curvesOf<sineIn>()},
    {"expo", curvesOf<expoIn>()},
    {"circ", curvesOf<circIn>()},
    {"back", curvesOf<backIn>()},
    {"elastic", curvesOf<elasticIn>()},
    {"bounce", curvesOf<bounceIn>()},
}};

// Lower case without separators: "inOut-Quad" and "inoutquad" name the same curve.
std::string normalise(std::string_view name) {
    std::string s;
    s.reserve(name.size());
    for (char c : name) {
        if (c != '-' && c != '_' && c != ' ') {
            // The cast is needed because tolower is undefined for negative char values.
            s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return s;
}

}  // namespace

double easeLinear(double t) {
    return t <= 0 ? 0 : t >= 1 ? 1 : t;
}

double easeContinuousLoop(double t) {
    if (t <= 0 || t >= 1) {
        return 0;
    }
    return t < 0.5 ? 2 * t : 2 - 2 * t;
}

EasingCurve easingByName(std::string_view name) {
    const std::string s = normalise(name);
    if (s == "continuousloop") {
        return &easeContinuousLoop;
    }
    // Longest prefixes first: "inout" and "outin" before "in" and "out".
    static constexpr std::array<std::string_view, 4> kPrefixes{"inout", "outin", "in", "out"};
    // Positions in Family::curves, parallel to kPrefixes: "inOutQuad" matches "inout", leaves
    // "quad" and takes curve 2.
    static constexpr std::array<int, 4> kSlot{2, 3, 0, 1};
    for (std::size_t p = 0; p < kPrefixes.size(); ++p) {
        if (!s.starts_with(kPrefixes[p])) {
            continue;
        }
        const std::string_view rest = std::string_view(s).substr(kPrefixes[p].size());
        for (const Family& f : kFamilies) {
            if (rest == f.name) {
                return f.curves[static_cast<std::size_t>(kSlot[p])];
            }
        }
    }
    // "linear" itself ends here too, as it has no table entry; the result is never null.
    return &easeLinear;
}

}  // namespace platform
