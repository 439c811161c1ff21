/*
 * Runs the sound logic against a simulated audio back end wrapped in a recorder, so a test can see
 * both what was asked for and what is sounding. Time stands still until a test moves the clock on,
 * and only then do sounds run out and free their words for another call. Channel 1 belongs to the
 * music, the channels from 2 up to words and effects. Each test gets a new sound object over real
 * fixture files, with the random generator seeded so that voice choices repeat.
 */
#include "logic/sounds.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "platform/audio/simulated_audio.hpp"
#include "platform/files/files.hpp"

namespace {

using app::Sounds;

// The simulated back end, recording what was asked of it.
class RecordingAudio final : public platform::Audio {
  public:
    struct Play {
        int channel;  // the channel used
        platform::PlayOptions options;
        std::string path;
    };
    // A call is added whatever channel comes back, so a request that the sound logic itself
    // refuses is the one that leaves no trace here.
    std::vector<Play> plays;
    int rewinds = 0;
    platform::SimulatedAudio inner;

    platform::ClipHandle loadSound(const std::string& p) override { return inner.loadSound(p); }
    platform::ClipHandle loadStream(const std::string& p) override { return inner.loadStream(p); }
    void rewind(const platform::ClipHandle& s) override {
        ++rewinds;
        inner.rewind(s);
    }
    int play(const platform::ClipHandle& clip, platform::PlayOptions options) override {
        // The options are moved into the inner back end, so they are copied first for the record;
        // the channel is known only afterwards.
        const platform::PlayOptions copy = options;
        const int channel = inner.play(clip, std::move(options));
        plays.push_back({channel, copy, clip ? clip->path() : ""});
        return channel;
    }
    void stop(int channel) override { inner.stop(channel); }
    void pause() override { inner.pause(); }
    void resume() override { inner.resume(); }
    void setVolume(int c, double v) override { inner.setVolume(c, v); }
    double volume(int c) const override { return inner.volume(c); }
    void setPitch(int c, double p) override { inner.setPitch(c, p); }
    double pitch(int c) const override { return inner.pitch(c); }
    double currentGain(int c) const override { return inner.currentGain(c); }
    bool isChannelActive(int c) const override { return inner.isChannelActive(c); }
    int freeChannel() const override { return inner.freeChannel(); }
    platform::ClipHandle clipOn(int c) const override { return inner.clipOn(c); }
    void clearCallbacks(int c) override { inner.clearCallbacks(c); }
    void update(double nowMs) override { inner.update(nowMs); }
    bool isSimulated() const override { return true; }

    int activeEffectChannels() const {
        int n = 0;
        // Channels count from 1, and 1 is the music's, so the count starts at 2 and includes the
        // last one.
        for (int c = 2; c <= kChannelCount; ++c) {
            n += inner.isChannelActive(c) ? 1 : 0;
        }
        return n;
    }
};

constexpr const char* kMusic = "soundfiles/music/windswept.mp3";

// The sound object is declared after the back end, files and globals it is created with, so it is
// destroyed before them.
struct SoundsTest : ::testing::Test {
    std::filesystem::path root = SOUNDS_TEST_ROOT;
    platform::Files files{root, std::filesystem::temp_directory_path() / "tamberlo-sounds-unused"};
    RecordingAudio audio;
    app::Globals globals;
    std::shared_ptr<Sounds> sounds;
    double now = 0;

