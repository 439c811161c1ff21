/*
 * Checks the table of letter tracing paths in two ways: the shipped text file is held to rules
 * about its form, stroke counts, directions and extent, and short hand-written texts drive
 * formatting, parsing, validating and loading. The shipped file is parsed once, and the tests that
 * need it share that table. Tests of extent and turning sample the Bezier curve of a stroke,
 * because its control points alone do not tell where the line runs. The last two tests leave the
 * letters and check the JSON texts of the parents' area.
 */
#include "logic/letter_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "platform/core/bezier.hpp"
#include "platform/files/files.hpp"

namespace app {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(TAMBERLO_SOURCE_DIR) / "assets";

// Binary mode keeps line ends as they are, so a "\r" would reach the checks. A file that cannot be
// opened gives an empty string without an error here; the caller then fails on it, as a JSON parse
// of nothing throws.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file is parsed on the first call only, so whatever the parser logs is logged then. A test
// that wants to see those messages must set up its capture before it calls this.
const LetterPaths& shipped() {
    static const LetterPaths table =
        LetterPaths::parse(readFile(kAssets / "letterpaths" / "letterpath.txt"));
    return table;
}

// Points are compared exactly, with no tolerance. A stroke of one point, or of none, counts as a
// dot too: with no points the lambda is never called, so front() is not touched.
bool isDot(const LetterStroke& stroke) {
    return std::all_of(stroke.begin(), stroke.end(),
                       [&](const LetterPoint& p) { return p == stroke.front(); });
}

// The stroke's points are the controls of a single Bezier curve, which need not pass through the
// inner ones. Both ends are included, so 50 samples give 51 points, at t = 0, 0.02 and so on up to
// 1.
std::vector<platform::Point> curveOf(const LetterStroke& stroke, int samples = 50) {
    std::vector<platform::Point> controls;
    for (const auto& p : stroke) {
        controls.push_back({static_cast<float>(p.dx), static_cast<float>(p.dy)});
    }
    std::vector<platform::Point> out;
    for (int i = 0; i <= samples; ++i) {
        out.push_back(platform::bezierPoint(controls, static_cast<float>(i) / samples));
    }
    return out;
}

// --- the shipped table -------------------------------------------------------------------

TEST(ShippedLetterPaths, ParsesWithoutProblemsAndHoldsExactlyTheFiftyTwoKeys) {
    test_support::LogCapture log;
    const auto& table = shipped();
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(table.validate(), std::vector<std::string>{});
    std::vector<std::string> keys;
    for (const auto& [key, strokes] : table.entries()) {
        keys.push_back(key);
    }
    std::vector<std::string> expected = LetterPaths::requiredKeys();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
}

TEST(ShippedLetterPaths, EveryLineIsInExactlyTheExportForm) {
    const std::string text = readFile(kAssets / "letterpaths" / "letterpath.txt");
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // "letterpath['" is 12 characters long, so the key starts at index 12 and ends before the
        // next quote: in "letterpath['c-o'] = ..." that quote is at 15 and substr takes 3
        // characters. A line shorter than 12, a blank one included, makes substr throw, which
        // fails the test.
        const auto key = line.substr(12, line.find('\'', 12) - 12);
        const auto* strokes = shipped().find(key);
        ASSERT_NE(strokes, nullptr) << line;
        EXPECT_EQ(LetterPaths::format(key, *strokes), line);
    }
    EXPECT_EQ(count, 52);
}

TEST(ShippedLetterPaths, StrokeCountsAreTheTaughtOnes) {
    const std::pair<const char*, std::size_t> counts[] = {
        {"a", 2}, {"c-a", 3}, {"c", 1}, {"h", 2}, {"b", 2},   {"o", 1},   {"i", 2},   {"j", 2},
        {"t", 2}, {"f", 2},   {"x", 2}, {"l", 1}, {"c-e", 4}, {"c-h", 3}, {"c-t", 2}, {"c-o", 1}};
    for (const auto& [key, count] : counts) {
        ASSERT_NE(shipped().find(key), nullptr) << key;
        EXPECT_EQ(shipped().find(key)->size(), count) << key;
    }
    const auto k = shipped().find("k")->size();
    EXPECT_TRUE(k == 2 || k == 3) << k;
}

