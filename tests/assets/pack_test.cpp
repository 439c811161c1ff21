// The generated pack: every image the app can ask for is there and decodable, every picture word
// has its picture, sheet descriptors agree with their textures, and the figures carry the bones
// and animations the screens play.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assetgen/images/manifest.hpp"
#include "pack_files.hpp"

namespace fs = std::filesystem;
using packtest::packRoot;
using packtest::pictureSize;
using packtest::readJson;
using packtest::sourceRoot;

namespace {

// The list comes from the source tree, not from the pack, so a picture the generator failed to
// make is still expected.
std::vector<std::string> manifest() {
    return assetgen::img::readManifest(sourceRoot() / "manifest" / "images.txt");
}

// A missing or unparsable file gives an empty object, so callers meet a failed contains check
// instead of reading through an empty optional.
nlohmann::ordered_json words() {
    auto data = readJson(packRoot() / "data" / "words.json");
    return data ? *data : nlohmann::ordered_json::object();
}

// Keeps the descriptor's order, which callers compare too. A frame list or name that is absent
// makes at throw, and GoogleTest reports the exception as a failure.
std::vector<std::string> frameNames(const nlohmann::ordered_json& descriptor) {
    std::vector<std::string> names;
    for (const auto& f : descriptor.at("frames")) {
        names.push_back(f.at("name").get<std::string>());
    }
    return names;
}

// Expects a texture path with a four-character extension: images/menu/boat.png becomes
// images/menu/boat.sheet.json. An unreadable descriptor gives a null value, which is_object tells
// apart.
nlohmann::ordered_json descriptor(const std::string& texture) {
    const std::string path = texture.substr(0, texture.size() - 4) + ".sheet.json";
    auto d = readJson(packRoot() / path);
    return d ? *d : nlohmann::ordered_json();
}

}  // namespace

TEST(Pack, EveryManifestImageExistsAndDecodes) {
    const auto paths = manifest();
    // Without this floor an empty manifest would let the loop pass with nothing checked.
    ASSERT_GT(paths.size(), 100u);
    for (const auto& path : paths) {
        const fs::path file = packRoot() / path;
        ASSERT_TRUE(fs::is_regular_file(file)) << path;
        const std::string ext = file.extension().string();
        if (ext == ".png" || ext == ".jpg") {
            const auto size = pictureSize(file);
            ASSERT_TRUE(size) << path << " is not a " << ext << " picture";
            EXPECT_GT(size->width, 0) << path;
            EXPECT_GT(size->height, 0) << path;
            // JPEG names must hold JPEG data: the decoder is chosen by content, a reader of
            // the pack by name.
            const bool png = packtest::readText(file).rfind("\x89PNG", 0) == 0;
            // Works both ways: a .png must start with the PNG mark, and a .jpg, already known to
            // have a readable size, must not.
            EXPECT_EQ(png, ext == ".png") << path;
        } else {
            EXPECT_GT(fs::file_size(file), 0u) << path;
        }
    }
}

TEST(Pack, EveryPictureWordAndMnemonicHasAPicture) {
    const auto data = words();
    ASSERT_TRUE(data.contains("g_imagesublists")) << "lesson data missing from the pack";
    // Only the keys matter here; each one is a picture's file name without its extension.
    for (const auto& [word, patterns] : data["g_imagesublists"].items()) {
        const fs::path file = packRoot() / "images" / "imagelearning" / (word + ".png");
        ASSERT_TRUE(fs::is_regular_file(file)) << word;
        EXPECT_TRUE(pictureSize(file)) << word;
    }
    const auto mnemonics = descriptor("images/menu/mnemonics.png");
    ASSERT_TRUE(mnemonics.is_object());
    const auto names = frameNames(mnemonics);
    const std::set<std::string> frames(names.begin(), names.end());
    ASSERT_TRUE(data.contains("g_keyletterimages"));
    const auto& keyLetters = data["g_keyletterimages"];
    // Frames are named by letter, not by the word they picture, so the letter is what is looked
    // up.
    for (const auto& [letter, word] : keyLetters.items()) {
        EXPECT_TRUE(frames.count(letter)) << "no mnemonic frame for " << letter;
    }
}