    void SetUp() override {
        globals.rng.seed(7);
        // Music has to be opened and stored under its full relative path before it can be played;
        // the tests then ask for it by its bare file name.
        globals.g_music[kMusic] = audio.loadStream((root / kMusic).string());
        ASSERT_TRUE(globals.g_music[kMusic]) << "fixture missing under " << root;
        sounds = Sounds::create(audio, files, globals);
        audio.update(now);  // the simulated clock counts from its first update
    }
    // A fixture's decoded length (mp3 encoding pads the tones a little).
    int lengthOf(const std::string& path) {
        return platform::Audio::durationMs(audio.inner.loadSound((root / path).string()));
    }
    // Runs the simulated clock on until everything short has ended.
    void advance(double ms) {
        now += ms;
        audio.update(now);
    }
    // The voice digit of what the last play started ("soundfiles/words1/...").
    char lastVoice() const { return sounds->playing().at(audio.plays.back().channel).path.at(16); }
};

TEST_F(SoundsTest, VoiceIsDrawnFromTheSeededGeneratorAndFallsBackToTheOtherFolder) {
    // "dog" exists in voice 2 only, "sun" in voice 1 only: always that voice.
    for (int i = 0; i < 20; ++i) {
        EXPECT_GT(sounds->sayWord("dog"), 0);
        // "soundfiles/words" has 16 characters, so the digit read here is at index 16. The word
        // must still be sounding, because the path comes from playing().
        EXPECT_EQ(lastVoice(), '2');
        EXPECT_GT(sounds->sayWord("sun"), 0);
        EXPECT_EQ(lastVoice(), '1');
        // Lets both words end; said again while still sounding, they would give 0 in the next
        // round.
        advance(1000);
    }
    // Both voices: each about half the time, and the same seed gives the same choices.
    const int voice1 = lengthOf("soundfiles/words1/cat.mp3");
    const int voice2 = lengthOf("soundfiles/words2/cat.mp3");
    // If both recordings had the same length, the returned length could not show which voice was
    // used.
    ASSERT_NE(voice1, voice2);
    const auto choices = [&](unsigned seed) {
        globals.rng.seed(seed);
        std::string voices;
        for (int i = 0; i < 200; ++i) {
            const int length = sounds->sayWord("cat");
            voices += lastVoice();
            EXPECT_EQ(length, voices.back() == '1' ? voice1 : voice2);
            advance(1000);
        }
        return voices;
    };
    const std::string first = choices(11);
    const auto ones = std::count(first.begin(), first.end(), '1');
    // For an even choice 100 of 200 are expected with a standard deviation near 7, so both limits
    // lie more than four deviations out.
    EXPECT_GT(ones, 70);
    EXPECT_LT(ones, 130);
    // Only the generator may decide the voice: what was played before must not change the string.
    EXPECT_EQ(choices(11), first);
}

TEST_F(SoundsTest, TheSameWordStillSoundingInTheSameVoiceGivesZeroAndPlaysNothingNew) {
    const int sun = lengthOf("soundfiles/words1/sun.mp3");
    EXPECT_EQ(sounds->sayWord("sun"), sun);
    EXPECT_EQ(sounds->sayWord("sun"), 0);
    EXPECT_EQ(audio.activeEffectChannels(), 1);
    // The two voices count apart: at most two "cat"s sound at once, the third call is refused.
    sounds->sayWord("cat");
    sounds->sayWord("cat");
    sounds->sayWord("cat");
    EXPECT_LE(audio.activeEffectChannels(), 3);
    EXPECT_EQ(sounds->sayWord("cat"), 0);
    // Once it has ended the word can be said again, on a channel other than the music's.
    advance(1000);
    EXPECT_TRUE(sounds->playing().empty());
    EXPECT_EQ(sounds->sayWord("sun"), sun);
    EXPECT_GE(audio.plays.back().channel, 2);
    EXPECT_EQ(audio.volume(audio.plays.back().channel), 1);
}

TEST_F(SoundsTest, MissingOrEscapingFilesPlayNothingAndGiveZero) {
    EXPECT_EQ(sounds->sayWord("zebra"), 0);
    // Seen from a word folder this leads to a file that exists, so the 0 shows that leaving the
    // folder is refused, not that nothing was found.
    EXPECT_EQ(sounds->sayWord("../words1/sun"), 0);
    EXPECT_EQ(sounds->playEffect("nothere.mp3"), 0);
    EXPECT_EQ(sounds->playEffect("../music/windswept.mp3"), 0);
    EXPECT_TRUE(audio.plays.empty());
    EXPECT_EQ(sounds->soundLength("zebra"), std::nullopt);
    // "dog" is missing in voice 1, so the length comes from the other folder; a word in neither
    // folder gives no value rather than 0.
    EXPECT_EQ(sounds->soundLength("dog", 1), lengthOf("soundfiles/words2/dog.mp3"));
}

TEST_F(SoundsTest, AnEffectStillPlayingGivesZeroUnlessRepeated) {
    const int ding = lengthOf("soundfiles/effects/ding.mp3");
    EXPECT_EQ(sounds->playEffect("ding.mp3"), ding);
    EXPECT_EQ(sounds->playEffect("ding.mp3"), 0);
    EXPECT_EQ(sounds->playEffect("boing1.wav"), 300);
    // The flag lets a second "ding" start over the first. With "boing1" that makes three channels,
    // as the refused call took none.
    EXPECT_EQ(sounds->playEffect("ding.mp3", true), ding);
    EXPECT_EQ(audio.activeEffectChannels(), 3);
}

TEST_F(SoundsTest, PlayMusicLoopsOnChannelOneAndASecondCallOnlySetsThePitch) {
    globals.g_loadedplayer.settings = app::SettingsRow{.music_volume = 0.25};
    globals.g_musicpitch = 1.2;
    sounds->playMusic("windswept.mp3");
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.plays[0].channel, 1);
    EXPECT_EQ(audio.plays[0].options.loops, -1);
    EXPECT_EQ(audio.rewinds, 1);
    EXPECT_DOUBLE_EQ(audio.pitch(1), 1.2);
    EXPECT_DOUBLE_EQ(audio.volume(1), 0.25);