TEST(ShippedLetterPaths, OnlyTheDotsOfIAndJAreDotsAndEveryLineHasTwoPoints) {
    for (const auto& [key, strokes] : shipped().entries()) {
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            SCOPED_TRACE(key + " stroke " + std::to_string(s + 1));
            // A dot is written as the same point twice, as in {0,-0.7},{0,-0.7}, so it meets the
            // two-point minimum as well.
            EXPECT_GE(strokes[s].size(), 2u);
            // The dot comes last, after the stem.
            const bool dotExpected = (key == "i" || key == "j") && s + 1 == strokes.size();
            EXPECT_EQ(isDot(strokes[s]), dotExpected);
        }
    }
}

TEST(ShippedLetterPaths, CurvesStayOnTheLetterBox) {
    for (const auto& [key, strokes] : shipped().entries()) {
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            for (const auto& p : curveOf(strokes[s])) {
                SCOPED_TRACE(key + " stroke " + std::to_string(s + 1));
                // "m" and "w" are wider than their square box, as the letters are drawn.
                const bool wide = key == "m" || key == "w" || key == "c-w";
                EXPECT_LE(std::abs(p.x), wide ? 0.7f : 0.5f);
                // The dots of "i" and "j" stand above their boxes, the tail of "Q" hangs below.
                const float tall = key == "i" || key == "j" ? 0.8f : 0.51f;
                EXPECT_LE(std::abs(p.y), key == "c-q" ? 0.6f : tall);
            }
        }
    }
}

// Round letters start at the upper right and run anticlockwise on screen (y down, so the
// shoelace sum of the curve is negative).
TEST(ShippedLetterPaths, RoundLettersStartUpperRightAndRunAnticlockwise) {
    for (const char* key :
         {"a", "c", "d", "e", "g", "o", "q", "s", "c-c", "c-g", "c-o", "c-q", "c-s"}) {
        SCOPED_TRACE(key);
        const auto curve = curveOf(shipped().find(key)->front(), 200);
        float xMin = 1, xMax = -1, yMin = 1, yMax = -1, area = 0;
        for (std::size_t i = 0; i < curve.size(); ++i) {
            const auto& p = curve[i];
            // The index wraps so that the last point joins the first and the outline is closed, as
            // the shoelace sum needs. The sum is twice the signed area: (1,0), (0,-1), (-1,0),
            // which is right to top to left on screen, gives -1 - 1 + 0 = -2.
            const auto& q = curve[(i + 1) % curve.size()];
            xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
            area += p.x * q.y - q.x * p.y;
        }
        if (std::string(key) != "e") {  // e starts on its bar, at the left
            // The start is compared with the middle of the curve's own extent, not of the letter
            // box, so the size and place of the round part do not matter. y grows downwards, so
            // the smaller y is the higher one.
            EXPECT_GT(curve.front().x, (xMin + xMax) / 2);
            EXPECT_LT(curve.front().y, (yMin + yMax) / 2);
        }
        if (key[std::strlen(key) - 1] != 's') {  // an s turns back clockwise
            EXPECT_LT(area, 0);
        }
    }
}

TEST(ShippedLetterPaths, StemsAndBarsRunTopToBottomAndLeftToRight) {
    // Lines of two points, by key and stroke: vertical ones go down, horizontal ones right.
    for (const auto& [key, strokes] : shipped().entries()) {
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            const auto& stroke = strokes[s];
            // Two points make a straight line. A dot has to be left out: its dx and dy are both 0,
            // so it would count as vertical and horizontal at once and fail.
            if (stroke.size() != 2 || isDot(stroke)) {
                continue;
            }
            SCOPED_TRACE(key + " stroke " + std::to_string(s + 1));
            const double dx = stroke[1].dx - stroke[0].dx;
            const double dy = stroke[1].dy - stroke[0].dy;
            // Differences under 0.01 count as none. From (0,-0.45) to (0,0.45) dx is 0 and dy is
            // 0.9, so the line is checked here as going down. A slanted line meets neither
            // condition and may run in any direction.
            if (std::abs(dx) < 0.01 && key != "c-n") {  // N goes up its right side
                EXPECT_GT(dy, 0);
            }
            if (std::abs(dy) < 0.01 && key != "c-g") {  // G's bar goes in from its right
                EXPECT_GT(dx, 0);
            }
        }
    }
}