TEST(Pack, SheetDescriptorsAgreeWithTheirTextures) {
    int sheets = 0;
    for (const auto& entry : fs::recursive_directory_iterator(packRoot() / "images")) {
        const std::string name = entry.path().filename().string();
        // The length test comes first: .sheet.json has 11 characters, and for a shorter name the
        // subtraction would wrap around and make substr throw.
        if (name.size() < 11 || name.substr(name.size() - 11) != ".sheet.json") {
            continue;
        }
        ++sheets;
        SCOPED_TRACE(entry.path().string());
        const auto d = readJson(entry.path());
        ASSERT_TRUE(d);
        const fs::path texture = packRoot() / d->at("texture").get<std::string>();
        // The descriptor must name the PNG beside it, so letters.sheet.json has to point at
        // letters.png in the same folder.
        EXPECT_EQ(
            texture.string(),
            (entry.path().parent_path() / (name.substr(0, name.size() - 11) + ".png")).string());
        const auto size = pictureSize(texture);
        ASSERT_TRUE(size);
        EXPECT_EQ(d->at("sheetContentWidth").get<int>(), size->width);
        EXPECT_EQ(d->at("sheetContentHeight").get<int>(), size->height);
        std::set<std::string> seen;
        ASSERT_FALSE(d->at("frames").empty());
        for (const auto& f : d->at("frames")) {
            const std::string frame = f.at("name");
            EXPECT_TRUE(seen.insert(frame).second) << "repeated frame name " << frame;
            const int x = f.at("x"), y = f.at("y"), w = f.at("width"), h = f.at("height");
            EXPECT_GE(x, 0) << frame;
            EXPECT_GE(y, 0) << frame;
            EXPECT_GT(w, 0) << frame;
            EXPECT_GT(h, 0) << frame;
            // Right and bottom edges are exclusive, so a frame may end exactly at the sheet's
            // size.
            EXPECT_LE(x + w, size->width) << frame;
            EXPECT_LE(y + h, size->height) << frame;
            // Trimmed frames also record where the kept block sat in the untrimmed frame. A block
            // 10 wide at sourceX 20 needs a sourceWidth of at least 30.
            if (f.contains("sourceWidth")) {
                EXPECT_LE(f.at("sourceX").get<int>() + w, f.at("sourceWidth").get<int>()) << frame;
                EXPECT_LE(f.at("sourceY").get<int>() + h, f.at("sourceHeight").get<int>()) << frame;
            }
        }
    }
    EXPECT_GE(sheets, 17);
}

