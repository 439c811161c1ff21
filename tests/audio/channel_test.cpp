// Channels on the simulated back end: completion timing on the frame clock, stops, free-channel
// choice, per-channel volume and pitch, fade-in, pause, streams, and re-entrant handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <ostream>

#include "audio_test_support.hpp"
#include "platform/audio/simulated_audio.hpp"

namespace {

using platform::Audio;
using platform::ClipHandle;
using platform::PlayOptions;
using platform::SimulatedAudio;

// One step of FrameClock. Completions are noticed in update, so a sound may be reported up to one
// frame after its true end.
constexpr double kFrameMs = 1000.0 / 60.0;

// Holds the latest handler call. The call count tells "never ran" from "ran once" and exposes a
// handler that runs twice.
struct Completion {
    int channel = 0;
    bool completed = false;
    double atMs = 0;
    int calls = 0;
};

class ChannelTest : public ::testing::Test {
  protected:
    // Replaces any onComplete already in the options, so a test that needs its own handler must
    // not pass it through here. The clock advances its frame before it calls update, so atMs is
    // the time of the frame that reported the end.
    PlayOptions recording(PlayOptions o = {}) {
        o.onComplete = [this](int ch, bool completed) {
            done.channel = ch;
            done.completed = completed;
            done.atMs = clock.now();
            ++done.calls;
        };
        return o;
    }