TEST(ShippedLetterPaths, EveryLetterOfEveryStageCanBeTraced) {
    const auto words = nlohmann::json::parse(readFile(kAssets / "data" / "words.json"));
    const auto& stages = words.at("g_letterlist");
    ASSERT_EQ(stages.size(), 16u);
    for (const auto& stage : stages) {
        for (const auto& letter : stage) {
            const auto grapheme = letter.get<std::string>();
            // A grapheme of several letters is traced letter by letter, so it needs no entry of
            // its own; a capital is asked for only when the grapheme is a single letter.
            for (char c : grapheme) {
                EXPECT_NE(shipped().find(std::string(1, c)), nullptr) << grapheme;
            }
            if (grapheme.size() == 1) {
                EXPECT_NE(shipped().find("c-" + grapheme), nullptr) << grapheme;
            }
        }
    }
}

// --- format ------------------------------------------------------------------------------

TEST(LetterPathsFormat, NumbersAreWrittenAsTheExportWritesThem) {
    // The expected texts are what floor(value * 1e6 + 0.5) / 1e6, printed with 14 significant
    // digits as printf's %.14g does, would give. -0.1234565 becomes floor(-123456) and so
    // -0.123456, while -0.0000005 becomes 0 and must carry no sign. Exponents appear below 0.0001,
    // and trailing zeros are dropped.
    const std::pair<double, const char*> cases[] = {
        {0.337449, "0.337449"},
        {-0.380658, "-0.380658"},
        {0.5, "0.5"},
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {5e-06, "5e-06"},
        {2.5e-05, "2.5e-05"},
        {0.0001, "0.0001"},
        {0.00009, "9e-05"},
        {0.1234565, "0.123457"},    // half up
        {-0.1234565, "-0.123456"},  // half up is towards +infinity
        {0.0000005, "1e-06"},
        {-0.0000005, "0"},
        {0.00000049, "0"},
        {-0.45000000000000001, "-0.45"},
        {0.3374494999, "0.337449"},
        {123456789.1234567, "123456789.12346"},  // 14 significant digits
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(LetterPaths::formatNumber(value), text) << value;
    }
}

TEST(LetterPathsFormat, EntriesMatchTheExportExamples) {
    EXPECT_EQ(LetterPaths::format("c-o", {{{0, -0.45}, {-0.3, 0}, {0, 0.45}}}),
              "letterpath['c-o'] = {{{0,-0.45},{-0.3,0},{0,0.45}}}");
    EXPECT_EQ(LetterPaths::format("a", {}), "letterpath['a'] = {}");
    EXPECT_EQ(LetterPaths::format("i", {{{0, -0.45}, {0, 0.45}}, {{0, -0.7}, {0, -0.7}}}),
              "letterpath['i'] = {{{0,-0.45},{0,0.45}},{{0,-0.7},{0,-0.7}}}");
}

TEST(LetterPathsFormat, ParseReadsBackWhatFormatWrote) {
    // Two of the numbers have a seventh decimal: 0.1234564 is written as 0.123456 and 0.0000004 as
    // 0. The table read back therefore equals the rounded strokes, not these.
    const LetterStrokes strokes = {{{0.1234564, -0.3}, {1e-5, 0.45}, {-0.25, 0.5}},
                                   {{0.0000004, 0.2}, {0.3, 0.3}}};
    const std::string line = LetterPaths::format("c-q", strokes);
    const auto table = LetterPaths::parse(line);
    ASSERT_NE(table.find("c-q"), nullptr);
    const LetterStrokes rounded = {{{0.123456, -0.3}, {1e-5, 0.45}, {-0.25, 0.5}},
                                   {{0, 0.2}, {0.3, 0.3}}};
    EXPECT_EQ(*table.find("c-q"), rounded);
    EXPECT_EQ(LetterPaths::format("c-q", *table.find("c-q")), line);
}

