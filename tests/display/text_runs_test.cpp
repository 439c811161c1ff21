// Lines split into runs of one face and direction, in drawing order; and the font store's
// layout of names in scripts the app's own fonts lack, over the fonts installed on the system.
#include "platform/display/text_runs.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/text.hpp"

namespace platform {

void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{" << r.text << ", face " << r.face << (r.rtl ? ", rtl}" : ", ltr}");
}

namespace {

struct RunCase {
    const char* name;
    const char* line;
    std::vector<TextRun> runs;  // left to right on screen
};

// Face 1 draws emoji, face 2 Arabic and Hebrew; face 0 the rest.
int testFace(char32_t c) {
    if (isEmoji(c) || (c >= 0x1F3FB && c <= 0x1F3FF)) {
        return 1;
    }
    return (c >= 0x0590 && c <= 0x06FF) ? 2 : 0;
}

TEST(TextRuns, SplitByFaceAndLaidOutInReadingDirection) {
    const std::vector<RunCase> cases = {
        {"latin", "Ann Bo", {{"Ann Bo", 0, false}}},
        {"emoji after a name",
         "Bo\xF0\x9F\x98\x80",
         {{"Bo", 0, false}, {"\xF0\x9F\x98\x80", 1, false}}},
        {"skin tone stays with its emoji",
         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
         {{"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1, false}}},
        {"hebrew", "שלום", {{"שלום", 2, true}}},
        {"hebrew inside a latin line", "Ann שלום", {{"Ann ", 0, false}, {"שלום", 2, true}}},
        {"a right-to-left line reads from the right",
         "שלום Ann",
         {{"Ann", 0, false}, {" ", 0, true}, {"שלום", 2, true}}},
        {"two arabic words keep their order from the right",
         "مرحبا يا",
         {{"يا", 2, true}, {" ", 0, true}, {"مرحبا", 2, true}}},
        {"digits in a right-to-left line stay left to right",
         "אב 12",
         {{"12", 0, false}, {" ", 0, true}, {"אב", 2, true}}},
        {"emoji at the end of an arabic name goes to the left",
         "سلام \xF0\x9F\x98\x80",
         {{"\xF0\x9F\x98\x80", 1, true}, {" ", 0, true}, {"سلام", 2, true}}},
    };
    for (const RunCase& c : cases) {
        EXPECT_EQ(layoutRuns(c.line, testFace), c.runs) << c.name;
    }
}

TEST(TextRuns, MalformedTextStillLaysOut) {
    const auto runs = layoutRuns("a\xC3", testFace);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "a\xEF\xBF\xBD");
}

// Names in scripts the stand-in fonts lack are drawn in fonts that have every one of their
// characters, and take room on the line.
TEST(FontFallbackLayout, EveryCharacterOfANameIsDrawnInAFontThatHasIt) {
    auto fonts = std::make_shared<FontStore>(TAMBERLO_DEFAULT_ASSET_DIR);
    ASSERT_TRUE(fonts->loadMap(std::filesystem::path(TAMBERLO_DEFAULT_ASSET_DIR) / "fonts" /
                               "fontmap.json"));
    for (const char* name : {"Mia \xF0\x9F\x98\x80", "שלום", "مرحبا", "小明", "Zoë"}) {
        SCOPED_TRACE(name);
        const auto runs = fonts->layoutLine("Happy Monkey", 140, name);
        ASSERT_FALSE(runs.empty());
        int width = 0;
        for (const auto& run : runs) {
            width += run.width;
            for (const char32_t c : decodeUtf8(run.text)) {
                EXPECT_NE(TTF_GlyphIsProvided32(run.font, c), 0)
                    << "U+" << std::hex << static_cast<unsigned>(c) << " draws as a box";
            }
        }
        EXPECT_GT(width, 60);
        EXPECT_EQ(fonts->lineWidth("Happy Monkey", 140, name), width);
    }
}

// Arabic letters join: shaped as one word they take less room than side by side on their own.
TEST(FontFallbackLayout, ArabicIsShapedIntoJoinedLetters) {
    auto fonts = std::make_shared<FontStore>(TAMBERLO_DEFAULT_ASSET_DIR);
    ASSERT_TRUE(fonts->loadMap(std::filesystem::path(TAMBERLO_DEFAULT_ASSET_DIR) / "fonts" /
                               "fontmap.json"));
    const std::string word = "سسسس";
    const int alone = fonts->lineWidth("Happy Monkey", 140, "س");
    EXPECT_LT(fonts->lineWidth("Happy Monkey", 140, word), 4 * alone - 20);
}

}  // namespace
}  // namespace platform
