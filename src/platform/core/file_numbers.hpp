// Numbers read from the pack's records (stage, skeleton, atlas and sheet files, instance
// options) are held to one range: far beyond any position, scale, angle, size or time the
// content uses, and small enough that no arithmetic on them overflows.
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

constexpr double kMaxFileNumber = 1e6;

// NaN becomes 0; infinities and huge values become the nearest bound.
inline double saneNumber(double value) {
    return std::isnan(value) ? 0.0 : std::clamp(value, -kMaxFileNumber, kMaxFileNumber);
}

// The whole number nearest to the held value.
inline int saneWhole(double value) {
    return static_cast<int>(std::lround(saneNumber(value)));
}

}  // namespace platform