TEST(Pack, SheetsHaveTheFramesTheScreensAskFor) {
    // The expected order is not a plain sort: a and b, then c-a to c-z, then c to z, which makes 2
    // + 26 + 24 = 52 names.
    std::vector<std::string> letters = {"a", "b"};
    for (char c = 'a'; c <= 'z'; ++c) {
        letters.push_back(std::string("c-") + c);
    }
    for (char c = 'c'; c <= 'z'; ++c) {
        letters.push_back(std::string(1, c));
    }
    // Six games with five endings each give 30 names, from game1-0 to game6-l.
    std::vector<std::string> icons;
    for (int n = 1; n <= 6; ++n) {
        for (const char* s : {"-0", "-1", "-2", "-3", "-l"}) {
            icons.push_back("game" + std::to_string(n) + s);
        }
    }
    const std::vector<std::string> slider = {"slidebutton", "sliderempty", "sliderfull",
                                             "sliderleft", "sliderright"};
    const std::map<std::string, std::vector<std::string>> expected = {
        {"images/letters/letters.png", letters},
        {"images/menu/reviewicons.png", icons},
        {"images/menu/selecticons.png", icons},
        {"images/menu/boat.png", {"boat1", "boat2", "boat3", "boat4", "boat5"}},
        {"images/menu/lighthouse.png",
         {"lighthouse1", "lighthouse2", "lighthouse3", "lighthouse4", "lighthouse5",
          "lighthouse6"}},
        {"images/menu/signs.png",
         {"lsign", "lsign0", "lsign1", "lsign2", "lsign3", "lsign4", "lsign5", "ssign", "ssign0",
          "ssign1", "ssign2", "ssign3"}},
        {"images/navigation/1slider.png", slider},
        {"images/navigation/navslider.png", slider},
        {"images/navigation/slider.png", slider},
        {"images/navigation/tick.png", {"tickoff", "tickon"}},
        {"images/spines/greeny.png",
         {"eye", "eyesocket", "face1", "face2", "face3", "fin", "leyebrow", "reyebrow", "tailfin",
          "tailpart"}},
        {"images/spines/seagull.png",
         {"beak", "bottombeak", "chest", "eye", "head", "lefteyebrow", "leftfoot", "leftleg",
          "righteyebrow", "rightfoot", "rightleg", "wing"}},
        {"images/spines/stella.png",
         {"stellacenter", "stellaeye", "stellaeyesocket", "stellal", "stellapiece", "stellapieceb",
          "stellapiecet", "stellarr", "stellasmile"}},
    };
    for (const auto& [texture, names] : expected) {
        const auto d = descriptor(texture);
        ASSERT_TRUE(d.is_object()) << texture;
        // Vectors are compared, so a frame added, lost or moved fails. Position matters because
        // frames are also looked up by number, as rect does below.
        EXPECT_EQ(frameNames(d), names) << texture;
    }
    EXPECT_EQ(frameNames(descriptor("images/stars/starpeople.png")).size(), 19u);
    EXPECT_GE(frameNames(descriptor("images/actors/stella.png")).size(), 4u);

    // Frames that share one rectangle, as the sliders' widget expects.
    auto rect = [](const nlohmann::ordered_json& d, int frame) {
        // Frame numbers start at 1 while the JSON array starts at 0.
        const auto& f = d.at("frames").at(frame - 1);
        return std::vector<int>{f.at("x"), f.at("y"), f.at("width"), f.at("height")};
    };
    const auto one = descriptor("images/navigation/1slider.png");
    // By the slider list, 2 and 5 are sliderempty and sliderright, and 3 and 4 are sliderfull and
    // sliderleft.
    EXPECT_EQ(rect(one, 2), rect(one, 5));
    EXPECT_EQ(rect(one, 3), rect(one, 4));
    const auto back = descriptor("images/navigation/slider.png");
    EXPECT_EQ(rect(back, 4), rect(back, 5));
    // The empty and full frames must stay distinct here, so sharing cannot have collapsed the
    // whole sheet into one rectangle.
    EXPECT_NE(rect(back, 2), rect(back, 3));
}