    advance(3000);  // longer than one pass: still looping
    globals.g_musicpitch = 0.8;
    sounds->playMusic("windswept.mp3");
    EXPECT_EQ(audio.plays.size(), 1u);
    // No second rewind: the music keeps its place while the pitch changes.
    EXPECT_EQ(audio.rewinds, 1);
    EXPECT_DOUBLE_EQ(audio.pitch(1), 0.8);
    EXPECT_TRUE(audio.isChannelActive(1));

    // A music file that was never opened is refused without touching channel 1.
    sounds->playMusic("radio martini.mp3");
    EXPECT_EQ(audio.plays.size(), 1u);
}

TEST_F(SoundsTest, StopAllEffectsKeepsTheMusicAndCleanStopsEverything) {
    sounds->playMusic("windswept.mp3");
    sounds->sayWord("cat");
    sounds->playEffect("ding.mp3");
    sounds->stopAllEffects();
    EXPECT_TRUE(audio.isChannelActive(1));
    EXPECT_EQ(audio.activeEffectChannels(), 0);
    EXPECT_EQ(sounds->playing().size(), 1u);

    // playSound plays only what preload has put on the soundboard, which clean empties as well.
    ASSERT_TRUE(sounds->preload("soundfiles/effects/ding.mp3"));
    sounds->playSound("soundfiles/effects/ding.mp3");
    sounds->clean();
    EXPECT_FALSE(audio.isChannelActive(1));
    EXPECT_EQ(audio.activeEffectChannels(), 0);
    EXPECT_TRUE(sounds->playing().empty());
    EXPECT_TRUE(sounds->soundboard().empty());
    // A late callback of the cleaned scene sounds nothing.
    EXPECT_EQ(sounds->sayWord("cat"), 0);
    sounds->playMusic("windswept.mp3");
    // A cleaned object stays silent even when asked again, so the next scene has to create its
    // own.
    EXPECT_FALSE(audio.isChannelActive(1));
}

TEST_F(SoundsTest, TheNextScenesMusicStartsAgainFromTheBeginningAtTheStoredVolume) {
    sounds->playMusic("windswept.mp3");
    advance(500);
    sounds->clean();
    globals.g_loadedplayer.settings = app::SettingsRow{.music_volume = 0.9};
    globals.g_musicpitch = 1.2;
    const auto next = Sounds::create(audio, files, globals);
    next->playMusic("windswept.mp3");
    // Both objects use the one stream kept in the globals, which had already run for 500 ms, so
    // the second start must rewind it too.
    EXPECT_EQ(audio.rewinds, 2);
    EXPECT_EQ(audio.plays.size(), 2u);
    EXPECT_DOUBLE_EQ(audio.volume(1), 0.9);
    EXPECT_DOUBLE_EQ(audio.pitch(1), 1.2);
    // The old object's stop came before: the new one holds the music.
    EXPECT_EQ(next->playing().count(1), 1u);
}

TEST_F(SoundsTest, PlaySoundAppliesTheStageDetails) {
    const std::string path = "soundfiles/effects/ding.mp3";
    EXPECT_EQ(sounds->playSound(path, {}, true), 0) << "not preloaded";
    ASSERT_TRUE(sounds->preload(path));
    EXPECT_FALSE(sounds->preload("soundfiles/effects/none.mp3"));

    struct Case {
        const char* details;
        int loops, durationMs, fadeInMs;
        double volume;
    };
    // Volume is given in percent, so 50 becomes 0.5; a missing or non-numeric one means full
    // volume and leaves the other fields in force. A duration of 0 in the options stands for the
    // whole clip.
    const Case cases[] = {
        {R"({"volume": 50})", 0, 0, 0, 0.5},
        {R"({"duration": 5, "loops": 2})", 2, 0, 0, 1},  // below 10 ms: the whole clip
        {R"({"duration": 150, "fadein": 40, "volume": 100})", 0, 150, 40, 1},
        {R"({"volume": "loud", "loops": -1})", -1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // The clock does not move in this loop, so the same clip sounds on several channels at
        // once: unlike playEffect, playSound does not refuse a repeat.
        const auto details = app::SoundDetails::fromJson(nlohmann::ordered_json::parse(c.details));
        EXPECT_EQ(sounds->playSound(path, details), 0) << "length only when asked";
        const auto& play = audio.plays.back();
        ASSERT_NE(play.channel, 0);
        EXPECT_EQ(play.options.loops, c.loops) << c.details;
        EXPECT_EQ(play.options.durationMs, c.durationMs) << c.details;
        EXPECT_EQ(play.options.fadeInMs, c.fadeInMs) << c.details;
        EXPECT_DOUBLE_EQ(audio.volume(play.channel), c.volume) << c.details;
        EXPECT_EQ(sounds->playing().at(play.channel).path, "");
    }
    EXPECT_EQ(sounds->playSound(path, {}, true), lengthOf(path));
}

}  // namespace