    // Must stay ahead of the members below: the clock keeps a reference to it and updates it at
    // once, and the clips are loaded through it.
    SimulatedAudio audio;
    audio_test::FrameClock clock{audio};
    ClipHandle tone = audio.loadSound(AUDIO_TONE_WAV);    // 500 ms
    ClipHandle music = audio.loadStream(AUDIO_TONE_MP3);  // 500 ms
    Completion done;
};

struct TimingCase {
    const char* name;
    // Passes after the first: 0 plays once, 2 plays three times, -1 repeats without end.
    int loops;
    // Upper limit on the playing time; 0 means no limit.
    int durationMs;
    double pitch;
    bool stream;
    std::optional<double> endMs;  // none: still playing after 10 s
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it has
// to stay in the same namespace as TimingCase.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class CompletionTimingTest : public ChannelTest,
                             public ::testing::WithParamInterface<TimingCase> {};

TEST_P(CompletionTimingTest, EndsOnTheFirstFrameAtOrAfterItsEnd) {
    const TimingCase& c = GetParam();
    // Pitch belongs to the channel, not to the clip, so it can be set before anything plays there.
    audio.setPitch(5, c.pitch);
    const int ch =
        audio.play(c.stream ? music : tone,
                   recording({.channel = 5, .loops = c.loops, .durationMs = c.durationMs}));
    ASSERT_EQ(ch, 5);
    // Well past the longest finite case, 1500 ms, so a sound still active now counts as endless.
    clock.advanceTo(10000);
    if (!c.endMs) {
        EXPECT_EQ(done.calls, 0);
        EXPECT_TRUE(audio.isChannelActive(5));
        return;
    }
    ASSERT_EQ(done.calls, 1);
    EXPECT_EQ(done.channel, 5);
    EXPECT_TRUE(done.completed);
    // The end must be reported in the frame that reaches it, neither earlier nor a full frame
    // later. For 1234 ms, frame 74 is at 1233.3 and too early, so frame 75 at 1250 reports it. The
    // small margin absorbs rounding.
    EXPECT_GE(done.atMs + 1e-6, *c.endMs);
    EXPECT_LT(done.atMs, *c.endMs + kFrameMs);
    EXPECT_FALSE(audio.isChannelActive(5));
    EXPECT_EQ(audio.clipOn(5), nullptr);
}

// The tone lasts 500 ms, so two extra passes end at 1500. A duration only shortens: 700 cuts the
// second pass, while 900 on a single pass changes nothing. Pitch divides the length: 500 / 1.25 =
// 400 and 500 / 0.8 = 625.
INSTANTIATE_TEST_SUITE_P(
    Simulated, CompletionTimingTest,
    ::testing::Values(TimingCase{"Once", 0, 0, 1.0, false, 500},
                      TimingCase{"TwoExtraPasses", 2, 0, 1.0, false, 1500},
                      TimingCase{"DurationCutsItShort", 0, 200, 1.0, false, 200},
                      TimingCase{"DurationAcrossLoops", 3, 700, 1.0, false, 700},
                      TimingCase{"DurationLongerThanClip", 0, 900, 1.0, false, 500},
                      TimingCase{"ForeverUntilDuration", -1, 1234, 1.0, false, 1234},
                      TimingCase{"Forever", -1, 0, 1.0, false, std::nullopt},
                      TimingCase{"StreamOnce", 0, 0, 1.0, true, 500},
                      TimingCase{"StreamLoops", 1, 0, 1.0, true, 1000},
                      TimingCase{"HigherPitchEndsSooner", 0, 0, 1.25, false, 400},
                      TimingCase{"LowerPitchEndsLater", 0, 0, 0.8, true, 625}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelTest, StopRunsTheHandlerOnceWithCompletedFalse) {
    ASSERT_EQ(audio.play(tone, recording({.channel = 4})), 4);
    clock.advanceBy(100);
    audio.stop(4);
    // No frame has passed since the stop: the handler runs inside stop itself, not at the next
    // update.
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.channel, 4);
    EXPECT_FALSE(done.completed);
    EXPECT_FALSE(audio.isChannelActive(4));
    clock.advanceBy(1000);
    // The channel is idle by now, so a second stop has no handler left to run.
    audio.stop(4);
    EXPECT_EQ(done.calls, 1);
}

TEST_F(ChannelTest, StopAllStopsEveryChannelMusicIncluded) {
    int stopped = 0;
    // A completion would add 100 and a stop adds 1, so a total of 3 proves three stops and no
    // completion.
    const auto count = [&stopped](int, bool completed) { stopped += completed ? 100 : 1; };
    ASSERT_EQ(
        audio.play(music, {.channel = Audio::kMusicChannel, .loops = -1, .onComplete = count}), 1);
    ASSERT_NE(audio.play(tone, {.onComplete = count}), 0);
    ASSERT_NE(audio.play(tone, {.onComplete = count}), 0);
    // Channel 0 stands for all channels.
    audio.stop(0);
    EXPECT_EQ(stopped, 3);
    for (int ch = 1; ch <= Audio::kChannelCount; ++ch) {
        EXPECT_FALSE(audio.isChannelActive(ch)) << ch;
    }
}

TEST_F(ChannelTest, FreeChannelsRunFromTwoUpAndNeverTakeTheMusicChannel) {
    EXPECT_EQ(audio.freeChannel(), 2);
    for (int expected = 2; expected <= Audio::kChannelCount; ++expected) {
        // With no channel given, play takes the lowest free one from 2 up.
        EXPECT_EQ(audio.play(tone, {}), expected);
    }
    EXPECT_EQ(audio.freeChannel(), 0);
    EXPECT_FALSE(audio.isChannelActive(Audio::kMusicChannel));
    // With channels 2 and up busy, play returns 0 even though the music channel is idle. That
    // channel has to be asked for by number, as the next line does.
    EXPECT_EQ(audio.play(tone, recording()), 0);
    EXPECT_EQ(audio.play(music, {.channel = Audio::kMusicChannel}), Audio::kMusicChannel);

    audio.stop(17);
    EXPECT_EQ(audio.freeChannel(), 17);
    EXPECT_EQ(audio.play(tone, {}), 17);
    clock.advanceBy(600);
    EXPECT_EQ(done.calls, 0);  // the sound that found no channel never completes
}

TEST_F(ChannelTest, PlayingOnABusyChannelStopsWhatWasThere) {
    ASSERT_EQ(audio.play(tone, recording({.channel = 6})), 6);
    const ClipHandle other = audio.loadSound(AUDIO_SHORT_WAV);
    // This play has no handler of its own, so the single recorded call belongs to the sound it
    // displaced.
    EXPECT_EQ(audio.play(other, {.channel = 6}), 6);
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(done.completed);
    EXPECT_EQ(audio.clipOn(6), other);
}

TEST_F(ChannelTest, PlayingAHandleThatTheStoppedHandlerDropsStillPlaysIt) {
    // The owner's map entry for the channel goes when its sound is stopped, handle included.
    std::map<int, ClipHandle> playing;
    playing[6] = tone;
    ASSERT_EQ(
        audio.play(tone, {.channel = 6, .onComplete = [&](int ch, bool) { playing.erase(ch); }}),
        6);
    // A reference into the map, not a copy. Playing on channel 6 first stops the old sound, whose
    // handler erases this very entry, so play needs its own copy of the handle before it runs that
    // handler.
    const ClipHandle& entry = playing[6];
    EXPECT_EQ(audio.play(entry, recording({.channel = 6})), 6);
    EXPECT_EQ(audio.clipOn(6), tone);
    clock.advanceBy(500);
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.completed);
}

TEST_F(ChannelTest, BadChannelsAndNullClipsPlayNothing) {
    audio_test::LogCapture log;
    EXPECT_EQ(audio.play(tone, {.channel = Audio::kChannelCount + 1}), 0);
    EXPECT_EQ(audio.play(tone, {.channel = -1}), 0);
    // One line for each of the two bad channel numbers; the count is taken before the null clip is
    // tried.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(audio.play(nullptr, recording()), 0);
    audio.stop(99);
    audio.setVolume(99, 0.5);
    EXPECT_FALSE(audio.isChannelActive(99));
    EXPECT_EQ(done.calls, 0);
}

TEST_F(ChannelTest, VolumeAndPitchBelongToTheChannelAndOutlastItsClips) {
    audio.setVolume(3, 0.5);
    audio.setPitch(Audio::kMusicChannel, 1.2);
    ASSERT_EQ(audio.play(tone, {.channel = 3}), 3);
    // Long enough for the 500 ms tone to end, so the next play starts a new clip on an idle
    // channel and shows that the volume stayed.
    clock.advanceBy(600);
    ASSERT_EQ(audio.play(tone, {.channel = 3}), 3);
    EXPECT_DOUBLE_EQ(audio.volume(3), 0.5);
    EXPECT_DOUBLE_EQ(audio.currentGain(3), 0.5);
    EXPECT_DOUBLE_EQ(audio.volume(4), 1.0);
    EXPECT_DOUBLE_EQ(audio.pitch(Audio::kMusicChannel), 1.2);
    EXPECT_DOUBLE_EQ(audio.pitch(3), 1.0);

    // Channel 0 sets every channel, music included, and can be read back as well.
    audio.setVolume(0, 0.25);
    for (int ch = 1; ch <= Audio::kChannelCount; ++ch) {
        EXPECT_DOUBLE_EQ(audio.volume(ch), 0.25) << ch;
    }
    EXPECT_DOUBLE_EQ(audio.volume(0), 0.25);
}

TEST_F(ChannelTest, VolumeAndPitchAreKeptInRange) {
    struct Case {
        double given, volume, pitch;
    };
    // Each number is given to both setters, which clamp differently: 2 becomes volume 1 but stays
    // pitch 2, and -1 becomes volume 0 and the lowest pitch.
    for (const Case c : {Case{-1, 0, platform::ChannelAudio::kMinPitch}, Case{2, 1, 2},
                         Case{0.3, 0.3, 0.3}, Case{100, 1, platform::ChannelAudio::kMaxPitch}}) {
        audio.setVolume(2, c.given);
        audio.setPitch(2, c.given);
        EXPECT_DOUBLE_EQ(audio.volume(2), c.volume) << c.given;
        EXPECT_DOUBLE_EQ(audio.pitch(2), c.pitch) << c.given;
    }
    // After NaN the channel still has what the last case, 100, left behind: volume 1 and the
    // highest pitch.
    audio.setVolume(2, std::nan(""));
    audio.setPitch(2, std::nan(""));
    EXPECT_DOUBLE_EQ(audio.volume(2), 1.0);
    EXPECT_DOUBLE_EQ(audio.pitch(2), platform::ChannelAudio::kMaxPitch);
}

TEST_F(ChannelTest, FadeInRampsTheGainUpToTheVolume) {
    audio.setVolume(2, 0.8);
    ASSERT_EQ(audio.play(tone, {.loops = -1, .fadeInMs = 300}), 2);
    EXPECT_DOUBLE_EQ(audio.currentGain(2), 0.0);
    clock.advanceTo(150);
    // Halfway through the 300 ms ramp the gain is half of 0.8. The tolerance is what the ramp
    // gains in one frame, about 0.044.
    EXPECT_NEAR(audio.currentGain(2), 0.4, 0.8 * kFrameMs / 300);
    audio.setVolume(2, 0.4);  // a new volume during the fade scales the ramp
    EXPECT_NEAR(audio.currentGain(2), 0.2, 0.4 * kFrameMs / 300);
    clock.advanceTo(400);
    EXPECT_DOUBLE_EQ(audio.currentGain(2), 0.4);
}

TEST_F(ChannelTest, PauseHoldsPlayingChannelsAndResumeContinuesThem) {
    ASSERT_EQ(audio.play(tone, recording({.channel = 2})), 2);
    clock.advanceTo(200);
    audio.pause();
    int laterDone = 0;
    // Adds 1 only for a true completion. Begun at 200 ms, this tone ends at 700, well inside the
    // pause.
    ASSERT_EQ(audio.play(tone, {.onComplete = [&laterDone](int, bool c) { laterDone += c; }}), 3);
    clock.advanceTo(1000);
    EXPECT_EQ(done.calls, 0);
    EXPECT_TRUE(audio.isChannelActive(2));
    EXPECT_EQ(laterDone, 1);  // started during the pause: plays
    audio.resume();
    // The first tone had played 200 of its 500 ms, so after resuming at 1000 it ends at 1300. This
    // stops at the frame at 1283.3, just before that.
    clock.advanceTo(1280);
    EXPECT_EQ(done.calls, 0);
    clock.advanceTo(1300 + kFrameMs);
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.completed);
}