TEST(Pack, FiguresHaveTheirAnimationsBonesAndRegions) {
    // An empty bones list means that no bone is checked for the figure, not that it has none.
    struct Figure {
        std::string name;
        std::vector<std::string> animations;
        std::vector<std::string> bones;
    };
    const std::vector<Figure> figures = {
        {"boat",
         {"forward", "forwardidle", "roddown", "roddownidle", "rodup", "leave", "cheer"},
         {}},
        {"greeny",
         {"swim", "idle", "mouthopen", "moidle", "happyswim", "idletalk", "moidletalk", "motalk",
          "mocheer", "star0", "star1", "star2", "star3"},
         {}},
        {"seagull", {"walk", "idle", "talk", "saysound", "cheer"}, {"headbone"}},
        {"stella",
         {"idle", "talk", "weee", "nstar0", "nstar1", "nstar2", "nstar3", "nstar4", "nstar5",
          "0star", "1star", "2star", "3star", "4star", "5star"},
         {}},
    };
    for (const auto& figure : figures) {
        SCOPED_TRACE(figure.name);
        const fs::path base = packRoot() / "images" / "spines" / figure.name;
        const auto skeleton = readJson(base.string() + ".json");
        ASSERT_TRUE(skeleton);
        for (const auto& a : figure.animations) {
            EXPECT_TRUE(skeleton->at("animations").contains(a)) << "animation " << a;
        }
        std::set<std::string> bones;
        for (const auto& b : skeleton->at("bones")) {
            bones.insert(b.at("name").get<std::string>());
        }
        for (const auto& b : figure.bones) {
            EXPECT_TRUE(bones.count(b)) << "bone " << b;
        }
        // Every attachment draws a region the atlas has, with a size.
        std::set<std::string> regions;
        const std::string atlas = packtest::readText(base.string() + ".atlas");
        std::istringstream lines(atlas);
        std::string line;
        // The first line names the atlas's texture and is read off before the loop, which would
        // otherwise take it for a region since it has no colon.
        std::getline(lines, line);
        EXPECT_EQ(line, figure.name + ".png");
        while (std::getline(lines, line)) {
            // A region name is a line that is neither indented nor holds a colon; indented lines
            // such as "size: 10, 6" describe the region above and are passed over.
            if (!line.empty() && line.find(':') == std::string::npos && line[0] != ' ') {
                regions.insert(line);
            }
        }
        for (const auto& [slot, attachments] : skeleton->at("skins").at("default").items()) {
            for (const auto& [name, a] : attachments.items()) {
                // An attachment without a path draws the region that bears its own name. A missing
                // width or height counts as 0 and fails the checks below.
                EXPECT_TRUE(regions.count(a.value("path", name))) << slot << "/" << name;
                EXPECT_GT(a.value("width", 0.0), 0) << slot << "/" << name;
                EXPECT_GT(a.value("height", 0.0), 0) << slot << "/" << name;
            }
        }
        // The atlas and the sheet descriptor describe the same parts, so their counts must match;
        // repeated region names would shrink the set and show up here.
        EXPECT_EQ(regions.size(),
                  frameNames(descriptor("images/spines/" + figure.name + ".png")).size());
    }
}

// The code and the stage files name pictures as string literals; each one must be in the pack,
// or a screen shows nothing where its picture should be.
TEST(Pack, EveryImagePathInTheCodeAndTheStagesExists) {
    // Matches only a whole literal that starts with images/, so a path joined together at run time
    // is not found. The first group is the path without its quotes.
    const std::regex literal(R"re("(images/[A-Za-z0-9_./-]+\.(png|jpg|json|atlas))")re");
    const fs::path source = TAMBERLO_SOURCE_DIR;
    std::set<std::string> named;
    for (const fs::path& root : {source / "src", source / "assets" / "stages"}) {
        if (!fs::is_directory(root)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp" && ext != ".json") {
                continue;
            }
            const std::string text = packtest::readText(entry.path());
            // A default-built iterator marks the end. The matches point into text, so each path is
            // copied out with str before text goes out of scope.
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                named.insert((*it)[1].str());
            }
        }
    }
    ASSERT_GT(named.size(), 10u) << "the search for picture paths found almost nothing";
    for (const auto& path : named) {
        EXPECT_TRUE(fs::is_regular_file(packRoot() / path)) << path;
    }
}

TEST(Pack, StageFilesAreWhereTheAppReadsThem) {
    const fs::path stages = sourceRoot() / "stages";
    if (!fs::is_directory(stages)) {
        GTEST_SKIP() << "no stage files authored yet";
    }
    // Mirrors the move done by the copy jobs: stages/logo.json is packed as
    // scenes/stages/logo.json. readJson also rejects a file that is there but does not parse.
    for (const auto& entry : fs::directory_iterator(stages)) {
        const fs::path packed = packRoot() / "scenes" / "stages" / entry.path().filename();
        EXPECT_TRUE(readJson(packed)) << packed;
    }
}
