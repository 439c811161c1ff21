// Loading clips: lengths come from the files themselves; bad files give null handles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "audio_test_support.hpp"
#include "platform/audio/simulated_audio.hpp"

namespace {

using platform::Audio;
using platform::ClipHandle;
using platform::SimulatedAudio;

// Loads audio files through the simulated back end and checks the handle, its length and what is
// logged. A table of path, mode and expected length drives the good files, so one MP3 can run
// through both loaders. Bad files also go through both loaders, and their null handles are passed
// on to the other calls that take a clip.
struct LengthCase {
    const char* path;
    bool stream;
    int expectedMs;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LengthCase; without it a failure would print the struct's raw bytes.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << std::filesystem::path(c.path).filename().string() << (c.stream ? " stream" : " sound");
}

class ClipLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ClipLengthTest, LengthIsTheFilesRealLength) {
    SimulatedAudio audio;
    const LengthCase& c = GetParam();
    const ClipHandle clip = c.stream ? audio.loadStream(c.path) : audio.loadSound(c.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->isStream(), c.stream);
    EXPECT_EQ(clip->path(), c.path);
    EXPECT_EQ(Audio::durationMs(clip), c.expectedMs);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ClipLengthTest,
                         ::testing::Values(LengthCase{AUDIO_TONE_WAV, false, 500},
                                           LengthCase{AUDIO_TONE_MP3, false, 500},
                                           LengthCase{AUDIO_TONE_MP3, true, 500},
                                           LengthCase{AUDIO_LONG_WAV, true, 1250},
                                           LengthCase{AUDIO_SHORT_WAV, false, 80},
                                           LengthCase{AUDIO_EMPTY_WAV, false, 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension loses its dot: a.mp3 as a stream becomes amp3Stream. The
                             // suffix keeps the two MP3 rows apart, as names must be unique.
                             const std::filesystem::path p(info.param.path);
                             return p.stem().string() + p.extension().string().substr(1) +
                                    (info.param.stream ? "Stream" : "Sound");
                         });

TEST(ClipLoadingTest, MissingOrUnreadableFilesGiveANullHandleAndOneLogLine) {
    audio_test::TempDir dir;
    const std::string garbage = (dir.path() / "noise.mp3").string();
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the first load.
    std::ofstream(garbage) << "this is not audio";
    const std::string truncated = (dir.path() / "cut.wav").string();
    {
        std::ifstream in(AUDIO_TONE_WAV, std::ios::binary);
        // A plain PCM WAV header takes 44 bytes, so the first 20 keep the RIFF start and lose the
        // samples.
        std::string head(20, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(truncated, std::ios::binary) << head;
    }
    const std::string missing = (dir.path() / "nothing here.wav").string();

    SimulatedAudio audio;
    for (const std::string& path : {missing, garbage, truncated, dir.path().string()}) {
        for (const bool stream : {false, true}) {
            SCOPED_TRACE(path + (stream ? " as stream" : " as sound"));
            // Made anew before each load, so the count of one below belongs to this path and mode
            // alone.
            audio_test::LogCapture log;
            const ClipHandle clip = stream ? audio.loadStream(path) : audio.loadSound(path);
            EXPECT_EQ(clip, nullptr);
            EXPECT_EQ(Audio::durationMs(clip), 0);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
            EXPECT_EQ(audio.play(clip, {}), 0);
            audio.rewind(clip);  // harmless on a null handle
        }
    }
}

TEST(ClipLoadingTest, FactoryGivesTheSimulatedBackEndWhenAsked) {
    const std::unique_ptr<Audio> audio = platform::makeAudio(true);
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->isSimulated());
}

}  // namespace
