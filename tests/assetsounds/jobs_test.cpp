// The sound and font jobs run end to end on small sources in a temporary folder, with the real
// speech engine, sox and lame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <random>
#include <set>

#include "assetgen/fonts/font_jobs.hpp"
#include "assetgen/job.hpp"
#include "assetgen/runner.hpp"
#include "assetgen/sounds/audio_file.hpp"
#include "assetgen/sounds/loudness.hpp"
#include "assetgen/sounds/pipeline.hpp"
#include "assetgen/sounds/process.hpp"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// Builds job lists from small hand-written sources, runs them through runJobs and judges the
// result by the files left in the output folder and by the summary's failure count. Each fixture's
// SetUp writes the sources and points a Context at them; a test may then change the sources, but
// has to do so before it asks for the jobs. Jobs are looked up by their relative output path with
// findJob, so a test can inspect one or run a chosen few. The Process and Workspace tests need no
// fixture and exercise the helpers directly. Each test owns its own TempDir, so no file is passed
// from one test to the next.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        // The process id and a random number keep apart test processes that run at the same time
        // and share the system's temporary folder.
        path_ = fs::temp_directory_path() /
                ("assetsounds-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would hold the same path, and whichever object died first would delete the folder
    // while the other still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Creates missing parent folders, so callers can name nested paths directly, and replaces an
// existing file. The stream is a temporary that closes at the end of its statement, so the text is
// on disk before a job reads it.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Gives the bytes unchanged. A file that cannot be opened reads as an empty string, so a
// comparison with expected text fails instead of throwing.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The pointer refers to an element of the caller's list, so it is good only while that list lives
// and is not changed. Outputs are compared as the jobs spell them, relative to the output folder;
// null means that no job makes the file.
const Job* findJob(const JobList& jobs, const fs::path& output) {
    for (const auto& j : jobs) {
        if (j.output == output) {
            return &j;
        }
    }
    return nullptr;
}

TEST(Process, ArgumentsArePassedLiterallyWithoutAShell) {
    TempDir tmp;
    const fs::path log = tmp.path() / "out.txt";
    // A shell would split this at the semicolon and the pipe and would run touch, creating the
    // file checked for below. Passed as one literal argument, it comes back from printf character
    // for character.
    const std::string tricky = "a;b $(touch " + (tmp.path() / "pwned").string() + ") `x` | c";
    ASSERT_TRUE(snd::runProgram({"printf", "%s", tricky}, log, "test"));
    EXPECT_EQ(read(log), tricky);
    EXPECT_FALSE(fs::exists(tmp.path() / "pwned"));
}

// Three different ways to fail: a program that runs and exits with a non-zero status, one that
// cannot be found, and an empty argument list with nothing to start.
TEST(Process, FailuresAreReported) {
    TempDir tmp;
    EXPECT_FALSE(snd::runProgram({"false"}, tmp.path() / "log", "test"));
    EXPECT_FALSE(snd::runProgram({"no-such-program-here"}, tmp.path() / "log", "test"));
    EXPECT_FALSE(snd::runProgram({}, tmp.path() / "log", "test"));
}

// The three names differ only in a space, a slash or an underscore. Replacing the odd characters
// with underscores would turn all of them into soundfiles_words1_a_b.mp3, and jobs running side by
// side would overwrite each other's files.
TEST(Workspace, DistinctOutputsNeverShareAFolder) {
    TempDir tmp;
    const snd::Workspace a(tmp.path(), "soundfiles/words1/a b.mp3");
    const snd::Workspace b(tmp.path(), "soundfiles/words1/a_b.mp3");
    const snd::Workspace c(tmp.path(), "soundfiles/words1_a b.mp3");
    EXPECT_NE(a.file("x"), b.file("x"));
    EXPECT_NE(a.file("x"), c.file("x"));
    EXPECT_TRUE(a.ok() && b.ok() && c.ok());
    EXPECT_TRUE(fs::is_directory(a.file("x").parent_path()));
    // Declared outside the block so that the path survives the workspace. The file written inside
    // makes sure that a folder with contents is removed too, not just an empty one.
    fs::path dir;
    {
        const snd::Workspace gone(tmp.path(), "soundfiles/x.mp3");
        dir = gone.file("x").parent_path();
        write(gone.file("x"), "data");
    }
    EXPECT_FALSE(fs::exists(dir));
}

// Small sources: two stages, the shipped phoneme table, a few recipes.
class SoundJobs : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx_.sources = tmp_.path() / "src";
        ctx_.out = tmp_.path() / "out";
        ctx_.scratch = tmp_.path() / "scratch";
        // The word lists yield more keys than they spell out: ch filling the gap of _ip gives
        // chip, b filling _ag gives bag, and the key image of s gives s-snake. The first test asks
        // for these by name, so change both together.
        write(ctx_.sources / "data" / "words.json", R"({
          "g_letterlist": [["s", "a"], ["ch", "t"]],
          "g_wordlist": [["sat"], ["chat"]],
          "g_sublist": {"2": {"ch": {"ch": "_ip"}}},
          "g_keyletterimages": {"s": "snake"},
          "g_imagesublists": {"bag": {"b": "_ag"}}
        })");
        fs::create_directories(ctx_.sources / "sounds");
        // Works on a copy, because one test deletes the table and must not touch the source tree.
        fs::copy_file(fs::path(TAMBERLO_SOURCE_DIR) / "assets" / "sounds" / "phonemes.json",
                      ctx_.sources / "sounds" / "phonemes.json");
        // The tick and hello recipes are good. The others each have one thing wrong: an instrument
        // called kazoo, an output name that climbs out of the folder, a sox effect that names a
        // file, and a voice given as an address. The per-stage recipe has one transposition for
        // each of the two stages.
        write(ctx_.sources / "sounds" / "effects.json", R"({
          "effects": {
            "tick.wav": {"sox": "synth 0.05 sine 1000"},
            "hello.mp3": {"say": "hello"},
            "broken.mp3": {"tune": {"tracks": [{"instrument": "kazoo", "notes": "C4"}]}},
            "../escape.mp3": {"sox": "synth 0.05 sine 1000"},
            "sneaky.wav": {"sox": "synth 0.05 sine 1000 noiseprof /tmp/profile"},
            "remote.mp3": {"say": "hi", "voices": ["http://example.invalid/v.flitevox"]}
          },
          "perStage": {"stagebegin": {"transpose": [0, 5],
            "recipe": {"tune": {"tempo": 240, "tracks": [{"instrument": "pluck", "notes": "C5 E5"}]}}}}
        })");
        write(ctx_.sources / "sounds" / "music.json", R"({
          "loop.mp3": {"tune": {"tempo": 240, "loop": true,
                       "tracks": [{"instrument": "pad", "notes": "C4+E4/4"}]}}
        })");
        // The last entry has no recipe in either file, so it must surface as a failed job; the
        // other three do have one.
        write(ctx_.sources / "sounds" / "manifest.txt",
              "soundfiles/effects/tick.wav\nsoundfiles/effects/stagebegin2.mp3\n"
              "soundfiles/music/loop.mp3\nsoundfiles/effects/unmade.mp3\n");
    }

    // Four threads let jobs finish in any order, so tests look at the files only after this has
    // returned.
    RunSummary run(const JobList& jobs) {
        RunOptions options;
        options.threads = 4;
        return runJobs(ctx_, jobs, options);
    }

    // A missing or unreadable clip counts as -1, which fails every lower bound. An upper bound
    // alone would accept it, so pair it with another check.
    double seconds(const fs::path& relative) {
        const auto clip = snd::readMono(ctx_.out / relative);
        return clip ? clip->seconds() : -1;
    }

    TempDir tmp_;
    Context ctx_;
};

