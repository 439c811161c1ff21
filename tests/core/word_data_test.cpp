// The lesson content: the shipped file is complete for every game, the validator names each
// kind of broken content, and the voice check names missing recordings.
#include "word_data.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "platform/core/log.hpp"
#include "platform/files/files.hpp"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// TAMBERLO_SOURCE_DIR has to be defined as a string by the build. Reading from the source tree
// makes the tests independent of the working directory.
const std::string kAssets = std::string(TAMBERLO_SOURCE_DIR) + "/assets";

// Reads the shipped file without going through loadWordData, so tests can compare against it or
// damage it before parsing. If the file cannot be read, the text is empty and parse throws.
Json shippedJson() {
    std::ifstream in(kAssets + "/data/words.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Puts each line on its own row, for use in failure messages.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line + "\n";
    }
    return out;
}

TEST(WordData, ShippedContentIsCompleteAndInOrder) {
    std::vector<std::string> logged;
    // The sink captures everything logged while loading, and setLogSink returns the former one so
    // that it can be put back.
    auto previous = platform::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    const platform::Files files(kAssets, kAssets + "/no-documents");
    const WordData data = loadWordData(files);
    // Restored before the first check, because a failed ASSERT leaves the function at once and the
    // sink refers to the local list.
    platform::setLogSink(previous);

    EXPECT_TRUE(logged.empty()) << joined(logged);
    EXPECT_TRUE(validateWordData(data).empty()) << joined(validateWordData(data));
    ASSERT_EQ(data.stageCount(), 16);
    EXPECT_EQ(data.letters(1), (std::vector<std::string>{"s", "a", "t", "p"}));
    EXPECT_EQ(data.letters(4), (std::vector<std::string>{"ck", "e", "u", "r"}));
    EXPECT_EQ(data.letters(7), (std::vector<std::string>{"y", "z", "qu", "ch"}));
    // Stages count from 1, so 0 and 17 lie just outside the sixteen. Both give an empty list and
    // no exception.
    EXPECT_TRUE(data.letters(0).empty());
    EXPECT_TRUE(data.letters(17).empty());
    EXPECT_TRUE(data.words(17).empty());

    // Entries keep their authored order.
    const auto& bag = data.g_imagesublists.at("bag");
    ASSERT_EQ(bag.size(), 3u);
    // "b" comes first although "a" would lead in a sorted map, so the entry follows the spelling
    // order of the word.
    EXPECT_EQ(bag.begin()->first, "b");
    EXPECT_EQ(bag.at("b"), "_ag");
    EXPECT_EQ(bag.at("a"), "b_g");
    EXPECT_EQ(bag.at("g"), "ba_");
    EXPECT_EQ(data.g_imagesublists.begin()->first, shippedJson()["g_imagesublists"].begin().key());
    EXPECT_EQ(data.g_keyletterimages.at("s"), "snake");

    // The pointer refers into data and must not outlive it. A stage without sub-words, such as
    // stage 1 below, gives null.
    const StageSubList* seven = data.subwords(7);
    ASSERT_NE(seven, nullptr);
    const SubWord& ch = seven->at("ch");
    EXPECT_EQ(ch.word(), "chip");
    // The sub-word's own grapheme takes a single space even though it has two letters, so "chip"
    // needs three spaces.
    EXPECT_EQ(ch.spaces(), (std::vector<std::string>{"ch", "i", "p"}));
    EXPECT_EQ(data.subwords(1), nullptr);
}

// Only the first underscore is replaced, so "a__" with "b" keeps its second gap, and text without
// a gap comes back unchanged.
TEST(WordData, PatternsFillTheirFirstGap) {
    EXPECT_EQ(fillPattern("b_g", "a"), "bag");
    EXPECT_EQ(fillPattern("_ain", "ch"), "chain");
    EXPECT_EQ(fillPattern("bott_e", "l"), "bottle");
    EXPECT_EQ(fillPattern("a__", "b"), "ab_");
    EXPECT_EQ(fillPattern("cat", "x"), "cat");
    // The gap's grapheme stays whole and the fixed letters around it get one space each, which
    // turns "du_" with "ck" into d, u, ck.
    EXPECT_EQ((SubWord{"ck", "du_"}.spaces()), (std::vector<std::string>{"d", "u", "ck"}));
    EXPECT_EQ((SubWord{"a", "_"}.spaces()), (std::vector<std::string>{"a"}));
}

