// Reading and writing the intermediate audio of the sound part (and measuring what was made)
// through libsndfile.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace assetgen::snd {

struct MonoClip {
    std::vector<float> samples;  // -1..1, channels mixed down
    int rate = 0;
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
    float peak() const;
};

// The whole file decoded (wav, mp3, ...); nullopt when it cannot be opened.
std::optional<MonoClip> readMono(const std::filesystem::path& file);

// 16-bit PCM mono wav; samples are clipped to -1..1.
bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate);

}  // namespace assetgen::snd
