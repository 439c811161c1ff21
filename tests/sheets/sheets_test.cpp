/*
 * Checks how module names lead to sheet descriptors and pictures, and what SheetRegistry returns
 * when a descriptor can't be used. The first tests need no asset pack: they convert names or read
 * small descriptors written to a temporary directory. The PackSheets tests read the built pack and
 * compare its sheets with the frame names and numbers expected of them. Throughout, a frame's
 * number is its position in the descriptor, counted from 1, so the order of frames matters as much
 * as their names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "images/sheet_registry.hpp"
#include "platform/core/log.hpp"

namespace {

using app::SheetRegistry;
namespace fs = std::filesystem;

// Dots stand for slashes and the .png ending is dropped. Another extension gives no module, and
// neither does a bare ".png", which leaves no name once the ending is removed.
TEST(SheetRegistry, ModuleNamesAndTexturePathsMapBothWays) {
    EXPECT_EQ(SheetRegistry::moduleForTexture("images/menu/boat.png"), "images.menu.boat");
    EXPECT_EQ(SheetRegistry::moduleForTexture("images/navigation/1slider.png"),
              "images.navigation.1slider");
    EXPECT_EQ(SheetRegistry::moduleForTexture("images/menu/boat.jpg"), std::nullopt);
    EXPECT_EQ(SheetRegistry::moduleForTexture(".png"), std::nullopt);
    EXPECT_EQ(SheetRegistry::textureForModule("images.stars.starpeople"),
              "images/stars/starpeople.png");
    EXPECT_EQ(SheetRegistry::descriptorPathForModule("images.menu.boat"),
              "images/menu/boat.sheet.json");
}

// Bad descriptors under a temporary root: each gives an empty sheet and one log line, once.
TEST(SheetRegistry, MissingOrMalformedDescriptorsGiveAnEmptySheetAndOneLogLine) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path root =
        fs::temp_directory_path() / ("tamberlo-sheets-" + std::to_string(getpid()));
    fs::create_directories(root / "images/bad");
    const auto write = [&](const char* name, const char* text) {
        std::ofstream(root / "images/bad" / name) << text;
    };
    // Each bad file breaks a rule of its own, so a failure names the check that let it through.
    // This one isn't JSON at all.
    write("json.sheet.json", "{ not json");
    // Frames are looked up by name, so a name used twice makes the sheet unusable, although both
    // rectangles are valid.
    write("twice.sheet.json", R"({"sheetContentWidth": 10, "sheetContentHeight": 10, "frames": [
        {"name": "a", "x": 0, "y": 0, "width": 2, "height": 2},
        {"name": "a", "x": 2, "y": 0, "width": 2, "height": 2}]})");
    // The frame starts at 8 and is 4 wide, so it ends at 12 on a sheet 10 wide.
    write("outside.sheet.json", R"({"sheetContentWidth": 10, "sheetContentHeight": 10, "frames": [
        {"name": "a", "x": 8, "y": 0, "width": 4, "height": 2}]})");
    write("unnamed.sheet.json", R"({"sheetContentWidth": 10, "sheetContentHeight": 10, "frames": [
        {"x": 0, "y": 0, "width": 4, "height": 2}]})");
    // An empty frame list is given here, but the sheet's size is missing.
    write("nosize.sheet.json", R"({"frames": []})");
    // Frame b ends at 4 + 6 = 10, exactly on the sheet's edge, which is allowed. It also carries a
    // source size larger than its own rectangle, while frame a has none.
    write("good.sheet.json", R"({"sheetContentWidth": 10, "sheetContentHeight": 10, "frames": [
        {"name": "a", "x": 0, "y": 0, "width": 4, "height": 2},
        {"name": "b", "x": 4, "y": 0, "width": 6, "height": 10, "sourceX": 1, "sourceY": 0,
         "sourceWidth": 8, "sourceHeight": 10}]})");
    platform::Files files{root, root / "documents"};
    SheetRegistry registry(files);

    std::vector<std::string> lines;
    // The sink writes into the local vector, so it must be replaced before that vector goes out of
    // scope.
    const auto previous = platform::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // Besides the five bad files, the list holds a module without a file and a name with an empty
    // part between its dots.
    for (const char* module :
         {"images.bad.json", "images.bad.twice", "images.bad.outside", "images.bad.unnamed",
          "images.bad.nosize", "images.bad.none", "images..bad"}) {
        lines.clear();
        // The result is dereferenced directly: even a failed read must return a descriptor, just
        // one without frames.
        EXPECT_TRUE(registry.descriptor(module)->empty()) << module;
        EXPECT_FALSE(lines.empty()) << module;
        // Asking again through getFrameIndex must not add to this count. A failed read is
        // remembered like a successful one, so a broken sheet doesn't fill the log.
        const std::size_t logged = lines.size();
        EXPECT_EQ(registry.getFrameIndex(module, "a"), std::nullopt) << module;
        EXPECT_EQ(lines.size(), logged) << module << ": read once a run";
    }
    lines.clear();
    const auto good = registry.descriptor("images.bad.good");
    // The earlier sink is restored before the fatal assertion below, which would leave the
    // function at once and keep a sink that refers to a dead vector.
    platform::setLogSink(previous);
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(good->frames.size(), 2u);
    // The number 2 and the index in frames[1] mean the same frame: numbers count from 1, the
    // vector from 0.
    EXPECT_EQ(good->getFrameIndex("b"), 2);
    EXPECT_EQ(good->frames[1].sourceWidth, 8);
    // A frame without source fields reports no value, which keeps it distinct from one whose
    // source size is given.
    EXPECT_EQ(good->frames[0].sourceWidth, std::nullopt);
    // Compares the pointers, not the contents, so an equal but newly read descriptor would fail.
    EXPECT_EQ(registry.descriptor("images.bad.good"), good) << "shared, not read again";
    fs::remove_all(root);
}

// The descriptors of the built pack.
struct PackSheets : ::testing::Test {
    // These three members are initialised in the order they are declared, and each uses the one
    // before it, so they can't be reordered.
    fs::path pack = TAMBERLO_DEFAULT_ASSET_DIR;
    platform::Files files{pack, pack / "unused-documents"};
    SheetRegistry registry{files};

    // A fatal failure in SetUp keeps the test body from running. A pack that was never built is
    // thus reported once with this hint, not as a series of frame mismatches. The letters sheet
    // stands for the whole pack.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(pack / "images/letters/letters.sheet.json"))
            << "the asset pack is missing under " << pack << ": build the pack before the tests";
    }
    // Keeps the descriptor's order. A descriptor that failed to load gives an empty list, so the
    // comparison fails without a crash.
    std::vector<std::string> names(const char* module) {
        std::vector<std::string> out;
        for (const auto& f : registry.descriptor(module)->frames) {
            out.push_back(f.name);
        }
        return out;
    }
};

// Both ends are included: ("boat", 1, 5) gives boat1 to boat5.
std::vector<std::string> sequence(const std::string& stem, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        out.push_back(stem + std::to_string(i));
    }
    return out;
}

TEST_F(PackSheets, EveryDescriptorHasItsFramesInFrameOrder) {
    // Three navigation sheets have the same frames in the same order, so they share one list.
    const std::vector<std::string> slider = {"slidebutton", "sliderempty", "sliderfull",
                                             "sliderleft", "sliderright"};
    struct Case {
        const char* module;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"images.menu.boat", sequence("boat", 1, 5)},
        {"images.menu.lighthouse", sequence("lighthouse", 1, 6)},
        {"images.menu.signs",
         {"lsign", "lsign0", "lsign1", "lsign2", "lsign3", "lsign4", "lsign5", "ssign", "ssign0",
          "ssign1", "ssign2", "ssign3"}},
        {"images.navigation.1slider", slider},
        {"images.navigation.navslider", slider},
        {"images.navigation.slider", slider},
        {"images.navigation.tick", {"tickoff", "tickon"}},
        {"images.spines.greeny",
         {"eye", "eyesocket", "face1", "face2", "face3", "fin", "leyebrow", "reyebrow", "tailfin",
          "tailpart"}},
        {"images.spines.seagull",
         {"beak", "bottombeak", "chest", "eye", "head", "lefteyebrow", "leftfoot", "leftleg",
          "righteyebrow", "rightfoot", "rightleg", "wing"}},
        {"images.spines.stella",
         {"stellacenter", "stellaeye", "stellaeyesocket", "stellal", "stellapiece", "stellapieceb",
          "stellapiecet", "stellarr", "stellasmile"}},
        {"images.stars.starpeople",
         {"star alian yellow", "star alien maroon", "star bat", "star bird", "star cowboy",
          "star dog", "star dogtail", "star exercise", "star fairy", "star green dress", "star gym",
          "star hat", "star king", "star mum", "star pirate", "star suit", "star superman",
          "star triangle", "star workman"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(c.module), c.names) << c.module;
    }
}

// The expected order is a and b as 1 and 2, c-a to c-z as 3 to 28, then c to z from 29. That puts
// plain c at 2 + 26 + 1 = 29 and c-c at 2 + 3 = 5. Code that works out a number from the alphabet
// would pick the wrong frame, so letters have to be looked up by name.
TEST_F(PackSheets, LettersAreNotInAlphabeticalFrameOrder) {
    std::vector<std::string> expected = {"a", "b"};
    for (char c = 'a'; c <= 'z'; ++c) {
        expected.push_back(std::string("c-") + c);
    }
    for (char c = 'c'; c <= 'z'; ++c) {
        expected.emplace_back(1, c);
    }
    EXPECT_EQ(names("images.letters.letters"), expected);
    EXPECT_EQ(registry.getFrameIndex("images.letters.letters", "c"), 29);
    EXPECT_EQ(registry.getFrameIndex("images.letters.letters", "c-c"), 5);
    EXPECT_EQ(registry.getFrameIndex("images.letters.letters", "ch"), std::nullopt);
}

TEST_F(PackSheets, GameIconSheetsHaveFiveFramesPerGame) {
    for (const char* module : {"images.menu.reviewicons", "images.menu.selecticons"}) {
        // Six games with five frames each make 30.
        EXPECT_EQ(registry.descriptor(module)->frames.size(), 30u) << module;
        for (int n = 1; n <= 6; ++n) {
            const std::string game = "game" + std::to_string(n);
            // Each game has frames for 0 to 3 stars followed by its "-l" frame. Game 2 therefore
            // has 5 × 2 − 4 = 6 to 9 for the stars and 10 for "-l".
            for (int stars = 0; stars <= 3; ++stars) {
                EXPECT_EQ(registry.getFrameIndex(module, game + "-" + std::to_string(stars)),
                          5 * n - 4 + stars)
                    << module;
            }
            EXPECT_EQ(registry.getFrameIndex(module, game + "-l"), 5 * n) << module;
        }
    }
}

TEST_F(PackSheets, MnemonicsAndTheStarActorHaveWhatTheirScreensAskFor) {
    for (const auto& letter : {"a", "m", "s", "x", "z"}) {
        // Tests whether a number was found, not which one it is.
        EXPECT_TRUE(registry.getFrameIndex("images.menu.mnemonics", letter)) << letter;
    }
    EXPECT_GE(registry.descriptor("images.actors.stella")->frames.size(), 4u);
}

// Frame rectangles are given in the descriptor's content size. If the picture had another size,
// they would cut out the wrong areas even though the descriptor itself is valid.
TEST_F(PackSheets, ImageSheetsMatchTheirTextures) {
    auto pictures = std::make_shared<platform::PictureStore>(pack);
    platform::Display display(pictures, nullptr);
    for (const char* module : {"images.letters.letters", "images.navigation.slider",
                               "images.spines.seagull", "images.menu.reviewicons"}) {
        const app::LoadedSheet sheet = registry.getSheet(display, module);
        // Fatal, because the checks below dereference the image sheet.
        ASSERT_TRUE(sheet.imageSheet) << module;
        EXPECT_EQ(sheet.imageSheet->frameCount(),
                  static_cast<int>(sheet.descriptor->frames.size()));
        EXPECT_EQ(sheet.imageSheet->picture()->width(), sheet.descriptor->sheetContentWidth)
            << module;
        EXPECT_EQ(sheet.imageSheet->picture()->height(), sheet.descriptor->sheetContentHeight)
            << module;
        EXPECT_EQ(sheet.descriptor->texture, SheetRegistry::textureForModule(module));
    }
    // A module without a descriptor gives a null image sheet, which callers can test for.
    EXPECT_FALSE(registry.getSheet(display, "images.menu.nothing").imageSheet);
}

}  // namespace
