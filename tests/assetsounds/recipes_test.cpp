// The authored tables of the sound part: phonemes, tunes and the manifest.
#include <gtest/gtest.h>

#include <cmath>

#include "assetgen/sounds/manifest.hpp"
#include "assetgen/sounds/phoneme_table.hpp"
#include "assetgen/sounds/synth.hpp"
#include "assetgen/sounds/tune.hpp"

namespace assetgen::snd {
namespace {

using nlohmann::json;

// A sound may be an object or a bare phone string; "a" uses the short form and gets the default
// stretch of 1.0. An entry that fails its checks is dropped on its own, so "bad" and "long" look
// just like the unlisted "q": a null pointer.
TEST(PhonemeTable, SoundsNamesAndRespellings) {
    const auto table = PhonemeTable::fromJson(json::parse(R"({
      "sounds": {"s": {"phones": "s", "stretch": 2.5}, "a": "ae1",
                 "bad": {"phones": "s; rm -rf", "stretch": 1},
                 "long": {"phones": "s", "stretch": 50}},
      "names": {"c": "s iy1", "h": "ey1 ch", "x": "eh1 k s"},
      "words": {"yoyo": "y ow1 y ow"}
    })"));
    ASSERT_NE(table.sound("s"), nullptr);
    EXPECT_EQ(table.sound("s")->phones, "s");
    EXPECT_DOUBLE_EQ(table.sound("s")->stretch, 2.5);
    ASSERT_NE(table.sound("a"), nullptr);
    EXPECT_DOUBLE_EQ(table.sound("a")->stretch, 1.0);
    EXPECT_EQ(table.sound("bad"), nullptr);   // not phones
    EXPECT_EQ(table.sound("long"), nullptr);  // stretch out of range
    EXPECT_EQ(table.sound("q"), nullptr);

    // A digraph is named letter by letter.
    EXPECT_EQ(table.name("ch"), "s iy1 pau ey1 ch");
    // "ch" has no name of its own here, so it is spelled as "c", then a pause, then "h". The same
    // path has to leave a single letter without a pause.
    EXPECT_EQ(table.name("x"), "eh1 k s");
    // "c" has a name but "z" has none in this table. One nameless letter voids the whole result,
    // so no half-spoken name comes back.
    EXPECT_EQ(table.name("cz"), std::nullopt);
    EXPECT_EQ(table.name(""), std::nullopt);

    // Cut stops, joined sounds and per-voice filters; a filter that names a file is refused.
    const auto pure = PhonemeTable::fromJson(json::parse(R"({"sounds": {
      "k": {"phones": "k aa1", "keep": 1}, "s": {"phones": "s", "filter": {"rms": "highpass 4500"}},
      "x": {"join": ["k", "s"]}, "toomany": {"phones": "k", "keep": 2},
      "sneaky": {"phones": "s", "filter": {"rms": "noiseprof /tmp/p"}}, "lone": {"join": ["k"]}
    }})"));
    // "keep" is accepted up to the number of phones: "k aa1" has two, so keeping 1 passes, while
    // "toomany" asks for 2 out of 1. A join needs more than one part, which is why "lone" is
    // refused.
    ASSERT_NE(pure.sound("k"), nullptr);
    EXPECT_EQ(pure.sound("k")->keep, 1);
    ASSERT_NE(pure.sound("s"), nullptr);
    // The filter text is split at blanks into separate arguments, stored under the voice it
    // applies to.
    EXPECT_EQ(pure.sound("s")->filter.at("rms"), (std::vector<std::string>{"highpass", "4500"}));
    ASSERT_NE(pure.sound("x"), nullptr);
    EXPECT_EQ(pure.sound("x")->join, (std::vector<std::string>{"k", "s"}));
    for (const char* refused : {"toomany", "sneaky", "lone"}) {
        EXPECT_EQ(pure.sound(refused), nullptr) << refused;
    }

