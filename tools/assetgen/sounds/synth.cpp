/*
 * Renders a parsed tune into samples by adding up sine waves and noise. renderTune finds each
 * track's instrument, has voiceSample compute every pitch of every note sample by sample, and sums
 * them all in one buffer of doubles. Only when the whole mix is known is it scaled to the peak
 * level, so track gains matter relative to each other, not as absolute levels. Noise starts from
 * fixed seeds, which makes repeated renderings of a tune alike.
 */
#include "assetgen/sounds/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace assetgen::snd {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kPeak = 0.89f;  // -1 dBFS

enum class Kind { Pad, Pluck, Bell, Vibes, Bass, Sparkle, Hat, Kick };

struct Instrument {
    const char* name;
    Kind kind;
    double release;  // seconds the note sounds after its length
};

// A new instrument needs a row here and a case in voiceSample. The release sets both how long a
// note is computed and how much room a tune that does not loop gets at its end.
constexpr Instrument kInstruments[] = {
    {"pad", Kind::Pad, 0.8},     {"pluck", Kind::Pluck, 0.25}, {"bell", Kind::Bell, 1.4},
    {"vibes", Kind::Vibes, 0.7}, {"bass", Kind::Bass, 0.08},   {"sparkle", Kind::Sparkle, 0.6},
    {"hat", Kind::Hat, 0.12},    {"kick", Kind::Kick, 0.35},
};

// The pointer refers to the constant table and stays valid; null means an unknown name.
const Instrument* findInstrument(const std::string& name) {
    for (const auto& i : kInstruments) {
        if (name == i.name) {
            return &i;
        }
    }
    return nullptr;
}

// Deterministic noise, one generator per note.
class Noise {
  public:
    // The lowest bit is forced on because a state of zero would stay zero for ever. Seeds 2 and 3
    // therefore give the same noise.
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state to the range -1 to 1; a state of 2147483648 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// Gain that rises over `attack`, holds until `length` and falls to zero over `release`.
double gate(double t, double attack, double length, double release) {
    // With attack 0.3, length 1 and release 0.8 the gain is 0.5 at 0.15 s, 1 at 1 s, 0.5 again at
    // 1.4 s and 0 at 1.8 s. An attack of zero skips the division and starts at full gain.
    double g = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (t > length) {
        g *= std::max(0.0, 1.0 - (t - length) / release);
    }
    return g;
}

double sine(double f, double t) {
    return std::sin(kTwoPi * f * t);
}

// One pitch of one note, at time t (seconds) into it.
double voiceSample(Kind kind, double f, double t, double length, double release, Noise& noise,
                   double& hatState) {
    // Only the hat uses `noise` and `hatState`, and it needs its samples asked for in order, since
    // each one builds on the one before.
    switch (kind) {
        case Kind::Pad: {
            const double wobble = 1 + 0.002 * std::sin(kTwoPi * 4.5 * t);
            const double v =
                0.5 * sine(f * wobble, t) + 0.3 * sine(f * 1.004, t) + 0.15 * sine(2 * f, t);
            // The slow attack means that a note shorter than 0.3 s never reaches full gain.
            return v * gate(t, 0.3, length, release);
        }
        case Kind::Pluck: {
            // The upper partials die away sooner than the fundamental, so the note starts bright
            // and turns mellow.
            const double v = sine(f, t) + 0.35 * sine(2 * f, t) * std::exp(-t / 0.15) +
                             0.15 * sine(3 * f, t) * std::exp(-t / 0.08);
            return 0.6 * v * std::exp(-t / 0.45) * gate(t, 0.004, length, release);
        }
        case Kind::Bell: {
            // The partials lie at 2.76 and 5.4 times the pitch, not at whole multiples, which
            // gives the metallic ring.
            const double v = sine(f, t) + 0.45 * sine(2.76 * f, t) * std::exp(-t / 0.25) +
                             0.2 * sine(5.4 * f, t) * std::exp(-t / 0.1);
            return 0.6 * v * std::exp(-t / 0.6) * gate(t, 0.002, length + release, 0.05);
        }
        case Kind::Vibes: {
            // The volume swings between 0.8 and 1.2 times, 5.5 times a second.
            const double tremolo = 1 + 0.2 * std::sin(kTwoPi * 5.5 * t);
            const double v = sine(f, t) + 0.25 * sine(4 * f, t) * std::exp(-t / 0.12);
            return 0.6 * v * tremolo * std::exp(-t / 1.1) * gate(t, 0.003, length, release);
        }
        case Kind::Bass: {
            const double v = sine(f, t) + 0.3 * sine(2 * f, t) + 0.08 * sine(3 * f, t);
            // Starts at full level and settles towards 0.7 of it instead of dying away, so long
            // notes hold.
            return 0.7 * v * (0.7 + 0.3 * std::exp(-t / 0.2)) * gate(t, 0.008, length, release);
        }
        case Kind::Sparkle: {
            const double v = sine(f, t) + 0.3 * sine(2 * f, t) + 0.15 * sine(3.01 * f, t);
            return 0.5 * v * std::exp(-t / 0.18) * gate(t, 0.002, length + release, 0.05);
        }
        case Kind::Hat: {
            // Differenced noise: only the high frequencies are left.
            const double n = noise.next();
            const double v = n - hatState;
            hatState = n;
            return 0.25 * v * std::exp(-t / 0.025) * gate(t, 0.001, length + release, 0.02);
        }
        case Kind::Kick: {
            // A pitch falling from 115 Hz to 45 Hz; its phase integrated in closed form.
            const double phase = kTwoPi * (45 * t + 70 * 0.04 * (1 - std::exp(-t / 0.04)));
            return 0.9 * std::sin(phase) * std::exp(-t / 0.12) *
                   gate(t, 0.002, length + release, 0.05);
        }
    }
    return 0;
}

}  // namespace

