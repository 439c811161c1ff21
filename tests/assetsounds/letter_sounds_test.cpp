// Listen-free checks of the letter sounds in both voices: pure sounds as phonics teaches them.
// Stops are short, with their burst and no vowel after it; the /k/ of c, k, ck, x, q and qu is
// there; continuants are held; s hisses high, and f and th are no sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "assetgen/sounds/audio_file.hpp"
#include "assetgen/sounds/voice_jobs.hpp"

namespace fs = std::filesystem;

namespace assetgen::snd {
namespace {

const fs::path kPack = TAMBERLO_DEFAULT_ASSET_DIR;

// The clip from its first to its last sample above 3 % of its peak: the sound without padding.
std::vector<float> soundOf(const MonoClip& clip) {
    const float gate = 0.03f * clip.peak();
    const auto loud = [gate](float s) { return std::fabs(s) > gate; };
    const auto first = std::find_if(clip.samples.begin(), clip.samples.end(), loud);
    const auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(), loud).base();
    return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}

double energy(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < std::min(s.size(), from + count); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return sum;
}

// The strongest normalised autocorrelation at a voice's pitch periods (2.5 to 10 ms) within the
// stretch (at least 20 ms): near 1 for a vowel, low for noise such as a burst or a hiss.
double periodicity(const std::vector<float>& s, std::size_t from, std::size_t count, int rate) {
    double best = 0;
    const std::size_t end = std::min(s.size(), from + count);
    const auto lo = static_cast<std::size_t>(0.0025 * rate);
    const auto hi = std::min(static_cast<std::size_t>(0.010 * rate), (end - from) / 2);
    for (std::size_t lag = lo; lag <= hi; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = from; i + lag < end; ++i) {
            xy += static_cast<double>(s[i]) * s[i + lag];
            xx += static_cast<double>(s[i]) * s[i];
            yy += static_cast<double>(s[i + lag]) * s[i + lag];
        }
        if (xx > 0 && yy > 0) {
            best = std::max(best, xy / std::sqrt(xx * yy));
        }
    }
    return best;
}

// Share of the sound's energy from `lo` to `hi` Hz (Hann-windowed frames of 128 samples).
double bandShare(const std::vector<float>& s, int rate, double lo, double hi) {
    constexpr std::size_t kN = 128;
    double in = 0, all = 0;
    for (std::size_t start = 0; start + kN <= s.size(); start += kN / 2) {
        for (std::size_t k = 1; k < kN / 2; ++k) {
            std::complex<double> x = 0;
            for (std::size_t i = 0; i < kN; ++i) {
                const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kN);
                x += w * s[start + i] * std::polar(1.0, -2 * std::numbers::pi * k * i / kN);
            }
            const double p = std::norm(x);
            const double f = static_cast<double>(k) * rate / kN;
            all += p;
            in += f >= lo && f < hi ? p : 0;
        }
    }
    return all > 0 ? in / all : 0;
}

struct Sound {
    std::string key;
    int voice;
    std::vector<float> samples;
    int rate;
    double ms() const { return 1000.0 * static_cast<double>(samples.size()) / rate; }
    std::size_t at(double ms) const { return static_cast<std::size_t>(ms * rate / 1000); }
};

std::vector<Sound> sounds(std::initializer_list<const char*> keys) {
    std::vector<Sound> out;
    for (const char* key : keys) {
        for (int voice = 1; voice <= 2; ++voice) {
            const auto clip = readMono(kPack / voicePath(voice, key));
            EXPECT_TRUE(clip) << voicePath(voice, key);
            if (clip) {
                out.push_back({key, voice, soundOf(*clip), clip->rate});
            }
        }
    }
    return out;
}

std::string name(const Sound& s) {
    return s.key + " in voice " + std::to_string(s.voice);
}

TEST(LetterSounds, StopsAreShortAndEndInTheirBurstWithoutAVowel) {
    for (const Sound& s : sounds({"b", "c", "d", "g", "k", "p", "t", "ck", "ct", "h"})) {
        EXPECT_GT(s.ms(), 15) << name(s) << " is not heard";
        EXPECT_LT(s.ms(), 200) << name(s) << " drags on (an added vowel?)";
        // h is breath that the male voice already voices as it leaves it: only its length counts.
        if (s.key != "h") {
            const double tail =
                periodicity(s.samples, s.samples.size() - s.at(30), s.at(30), s.rate);
            EXPECT_LT(tail, 0.8) << name(s) << " ends in a voiced vowel";
        }
    }
}

TEST(LetterSounds, TheKOfCKCkXQAndQuIsThere) {
    for (const Sound& s : sounds({"c", "k", "ck", "x", "q", "qu"})) {
        // A burst: in the first 60 ms a 20 ms stretch of aperiodic noise, not faint against the
        // rest of the sound, that is not the high hiss of an s.
        const std::size_t window = s.at(20);
        double loudest = 0;
        for (std::size_t i = 0; i + window <= s.samples.size(); i += window / 2) {
            loudest = std::max(loudest, energy(s.samples, i, window));
        }
        bool burst = false;
        for (std::size_t i = 0; i + window <= std::min(s.samples.size(), s.at(60) + window);
             i += window / 2) {
            const std::vector<float> part(s.samples.begin() + static_cast<long>(i),
                                          s.samples.begin() + static_cast<long>(i + window));
            burst = burst || (energy(s.samples, i, window) > 0.05 * loudest &&
                              periodicity(s.samples, i, window, s.rate) < 0.5 &&
                              bandShare(part, s.rate, 800, 4000) > 0.4);
        }
        EXPECT_TRUE(burst) << name(s) << " has no /k/ burst at its start";
    }
}

TEST(LetterSounds, ContinuantsAreHeld) {
    for (const Sound& s : sounds({"s", "f", "m", "n", "l", "v", "z", "sh", "th", "ng", "r"})) {
        EXPECT_GT(s.ms(), 200) << name(s) << " is not held";
        EXPECT_LT(s.ms(), 1200) << name(s);
    }
}

// y and w are glides into a vowel that is not there: short, where "you" or "law" would last.
TEST(LetterSounds, GlidesStopBeforeTheirVowel) {
    for (const Sound& s : sounds({"y", "w"})) {
        EXPECT_GT(s.ms(), 40) << name(s) << " is not heard";
        EXPECT_LT(s.ms(), 300) << name(s) << " runs on into a vowel";
    }
}

TEST(LetterSounds, SHissesHighAndFAndThAreNoSh) {
    const auto sh = sounds({"sh"});
    for (const Sound& s : sounds({"s"})) {
        EXPECT_GT(bandShare(s.samples, s.rate, 4500, 11025), 0.6) << name(s) << " sounds like sh";
    }
    for (const Sound& s : sounds({"f", "th"})) {
        const Sound& same = sh[static_cast<std::size_t>(s.voice - 1)];
        EXPECT_LT(bandShare(s.samples, s.rate, 1500, 4500),
                  bandShare(same.samples, same.rate, 1500, 4500) - 0.15)
            << name(s) << " sounds like sh";
    }
}

}  // namespace
}  // namespace assetgen::snd