    // Respellings come from the "words" section and are looked up by whole word. A word without
    // one gives null.
    ASSERT_NE(table.respelling("yoyo"), nullptr);
    EXPECT_EQ(table.respelling("yoyo")->phones, "y ow1 y ow");
    EXPECT_EQ(table.respelling("bag"), nullptr);
}

TEST(PhonemeTable, ShippedTableSoundsEveryLetterOfTheLessons) {
    // Reads the real table from the source tree, so an edit to the asset that loses a letter fails
    // here. Single letters a to z are covered; digraphs are not.
    const auto table =
        PhonemeTable::load(std::string(TAMBERLO_SOURCE_DIR) + "/assets/sounds/phonemes.json");
    ASSERT_TRUE(table);
    for (char c = 'a'; c <= 'z'; ++c) {
        const std::string l(1, c);
        EXPECT_NE(table->sound(l), nullptr) << l;
        EXPECT_TRUE(table->name(l)) << l;
    }
}

// A path that does not exist gives an empty result and no exception, so the caller must test it
// before use.
TEST(PhonemeTable, MissingOrBrokenFile) {
    EXPECT_FALSE(PhonemeTable::load("/nonexistent/phonemes.json"));
}

TEST(Tune, PitchNames) {
    struct Case {
        const char* name;
        double hz;
    };
    // Equal temperament around A4 = 440 Hz. C4 lies nine semitones lower: 440 * 2^(-9/12) =
    // 261.6256. A#4 and Bb4 are two spellings of one pitch.
    const Case cases[] = {{"A4", 440.0},     {"A3", 220.0},     {"C4", 261.6256}, {"A#4", 466.1638},
                          {"Bb4", 466.1638}, {"C#5", 554.3653}, {"E7", 2637.0205}};
    for (const auto& c : cases) {
        const auto f = pitchFrequency(c.name);
        ASSERT_TRUE(f) << c.name;
        EXPECT_NEAR(*f, c.hz, 0.01) << c.name;
    }
    // The letter must be a capital from A to G, with at most one accidental and one octave digit.
    // "r" marks a rest in note text and has no pitch, and "A9" is well formed but still refused.
    for (const auto& bad : {"", "H4", "A", "A9", "a4", "A#b4", "C44", "r"}) {
        EXPECT_FALSE(pitchFrequency(bad)) << bad;
    }
}

TEST(Tune, NotesRestsChordsAndRepeats) {
    std::string error;
    const auto tune = parseTune(json::parse(R"({"tempo": 120, "tracks": [
        {"instrument": "pluck", "repeat": 2, "notes": "C4/0.5 r/1 | C4+E4+G4 A4/2"}]})"),
                                error);
    ASSERT_TRUE(tune) << error;
    ASSERT_EQ(tune->tracks.size(), 1u);
    const Track& t = tune->tracks[0];
    // The bar sign takes no time, and the chord, having no "/length", lasts one beat. One pass
    // puts C4 at 0, the rest at 0.5, the chord at 1.5 and A4 at 2.5, ending at 4.5, where the
    // second pass begins.
    EXPECT_DOUBLE_EQ(t.lengthBeats, 9.0);  // (0.5 + 1 + 1 + 2) twice
    ASSERT_EQ(t.notes.size(), 6u);         // rests are not notes
    EXPECT_DOUBLE_EQ(t.notes[1].startBeat, 1.5);
    EXPECT_EQ(t.notes[1].frequencies.size(), 3u);
    EXPECT_DOUBLE_EQ(t.notes[2].beats, 2.0);
    EXPECT_DOUBLE_EQ(t.notes[3].startBeat, 4.5);
    // Nine beats at 120 bpm, half a second each.
    EXPECT_DOUBLE_EQ(tune->lengthSeconds(), 4.5);

    // The transposed tune is a copy; t still refers to the original, which makes the comparison
    // possible. Twelve semitones double the frequency.
    const Tune up = tune->transposed(12);
    EXPECT_NEAR(up.tracks[0].notes[0].frequencies[0], 2 * t.notes[0].frequencies[0], 1e-9);
}