TEST_F(SoundJobs, MakeEveryVoiceEffectAndLoopAndReportWhatIsMissing) {
    JobList jobs;
    addSoundJobs(ctx_, jobs);
    const RunSummary summary = run(jobs);

    // Both voices of every kind of key.
    for (const auto* key :
         {"sat", "chat", "chip", "bag", "s", "ch", "x", "letterss", "letterchch", "s-snake"}) {
        for (int voice : {1, 2}) {
            const fs::path path = fs::path("soundfiles") / ("words" + std::to_string(voice)) /
                                  (std::string(key) + ".mp3");
            EXPECT_GT(seconds(path), 0.1) << path;
        }
    }
    // Distinct speakers.
    const auto one = snd::readMono(ctx_.out / "soundfiles/words1/bag.mp3");
    const auto two = snd::readMono(ctx_.out / "soundfiles/words2/bag.mp3");
    // Both clips are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(one && two);
    EXPECT_NE(one->samples, two->samples);
    // Tidied: trimmed close to the sound and brought to the speech loudness.
    EXPECT_LT(one->seconds(), 1.0);
    // Measured on the decoded mp3, so whatever the lossy coding does to the level is part of the
    // result.
    EXPECT_NEAR(snd::integratedLoudness(*one), snd::kSpeechLufs, 1.0);
    // The mnemonic is the sound, a pause and the word: longer than either.
    EXPECT_GT(seconds("soundfiles/words1/s-snake.mp3"), seconds("soundfiles/words1/s.mp3") + 0.3);

    // Effects in their own format; wav is written as wav.
    EXPECT_EQ(read(ctx_.out / "soundfiles/effects/tick.wav").substr(0, 4), "RIFF");
    EXPECT_GT(seconds("soundfiles/effects/hello.mp3"), 0.2);
    EXPECT_GT(seconds("soundfiles/effects/stagebegin1.mp3"), 0.4);
    EXPECT_GT(seconds("soundfiles/effects/stagebegin2.mp3"), 0.4);
    // The sources have two stages, so a third file would mean that the stage count was taken from
    // somewhere else.
    EXPECT_FALSE(fs::exists(ctx_.out / "soundfiles/effects/stagebegin3.mp3"));
    // At tempo 240 a beat lasts 60 / 240 = 0.25 s, and the chord is held for 4 beats, which makes
    // 1.0 s.
    EXPECT_NEAR(seconds("soundfiles/music/loop.mp3"), 1.0, 0.1);

    // Broken recipes, recipes that name files or voices by path, and the unmade manifest entry
    // fail; the escaping name is refused.
    for (const auto* failed : {"broken.mp3", "sneaky.wav", "remote.mp3"}) {
        EXPECT_FALSE(fs::exists(ctx_.out / "soundfiles/effects" / failed)) << failed;
    }
    // This is where ../escape.mp3 would land when resolved from the effects folder.
    EXPECT_FALSE(fs::exists(ctx_.out / "soundfiles/escape.mp3"));
    EXPECT_NE(findJob(jobs, "soundfiles/effects/unmade.mp3"), nullptr);
    // The four are broken, sneaky, remote and unmade. The refused name adds nothing to the count,
    // so a fifth failure means that a good recipe or a voice broke.
    EXPECT_EQ(summary.failed, 4);
}