TEST_F(ChannelTest, StreamsKeepTheirPlaceUntilRewound) {
    ASSERT_EQ(audio.play(music, {.channel = 1}), 1);
    clock.advanceTo(200);
    audio.stop(1);
    // The stream goes on from 200 ms, where the stop left it.
    ASSERT_EQ(audio.play(music, recording({.channel = 1})), 1);
    clock.advanceBy(300 + kFrameMs);
    EXPECT_EQ(done.calls, 1);  // the rest of the stream: 300 ms

    done = {};
    const double start = clock.now();  // played to its end: starts over
    ASSERT_EQ(audio.play(music, recording({.channel = 1})), 1);
    clock.advanceBy(250);
    // The rewind at 250 ms makes the stream play its full 500 ms again, so the end moves to 750.
    // The next advance reaches about 733 ms with no completion, and two more frames pass the mark.
    audio.rewind(music);  // while playing: back to the start
    clock.advanceBy(480);
    EXPECT_EQ(done.calls, 0);
    clock.advanceBy(2 * kFrameMs);
    EXPECT_EQ(done.calls, 1);
    EXPECT_GE(done.atMs - start, 750 - 1e-6);
}

TEST_F(ChannelTest, AStreamPlaysOnOneChannelAtATime) {
    ASSERT_EQ(audio.play(music, recording({.channel = 1, .loops = -1})), 1);
    // A stream has one playing position, so starting it on channel 7 takes it from channel 1,
    // whose handler hears of a stop. Sounds differ: the free-channel test plays one tone on many
    // channels at once.
    ASSERT_EQ(audio.play(music, {.channel = 7}), 7);
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(done.completed);
    EXPECT_FALSE(audio.isChannelActive(1));
    EXPECT_EQ(audio.clipOn(7), music);
}

