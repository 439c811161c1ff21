/*
 * Checks how particle definitions in XML-like text become a pex::Record of numeric parameters plus
 * two texture names. Most tests hand text straight to pex::parse and compare the record with a
 * table row, so a new rule usually needs just a new row. Two tests go through pex::load instead,
 * which reads by path through platform::Files and returns either a record or an error text. The
 * last test feeds generated junk and very large inputs to the parser and checks limits on the
 * result rather than exact content.
 */
#include "library/pex.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "platform/files/files.hpp"

namespace app {
namespace {

using Params = std::vector<std::pair<std::string, double>>;

// One row of the parser table. The keys in has must be distinct and complete, because the test
// also compares their count with the size of the record.
struct Case {
    const char* what;
    std::string text;
    Params has;                       // keys with their values
    std::vector<std::string> absent;  // keys the record must not hold
};

// The table is a function-local static, so it is built once, on the first call, and the returned
// reference stays valid for the rest of the run.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"a lifespan of 0 becomes 1, copied to the lower-case key",
         R"(<particleLifeSpan value="0"/>)",
         {{"particleLifeSpan", 1}, {"particleLifespan", 1}},
         {}},
        {"a fractional lifespan is kept and copied",
         R"(<particleLifeSpan value="2.5"/>)",
         {{"particleLifeSpan", 2.5}, {"particleLifespan", 2.5}},
         {}},
        {"no lifespan element gives neither key",
         R"(<speed value="3"/>)",
         {{"speed", 3}},
         {"particleLifeSpan", "particleLifespan"}},
        {"x and y give two suffixed keys and no plain one",
         R"(<gravity x="1.5" y="-2"/>)",
         {{"gravityx", 1.5}, {"gravityy", -2}},
         {"gravity"}},
        {"value and x give both keys",
         R"(<sourcePosition value="7" x="8"></sourcePosition>)",
         {{"sourcePosition", 7}, {"sourcePositionx", 8}},
         {}},
        {"a lower-case attribute name is capitalised, others are appended unchanged",
         R"(<startColor red="0.5" Green="0.25" 9lives="9"/>)",
         {{"startColorRed", 0.5}, {"startColorGreen", 0.25}, {"startColor9lives", 9}},
         {"startColorred"}},
        {"negative numbers, fractions and exponents read whole; data is ignored",
         R"(<angle value="-12.75" data="99"/><size value="1e2"/><half value=".5"/>)",
         {{"angle", -12.75}, {"size", 100}, {"half", 0.5}},
         {"angleData"}},
        {"a value that is no number removes the parameter an earlier element set",
         R"(<speed value="3"/><speed value="fast"/>)",
         {},
         {"speed"}},
        {"a key left without a value removes its parameter",
         R"(<speed value="3"/><speed value/>)",
         {},
         {"speed"}},
        {"the later element wins", R"(<speed value="3"/><speed value="4"/>)", {{"speed", 4}}, {}},
        {"closing tags, the root's attributes and declarations add nothing",
         R"(<?xml version="1.0"?><!-- c --><particleEmitterConfig value="5" x="1">)"
         R"(</speed value="9"><maxParticles value="10"/></particleEmitterConfig>)",
         {{"maxParticles", 10}},
         {"particleEmitterConfig", "particleEmitterConfigx", "speed"}},
        {"text between tags is skipped and tokens split on any other character",
         "hello <duration\tvalue = '4'  >world</duration>",
         {{"duration", 4}},
         {}},
        {"words that spell numbers elsewhere are no numbers here",
         R"(<a value="inf"/><b value="nan"/><c value="1-2"/>)",
         {},
         {"a", "b", "c"}},
    };
    return table;
}

// A key is the element name followed by the attribute name, except that value adds no suffix. So
// gravity with x="1.5" is looked up as gravityx, and startColor with red="0.5" as startColorRed.
TEST(Pex, ParsesEveryCase) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const pex::Record record = pex::parse(c.text);
        for (const auto& [key, value] : c.has) {
            const auto got = record.number(key);
            // The assertion has to come before the dereference below, since a missing key gives an
            // empty optional. It also leaves the whole test, so rows after a missing key are not
            // run.
            ASSERT_TRUE(got.has_value()) << key;
            EXPECT_DOUBLE_EQ(*got, value) << key;
        }
        for (const auto& key : c.absent) {
            EXPECT_FALSE(record.number(key).has_value()) << key;
        }
        // With every expected key found above, an equal count means the record holds nothing else.
        // The absent list therefore mainly gives a clearer message about which unwanted key turned
        // up.
        EXPECT_EQ(record.params.size(), c.has.size());
    }
}

// The name is expected to end at the first underscore or space, while a hyphen, digits and a dot
// stay in it: my_spark.png gives my, but spark-2.png stays whole. A texture passed by the caller
// replaces only the file name, and it supplies one even when the text has no texture element. A
// later texture element whose name has no value clears what the earlier one set.
TEST(Pex, TextureNames) {
    struct TextureCase {
        const char* text;
        std::optional<std::string_view> texture;
        std::optional<std::string> name;
        std::optional<std::string> file;
    };
    const std::vector<TextureCase> table = {
        {R"(<texture name="spark-2.png" data="AAAA"/>)", std::nullopt, "spark-2.png",
         "spark-2.png"},
        {R"(<texture name="my_spark.png"/>)", std::nullopt, "my", "my"},
        {R"(<texture name="two words.png"/>)", std::nullopt, "two", "two"},
        {R"(<texture name="a.png"/>)", "b.png", "a.png", "b.png"},
        {R"(<particleEmitterConfig/>)", std::nullopt, std::nullopt, std::nullopt},
        {R"(<particleEmitterConfig/>)", "b.png", std::nullopt, "b.png"},
        {R"(<texture name="a.png"/><texture name/>)", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.text);
        const pex::Record record = pex::parse(c.text, c.texture);
        EXPECT_EQ(record.textureName, c.name);
        EXPECT_EQ(record.textureFileName, c.file);
        // Texture attributes, data included, must not leak into the numeric parameters.
        EXPECT_TRUE(record.params.empty());
    }
}