// Runs nothing: the declared inputs of the jobs are enough to tell.
TEST_F(SoundJobs, OnlyLettersDependOnThePhonemeTable) {
    JobList jobs;
    addSoundJobs(ctx_, jobs);
    const fs::path table = ctx_.sources / "sounds" / "phonemes.json";
    struct Case {
        const char* output;
        bool readsTable;
    };
    // The s-snake clip counts as a reader because it contains the letter's sound, while bag and
    // chip are spoken as whole words.
    const Case cases[] = {{"soundfiles/words1/bag.mp3", false},
                          {"soundfiles/words2/chip.mp3", false},
                          {"soundfiles/words1/s.mp3", true},
                          {"soundfiles/words2/letterss.mp3", true},
                          {"soundfiles/words1/s-snake.mp3", true}};
    for (const auto& c : cases) {
        const Job* job = findJob(jobs, c.output);
        ASSERT_NE(job, nullptr) << c.output;
        // Paths compare by their text, not by the file they lead to, so the table's path has to be
        // put together the same way as the job's input.
        const bool reads =
            std::find(job->inputs.begin(), job->inputs.end(), table) != job->inputs.end();
        EXPECT_EQ(reads, c.readsTable) << c.output;
    }
}

TEST_F(SoundJobs, LettersFailClearlyWithoutAPhonemeTable) {
    // Removed before the jobs are added, so the table is absent both when the list is built and
    // when it runs.
    fs::remove(ctx_.sources / "sounds" / "phonemes.json");
    JobList jobs;
    addSoundJobs(ctx_, jobs);
    // Running just these two keeps the broken recipes out of the count: the single failure must be
    // the letter, and the word must still be made.
    JobList some;
    for (const auto* out : {"soundfiles/words1/s.mp3", "soundfiles/words1/bag.mp3"}) {
        const Job* job = findJob(jobs, out);
        ASSERT_NE(job, nullptr) << out;
        some.push_back(*job);
    }
    const RunSummary summary = run(some);
    EXPECT_EQ(summary.failed, 1);
    EXPECT_FALSE(fs::exists(ctx_.out / "soundfiles/words1/s.mp3"));
    EXPECT_TRUE(fs::exists(ctx_.out / "soundfiles/words1/bag.mp3"));
}

class FontJobs : public ::testing::Test {
  protected:
    // Plain text serves as font data because these tests compare copied bytes and never open a
    // font. The root copies the layout of a system share folder, with each package's licence under
    // doc.
    void SetUp() override {
        root_ = tmp_.path() / "share";
        ctx_.out = tmp_.path() / "out";
        ctx_.scratch = tmp_.path() / "scratch";
        write(root_ / "fonts/truetype/a/A-Regular.ttf", "font a");
        write(root_ / "fonts/truetype/b/B.otf", "font b");
        write(root_ / "doc/fonts-a/copyright", "licence a");
        write(root_ / "doc/fonts-b/copyright", "licence b");
    }

    // Each call overwrites the same fonts.json, so run one list before asking for the next.
    JobList jobsFor(const std::string& source) {
        const fs::path file = tmp_.path() / "fonts.json";
        write(file, source);
        JobList jobs;
        fonts::addFontJobsFrom(file, root_, jobs);
        return jobs;
    }

