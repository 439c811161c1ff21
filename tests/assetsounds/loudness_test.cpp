// The loudness measure the pack's levels are set and checked by.
#include "assetgen/sounds/loudness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace assetgen::snd {
namespace {

MonoClip sine(double hz, double amplitude, double seconds, int rate = 48000) {
    MonoClip clip;
    clip.rate = rate;
    clip.samples.resize(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] = static_cast<float>(
            amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return clip;
}

TEST(Loudness, FullScaleSineIsMinusThreeLufsAndGainMovesItOneToOne) {
    // The reference of the measure: a 997 Hz sine at full scale reads -3.01 LUFS.
    EXPECT_NEAR(integratedLoudness(sine(997, 1.0, 2.0)), -3.01, 0.05);
    EXPECT_NEAR(integratedLoudness(sine(997, 0.1, 2.0, 22050)), -23.01, 0.1);
    // Short clips are one block; the head's shelf weights highs up, the high pass lows down.
    EXPECT_NEAR(integratedLoudness(sine(997, 0.1, 0.1)), -23.01, 0.2);
    EXPECT_GT(integratedLoudness(sine(4000, 0.1, 1.0)), -21.0);
    EXPECT_LT(integratedLoudness(sine(30, 0.1, 1.0)), -25.0);
    EXPECT_DOUBLE_EQ(integratedLoudness(MonoClip{{0.0f, 0.0f}, 22050}), -70.0);
    EXPECT_NEAR(peakDb(sine(997, 0.5, 0.1)), -6.02, 0.05);
}

}  // namespace
}  // namespace assetgen::snd
