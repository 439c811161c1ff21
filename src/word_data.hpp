// The lesson content: per stage the letters in teaching order and the words, optional sub-words,
// the mnemonic word per single letter and the picture-word table. It is read once at start-up
// from the pack's "data/words.json" into typed records and never changed afterwards.
//
// Stages are numbered from 1; the lists are stored from index 0, so use letters(stage) and
// words(stage), which give an empty list for a stage that does not exist.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>

namespace platform {
class Files;
}

namespace app {

inline constexpr std::string_view kWordDataPath = "data/words.json";

// The pattern with its first "_" replaced by the grapheme ("b_g" + "a" gives "bag"); a pattern
// without a gap comes back unchanged.
std::string fillPattern(std::string_view pattern, std::string_view grapheme);

// Splits a word into the sounds a child hears when it is sounded out: at each place the longest
// of the given graphemes that matches ("sh", "ck", "qu" before single letters), else the one
// character there. With "sh" among the graphemes, "ship" gives "sh", "i", "p".
std::vector<std::string> splitGraphemes(std::string_view word,
                                        const std::vector<std::string>& graphemes);

// One grapheme of a picture word: grapheme -> the word with that grapheme blanked by "_".
// Kept in authored order.
using PictureEntry = nlohmann::ordered_map<std::string, std::string>;
// Picture word -> its entries, in authored order. Each key names the picture
// "images/imagelearning/<word>.png" and a voice file.
using ImageSubLists = nlohmann::ordered_map<std::string, PictureEntry>;

// A sub-word of a stage: the word meant is the pattern with its gap filled by the grapheme.
struct SubWord {
    std::string grapheme;
    std::string pattern;

    std::string word() const { return fillPattern(pattern, grapheme); }
    // The letter spaces of the spelling game: the grapheme as one space in the gap's place, the
    // rest of the pattern split by the given graphemes (splitGraphemes) on either side of it
    // ("_ick" with "br" gives "br", "i", "ck" when "ck" is among them).
    std::vector<std::string> spaces(const std::vector<std::string>& graphemes = {}) const;
};
// Key (the grapheme it practises, or the whole word) -> sub-word, in authored order.
using StageSubList = nlohmann::ordered_map<std::string, SubWord>;

struct WordData {
    // Per stage (index stage - 1): the stage's letters in teaching order; a letter may be a
    // grapheme of several characters ("ck", "qu", "st").
    std::vector<std::vector<std::string>> g_letterlist;
    // Per stage (index stage - 1): the stage's words.
    std::vector<std::vector<std::string>> g_wordlist;
    // Stage number -> its sub-words; stages without sub-words have no entry.
    std::map<int, StageSubList> g_sublist;
    // Single-character letter -> its mnemonic word ("s" -> "snake").
    std::map<std::string, std::string, std::less<>> g_keyletterimages;
    ImageSubLists g_imagesublists;

    int stageCount() const { return static_cast<int>(g_letterlist.size()); }
    const std::vector<std::string>& letters(int stage) const;
    const std::vector<std::string>& words(int stage) const;
    // Null when the stage has no sub-words.
    const StageSubList* subwords(int stage) const;
    // The picture words shown for a letter: those that begin with it and carry its entry; when
    // none begins with it (x, whose words end in it), those that carry its entry anywhere.
    std::vector<std::string> picturesFor(std::string_view letter) const;
    // Every letter and grapheme of the stages 1 to `stage`: what a child has been taught there.
    std::vector<std::string> taughtGraphemes(int stage) const;
    // The word sounded out by what is taught up to the stage (splitGraphemes).
    std::vector<std::string> soundOut(std::string_view word, int stage) const;
};

struct WordDataParse {
    WordData data;
    // Entries that had the wrong form and were skipped.
    std::vector<std::string> problems;
};

// Reads the document's five tables into typed records; malformed entries are skipped and named.
WordDataParse parseWordData(const nlohmann::ordered_json& document);

// Checks the content against what the letter introduction, the games and the level map need;
// one line per problem, empty when the content is sound.
std::vector<std::string> validateWordData(const WordData& data);

// Development aid that nothing calls: every word key (picture words, stage words, letters and
// sub-word keys) whose voice file is missing from the pack in either voice, as the paths
// voicePath(voice, key) gives; each is also logged as "MISSING: " and the path.
std::vector<std::string> assetCheck(
    const WordData& data, const platform::Files& files,
    const std::function<std::string(int voice, std::string_view key)>& voicePath);

// Reads, parses and validates the word data of the pack, logging one line per problem. A missing
// or unreadable file is logged and gives empty word data.
WordData loadWordData(const platform::Files& files, std::string_view path = kWordDataPath);

}  // namespace app