// --- parse and validate ------------------------------------------------------------------

TEST(LetterPathsParse, MalformedLinesAreLoggedAndSkipped) {
    const char* malformed[] = {
        "letterpath['a'] = {{{0,1}}",        // unclosed
        "letterpath['a'] = {{{0,1,2}}}",     // three coordinates
        "letterpath['a'] = {{{0}}}",         // one coordinate
        "letterpath[a] = {}",                // unquoted key
        "letterpath[''] = {}",               // empty key
        "letterpath['a'] = {{{0,x}}}",       // not a number
        "letterpath['a'] = {{{nan,1}}}",     // not finite
        "letterpath['a'] = {{{0,1}}} -- x",  // trailing text
        "letterpath['a']={{{0,1}}}",         // blanks are part of the form
        "a = {{{0,1}}}",
    };
    // Each bad line stands second, between two good ones, so the test sees both that the line
    // number is right and that reading goes on after it.
    for (const char* bad : malformed) {
        SCOPED_TRACE(bad);
        test_support::LogCapture log;
        const std::string text = std::string("letterpath['b'] = {{{0,0},{0,1}}}\n") + bad +
                                 "\n\nletterpath['c'] = {{{1,0},{0,1}}}\n";
        const auto table = LetterPaths::parse(text);
        EXPECT_EQ(table.entries().size(), 2u);
        EXPECT_EQ(table.find("a"), nullptr);
        EXPECT_NE(table.find("c"), nullptr);
        // Exactly one message also means that the blank line is passed over silently and that
        // parse does not complain about the 50 keys this text lacks; that is left to validate.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.contains("line 2")) << log.lines.front();
    }
}

TEST(LetterPathsParse, AcceptsWindowsLineEndsAndExponents) {
    // The "\r" that remains before the "\n" must not count as trailing text, which the parser
    // otherwise refuses.
    const auto table = LetterPaths::parse("letterpath['a'] = {{{5e-06,-0.45},{0,0.45}}}\r\n");
    ASSERT_NE(table.find("a"), nullptr);
    EXPECT_EQ(*table.find("a"), (LetterStrokes{{{5e-06, -0.45}, {0, 0.45}}}));
}

TEST(LetterPathsValidate, NamesEveryProblem) {
    std::string text;
    for (const auto& key : LetterPaths::requiredKeys()) {
        // Fifty keys get a plain valid line first. The "a", "b" and "c-b" lines added below are
        // then second entries, and the problems expected of them are in those later lines, so a
        // repeated key must not hide what its later line holds.
        if (key != "q" && key != "c-z") {
            text += "letterpath['" + key + "'] = {{{0,-0.45},{0,0.45}}}\n";
        }
    }
    text += "letterpath['ch'] = {{{0,0},{1,1}}}\n";
    text += "letterpath['b'] = {{{0,0},{1,1}},{}}\n";
    text += "letterpath['a'] = {}\n";
    // 0.1234567 and 1.5e-06, which is 0.0000015, need seven decimals; 5e-06 is 0.000005 and fits
    // in six, so no problem is expected for it.
    text += "letterpath['c-b'] = {{{0.1234567,0},{1.5e-06,5e-06}}}\n";
    const auto problems = LetterPaths::parse(text).validate();
    const char* expected[] = {"'q' has no entry",
                              "'c-z' has no entry",
                              "'ch' is not a letter key",
                              "'b' stroke 2 has no points",
                              "'a' has no strokes",
                              "'c-b': 0.1234567 has more than six decimals",
                              "'c-b': 1.5e-06 has more than six decimals",
                              "'b' is given twice",
                              "'a' is given twice",
                              "'c-b' is given twice"};
    // Each problem is matched by its beginning, so more words may follow, and the order is free.
    // The count after the loop then rules out further problems.
    for (const char* problem : expected) {
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(problem) == 0;
        })) << problem;
    }
    EXPECT_EQ(problems.size(), std::size(expected));
}

