// Files of the pack as a corrupted or edited install leaves them: JSON nested too deep, a folder
// where a file should be. Each is refused with one line naming the file, and the app goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "platform/display/text.hpp"
#include "platform/files/files.hpp"
#include "platform/skeletal/atlas.hpp"
#include "platform/skeletal/skeleton_data.hpp"
#include "word_data.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// The parent folders come first because an ofstream does not create them. The stream is a
// temporary, closed at the end of the statement, so the bytes are on file before a loader opens
// it.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Balanced brackets, so nested(3) is "[[[]]]": valid JSON whose only fault is its depth.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

class HostileFiles : public ::testing::Test {
  protected:
    // The lines that name `file`.
    int linesNaming(const std::string& file) const {
        // A line counts once however often it names the file, and part of a path is enough to
        // match, so "fontmap.json" also finds a line that gives the full path.
        int n = 0;
        for (const auto& l : log.lines) {
            n += l.find(file) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    // The members below are built from this one in order: root needs dir, and files needs both.
    // Moving dir further down would have them read it before it exists.
    test_support::TempDir dir{"hostile"};
    fs::path root = dir.path() / "pack";
    platform::Files files{root, dir.path() / "docs"};
    test_support::LogCapture log;
};

TEST_F(HostileFiles, DeeplyNestedJsonIsRefusedByEveryLoader) {
    // 300 lies a little above the depth of 200 that the next test expects to be read; 100000 is
    // deep enough to exhaust the stack of a parser that recurses once per bracket.
    for (const int depth : {300, 100000}) {
        const std::string text = "{\"words\": " + nested(depth) + "}";
        writeFile(root / "data" / "words.json", text);
        writeFile(root / "scenes" / "stages" / "deep.json", text);
        writeFile(root / "fonts" / "fontmap.json", "{\"fonts\": " + nested(depth) + "}");
        // Starts the count anew, or the exact counts below would include the lines of the previous
        // depth.
        log.lines.clear();

        EXPECT_FALSE(files.decodeJson("scenes/stages/deep.json")) << depth;
        EXPECT_EQ(linesNaming("scenes/stages/deep.json"), 1) << depth;
        EXPECT_NE(log.lines.back().find("nested"), std::string::npos) << log.lines.back();

        (void)loadWordData(files);
        // One line or more will do here, while the other loaders are held to exactly one. The
        // returned data is ignored: what matters is that the call comes back.
        EXPECT_GE(linesNaming("data/words.json"), 1) << depth;

        platform::FontStore fonts(root);
        EXPECT_FALSE(fonts.loadMap(root / "fonts" / "fontmap.json")) << depth;
        EXPECT_EQ(linesNaming("fontmap.json"), 1) << depth;

        platform::PictureStore pictures(root);
        // Empty text still yields an atlas, which the skeleton loader takes by reference.
        const auto atlas = platform::skeletal::Atlas::load("", pictures, "");
        ASSERT_TRUE(atlas);
        const auto skeleton = platform::skeletal::SkeletonData::load(
            "{\"bones\": " + nested(depth) + "}", *atlas, 1.0f, "figure.json");
        // A refused skeleton comes back as an object without bones, where decodeJson gives a
        // result that tests false.
        EXPECT_TRUE(skeleton->bones().empty());
        EXPECT_EQ(linesNaming("figure.json"), 1) << depth;
    }
}

TEST_F(HostileFiles, JsonWithinTheDepthLimitIsRead) {
    writeFile(root / "a.json", "{\"x\": " + nested(200) + "}");
    EXPECT_TRUE(files.decodeJson("a.json"));
    // Brackets inside texts are no nesting.
    writeFile(root / "b.json", "{\"x\": \"" + std::string(5000, '[') + "\\\"\"}");
    // The text holds 5000 opening brackets and then an escaped quote, which does not end it. A
    // depth count that missed the escape would lose track of where the text stops.
    EXPECT_TRUE(files.decodeJson("b.json"));
    // The message is evaluated only when the check fails, and then there is a first line to show.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(HostileFiles, AFolderWhereAFileShouldBeIsAMissingFile) {
    // The last path component becomes a folder too. On Linux, opening a folder for reading can
    // succeed and only the read fails, so a successful open does not prove there is a file.
    fs::create_directories(root / "fonts" / "fontmap.json");
    fs::create_directories(root / "data" / "words.json");
    platform::FontStore fonts(root);
    EXPECT_FALSE(fonts.loadMap(root / "fonts" / "fontmap.json"));
    EXPECT_EQ(linesNaming("fontmap.json"), 1);
    EXPECT_FALSE(files.readText("data/words.json"));
    EXPECT_FALSE(files.decodeJson("data/words.json"));
}

}  // namespace
}  // namespace app
