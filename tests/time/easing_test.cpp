/*
 * Compares named curves with hand-worked values, then checks the ends of the in, out, inOut and
 * outIn forms of ten families. Curves are looked up by name through easingByName, whose result can
 * be compared with a function's address, so a fall-back to linear can be told from a real curve.
 * The continuous loop is checked apart because it ends where it began.
 */
#include "platform/time/easing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace platform {
namespace {

struct EasingCase {
    const char* name;
    double t;
    double expected;
};

TEST(Easing, NamedCurvesAtKnownPoints) {
    // An outIn form runs the out curve first, then the in curve, each at half size: at 0.25,
    // outQuad(0.5) = 0.75 halves to 0.375; at 0.75, 0.5 + inQuad(0.5) / 2 = 0.625.
    const EasingCase cases[] = {
        {"linear", 0.3, 0.3},
        {"", 0.3, 0.3},        // no name: linear
        {"wobbly", 0.3, 0.3},  // unknown: linear
        {"inQuad", 0.5, 0.25},
        {"outQuad", 0.5, 0.75},
        {"inOutQuad", 0.25, 0.125},
        {"inOutQuad", 0.75, 0.875},
        {"outInQuad", 0.25, 0.375},
        {"outInQuad", 0.75, 0.625},
        {"in-quad", 0.5, 0.25},
        {"out-expo", 0.5, 1 - std::pow(2.0, -5)},
        {"inExpo", 0.5, std::pow(2.0, -5)},
        {"inCubic", 0.5, 0.125},
        {"outCubic", 0.5, 0.875},
        {"inQuart", 0.5, 0.0625},
        {"inQuint", 0.5, 0.03125},
        {"inSine", 0.5, 1 - std::cos(std::numbers::pi / 4)},
        {"outSine", 0.5, std::sin(std::numbers::pi / 4)},
        {"inCirc", 0.6, 0.2},
        {"outBounce", 1 / 2.75, 1},
        {"inBounce", 1 - 1 / 2.75, 0},
        {"continuousLoop", 0.25, 0.5},
        {"continuousLoop", 0.5, 1},
        {"continuousLoop", 0.75, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(easingByName(c.name)(c.t), c.expected, 1e-9) << c.name << " at " << c.t;
    }
}

TEST(Easing, EveryFamilyStartsAtZeroAndEndsExactlyAtOne) {
    const char* families[] = {"Quad", "Cubic", "Quart", "Quint",   "Sine",
                              "Expo", "Circ",  "Back",  "Elastic", "Bounce"};
    const char* forms[] = {"in", "out", "inOut", "outIn"};
    for (const char* family : families) {
        for (const char* form : forms) {
            const std::string name = std::string(form) + family;
            const EasingCurve curve = easingByName(name);
            // An unknown name gives linear, which also runs from 0 to 1, so a missing curve would
            // pass the two checks below.
            EXPECT_NE(curve, &easeLinear) << name;
            EXPECT_EQ(curve(0), 0) << name;
            EXPECT_EQ(curve(1), 1) << name;
        }
    }
    EXPECT_EQ(easeContinuousLoop(0), 0);
    EXPECT_EQ(easeContinuousLoop(1), 0);
}

TEST(Easing, BackAndElasticOvershoot) {
    EXPECT_LT(easingByName("inBack")(0.3), 0);
    EXPECT_GT(easingByName("outBack")(0.7), 1);
    bool above = false;
    for (double t = 0.05; t < 1; t += 0.05) {
        above = above || easingByName("outElastic")(t) > 1;
    }
    EXPECT_TRUE(above);
}

}  // namespace
}  // namespace platform
