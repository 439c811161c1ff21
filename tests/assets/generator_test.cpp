// The generator's machinery: the runner's up-to-date rule and atomic writes, sheet layouts and
// packing, skeleton completion, and the lesson-data reader's handling of odd input.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "assetgen/copy_jobs.hpp"
#include "assetgen/images/figures.hpp"
#include "assetgen/images/paint.hpp"
#include "assetgen/images/sheet.hpp"
#include "assetgen/images/words.hpp"
#include "assetgen/runner.hpp"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Gives a test its own folder under the system's temporary path and removes the whole tree when it
// goes out of scope. Outputs left by one test therefore cannot look up to date to the next.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() /
                ("assetgen-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // Removal reports failure through ec instead of throwing a filesystem_error; a destructor
        // is noexcept, so such an exception would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Makes the parent folders first, because an ofstream creates files but not directories. The
// stream is a temporary that closes at the end of its statement, so the text is written out before
// the caller goes on.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison with the expected text.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GoogleTest builds a fresh fixture for each test, so the folders and the call count start anew.
// Only the source folder is created here; a first run begins without an output folder.
struct RunnerFixture : ::testing::Test {
    TempDir dir;
    Context ctx;
    // Atomic because jobs may run on several threads at once, and the tests compare the total
    // exactly.
    std::atomic<int> calls{0};
    void SetUp() override {
        ctx.sources = dir.path() / "src";
        ctx.out = dir.path() / "out";
        ctx.scratch = dir.path() / "tmp";
        fs::create_directories(ctx.sources);
    }
    // Builds a job that counts its call and writes text to the path it is handed, not to output
    // itself, so the runner decides where the bytes first land. The lambda holds this, so the job
    // must not outlive the fixture.
    Job writer(const std::string& output, std::vector<fs::path> inputs, std::string text) {
        return Job{output, std::move(inputs), [this, text](const fs::path& p) {
                       ++calls;
                       std::ofstream(p) << text;
                       return true;
                   }};
    }
};

}  // namespace

TEST_F(RunnerFixture, RemakesOnlyWhatIsOlderThanItsInputsOrTheGenerator) {
    const fs::path input = ctx.sources / "in.txt";
    writeFile(input, "x");
    // The first job has an input; the second has none, so once made it can be outdated only by the
    // generator's time.
    JobList jobs = {writer("a/one.txt", {input}, "1"), writer("two.txt", {}, "2")};
    RunOptions options;
    options.threads = 4;
    auto first = runJobs(ctx, jobs, options);
    EXPECT_EQ(first.made, 2);
    EXPECT_EQ(readFile(ctx.out / "a" / "one.txt"), "1");

    auto second = runJobs(ctx, jobs, options);
    EXPECT_EQ(second.made, 0);
    EXPECT_EQ(second.upToDate, 2);

    // A newer input remakes its job only.
    fs::last_write_time(input,
                        fs::last_write_time(ctx.out / "a" / "one.txt") + std::chrono::seconds(5));
    // The input's time was set five seconds past its output's, which avoids both a sleep and any
    // dependence on how finely the file system records times.
    auto third = runJobs(ctx, jobs, options);
    EXPECT_EQ(third.made, 1);
    EXPECT_EQ(third.upToDate, 1);

    // A newer generator remakes everything.
    options.generatorTime = fs::last_write_time(input) + std::chrono::seconds(5);
    EXPECT_EQ(runJobs(ctx, jobs, options).made, 2);
    // The four runs made 2, 0, 1 and 2 files; an exact total shows that jobs reported as up to
    // date were not called.
    EXPECT_EQ(calls, 5);
}