TEST_F(ChannelTest, ClipsStayAliveWhilePlaying) {
    // A weak pointer does not keep the clip alive. Once the fixture's handle is reset, only the
    // playing channel can, and it must let go when the sound ends.
    std::weak_ptr<platform::AudioClip> watch = tone;
    ASSERT_NE(audio.play(tone, {}), 0);
    tone.reset();
    EXPECT_FALSE(watch.expired());
    clock.advanceBy(600);
    EXPECT_TRUE(watch.expired());
}

// The file loads to a valid clip without any sound in it. Passes of zero length would never use up
// time, so endless looping must not keep such a clip on its channel.
TEST_F(ChannelTest, AnEmptyClipEndsAtTheNextFrameEvenWhenLoopedForEver) {
    const ClipHandle empty = audio.loadSound(AUDIO_EMPTY_WAV);
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(audio.play(empty, recording({.loops = -1})), 2);
    clock.step();
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.completed);
}

TEST_F(ChannelTest, AHandlerMayStartTheNextSound) {
    std::vector<std::pair<int, double>> ends;
    // A named std::function, because the handler has to pass itself to the next play. The size
    // check ends the chain after three sounds.
    std::function<void(int, bool)> chain = [&](int ch, bool completed) {
        ends.emplace_back(ch, clock.now());
        if (completed && ends.size() < 3) {
            EXPECT_NE(audio.play(tone, {.onComplete = chain}), 0);
        }
    };
    ASSERT_EQ(audio.play(tone, {.onComplete = chain}), 2);
    clock.advanceTo(2000);
    ASSERT_EQ(ends.size(), 3u);
    for (size_t i = 0; i < ends.size(); ++i) {
        EXPECT_EQ(ends[i].first, 2);  // the channel is free again inside its own handler
        // Each link may start up to a frame late and hands its delay on, so the tolerance grows
        // with the position in the chain.
        EXPECT_NEAR(ends[i].second, 500.0 * static_cast<double>(i + 1), (i + 1) * kFrameMs);
    }
}