// The temporary directory holds no such file, so the load has to fail. The same message must reach
// both the caller, through the result, and the log.
TEST(Pex, MissingFileFailsWithItsName) {
    test_support::TempDir dir;
    platform::Files files(dir.path(), dir.path() / "docs");
    test_support::LogCapture log;
    const auto result = pex::load(files, "images/particles/none.pex");
    EXPECT_FALSE(result.record.has_value());
    EXPECT_EQ(result.error, "images/particles/none.pex not found");
    EXPECT_TRUE(log.contains("images/particles/none.pex not found"));
}

TEST(Pex, ShippedParticleFileLoads) {
    // The second directory deliberately does not exist, so the particle file can come only from
    // the asset directory.
    platform::Files files(std::filesystem::path(TAMBERLO_DEFAULT_ASSET_DIR), "/nonexistent");
    const auto result = pex::load(files, "images/particles/sparkle.pex");
    ASSERT_TRUE(result.record.has_value()) << result.error;
    const auto& record = *result.record;
    EXPECT_EQ(record.textureFileName, "sparkle.png");
    EXPECT_TRUE(files.exists("images/particles/" + *record.textureFileName));
    // Each fallback in these lookups differs from the expected number, so a missing key fails the
    // check instead of passing by accident. That is why gravityy can fall back to 0 while the
    // others use -1.
    EXPECT_DOUBLE_EQ(record.number("particleLifespan").value_or(-1), 0.9);
    EXPECT_DOUBLE_EQ(record.number("maxParticles").value_or(-1), 120);
    EXPECT_DOUBLE_EQ(record.number("gravityy").value_or(0), -120);
    EXPECT_DOUBLE_EQ(record.number("startColorAlpha").value_or(-1), 1);
}

// Any bytes give a record: random noise, unterminated tags, NULs, a tag of very many attributes,
// a large file of tag starts that never close.
TEST(Pex, HostileTextGivesARecord) {
    // A fixed seed gives the same inputs on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(20261227);
    std::vector<std::string> inputs;
    // Fragments of the syntax, which reach deeper into the parser than plain noise does. The NUL
    // is built with a count because a "\0" literal would convert to an empty string.
    const std::string pieces[] = {"<",
                                  ">",
                                  "/",
                                  "</",
                                  "/>",
                                  "=",
                                  "\"",
                                  "a",
                                  "value",
                                  "x",
                                  "y",
                                  "texture",
                                  "name",
                                  "1.5",
                                  "-",
                                  ".",
                                  std::string(1, '\0'),
                                  " ",
                                  "particleLifeSpan",
                                  "data",
                                  "<?",
                                  "\xff"};
    // Every third text is raw bytes and the others are joined fragments, giving 100 and 200
    // inputs. A length of 0 is possible, so empty text may occur too.
    for (int i = 0; i < 300; ++i) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, 400)(random);
        for (int j = 0; j < length; ++j) {
            if (i % 3 == 0) {
                text.push_back(static_cast<char>(random()));
            } else {
                text += pieces[random() % std::size(pieces)];
            }
        }
        inputs.push_back(std::move(text));
    }
    // A million copies of one attribute make a tag of about 6 MB, which shows up any work per
    // attribute that grows with the length of the tag.
    std::string many = "<e";
    for (int i = 0; i < 1'000'000; ++i) {
        many += " a=\"1\"";
    }
    inputs.push_back(many + "/>");
    inputs.push_back(many);  // never closed
    // Here every attribute name differs, so the record itself grows: a0 to a19999 must give 20,000
    // separate keys.
    std::string distinct = "<e";
    for (int i = 0; i < 20'000; ++i) {
        distinct += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    inputs.push_back(distinct + ">");
    // Ten million tag starts make 50 MB without a single closing bracket. A parser that searched
    // to the end of the text from each start would take quadratic time.
    std::string unterminated;
    for (int i = 0; i < 10'000'000; ++i) {
        unterminated += "<tag ";
    }
    inputs.push_back(unterminated);
    inputs.push_back(std::string(1 << 20, '\0'));

    for (const auto& text : inputs) {
        const pex::Record record = pex::parse(text);
        // A parameter needs at least one byte of text, so the text's length is an upper limit that
        // holds for any input.
        EXPECT_LE(record.params.size(), text.size());
    }
    // These checks count from the end of the list, where the five large inputs stand: 5 is the
    // closed tag, 4 the same tag left open, 3 the distinct names. Appending another input shifts
    // them all. The repeated attribute folds into the one key eA, and the open tag must give
    // nothing.
    EXPECT_EQ(pex::parse(inputs[inputs.size() - 5]).number("eA"), 1.0);
    EXPECT_TRUE(pex::parse(inputs[inputs.size() - 4]).params.empty());
    EXPECT_EQ(pex::parse(inputs[inputs.size() - 3]).params.size(), 20'000u);
}

}  // namespace
}  // namespace app