// Covers three kinds of failure: returning false after writing, returning true without a file, and
// throwing. Each must count once and leave the remaining jobs running.
TEST_F(RunnerFixture, FailedJobsLeaveNoOutputAndAreCounted) {
    writeFile(ctx.out / "kept.txt", "old");
    JobList jobs;
    // Writes half a file, then fails: the old file must stay as it was, with no partial beside it.
    jobs.push_back(Job{"kept.txt", {ctx.sources / "missing-input"}, [](const fs::path& p) {
                           std::ofstream(p) << "half";
                           return false;
                       }});
    jobs.push_back(Job{"nothing.txt", {}, [](const fs::path&) { return true; }});
    jobs.push_back(
        Job{"throws.txt", {}, [](const fs::path&) -> bool { throw std::runtime_error("boom"); }});
    jobs.push_back(writer("fine.txt", {}, "ok"));
    const RunSummary s = runJobs(ctx, jobs, RunOptions{2});
    EXPECT_EQ(s.failed, 3);
    EXPECT_EQ(s.made, 1);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(readFile(ctx.out / "kept.txt"), "old");
    EXPECT_FALSE(fs::exists(ctx.out / "nothing.txt"));
    // Looks for the mark temporaryPath puts in a name. A scan without recursion is enough, since
    // these outputs all lie directly in the output folder.
    for (const auto& e : fs::directory_iterator(ctx.out)) {
        EXPECT_EQ(e.path().filename().string().find(".partial-"), std::string::npos) << e.path();
    }
}

