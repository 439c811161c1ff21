// The OpenAL back end under OpenAL Soft's null output (the test environment sets
// ALSOFT_DRIVERS=null). Where no device opens at all, the factory must fall back instead.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include <chrono>
#include <functional>
#include <thread>

#include "audio_test_support.hpp"
#include "platform/audio/simulated_audio.hpp"

namespace {

using platform::Audio;
using platform::ClipHandle;
using std::chrono::steady_clock;

struct Ended {
    int calls = 0;
    bool completed = false;
    double atMs = 0;
};

class OpenAlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 0);  // as the test environment asks; kept if set
        audio_test::LogCapture log;
        audio = platform::makeAudio(false);
        ASSERT_NE(audio, nullptr);
        if (audio->isSimulated()) {
            // No device even with the null output: the one fallback line, and a working service.
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("sound is off"), std::string::npos) << log.lines[0];
            fellBack = true;
        }
        audio->update(0);
    }

    double nowMs() const {
        return std::chrono::duration<double, std::milli>(steady_clock::now() - start).count();
    }
    // Runs frames on the real clock until the condition holds or a few seconds have passed.
    bool runUntil(const std::function<bool()>& condition) {
        while (!condition()) {
            if (nowMs() > 5000) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            audio->update(nowMs());
        }
        return true;
    }
    platform::CompletionHandler record(Ended& e) {
        return [this, &e](int, bool completed) {
            ++e.calls;
            e.completed = completed;
            e.atMs = nowMs();
        };
    }

    std::unique_ptr<Audio> audio;
    bool fellBack = false;
    steady_clock::time_point start = steady_clock::now();
};

TEST_F(OpenAlAudioTest, ClipLengthsMatchTheFiles) {
    EXPECT_EQ(Audio::durationMs(audio->loadSound(AUDIO_TONE_WAV)), 500);
    EXPECT_EQ(Audio::durationMs(audio->loadSound(AUDIO_TONE_MP3)), 500);
    EXPECT_EQ(Audio::durationMs(audio->loadStream(AUDIO_TONE_MP3)), 500);
    EXPECT_EQ(Audio::durationMs(audio->loadStream(AUDIO_LONG_WAV)), 1250);
    EXPECT_EQ(Audio::durationMs(audio->loadSound(AUDIO_QUAD_WAV)), 500);  // mixed down to mono
    audio_test::LogCapture log;
    EXPECT_EQ(audio->loadSound("/nonexistent/x.wav"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(OpenAlAudioTest, SoundsLoopAndStreamsRefillToTheirNaturalEnd) {
    if (fellBack) {
        return;
    }
    // 80 ms played three times, and a 1250 ms stream: more than its buffers hold at once.
    Ended loops, stream;
    const ClipHandle shortClip = audio->loadSound(AUDIO_SHORT_WAV);
    const ClipHandle music = audio->loadStream(AUDIO_LONG_WAV);
    audio->setVolume(Audio::kMusicChannel, 0.4);
    ASSERT_EQ(audio->play(music, {.channel = Audio::kMusicChannel, .onComplete = record(stream)}),
              1);
    ASSERT_EQ(audio->play(shortClip, {.loops = 2, .fadeInMs = 50, .onComplete = record(loops)}), 2);
    const double started = nowMs();
    ASSERT_TRUE(runUntil([&] { return loops.calls > 0 && stream.calls > 0; }));
    EXPECT_TRUE(loops.completed);
    EXPECT_TRUE(stream.completed);
    EXPECT_GE(loops.atMs - started, 200);
    EXPECT_GE(stream.atMs - started, 1150);
    EXPECT_EQ(loops.calls, 1);
    EXPECT_EQ(stream.calls, 1);
    EXPECT_DOUBLE_EQ(audio->volume(Audio::kMusicChannel), 0.4);
    EXPECT_FALSE(audio->isChannelActive(1));
    EXPECT_FALSE(audio->isChannelActive(2));
}

TEST_F(OpenAlAudioTest, StopPauseRewindAndDurationWorkOnRealSources) {
    if (fellBack) {
        return;
    }
    Ended forever, cut, music;
    const ClipHandle tone = audio->loadSound(AUDIO_TONE_WAV);
    const ClipHandle stream = audio->loadStream(AUDIO_TONE_MP3);
    audio->setPitch(Audio::kMusicChannel, 1.2);
    ASSERT_EQ(audio->play(stream, {.channel = 1, .loops = -1, .onComplete = record(music)}), 1);
    ASSERT_EQ(audio->play(tone, {.loops = -1, .onComplete = record(forever)}), 2);
    ASSERT_EQ(audio->play(tone, {.durationMs = 100, .onComplete = record(cut)}), 3);
    ASSERT_TRUE(runUntil([&] { return cut.calls > 0; }));
    EXPECT_TRUE(cut.completed);

    audio->pause();
    audio->update(nowMs() + 1000);
    audio->resume();
    audio->rewind(stream);
    const double resumed = nowMs();
    ASSERT_TRUE(runUntil([&] { return nowMs() > resumed + 700; }));  // longer than one pass
    EXPECT_EQ(forever.calls, 0);
    EXPECT_EQ(music.calls, 0);
    EXPECT_DOUBLE_EQ(audio->pitch(1), 1.2);

    audio->stop(0);
    EXPECT_EQ(forever.calls, 1);
    EXPECT_FALSE(forever.completed);
    EXPECT_EQ(music.calls, 1);
    EXPECT_FALSE(music.completed);
}

TEST_F(OpenAlAudioTest, RejectsClipsOfAnotherBackEndAndOutlivesNoClip) {
    platform::SimulatedAudio other;
    const ClipHandle foreign = other.loadSound(AUDIO_TONE_WAV);
    ClipHandle own = audio->loadSound(AUDIO_TONE_WAV);
    if (!fellBack) {
        audio_test::LogCapture log;
        EXPECT_EQ(audio->play(foreign, {}), 0);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    ASSERT_NE(audio->play(own, {.loops = -1}), 0);
    // The service goes first, the caller's handle after it: the buffer must still be released
    // safely (checked under the sanitizers).
    audio.reset();
    own.reset();
}

}  // namespace

namespace {

// What the process writes to standard error while `run` runs.
std::string stderrOf(const std::function<void()>& run) {
    std::fflush(stderr);
    char path[] = "/tmp/tamberlo-stderr-XXXXXX";
    const int file = ::mkstemp(path);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text(static_cast<std::size_t>(::lseek(file, 0, SEEK_END)), '\0');
    if (::pread(file, text.data(), text.size(), 0) < 0) {
        text = "(unreadable)";
    }
    ::close(file);
    ::unlink(path);
    return text;
}

// Probing the system's sound cards (there are none on a build machine) leaves the library's
// own error pages out of the log: the app says in one line of its own that sound is off.
TEST(OpenAlProbe, LeavesTheLibrarysNoiseOutOfStandardError) {
    ::setenv("ALSOFT_DRIVERS", "alsa", 1);
    audio_test::LogCapture log;
    std::unique_ptr<Audio> audio;
    const std::string noise = stderrOf([&audio] { audio = platform::makeAudio(false); });
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(noise, "");
}

}  // namespace