bool isInstrument(const std::string& name) {
    return findInstrument(name) != nullptr;
}

std::vector<float> renderTune(const Tune& tune, int rate) {
    const double beatSeconds = 60.0 / tune.tempo;
    const double length = tune.lengthSeconds();
    // Room for the longest release in use, added after the last beat unless the tune loops.
    double tail = 0;
    for (const auto& track : tune.tracks) {
        if (const Instrument* ins = findInstrument(track.instrument)) {
            tail = std::max(tail, ins->release);
        }
    }
    // Four beats at tempo 96 last 2.5 s, which is 55125 samples at a rate of 22050.
    const auto total =
        static_cast<std::size_t>(std::ceil((tune.loop ? length : length + tail) * rate));
    // At least one sample, so that the wrap below never divides by zero.
    std::vector<double> mix(std::max<std::size_t>(total, 1), 0.0);

    std::uint32_t seed = 12345;
    for (const auto& track : tune.tracks) {
        const Instrument* ins = findInstrument(track.instrument);
        if (ins == nullptr) {
            continue;
        }
        for (const auto& note : track.notes) {
            const double start = note.startBeat * beatSeconds;
            const double noteLength = note.beats * beatSeconds;
            const auto first = static_cast<std::size_t>(std::llround(start * rate));
            const auto count = static_cast<std::size_t>((noteLength + ins->release) * rate);
            // Dividing by the square root keeps a chord about as loud as a single note: each of
            // three pitches gets about 0.58 of the gain.
            const double perPitch = track.gain / std::sqrt(note.frequencies.size());
            for (double f : note.frequencies) {
                // Each pitch moves the seed on, so successive hats do not repeat the same noise.
                Noise noise(seed += 7919);
                double hatState = 0;
                for (std::size_t i = 0; i < count; ++i) {
                    std::size_t at = first + i;
                    if (at >= mix.size()) {
                        if (!tune.loop) {
                            break;
                        }
                        // In a loop the tail goes on at the start of the buffer, more than once
                        // round if it is longer than the tune.
                        at %= mix.size();
                    }
                    // Time counts from the note's own start, not from the buffer position, so a
                    // wrapped tail keeps decaying smoothly.
                    const double t = static_cast<double>(i) / rate;
                    mix[at] += perPitch * voiceSample(ins->kind, f, t, noteLength, ins->release,
                                                      noise, hatState);
                }
            }
        }
    }

    double peak = 0;
    for (double s : mix) {
        peak = std::max(peak, std::fabs(s));
    }
    // A silent mix has no peak to divide by and stays silent.
    const double scale = peak > 0 ? kPeak / peak : 0;
    std::vector<float> out(mix.size());
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [scale](double s) { return static_cast<float>(s * scale); });
    return out;
}

}  // namespace assetgen::snd