TEST_F(ChannelTest, ClearedCallbacksNeverRunEvenWithinTheSameFrame) {
    // Two sounds end in the same frame; the first handler cleans up its owner, as a scene change
    // inside a completion handler does: the second handler must not run afterwards.
    int secondRan = 0;
    // Both tones start in the same frame and so end in the same one. Channel 2 is handled first,
    // and its handler clears the callback of channel 3 before that one is reached.
    ASSERT_EQ(audio.play(tone, {.onComplete = [this](int, bool) { audio.clearCallbacks(); }}), 2);
    ASSERT_EQ(audio.play(tone, {.onComplete = [&secondRan](int, bool) { ++secondRan; }}), 3);
    clock.advanceTo(600);
    EXPECT_EQ(secondRan, 0);

    ASSERT_EQ(audio.play(tone, recording({.channel = 4})), 4);
    ASSERT_EQ(
        audio.play(tone, {.channel = 5, .onComplete = [&secondRan](int, bool) { ++secondRan; }}),
        5);
    // With a channel number only that handler is dropped. When everything is stopped, channel 4
    // goes silently and channel 5 still reports, which makes the count 1.
    audio.clearCallbacks(4);
    audio.stop(0);
    EXPECT_EQ(done.calls, 0);
    EXPECT_EQ(secondRan, 1);
}

TEST_F(ChannelTest, AHandlerMayStopEverythingWhileOthersEnd) {
    int calls = 0;
    // Each handler stops all channels again, so stop is re-entered from inside its own handlers.
    // The count of 3 shows that each handler still runs just once, which needs a channel's handler
    // to be taken off before it is called.
    const auto stopAll = [&](int, bool) {
        ++calls;
        audio.stop(0);
    };
    ASSERT_EQ(audio.play(tone, {.onComplete = stopAll}), 2);
    ASSERT_EQ(audio.play(tone, {.onComplete = stopAll}), 3);
    ASSERT_EQ(audio.play(music, {.channel = 1, .loops = -1, .onComplete = stopAll}), 1);
    clock.advanceTo(600);
    EXPECT_EQ(calls, 3);  // two completions, the music stopped from within the first
    EXPECT_FALSE(audio.isChannelActive(1));
}

}  // namespace
