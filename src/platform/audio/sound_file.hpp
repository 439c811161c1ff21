// Reading audio files (wav, ogg, mp3 and whatever else libsndfile knows) as 16-bit frames.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SoundFile {
  public:
    // Logs one line and gives nothing when the file is missing or not audio.
    static std::optional<SoundFile> open(const std::string& path);

    int channels() const { return info_.channels; }
    int sampleRate() const { return info_.samplerate; }
    int64_t frames() const { return info_.frames; }
    double lengthMs() const;

    // Reads up to maxFrames frames, interleaved, appended to out; returns the frames read
    // (0 at the end of the file). Files of more than two channels are mixed down to mono.
    int64_t read(std::vector<int16_t>& out, int64_t maxFrames);
    // Channels of the frames that read() gives: 1 or 2.
    int outputChannels() const { return info_.channels == 2 ? 2 : 1; }
    bool rewind();

  private:
    struct Closer {
        void operator()(SNDFILE* f) const { sf_close(f); }
    };
    SoundFile(SNDFILE* file, const SF_INFO& info) : file_(file), info_(info) {}

    std::unique_ptr<SNDFILE, Closer> file_;
    SF_INFO info_{};
    std::vector<int16_t> scratch_;
};

}  // namespace platform