TEST(Tune, MalformedRecipesAreErrorsNotExceptions) {
    // Each text is valid JSON, so json::parse does not throw and the failure has to come from
    // parseTune. The cases cover a wrong root, wrong value types, numbers out of range, an unknown
    // instrument and broken note text.
    const char* bad[] = {
        R"([])",
        R"({"tracks": []})",
        R"({"tempo": 5, "tracks": [{"instrument": "pad", "notes": "C4"}]})",
        R"({"tempo": "fast", "tracks": [{"instrument": "pad", "notes": "C4"}]})",
        R"({"tracks": [{"instrument": "kazoo", "notes": "C4"}]})",
        R"({"tracks": [{"instrument": "pad", "notes": "C4/x"}]})",
        R"({"tracks": [{"instrument": "pad", "notes": "C4/0"}]})",
        R"({"tracks": [{"instrument": "pad", "notes": "C4+Q4"}]})",
        R"({"tracks": [{"instrument": "pad", "notes": "C4+"}]})",
        R"({"tracks": [{"instrument": "pad", "notes": 4}]})",
        R"({"tracks": [{"instrument": "pad", "repeat": 0, "notes": "C4"}]})",
        R"({"tracks": [{"instrument": "pad", "notes": ""}]})",
    };
    for (const char* text : bad) {
        // A new string for each case, so a message left by an earlier one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(parseTune(json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Both tracks fill exactly four beats: the pad rests for one and holds its chord for three, while
// the bass sounds from the first beat. The loop test relies on this layout.
Tune loopWithLongTail() {
    std::string error;
    // The pad's last chord ends on the loop point and rings on for its release.
    auto tune = parseTune(json::parse(R"({"tempo": 120, "loop": true, "tracks": [
        {"instrument": "pad", "notes": "r/1 C4+E4+G4/3"},
        {"instrument": "bass", "notes": "C2/4"}]})"),
                          error);
    EXPECT_TRUE(tune) << error;
    return *tune;
}

TEST(Synth, LoopIsExactlyItsLengthAndWrapsItsTail) {
    constexpr int kRate = 8000;
    Tune tune = loopWithLongTail();
    const auto loop = renderTune(tune, kRate);
    ASSERT_EQ(loop.size(), 2u * kRate);  // 4 beats at 120 bpm

    // The bass would hide the gap. Without it the first beat, 0.5 s or 4000 samples, is a rest, so
    // sound in the 800 samples measured below can only be the wrapped release.
    tune.tracks.pop_back();  // the pad alone: silent at the start unless its tail wraps
    const auto padLoop = renderTune(tune, kRate);
    float startEnergy = 0;
    for (int i = 0; i < kRate / 10; ++i) {
        startEnergy = std::max(startEnergy, std::fabs(padLoop[i]));
    }
    EXPECT_GT(startEnergy, 0.05f) << "the release of the last chord must sound at the start";

    // The end joins the start: no jump larger than the signal's own steps.
    float maxStep = 0;
    for (std::size_t i = 1; i < padLoop.size(); ++i) {
        maxStep = std::max(maxStep, std::fabs(padLoop[i] - padLoop[i - 1]));
    }
    // Playback goes from the last sample straight to the first, so that step is held to the
    // largest one inside the loop, with 1% to spare.
    EXPECT_LE(std::fabs(padLoop.front() - padLoop.back()), maxStep * 1.01f);
}

// At 60 bpm the bell's one beat lasts one second, or 8000 samples; anything beyond that is its
// ringing. The gain of 5 makes the mix loud enough to show that the result is scaled to a peak of
// 0.89.
TEST(Synth, OneShotRingsOutAndIsNormalised) {
    constexpr int kRate = 8000;
    std::string error;
    const auto tune = parseTune(json::parse(R"({"tempo": 60, "tracks": [
        {"instrument": "bell", "gain": 5, "notes": "A5/1"},
        {"instrument": "hat", "notes": "A5/0.5"}]})"),
                                error);
    ASSERT_TRUE(tune) << error;
    const auto samples = renderTune(*tune, kRate);
    EXPECT_GT(samples.size(), static_cast<std::size_t>(kRate));  // beyond the 1 s of the note
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_NEAR(peak, 0.89f, 0.001f);
    EXPECT_LT(std::fabs(samples.back()), 0.01f);   // died away, no click at the end
    EXPECT_LT(std::fabs(samples.front()), 0.05f);  // starts from silence
}

TEST(Manifest, CommentsBlanksAndNamesWithBlanks) {
    // The input mixes a full-line comment, an empty line, indentation, a trailing comment, a CRLF
    // ending and a last line without a newline. Blanks are trimmed at both ends of a path but kept
    // inside it.
    const auto paths = parseManifest(
        "# effects\n"
        "soundfiles/effects/ding.mp3\n"
        "\n"
        "   soundfiles/effects/hip hip hooray.mp3  # the cheer\r\n"
        "soundfiles/music/radio martini.mp3");
    const std::vector<std::string> expected = {"soundfiles/effects/ding.mp3",
                                               "soundfiles/effects/hip hip hooray.mp3",
                                               "soundfiles/music/radio martini.mp3"};
    EXPECT_EQ(paths, expected);
}

}  // namespace
}  // namespace assetgen::snd
