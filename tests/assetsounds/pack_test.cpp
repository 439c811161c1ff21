// Checks of the generated pack: every voice, effect and music file the app can ask for is there
// and decodes, the two voices differ, and the font map names files that exist.
#include <gtest/gtest.h>

#include <fstream>

#include "assetgen/sounds/audio_file.hpp"
#include "assetgen/sounds/loudness.hpp"
#include "assetgen/sounds/manifest.hpp"
#include "assetgen/sounds/voice_jobs.hpp"
#include "assetgen/sounds/voice_keys.hpp"

namespace fs = std::filesystem;

namespace assetgen::snd {
namespace {

// Compares the built asset pack with the sources that describe it, and changes neither. The names
// to expect come from words.json through gatherVoiceKeys and from the manifest through
// readManifest; readMono then decodes each sound from the pack, so a missing file and a damaged
// one fail alike. Length, level and peak are measured on those decoded clips. The fixture's SetUp
// stops every test when the pack has not been built, and since the tests just read, they can run
// in any order.
const fs::path kPack = TAMBERLO_DEFAULT_ASSET_DIR;
// Expected names are taken from the source tree and not from the pack, so a file that the
// generator left out is noticed.
const fs::path kSources = fs::path(TAMBERLO_SOURCE_DIR) / "assets";

// With exceptions turned off, a missing or malformed file gives a discarded value, which callers
// test with is_discarded before relying on the contents.
nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class Pack : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so an unbuilt pack gives one
    // clear message per test instead of a long list of missing files.
    void SetUp() override {
        if (!fs::is_directory(kPack / "soundfiles")) {
            FAIL() << "no asset pack at " << kPack << ": build the target \"assets\" first";
        }
    }
};

TEST_F(Pack, EveryVoiceKeyOfTheLessonsIsSpokenInBothDistinctVoices) {
    const auto words = readJson(kSources / "data" / "words.json");
    ASSERT_FALSE(words.is_discarded());
    const VoiceKeys keys = gatherVoiceKeys(words);
    // A refused key would not appear in the loop below, and its missing clip would go unnoticed.
    EXPECT_TRUE(keys.refused.empty());
    // Guards against an almost empty list, with which the loop would pass while checking next to
    // nothing.
    ASSERT_GT(keys.keys.size(), 100u);
    int same = 0;
    for (const auto& key : keys.keys) {
        SCOPED_TRACE(key.key);
        const auto one = readMono(kPack / voicePath(1, key.key));
        const auto two = readMono(kPack / voicePath(2, key.key));
        ASSERT_TRUE(one && two) << "missing or unreadable";
        EXPECT_GT(one->seconds(), 0.05);
        EXPECT_GT(two->seconds(), 0.05);
        // Tidy lengths: no clip is mostly silence, no letter sound drags on.
        const double limit = key.kind == KeyKind::Letter ? 1.5 : 4.0;
        EXPECT_LT(one->seconds(), limit);
        EXPECT_LT(two->seconds(), limit);
        // Counts pairs whose samples are exactly equal, as when one speaker's clip was written for
        // both voices. The total is checked once after the loop.
        same += one->samples == two->samples ? 1 : 0;
    }
    EXPECT_EQ(same, 0) << "voices 1 and 2 must be different speakers";
}

// Voices 1 and 2, words and letter sounds alike, come at one loudness, so no clip or voice is
// heard quieter than the others.
TEST_F(Pack, AllSpeechIsAtOneLoudness) {
    const VoiceKeys keys = gatherVoiceKeys(readJson(kSources / "data" / "words.json"));
    struct Level {
        std::string path;
        double lufs;
    };
    std::vector<Level> levels;
    // Indexed by the voice number itself, 1 or 2, so slot 0 stays unused.
    double sum[3] = {0, 0, 0};
    for (const auto& key : keys.keys) {
        for (int voice = 1; voice <= 2; ++voice) {
            const fs::path path = voicePath(voice, key.key);
            const auto clip = readMono(kPack / path);
            ASSERT_TRUE(clip) << path;
            levels.push_back({path.generic_string(), integratedLoudness(*clip)});
            sum[voice] += levels.back().lufs;
            // Bringing a clip up to a target loudness can push its peaks past full scale, so the
            // level and the peak have to hold together.
            EXPECT_LE(peakDb(*clip), 0.0) << path << " clips";
        }
    }
    // For an empty range minmax_element returns the end iterator, which must not be dereferenced.
    ASSERT_FALSE(levels.empty());
    const auto [quietest, loudest] =
        std::minmax_element(levels.begin(), levels.end(),
                            [](const Level& a, const Level& b) { return a.lufs < b.lufs; });
    // The spread covers both voices at once: a quietest clip at -19.5 and a loudest at -17 differ
    // by 2.5 and fail, even if each voice is even in itself.
    EXPECT_LE(loudest->lufs - quietest->lufs, 2.0)
        << "quietest " << quietest->path << " " << quietest->lufs << " LUFS, loudest "
        << loudest->path << " " << loudest->lufs << " LUFS";
    // Each key added one clip to each voice's sum, because a missing clip has already ended the
    // test. The means have a tighter limit than the spread: a voice 1.5 lower throughout could
    // pass the check above but fails this one.
    const double perVoice = static_cast<double>(keys.keys.size());
    EXPECT_NEAR(sum[1] / perVoice, sum[2] / perVoice, 1.0) << "the two voices' mean loudness";
}

// Game 6 answers every drop with an effect: the burst of a right one is no louder than the boing
// of a wrong one (a startling burst on every right drop was 4 LU above it).
TEST_F(Pack, TheRightDropsBurstIsAtTheWrongAnswersLevel) {
    const auto burst = readMono(kPack / "soundfiles/effects/bubbleburst.wav");
    const auto boing = readMono(kPack / "soundfiles/effects/boing1.wav");
    ASSERT_TRUE(burst && boing);
    // The limit works both ways, so a burst that is much quieter than the boing fails as well.
    EXPECT_NEAR(integratedLoudness(*burst), integratedLoudness(*boing), 1.5);
}

// Covers what the manifest lists; the next test checks that the list itself is complete.
TEST_F(Pack, EveryEffectAndMusicFileOfTheManifestIsThere) {
    const auto manifest = readManifest(kSources / "sounds" / "manifest.txt");
    ASSERT_TRUE(manifest);
    ASSERT_FALSE(manifest->empty());
    for (const auto& path : *manifest) {
        SCOPED_TRACE(path);
        const auto clip = readMono(kPack / path);
        ASSERT_TRUE(clip) << "missing or unreadable";
        EXPECT_GT(clip->seconds(), 0.0);
        // A file can decode and still be silent. A peak of 0.01 is about 40 dB below full scale.
        EXPECT_GT(clip->peak(), 0.01f);
    }
}

// Builds the names independently of the manifest, since a line dropped from it would simply no
// longer be checked by the test above.
TEST_F(Pack, TheManifestCoversTheStagesAndTheMusicLoops) {
    const auto manifest = readManifest(kSources / "sounds" / "manifest.txt");
    ASSERT_TRUE(manifest);
    const auto has = [&](const std::string& p) {
        return std::find(manifest->begin(), manifest->end(), p) != manifest->end();
    };
    const auto words = readJson(kSources / "data" / "words.json");
    // Each entry of the letter list is one stage, and files are numbered from 1: two entries would
    // call for stagebegin1, stagebegin2, stageend1 and stageend2.
    const std::size_t stages = words["g_letterlist"].size();
    for (std::size_t n = 1; n <= stages; ++n) {
        EXPECT_TRUE(has("soundfiles/effects/stagebegin" + std::to_string(n) + ".mp3")) << n;
        EXPECT_TRUE(has("soundfiles/effects/stageend" + std::to_string(n) + ".mp3")) << n;
    }
    for (int game = 1; game <= 6; ++game) {
        EXPECT_TRUE(has("soundfiles/effects/instructionsgame" + std::to_string(game) + ".mp3"));
    }
    for (const auto* loop :
         {"soundfiles/music/windswept.mp3", "soundfiles/music/radio martini.mp3"}) {
        ASSERT_TRUE(has(loop)) << loop;
        const auto clip = readMono(kPack / loop);
        ASSERT_TRUE(clip) << loop;
        EXPECT_GE(clip->seconds(), 20.0) << loop;
        EXPECT_LE(clip->seconds(), 40.5) << loop;
    }
}

TEST_F(Pack, TheFontMapNamesExistingFontsForEveryNameTheAppUses) {
    const auto map = readJson(kPack / "fonts" / "fontmap.json");
    ASSERT_FALSE(map.is_discarded());
    ASSERT_TRUE(map.contains("fonts") && map["fonts"].is_object());
    for (const auto* name : {"Happy Monkey", "Caviar Dreams", "ABeeZee", "Ruluko", "Roboto Light",
                             "System", "System Bold"}) {
        EXPECT_TRUE(map["fonts"].contains(name)) << name;
    }
    std::vector<std::string> files;
    for (const auto& [name, file] : map["fonts"].items()) {
        files.push_back(file.get<std::string>());
    }
    // The fallback has to pass the same checks as the named fonts.
    files.push_back(map.value("fallback", ""));
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        // Searching backwards from position 0 matches at the very start or not at all. Together
        // with the ban on two dots, this keeps the joined path inside the pack's fonts folder.
        EXPECT_EQ(file.rfind("fonts/", 0), 0u);
        EXPECT_EQ(file.find(".."), std::string::npos);
        // The size floor catches a stub in place of a font. For a file that does not exist
        // file_size throws, which GoogleTest reports as a failure.
        EXPECT_GT(fs::file_size(kPack / file), 10000u);
    }
    EXPECT_TRUE(fs::exists(kPack / "fonts" / "LICENSES" / "README.txt"));
}

}  // namespace
}  // namespace assetgen::snd
