#include "assetgen/sounds/loudness.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::snd {

namespace {

constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
constexpr double kBlockSeconds = 0.4;
constexpr double kStepSeconds = 0.1;  // 75 % overlap

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double operator()(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting at any sample rate: a high shelf of +4 dB above ~1.7 kHz
// (the head) and a high pass at ~38 Hz.
Biquad highShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double toLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -1000.0;
}

// The K-weighted samples, squared.
std::vector<double> weightedSquares(const MonoClip& clip) {
    Biquad shelf = highShelf(clip.rate);
    Biquad pass = highPass(clip.rate);
    std::vector<double> squared(clip.samples.size());
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double y = pass(shelf(clip.samples[i]));
        squared[i] = y * y;
    }
    return squared;
}

}  // namespace

double integratedLoudness(const MonoClip& clip) {
    if (clip.rate <= 0 || clip.samples.empty()) {
        return kAbsoluteGate;
    }
    const std::vector<double> squared = weightedSquares(clip);
    const auto block = static_cast<std::size_t>(kBlockSeconds * clip.rate);
    const auto step = static_cast<std::size_t>(kStepSeconds * clip.rate);
    std::vector<double> blocks;
    if (squared.size() <= block) {
        double sum = 0;
        for (double s : squared) {
            sum += s;
        }
        blocks.push_back(sum / static_cast<double>(squared.size()));
    } else {
        for (std::size_t start = 0; start + block <= squared.size(); start += step) {
            double sum = 0;
            for (std::size_t i = start; i < start + block; ++i) {
                sum += squared[i];
            }
            blocks.push_back(sum / static_cast<double>(block));
        }
    }
    const auto gatedMean = [&blocks](double gate) {
        double sum = 0;
        int count = 0;
        for (double b : blocks) {
            if (toLufs(b) > gate) {
                sum += b;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double absolute = gatedMean(kAbsoluteGate);
    if (absolute <= 0) {
        return kAbsoluteGate;
    }
    const double relative = gatedMean(toLufs(absolute) + kRelativeGate);
    return std::max(toLufs(relative), kAbsoluteGate);
}

namespace {

void applyGain(MonoClip& clip, double db) {
    const auto gain = static_cast<float>(std::pow(10.0, db / 20.0));
    for (float& s : clip.samples) {
        s *= gain;
    }
}

// Gain per sample that keeps every peak at or under the ceiling: the needed gain is spread over
// a window before and after each peak (the minimum over +-2 ms, then smoothed over 2 ms), so the
// level moves without clicks.
void limit(MonoClip& clip, double ceilingDb) {
    const auto ceiling = static_cast<float>(std::pow(10.0, ceilingDb / 20.0));
    const std::size_t n = clip.samples.size();
    const auto reach = static_cast<std::size_t>(std::max(1.0, 0.002 * clip.rate));
    std::vector<float> needed(n, 1.0f);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        const float a = std::fabs(clip.samples[i]);
        if (a > ceiling) {
            needed[i] = ceiling / a;
            any = true;
        }
    }
    if (!any) {
        return;
    }
    std::vector<float> held(n, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        if (needed[i] < 1.0f) {
            const std::size_t from = i > reach ? i - reach : 0;
            const std::size_t to = std::min(n, i + reach + 1);
            for (std::size_t j = from; j < to; ++j) {
                held[j] = std::min(held[j], needed[i]);
            }
        }
    }
    // A moving average of the held gain (its minimum is kept at the peaks by taking the lower).
    std::vector<float> smooth(n);
    double sum = 0;
    const std::size_t width = reach;
    for (std::size_t i = 0; i < n; ++i) {
        sum += held[i];
        if (i >= width) {
            sum -= held[i - width];
        }
        smooth[i] = static_cast<float>(sum / static_cast<double>(std::min(i + 1, width)));
    }
    for (std::size_t i = 0; i < n; ++i) {
        clip.samples[i] *= std::min(smooth[i], needed[i]);
    }
}

}  // namespace

void levelTo(MonoClip& clip, double lufs, double ceilingDb) {
    if (clip.samples.empty() || clip.peak() <= 0) {
        return;
    }
    // The limiter takes some loudness away; a second round gives it back.
    for (int round = 0; round < 3; ++round) {
        const double now = integratedLoudness(clip);
        if (std::fabs(now - lufs) < 0.05) {
            break;
        }
        applyGain(clip, lufs - now);
        limit(clip, ceilingDb);
    }
    // A clip already at the loudness skips the rounds; its peaks are held all the same.
    limit(clip, ceilingDb);
}

double peakDb(const MonoClip& clip) {
    const float peak = clip.peak();
    return peak > 0 ? 20.0 * std::log10(peak) : -120.0;
}

}  // namespace assetgen::snd