TEST(LetterPathsLoad, ReadsThePackAndLogsWhatIsWrong) {
    test_support::TempDir dir("letterpaths");
    std::filesystem::create_directories(dir.path() / "pack" / "letterpaths");
    platform::Files files(dir.path() / "pack", dir.path() / "docs");
    {
        test_support::LogCapture log;
        EXPECT_TRUE(LetterPaths::load(files).entries().empty());
        EXPECT_TRUE(log.contains("cannot read letterpaths/letterpath.txt"));
    }
    // The temporary stream is closed at the end of this statement, so the text has been written
    // out before load reads it.
    std::ofstream(dir.path() / "pack" / "letterpaths" / "letterpath.txt")
        << "letterpath['a'] = {{{0,-0.45},{0,0.45}}}\n";
    test_support::LogCapture log;
    const auto table = LetterPaths::load(files);
    EXPECT_NE(table.find("a"), nullptr);
    // load also reports what validate finds, yet still returns the entries it could read: one line
    // out of 52 is enough to get a table.
    EXPECT_TRUE(log.contains("'c-a' has no entry"));
}

// --- the parents' area texts -------------------------------------------------------------

TEST(ParentsTexts, ParseAndNameTheMakersAddresses) {
    const auto texts = kAssets / "texts";
    for (const char* name : {"info.json", "contactus.json", "credits.json", "settings.json"}) {
        EXPECT_FALSE(nlohmann::ordered_json::parse(readFile(texts / name)).empty()) << name;
    }
    // The maker has no web site or mail address yet: no made-up address is shown or named.
    const auto settings = nlohmann::ordered_json::parse(readFile(texts / "settings.json"));
    for (const auto& [key, value] : settings.items()) {
        EXPECT_EQ(value.get<std::string>(), "") << key;
    }
    for (const char* name : {"info.json", "contactus.json", "credits.json"}) {
        const std::string text = readFile(texts / name);
        // The raw text is searched, so names and nested values are covered too. The unclosed
        // braces also catch longer placeholder names.
        for (const char* madeUp : {"example.", "{web}", "{mail", "{email", "www.", "http"}) {
            EXPECT_EQ(text.find(madeUp), std::string::npos) << name << " names " << madeUp;
        }
    }
}

TEST(ParentsTexts, PanelsHaveTheirHeadingsInOrder) {
    const auto texts = kAssets / "texts";
    const auto info = nlohmann::ordered_json::parse(readFile(texts / "info.json"));
    std::vector<std::string> titles;
    for (const auto& section : info.at("sections")) {
        titles.push_back(section.at("title").get<std::string>());
        EXPECT_FALSE(section.at("body").empty());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Overview", "Teaching Order", "The Games",
                                                "Supporting Material"}));
    const auto credits = nlohmann::ordered_json::parse(readFile(texts / "credits.json"));
    std::vector<std::string> roles;
    for (const auto& role : credits.at("roles")) {
        roles.push_back(role.at("role").get<std::string>());
    }
    EXPECT_EQ(roles, (std::vector<std::string>{"Design", "Art", "Programming", "Voices",
                                               "Additional Thanks"}));
    const auto contact = nlohmann::ordered_json::parse(readFile(texts / "contactus.json"));
    std::vector<std::string> headings;
    for (const auto& entry : contact.at("texts")) {
        // Entries without a heading may stand between the others and are skipped.
        if (entry.contains("heading")) {
            headings.push_back(entry.at("heading").get<std::string>());
        }
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Web", "Email", "Credits"}));
}

}  // namespace
}  // namespace app