    TempDir tmp_;
    fs::path root_;
    Context ctx_;
};

TEST_F(FontJobs, CopiesFacesAndLicencesAndWritesTheMap) {
    // A font name leads to a face and the face to a file: Happy Monkey is face a, whose file is
    // copied to fonts/A-Regular.ttf, keeping just the file name. Two names may share a face, as
    // the System pair does, and face b shows that the license field may be left out.
    const JobList jobs = jobsFor(R"({
      "fonts": {"Happy Monkey": "a", "System": "b", "System Bold": "b"},
      "fallback": "b",
      "faces": {"a": {"file": "fonts/truetype/a/A-Regular.ttf", "package": "fonts-a", "license": "OFL"},
                "b": {"file": "fonts/truetype/b/B.otf", "package": "fonts-b"}}
    })");
    RunOptions options;
    const RunSummary summary = runJobs(ctx_, jobs, options);
    EXPECT_EQ(summary.failed, 0);
    EXPECT_EQ(read(ctx_.out / "fonts/A-Regular.ttf"), "font a");
    EXPECT_EQ(read(ctx_.out / "fonts/B.otf"), "font b");
    EXPECT_EQ(read(ctx_.out / "fonts/LICENSES/fonts-a.txt"), "licence a");
    EXPECT_EQ(read(ctx_.out / "fonts/LICENSES/fonts-b.txt"), "licence b");
    const auto map = nlohmann::json::parse(read(ctx_.out / "fonts/fontmap.json"));
    EXPECT_EQ(map["fonts"]["Happy Monkey"], "fonts/A-Regular.ttf");
    EXPECT_EQ(map["fonts"]["System Bold"], "fonts/B.otf");
    EXPECT_EQ(map["fallback"], "fonts/B.otf");
    EXPECT_NE(
        read(ctx_.out / "fonts/LICENSES/README.txt").find("fonts/A-Regular.ttf: fonts-a, OFL"),
        std::string::npos);
}

TEST_F(FontJobs, AMissingFontFileFailsItsJob) {
    const JobList jobs = jobsFor(R"({"fonts": {"X": "a"}, "fallback": "a",
      "faces": {"a": {"file": "fonts/none/Missing.ttf", "package": "fonts-a"}}})");
    RunOptions options;
    const RunSummary summary = runJobs(ctx_, jobs, options);
    // The licence of fonts-a does exist, so the one failure can come only from the font file
    // itself.
    EXPECT_EQ(summary.failed, 1);
    EXPECT_FALSE(fs::exists(ctx_.out / "fonts/Missing.ttf"));
}

TEST_F(FontJobs, MalformedSourcesAreRefused) {
    // In order: no JSON at all, a file path that climbs out, an absolute one, a package name that
    // climbs out, a font and then a fallback naming an unknown face, two faces whose files would
    // both become fonts/a.ttf, and a file that is not a string.
    const char* bad[] = {
        R"(not json)",
        R"({"fonts": {"X": "a"}, "fallback": "a", "faces": {"a": {"file": "../../etc/passwd", "package": "p"}}})",
        R"({"fonts": {"X": "a"}, "fallback": "a", "faces": {"a": {"file": "/etc/passwd", "package": "p"}}})",
        R"({"fonts": {"X": "a"}, "fallback": "a", "faces": {"a": {"file": "fonts/a.ttf", "package": "../x"}}})",
        R"({"fonts": {"X": "zz"}, "fallback": "a", "faces": {"a": {"file": "fonts/a.ttf", "package": "p"}}})",
        R"({"fonts": {"X": "a"}, "fallback": "zz", "faces": {"a": {"file": "fonts/a.ttf", "package": "p"}}})",
        R"({"fonts": {"X": "a"}, "fallback": "a", "faces": {"a": {"file": "fonts/1/a.ttf", "package": "p"},
                                                             "b": {"file": "fonts/2/a.ttf", "package": "p"}}})",
        R"({"fonts": {"X": "a"}, "fallback": "a", "faces": {"a": {"file": 3, "package": "p"}}})",
    };
    for (const char* source : bad) {
        const JobList jobs = jobsFor(source);
        // One bad entry refuses the whole source. No font is copied from the good part, and the
        // single job left is a font map that fails when run, so the error shows in the summary.
        ASSERT_EQ(jobs.size(), 1u) << source;
        EXPECT_EQ(jobs[0].output, fs::path("fonts/fontmap.json"));
        RunOptions options;
        EXPECT_EQ(runJobs(ctx_, jobs, options).failed, 1) << source;
    }
    EXPECT_FALSE(fs::exists(ctx_.out / "fonts/fontmap.json"));
}

}  // namespace
}  // namespace assetgen