// The three escaping paths and the second spelling of same.txt are refused before their functions
// run, hence one call in all. The path a/../../b.txt shows why the normal form matters: it starts
// inside the pack but ends beside it.
TEST_F(RunnerFixture, RefusesOutputsOutsideThePackAndDuplicates) {
    JobList jobs = {writer("../escape.txt", {}, "x"), writer("/abs.txt", {}, "x"),
                    writer("a/../../b.txt", {}, "x"), writer("same.txt", {}, "1"),
                    writer("./same.txt", {}, "2")};
    const RunSummary s = runJobs(ctx, jobs, RunOptions{1});
    EXPECT_EQ(s.failed, 4);
    EXPECT_EQ(s.made, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fs::exists(dir.path() / "escape.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "b.txt"));
    EXPECT_EQ(readFile(ctx.out / "same.txt"), "1");
}

TEST(Runner, TemporaryNameKeepsTheExtension) {
    // Only the last extension moves behind the mark, so a tool that picks its format by extension
    // still sees .mp3 or .json.
    EXPECT_EQ(temporaryPath("/p/sounds/hello.mp3", 3), fs::path("/p/sounds/hello.partial-3.mp3"));
    EXPECT_EQ(temporaryPath("/p/l.sheet.json", 0), fs::path("/p/l.sheet.partial-0.json"));
}

TEST_F(RunnerFixture, CopiesAuthoredFilesButNotGeneratorSources) {
    writeFile(ctx.sources / "data" / "words.json", "{}");
    writeFile(ctx.sources / "stages" / "logo.json", "{}");
    writeFile(ctx.sources / "scenes" / "stages" / "intro.json", "{}");
    writeFile(ctx.sources / "sheets" / "letters.json", "{}");
    writeFile(ctx.sources / "images" / "emoji.json", "{}");
    writeFile(ctx.sources / "data" / ".hidden", "x");
    JobList jobs;
    addCopyJobs(ctx, jobs);
    std::set<std::string> outputs;
    for (const auto& j : jobs) {
        outputs.insert(j.output.generic_string());
    }
    EXPECT_EQ(outputs, (std::set<std::string>{"data/words.json", "scenes/stages/logo.json",
                                              "scenes/stages/intro.json"}));
    EXPECT_TRUE(runJobs(ctx, jobs, RunOptions{1}).ok());
    EXPECT_EQ(readFile(ctx.out / "scenes" / "stages" / "logo.json"), "{}");
}

TEST(SheetLayout, RejectsMalformedLayouts) {
    const std::vector<std::pair<const char*, nlohmann::json>> bad = {
        {"no texture", {{"frameWidth", 10}, {"frameHeight", 10}, {"frames", {"a"}}}},
        {"texture not png",
         {{"texture", "x.jpg"}, {"frameWidth", 10}, {"frameHeight", 10}, {"frames", {"a"}}}},
        {"no frames", {{"texture", "x.png"}, {"frames", nlohmann::json::array()}}},
        {"no size", {{"texture", "x.png"}, {"frames", {"a"}}}},
        {"repeated name",
         {{"texture", "x.png"}, {"frameWidth", 4}, {"frameHeight", 4}, {"frames", {"a", "a"}}}},
        {"shares a later frame",
         {{"texture", "x.png"},
          {"frameWidth", 4},
          {"frameHeight", 4},
          {"frames", {{{"name", "a"}, {"same", "b"}}, "b"}}}},
    };
    for (const auto& [why, record] : bad) {
        EXPECT_FALSE(img::parseLayout(record, why)) << why;
    }
    // Frame b sets its own width of 8 but takes the sheet's height of 6, and its arg is merged
    // with the sheet's, keeping style and adding pose.
    const auto good = img::parseLayout({{"texture", "x.png"},
                                        {"frameWidth", 4},
                                        {"frameHeight", 6},
                                        {"arg", {{"style", "s"}}},
                                        {"frames",
                                         {"a",
                                          {{"name", "b"}, {"width", 8}, {"arg", {{"pose", 2}}}},
                                          {{"name", "c"}, {"same", "a"}}}}},
                                       "good");
    ASSERT_TRUE(good);
    ASSERT_EQ(good->frames.size(), 3u);
    EXPECT_EQ(good->frames[1].width, 8);
    EXPECT_EQ(good->frames[1].height, 6);
    EXPECT_EQ(good->frames[1].arg, (nlohmann::json{{"style", "s"}, {"pose", 2}}));
}

TEST(SheetBuild, TrimsSharesAndPacksWithoutOverlap) {
    auto layout = img::parseLayout({{"texture", "t.png"},
                                    {"frameWidth", 50},
                                    {"frameHeight", 40},
                                    {"frames",
                                     {{{"name", "full"}},
                                      {{"name", "dot"}, {"trim", true}},
                                      {{"name", "twin"}, {"same", "full"}},
                                      {{"name", "wide"}, {"width", 120}}}}},
                                   "t");
    ASSERT_TRUE(layout);
    // "dot" draws only a 10 by 6 block at (20, 30) of its 50 by 40 frame.
    auto paint = [](cairo_t* cr, const img::FrameSpec& f, const img::Fonts&) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        if (f.name == "dot") {
            cairo_rectangle(cr, 20, 30, 10, 6);
        } else {
            cairo_rectangle(cr, 0, 0, f.width, f.height);
        }
        cairo_fill(cr);
    };
    const img::Fonts noFonts;
    const img::BuiltSheet sheet = img::buildSheet(*layout, paint, noFonts);
    ASSERT_EQ(sheet.frames.size(), 4u);
    const auto& full = sheet.frames[0];
    const auto& dot = sheet.frames[1];
    const auto& twin = sheet.frames[2];
    EXPECT_TRUE(dot.trimmed);
    EXPECT_EQ(std::vector<int>({dot.width, dot.height, dot.sourceX, dot.sourceY, dot.sourceWidth,
                                dot.sourceHeight}),
              std::vector<int>({10, 6, 20, 30, 50, 40}));
    EXPECT_FALSE(full.trimmed);
    EXPECT_EQ(std::tie(twin.x, twin.y, twin.width, twin.height),
              std::tie(full.x, full.y, full.width, full.height));
    EXPECT_EQ(twin.name, "twin");
    // Distinct frames do not overlap and lie inside the texture; the trimmed block's pixels
    // are where its rectangle says.
    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        const auto& a = sheet.frames[i];
        EXPECT_LE(a.x + a.width, sheet.canvas.width());
        EXPECT_LE(a.y + a.height, sheet.canvas.height());
        for (std::size_t j = i + 1; j < sheet.frames.size(); ++j) {
            const auto& b = sheet.frames[j];
            // twin must have the same rectangle as full, so the overlap check would fail on that
            // pair.
            if (b.name == "twin" || a.name == "twin") {
                continue;
            }
            // Two rectangles are apart when one ends at or before the other's start on either
            // axis; touching edges count as apart because the right and bottom edges are
            // exclusive.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
    const img::PixelBox box = img::opaqueBox(sheet.canvas.surface());
    // Every rectangle is painted up to its left edge, so the leftmost opaque pixel must equal the
    // smallest x. twin is left out because it repeats full.
    EXPECT_EQ(box.x, std::min({full.x, dot.x, sheet.frames[3].x}));
    const auto descriptor =
        img::descriptorJson("t.png", sheet.canvas.width(), sheet.canvas.height(), sheet.frames);
    EXPECT_EQ(descriptor["frames"][1]["sourceWidth"], 50);
    EXPECT_FALSE(descriptor["frames"][0].contains("sourceX"));
    const std::string atlas =
        img::atlasText("t.png", sheet.canvas.width(), sheet.canvas.height(), sheet.frames);
    EXPECT_NE(
        atlas.find("dot\n  rotate: false\n  xy: " + std::to_string(dot.x) + ", " +
                   std::to_string(dot.y) + "\n  size: 10, 6\n  orig: 50, 40\n  offset: 20, 30"),
        std::string::npos)
        << atlas;
}

TEST(Skeleton, AttachmentsTakeTheirPartSizesAndMustNamePartsThatExist) {
    auto parts = img::parseLayout({{"texture", "images/spines/f.png"},
                                   {"frames", {{{"name", "body"}, {"width", 30}, {"height", 20}}}}},
                                  "parts");
    ASSERT_TRUE(parts);
    // Attachment a gives no size and takes body's 30 by 20; b gives a width of 5, which must
    // survive completion.
    auto skeleton = nlohmann::ordered_json::parse(R"({"bones":[{"name":"root"}],
        "slots":[{"name":"s","bone":"root","attachment":"a"}],
        "skins":{"default":{"s":{"a":{"path":"body"},"b":{"path":"body","width":5}}}}})");
    auto done = img::completeSkeleton(skeleton, *parts, "ok");
    ASSERT_TRUE(done);
    EXPECT_EQ((*done)["skins"]["default"]["s"]["a"]["width"], 30);
    EXPECT_EQ((*done)["skins"]["default"]["s"]["a"]["height"], 20);
    EXPECT_EQ((*done)["skins"]["default"]["s"]["b"]["width"], 5);
    skeleton["skins"]["default"]["s"]["c"] = {{"path", "tail"}};
    EXPECT_FALSE(img::completeSkeleton(skeleton, *parts, "unknown part"));
    EXPECT_FALSE(img::completeSkeleton(nlohmann::ordered_json::array(), *parts, "not an object"));
}

TEST(WordData, ReadsPictureWordsAndMnemonicsAndSkipsUnsafeNames) {
    const auto data = nlohmann::json::parse(R"({
        "g_imagesublists": {"sun": {"s": "_un"}, "../etc/x": {}, "a/b": {}, ".hidden": {}, "cat": {}},
        "g_keyletterimages": {"s": "snake", "a": ["apple"], "t": {"word": "tiger"}, "x": 3}})");
    const img::WordData words = img::parseWordData(data);
    EXPECT_EQ(words.pictureWords, (std::vector<std::string>{"cat", "sun"}));
    // Three shapes yield a word: a plain string, an array holding it and the word field of an
    // object. The number under x yields none and is dropped.
    EXPECT_EQ(words.mnemonics, (std::vector<std::pair<std::string, std::string>>{
                                   {"a", "apple"}, {"s", "snake"}, {"t", "tiger"}}));
    EXPECT_EQ(img::utf8FromHex("1F34E"), "\xF0\x9F\x8D\x8E");
    // Space and hyphen both separate code points: 0036 gives one byte, FE0F and 20E3 three each,
    // seven bytes in all.
    EXPECT_EQ(img::utf8FromHex("0036 FE0F-20E3"), "6\xEF\xB8\x8F\xE2\x83\xA3");
    EXPECT_EQ(img::utf8FromHex("zz"), "");
}
