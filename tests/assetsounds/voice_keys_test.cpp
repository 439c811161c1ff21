/*
 * Checks how voice keys are collected from a JSON word map, which keys are refused, and how a
 * letter fills the gap in a word pattern. The gathering tests pass a map to gatherVoiceKeys, which
 * returns the accepted keys along with a list of what it refused; byKey then indexes the keys for
 * lookup. The last two tests call isSafeKey and fillGap directly. Gathered keys must pass
 * isSafeKey too, so a change to that rule also changes what gathering returns.
 */
#include "assetgen/sounds/voice_keys.hpp"

#include <gtest/gtest.h>

#include <map>

namespace assetgen::snd {
namespace {

// A small map with every section in use. g_sublist nests one level deeper than g_imagesublists:
// its outer key "2" holds entries of the shape that the other has at its top.
const nlohmann::json kWords = nlohmann::json::parse(R"({
  "g_letterlist": [["s", "a"], ["ch", "ck"]],
  "g_wordlist": [["sat", "as"], ["chip"]],
  "g_sublist": {"2": {"ck": {"ck": "du_"}, "chop": {"ch": "_op"}}},
  "g_keyletterimages": {"s": "snake", "a": "apple"},
  "g_imagesublists": {"bag": {"b": "_ag"}, "chain": {"ch": "_ain"}}
})");

// If a key occurs twice, the later entry replaces the earlier one, so tests that use this map do
// not notice duplicates.
std::map<std::string, VoiceKey> byKey(const VoiceKeys& keys) {
    std::map<std::string, VoiceKey> out;
    for (const auto& k : keys.keys) {
        out[k.key] = k;
    }
    return out;
}

TEST(VoiceKeys, GathersEveryKeyTheAppAsksFor) {
    const VoiceKeys keys = gatherVoiceKeys(kWords);
    EXPECT_TRUE(keys.refused.empty());
    const auto all = byKey(keys);
    struct Case {
        const char* key;
        KeyKind kind;
        const char* letter;
        const char* word;
    };
    // "duck" appears nowhere in the input: it is "du_" filled with "ck". A letter's name key is
    // "letter" followed by the letter twice, hence "letterss" and "letterchch".
    const Case cases[] = {
        {"bag", KeyKind::Word, "", "bag"},           // picture word
        {"chain", KeyKind::Word, "", "chain"},       // picture word
        {"sat", KeyKind::Word, "", "sat"},           // stage word
        {"duck", KeyKind::Word, "", "duck"},         // sub-word with its gap filled
        {"chop", KeyKind::Word, "", "chop"},         // sub-list key that is a word
        {"ck", KeyKind::Letter, "ck", ""},           // sub-list key that is a letter
        {"ch", KeyKind::Letter, "ch", ""},           // digraph
        {"x", KeyKind::Letter, "x", ""},             // alphabet, for distractors
        {"letterss", KeyKind::LetterName, "s", ""},  // the letter's name
        {"letterchch", KeyKind::LetterName, "ch", ""},
        {"s-snake", KeyKind::Mnemonic, "s", "snake"},
        {"a-apple", KeyKind::Mnemonic, "a", "apple"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto it = all.find(c.key);
        // Stops the test at the first missing key, because the iterator is dereferenced next.
        ASSERT_NE(it, all.end());
        EXPECT_EQ(it->second.kind, c.kind);
        EXPECT_EQ(it->second.letter, c.letter);
        EXPECT_EQ(it->second.word, c.word);
    }
    // Letters of the alphabet are never named ("letterxx"): only taught letters are introduced.
    EXPECT_FALSE(all.contains("letterxx"));
    // The patterns themselves are not keys.
    EXPECT_FALSE(all.contains("_ag"));
    EXPECT_FALSE(all.contains("du_"));
}

TEST(VoiceKeys, RefusesUnsafeKeysAndMalformedEntriesButKeepsTheRest) {
    // Each section mixes wrong entries with good ones or has the wrong type altogether, such as
    // the array for g_sublist. One bad entry must not cost its neighbours: "dog" comes last in a
    // list of four bad items.
    const auto words = nlohmann::json::parse(R"({
      "g_letterlist": [["s", "../x"], "oops"],
      "g_wordlist": [["Sat", "a/b", "", 7, "dog"]],
      "g_imagesublists": {"cat": {"c": "_at"}, "bad name": 3},
      "g_keyletterimages": {"s": 5},
      "g_sublist": []
    })");
    const VoiceKeys keys = gatherVoiceKeys(words);
    const auto all = byKey(keys);
    EXPECT_TRUE(all.contains("dog"));
    EXPECT_TRUE(all.contains("cat"));
    EXPECT_TRUE(all.contains("letterss"));
    for (const auto& bad : {"../x", "Sat", "a/b", ""}) {
        EXPECT_FALSE(all.contains(bad)) << bad;
    }
    // "bad name" is a safe key (blanks are allowed) even though its entry is malformed.
    EXPECT_TRUE(all.contains("bad name"));
    // A lower bound, so the exact number of reports is left open. The input has nine wrong
    // entries.
    EXPECT_GE(keys.refused.size(), 7u);
    // Covers whatever else was gathered, beyond the bad keys named above.
    for (const auto& k : keys.keys) {
        EXPECT_TRUE(isSafeKey(k.key)) << k.key;
    }
}

TEST(VoiceKeys, NotAMapGivesNoKeys) {
    // An array at the top level is reported as a single refusal instead of raising an exception.
    const VoiceKeys keys = gatherVoiceKeys(nlohmann::json::array());
    EXPECT_TRUE(keys.keys.empty());
    EXPECT_EQ(keys.refused.size(), 1u);
}

TEST(VoiceKeys, SafeKeys) {
    for (const auto& good : {"bag", "s-snake", "letterss", "hip hip", "a_b", "abc123"}) {
        EXPECT_TRUE(isSafeKey(good)) << good;
    }
    // Capitals, slashes, dots, control characters and bytes outside ASCII are each enough to
    // refuse a key, and so is an empty one. The blank, hyphen and underscore in the good list are
    // allowed.
    for (const auto& bad :
         {"", "Bag", "a/b", "..", ".hidden", "a\\b", "caf\xc3\xa9", "a\nb", "x.mp3"}) {
        EXPECT_FALSE(isSafeKey(bad)) << bad;
    }
}

// Text without a gap comes back unchanged and the letter is ignored. In "_ai_" the second gap
// stays.
TEST(VoiceKeys, FillGapReplacesOnlyTheFirstGap) {
    EXPECT_EQ(fillGap("_ag", "b"), "bag");
    EXPECT_EQ(fillGap("ba_", "g"), "bag");
    EXPECT_EQ(fillGap("_ai_", "ch"), "chai_");
    EXPECT_EQ(fillGap("bag", "x"), "bag");
}

}  // namespace
}  // namespace assetgen::snd
