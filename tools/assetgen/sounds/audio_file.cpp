/*
 * Converts between audio files and mono float samples through libsndfile. Reading averages the
 * channels block by block; writing clips the samples and stores them as 16-bit WAV. Both hold the
 * file in a handle that closes it on every return.
 */
#include "assetgen/sounds/audio_file.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace assetgen::snd {

namespace {

// unique_ptr does not call its deleter on null, so a failed open never reaches sf_close.
struct SndCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndHandle = std::unique_ptr<SNDFILE, SndCloser>;

}  // namespace

// The largest absolute sample; an empty clip gives 0.
float MonoClip::peak() const {
    float p = 0;
    for (float s : samples) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

std::optional<MonoClip> readMono(const std::filesystem::path& file) {
    SF_INFO info{};
    SndHandle handle(sf_open(file.c_str(), SFM_READ, &info));
    if (!handle || info.channels <= 0 || info.samplerate <= 0) {
        return std::nullopt;
    }
    MonoClip clip;
    clip.rate = info.samplerate;
    // Room for 4096 frames of interleaved channels, so 8192 floats for stereo.
    std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_float(handle.get(), block.data(), 4096);
        // Whatever was decoded before this point is kept, and a file without frames gives an empty
        // clip.
        if (frames <= 0) {
            break;
        }
        for (sf_count_t i = 0; i < frames; ++i) {
            float sum = 0;
            for (int c = 0; c < info.channels; ++c) {
                sum += block[static_cast<std::size_t>(i * info.channels + c)];
            }
            // Averaging instead of adding keeps the mix in range: 0.5 and -0.1 give 0.2.
            clip.samples.push_back(sum / static_cast<float>(info.channels));
        }
    }
    return clip;
}

bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SndHandle handle(sf_open(file.c_str(), SFM_WRITE, &info));
    if (!handle) {
        return false;
    }
    std::vector<float> clipped(samples.size());
    // A sample of 1.3 is stored as full scale rather than overflowing the 16-bit range.
    std::transform(samples.begin(), samples.end(), clipped.begin(),
                   [](float s) { return std::clamp(s, -1.0f, 1.0f); });
    const auto count = static_cast<sf_count_t>(clipped.size());
    return sf_writef_float(handle.get(), clipped.data(), count) == count;
}

}  // namespace assetgen::snd