// Sounding out takes the longest taught grapheme at each place; what is not yet taught as one
// sound is heard letter by letter.
TEST(WordData, WordsAreSoundedOutByTheGraphemesTaughtSoFar) {
    const WordData data = loadWordData(platform::Files(kAssets, kAssets + "/no-documents"));
    using Sounds = std::vector<std::string>;
    struct Case {
        const char* word;
        int stage;
        Sounds sounds;
    };
    // Several words show how the stage decides: "vest" ends in s, t in stage 6 but in st in stage
    // 14, and "kick" in stage 3 splits c, k because ck belongs to stage 4. In "inch" the longest
    // match wins, so nch is taken before n or ch is tried.
    const Case cases[] = {
        {"ship", 8, {"sh", "i", "p"}},     {"ring", 8, {"r", "i", "ng"}},
        {"duck", 4, {"d", "u", "ck"}},     {"quiz", 7, {"qu", "i", "z"}},
        {"much", 7, {"m", "u", "ch"}},     {"inch", 16, {"i", "nch"}},
        {"vest", 6, {"v", "e", "s", "t"}}, {"vest", 14, {"v", "e", "st"}},
        {"kick", 3, {"k", "i", "c", "k"}}, {"sat", 1, {"s", "a", "t"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data.soundOut(c.word, c.stage), c.sounds) << c.word << " in stage " << c.stage;
    }
    EXPECT_EQ(splitGraphemes("", {"sh"}), Sounds{});
    // Given the taught graphemes, the letters outside the gap are grouped too, so "ick" becomes i,
    // ck. Called without them, spaces() splits that part letter by letter.
    EXPECT_EQ((SubWord{"br", "_ick"}.spaces(data.taughtGraphemes(12))), (Sounds{"br", "i", "ck"}));
}

// Each fixture breaks the shipped content in one way; the validator (or the parser) must name
// that fault, and only faults of that kind.
TEST(WordData, BrokenContentIsNamed) {
    // breakIt edits a copy of the shipped document in place, and expected is searched for in the
    // reported problems. Lists in the document count from 0 while messages count stages from 1, so
    // index 0 appears as stage 1.
    struct Case {
        const char* fault;
        std::function<void(Json&)> breakIt;
        const char* expected;  // a text every reported problem contains
    };
    const Case cases[] = {
        {"pattern does not give its word",
         [](Json& d) { d["g_imagesublists"]["bag"]["a"] = "b_t"; }, "\"bag\": pattern \"b_t\""},
        {"pattern without a gap", [](Json& d) { d["g_imagesublists"]["bag"]["a"] = "bag"; },
         "\"bag\": pattern \"bag\""},
        {"upper-case picture word",
         [](Json& d) { d["g_imagesublists"]["Cat"] = Json::parse(R"({"c": "_at"})"); }, "\"Cat\""},
        {"mnemonic missing", [](Json& d) { d["g_keyletterimages"].erase("x"); },
         "letter \"x\" has no mnemonic"},
        {"letter without a picture entry",
         [](Json& d) {
             // Goes through every picture entry because several words may show "nch". Erasing a
             // key that an entry lacks does nothing.
             for (auto& entry : d["g_imagesublists"]) {
                 entry.erase("nch");
             }
         },
         "letter \"nch\" has no picture word"},
        {"letter repeated in its stage", [](Json& d) { d["g_letterlist"][0][3] = "s"; },
         "stage 1 letter \"s\" is listed twice"},
        {"stage of three letters, too few for distractor bubbles",
         [](Json& d) {
             // The stage's words are cut down together with its letters, since other words may
             // need the letter that was dropped. "sat" then uses all three letters and leaves none
             // for distractors.
             d["g_letterlist"][0] = Json::parse(R"(["s", "a", "t"])");
             d["g_wordlist"][0] = Json::parse(R"(["sat"])");
         },
         "stage 1 word \"sat\" leaves too few letters of its stage for distractor bubbles"},
        {"no short word to spell",
         [](Json& d) { d["g_wordlist"][2] = Json::parse(R"(["octopus", "kitten"])"); },
         "stage 3 has no word of fewer than 5 letters"},
        {"sub-word wider than the bubble row",
         [](Json& d) { d["g_sublist"]["9"]["st"] = Json::parse(R"({"st": "_ample"})"); },
         "stage 9 sub-word \"st\" has more letter spaces"},
        {"sub-word keyed by something else",
         [](Json& d) { d["g_sublist"]["9"]["zz"] = Json::parse(R"({"st": "_op"})"); },
         "keyed neither"},
        {"sub-words of a stage that does not exist",
         [](Json& d) { d["g_sublist"]["17"] = Json::parse(R"({"st": {"st": "_op"}})"); },
         "stage 17, which does not exist"},
        {"sub-list key that is no number", [](Json& d) { d["g_sublist"]["two"] = Json::object(); },
         "\"two\""},
        {"word that is not a text", [](Json& d) { d["g_wordlist"][1][0] = 12; },
         "g_wordlist stage 2"},
        {"word list not a list", [](Json& d) { d["g_wordlist"] = "none"; }, "g_wordlist"},
        {"stage missing from the word list", [](Json& d) { d["g_wordlist"].erase(15); },
         "g_wordlist holds 15 stages"},
        {"picture entry not a map", [](Json& d) { d["g_imagesublists"]["bag"] = 1; }, "\"bag\""},
        {"letter used before its stage", [](Json& d) { d["g_wordlist"][0].push_back("sit"); },
         "stage 1 word \"sit\" uses \"i\", not taught"},
        {"digraph heard letter by letter before its stage",
         [](Json& d) { d["g_wordlist"][2].push_back("kick"); },
         "stage 3 word \"kick\" uses \"ck\""},
        {"doubled letter", [](Json& d) { d["g_wordlist"][4].push_back("bell"); },
         "stage 5 word \"bell\" uses \"ll\""},
        {"sub-word with a doubled letter",
         [](Json& d) { d["g_sublist"]["9"]["sm"] = Json::parse(R"({"sm": "_ell"})"); },
         "stage 9 sub-word \"sm\" uses \"ll\""},
        {"blend word without its first letter's entry",
         [](Json& d) { d["g_imagesublists"]["star"].erase("s"); },
         "\"star\" begins with the blend \"st\" but has no entry for \"s\""},
        {"letter with one picture to introduce it",
         [](Json& d) {
             // Only the entry for "x" is removed from each of these words, so their other letters
             // still have pictures and the reported shortage concerns "x".
             for (const char* word : {"fox", "six", "ox", "taxi"}) {
                 d["g_imagesublists"][word].erase("x");
             }
         },
         "letter \"x\" has fewer than two pictures"},
    };
    const Json shipped = shippedJson();
    {
        // The untouched content has to pass first. Otherwise a problem already present in the
        // shipped file could be taken for the result of a fixture.
        const auto clean = parseWordData(shipped);
        ASSERT_TRUE(clean.problems.empty()) << joined(clean.problems);
        ASSERT_TRUE(validateWordData(clean.data).empty());
    }
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the breakages from piling up.
        Json document = shipped;
        c.breakIt(document);
        auto parsed = parseWordData(document);
        // Faults of shape, such as a number where a text belongs, come from the parser, and faults
        // of meaning come from the validator. The validator runs even when the parser has
        // complained, so it must cope with partly filled data. Both lists are joined because a
        // case does not say which of the two should speak.
        auto problems = parsed.problems;
        const auto content = validateWordData(parsed.data);
        problems.insert(problems.end(), content.begin(), content.end());
        ASSERT_FALSE(problems.empty()) << c.fault;
        bool named = false;
        for (const auto& problem : problems) {
            // One problem containing the expected text is enough to set the flag. If none does,
            // the failure message prints the whole list.
            named = named || problem.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(named) << c.fault << ":\n" << joined(problems);
    }
}

// Neither fault throws: the caller gets content with no stages.
TEST(WordData, MissingOrMalformedFileGivesEmptyContentAndALogLine) {
    std::vector<std::string> logged;
    auto previous = platform::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    const platform::Files files(kAssets, kAssets + "/no-documents");
    const WordData missing = loadWordData(files, "data/no-such-file.json");
    // The text is valid JSON but a list at the top level, where a map is needed, and this is
    // reported as a single problem. The lambda lets the count be checked while the result stays
    // const.
    const WordData notAMap = [] {
        auto parsed = parseWordData(Json::parse("[1, 2]"));
        EXPECT_EQ(parsed.problems.size(), 1u);
        return parsed.data;
    }();
    platform::setLogSink(previous);
    EXPECT_EQ(missing.stageCount(), 0);
    EXPECT_EQ(notAMap.stageCount(), 0);
    ASSERT_FALSE(logged.empty());
    // The line about the file must name its path, and it is the first one because that load runs
    // first.
    EXPECT_NE(logged.front().find("data/no-such-file.json"), std::string::npos);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(WordData, AssetCheckNamesMissingVoicesOnce) {
    // The process id in the name keeps test runs that overlap from sharing a directory.
    const auto root = std::filesystem::temp_directory_path() /
                      ("tamberlo-core-voices-" + std::to_string(::getpid()));
    // A directory left behind under the same id would add files that the test takes to be absent.
    std::filesystem::remove_all(root);
    for (const char* present : {"soundfiles/words1/cat.mp3", "soundfiles/words2/cat.mp3",
                                "soundfiles/words1/s.mp3", "soundfiles/words2/sat.mp3"}) {
        std::filesystem::create_directories((root / present).parent_path());
        // One byte is enough, since the check is about presence and not about sound. The temporary
        // stream closes at the end of the statement, so the file is complete before the check
        // runs.
        std::ofstream(root / present) << "x";
    }
    // The content is built by hand and is not meant to pass the validator. It has one letter, two
    // words, one picture and one sub-word, just enough for each source of recordings to appear.
    WordData data;
    data.g_letterlist = {{"s"}};
    data.g_wordlist = {{"sat", "cat"}};  // "cat" is also a picture word: reported once at most
    data.g_imagesublists.emplace("cat", PictureEntry{{"c", "_at"}});
    data.g_sublist[1].emplace("ch", SubWord{"ch", "_ip"});
    const Globals globals;
    std::vector<std::string> logged;
    auto previous = platform::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    // The path rule is passed in as a function, so the check tries the same names for voices 1 and
    // 2 that Globals produces.
    const auto missing =
        assetCheck(data, platform::Files(root, root / "documents"),
                   [&](int voice, std::string_view key) { return globals.voicePath(voice, key); });
    platform::setLogSink(previous);
    std::filesystem::remove_all(root);
    // The order counts as well: the word, then the letter, then the sub-word. "sat" lacks only
    // voice 1 and "s" only voice 2, while "cat" has both and is absent. For the sub-word the key
    // "ch" is looked up, not the full word "chip".
    EXPECT_EQ(missing,
              (std::vector<std::string>{"soundfiles/words1/sat.mp3", "soundfiles/words2/s.mp3",
                                        "soundfiles/words1/ch.mp3", "soundfiles/words2/ch.mp3"}));
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged.front(), "MISSING: soundfiles/words1/sat.mp3");
}

}  // namespace
}  // namespace app
