// Per-frame cost of the audio service with every channel busy, and the cost of decoding a clip.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/simulated_audio.hpp"

namespace {

// A one-second stereo tone, written into the temporary directory for the run and removed after.
class ToneFile {
  public:
    // The process number in the name keeps two runs at the same time from writing to, or removing,
    // each other's tone.
    ToneFile()
        : path_((std::filesystem::temp_directory_path() /
                 ("tamberlo-audio-bench-" + std::to_string(::getpid()) + ".wav"))
                    .string()) {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path_.c_str(), SFM_WRITE, &info);
        if (f == nullptr) {
            return;
        }
        // Samples are interleaved, left then right: 44100 frames of 2 channels make 88200 values.
        std::vector<short> pcm(44100 * 2);
        for (size_t i = 0; i < pcm.size(); ++i) {
            // The integer division gives both channels of a frame the same value: i = 6 and i = 7
            // are both frame 3, so each gets 8000 * sin(0.18), about 1432.
            pcm[i] = static_cast<short>(8000 * std::sin(static_cast<double>(i / 2) * 0.06));
        }
        // This call counts frames, not single samples, hence 44100 and not the size of the vector.
        sf_writef_short(f, pcm.data(), 44100);
        sf_close(f);
    }
    ~ToneFile() {
        // With an error code the removal cannot throw out of the destructor, even if the file was
        // never written.
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    // A copy would own the same path, and the first of the two destroyed would take the file from
    // the other.
    ToneFile(const ToneFile&) = delete;
    ToneFile& operator=(const ToneFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

const std::string& toneFile() {
    // Written on the first call and removed when the program exits, so the benchmarks share one
    // file.
    static const ToneFile file;
    return file.path();
}

// The music takes its channel first, then looping sounds are started until play returns 0. Endless
// loops keep the channels from running out of sound however many frames are timed.
void fillChannels(platform::Audio& audio) {
    const platform::ClipHandle music = audio.loadStream(toneFile());
    const platform::ClipHandle sound = audio.loadSound(toneFile());
    audio.play(music, {.channel = platform::Audio::kMusicChannel, .loops = -1});
    while (audio.play(sound, {.loops = -1, .fadeInMs = 500}) != 0) {
    }
}

// Time is made up, not read from a clock: each pass moves it on by a sixtieth of a second, so the
// first 30 passes cover the 500 ms fade-in.
void runFrames(benchmark::State& state, platform::Audio& audio) {
    fillChannels(audio);
    double now = 0;
    for (auto _ : state) {
        now += 1000.0 / 60.0;
        audio.update(now);
    }
    audio.stop(0);
}

void BM_SimulatedUpdateAllChannels(benchmark::State& state) {
    platform::SimulatedAudio audio;
    runFrames(state, audio);
}
BENCHMARK(BM_SimulatedUpdateAllChannels);

// Under OpenAL Soft's null output; falls back to the simulated back end where none opens.
void BM_OpenAlUpdateAllChannels(benchmark::State& state) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    // The driver variable has to be set before this call, as OpenAL Soft reads it when it starts.
    // The final 0 given to setenv keeps a value the user has already set.
    const std::unique_ptr<platform::Audio> audio = platform::makeAudio(false);
    state.SetLabel(audio->isSimulated() ? "fell back to simulated" : "openal null output");
    runFrames(state, *audio);
}
BENCHMARK(BM_OpenAlUpdateAllChannels);

void BM_LoadOneSecondSound(benchmark::State& state) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    const std::unique_ptr<platform::Audio> audio = platform::makeAudio(false);
    state.SetLabel(audio->isSimulated() ? "simulated" : "openal null output");
    for (auto _ : state) {
        benchmark::DoNotOptimize(audio->loadSound(toneFile()));
    }
}
BENCHMARK(BM_LoadOneSecondSound);

}  // namespace
