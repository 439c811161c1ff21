/*
 * Turns the JSON word file into typed lesson records, answers questions about a stage from them,
 * and checks that the content can carry the games. loadWordData is the main path: it decodes the
 * file, parseWordData keeps what has the right form, and validateWordData then inspects the
 * records through their own lookups, such as picturesFor and soundOut. Both steps collect problems
 * as text instead of stopping, so one load can report many of them and still return the records.
 * assetCheck stands apart and works on records that are already loaded.
 */
#include "word_data.hpp"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/files/files.hpp"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// letters() and words() return references, so their empty answer has to be an object that outlives
// the call.
const std::vector<std::string> kNoStrings;

// Stage count and letters per stage that the level map's layout is drawn for.
constexpr int kStages = 16;
constexpr std::size_t kLettersPerStage = 4;
// The spelling game spells plain words shorter than this, and lays out at most four bubbles.
constexpr std::size_t kShortWord = 5;
constexpr std::size_t kBubbles = 4;
constexpr std::size_t kSubWordsWithoutShortWords = 13;
// The picture game draws three distractor pictures for each of its eight fish.
constexpr std::size_t kPictureDistractors = 24;

// Graphemes whose letters do not say their own sounds one after the other: before a stage teaches
// one, a word holding it cannot be sounded out. Every other grapheme of several letters is a
// blend of the sounds of its letters.
constexpr std::string_view kDigraphs[] = {"ch", "ck", "ng", "nk", "qu", "sh", "th"};

// Separates digraphs from blends: "sh" gives true, "st" gives false, and so does a single letter.
// validateWordData asks for a first-letter entry only where this gives false.
bool isDigraph(std::string_view grapheme) {
    return std::find(std::begin(kDigraphs), std::end(kDigraphs), grapheme) != std::end(kDigraphs);
}

// Accepts only a to z, so a capital, space, hyphen or accented letter fails, and so does a "_"
// left in a filled pattern. The empty text needs its own test because all_of gives true for it.
bool isLowerWord(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string stageName(int stage) {
    return "stage " + std::to_string(stage);
}

// Keeps the texts in their order and goes on past other values: ["a", 5, "b"] gives "a" and "b"
// plus one problem. A value that is no list at all gives an empty result.
std::vector<std::string> readStrings(const Json& list, const std::string& where,
                                     std::vector<std::string>& problems) {
    std::vector<std::string> out;
    if (!list.is_array()) {
        problems.push_back(where + " is not a list");
        return out;
    }
    for (const auto& item : list) {
        if (item.is_string()) {
            out.push_back(item.get<std::string>());
        } else {
            problems.push_back(where + " holds a value that is not a text: " + item.dump());
        }
    }
    return out;
}

std::vector<std::vector<std::string>> readStageLists(const Json& document, const char* name,
                                                     std::vector<std::string>& problems) {
    std::vector<std::vector<std::string>> out;
    const auto found = document.find(name);
    if (found == document.end() || !found->is_array()) {
        problems.push_back(std::string(name) + " is missing or not a list");
        return out;
    }
    int stage = 0;
    for (const auto& entry : *found) {
        ++stage;
        // A malformed stage still adds its empty list, because the position is the stage number.
        // If stage 3 were left out, stage 4 would move to index 2 and be read as stage 3.
        out.push_back(readStrings(entry, std::string(name) + " " + stageName(stage), problems));
    }
    return out;
}

// {"grapheme": "pattern", ...}
PictureEntry readEntry(const Json& object, const std::string& where,
                       std::vector<std::string>& problems) {
    PictureEntry entry;
    if (!object.is_object()) {
        problems.push_back(where + " is not a map");
        return entry;
    }
    // One bad pattern drops only its own grapheme, so the entry can come back shorter than the
    // object, or empty. Callers that need a certain size have to check it.
    for (const auto& item : object.items()) {
        if (item.value().is_string()) {
            entry.emplace(item.key(), item.value().get<std::string>());
        } else {
            problems.push_back(where + " has a pattern that is not a text for " +
                               inQuotes(item.key()));
        }
    }
    return entry;
}

void readSubLists(const Json& document, WordData& data, std::vector<std::string>& problems) {
    const auto found = document.find("g_sublist");
    if (found == document.end()) {
        return;  // sub-words are optional
    }
    if (!found->is_object()) {
        problems.push_back("g_sublist is not a map");
        return;
    }
    for (const auto& byStage : found->items()) {
        int stage = 0;
        // stoi throws on text without a leading number and on one too large for int, and it stops
        // quietly at the first character that does not fit. "12x" gives 12 with used at 2 of 3
        // characters, so the length test turns it down. All these cases end as stage 0, which is
        // rejected below together with negative numbers.
        try {
            std::size_t used = 0;
            stage = std::stoi(byStage.key(), &used);
            if (used != byStage.key().size()) {
                stage = 0;
            }
        } catch (const std::exception&) {
            stage = 0;
        }
        if (stage < 1) {
            problems.push_back("g_sublist has a key that is not a stage number: " +
                               inQuotes(byStage.key()));
            continue;
        }
        const std::string where = "g_sublist " + stageName(stage);
        if (!byStage.value().is_object()) {
            problems.push_back(where + " is not a map");
            continue;
        }
        // Keys that read as the same number, such as "3" and "03", fill one list. When both hold
        // the same sub-word key, emplace keeps the one that came first.
        StageSubList& list = data.g_sublist[stage];
        for (const auto& item : byStage.value().items()) {
            const PictureEntry pair =
                readEntry(item.value(), where + " " + inQuotes(item.key()), problems);
            // A pattern that is not a text was already named by readEntry and left out, so {"a":
            // 5} arrives here with size 0 and is named a second time.
            if (pair.size() != 1) {
                problems.push_back(where + " " + inQuotes(item.key()) +
                                   " is not one grapheme with its pattern");
                continue;
            }
            list.emplace(item.key(), SubWord{pair.begin()->first, pair.begin()->second});
        }
    }
}

// Distinct letters of the stage that are not among the given spaces.
std::size_t lettersOutside(const std::vector<std::string>& stageLetters,
                           const std::vector<std::string>& spaces) {
    // The set makes a letter that the stage lists twice count once, since it can supply only one
    // distinct bubble.
    std::set<std::string> outside;
    for (const auto& letter : stageLetters) {
        if (std::find(spaces.begin(), spaces.end(), letter) == spaces.end()) {
            outside.insert(letter);
        }
    }
    return outside.size();
}

// What of the word a child cannot sound out with the graphemes taught so far: a letter or
// grapheme not yet taught, a digraph not yet taught (heard letter by letter it says something
// else), or a doubled letter (one sound written twice is never taught). Empty when decodable.
std::string untaughtIn(const std::string& word, const std::vector<std::string>& taught,
                       const std::vector<std::string>& sounds) {
    // The order of the three tests decides which obstacle is named. Take "duck" when d, u, c and k
    // are taught but "ck" is not: each sound passes here, and the search for digraphs in the whole
    // word then returns "ck".
    for (const std::string& sound : sounds) {
        if (std::find(taught.begin(), taught.end(), sound) == taught.end()) {
            return sound;
        }
    }
    for (const std::string_view digraph : kDigraphs) {
        if (word.find(digraph) != std::string::npos &&
            std::find(taught.begin(), taught.end(), digraph) == taught.end()) {
            return std::string(digraph);
        }
    }
    // Starts at 1 because each letter is compared with the one before it; an empty or one-letter
    // word skips the loop. "bell" returns "ll".
    for (std::size_t i = 1; i < word.size(); ++i) {
        if (word[i] == word[i - 1]) {
            return word.substr(i - 1, 2);
        }
    }
    return {};
}

// Adds at most one problem per word, the first obstacle untaughtIn meets, so mending a word's
// content can bring up a further one on the next load.
void checkDecodable(const std::string& word, const std::vector<std::string>& taught,
                    const std::vector<std::string>& sounds, const std::string& what,
                    std::vector<std::string>& problems) {
    const std::string untaught = untaughtIn(word, taught, sounds);
    if (!untaught.empty()) {
        problems.push_back(what + " uses " + inQuotes(untaught) + ", not taught by then");
    }
}

void checkSpelling(const std::vector<std::string>& stageLetters,
                   const std::vector<std::string>& spaces, const std::string& what,
                   std::vector<std::string>& problems) {
    // The first test also keeps the unsigned subtraction from wrapping. "cat" fills 3 of the 4
    // bubbles, so the stage must offer at least 1 letter outside c, a and t; a word with 4 or more
    // spaces needs no distractor.
    if (spaces.size() < kBubbles &&
        lettersOutside(stageLetters, spaces) < kBubbles - spaces.size()) {
        problems.push_back(what + " leaves too few letters of its stage for distractor bubbles");
    }
}

bool hasEntry(const PictureEntry& entry, std::string_view letter) {
    return entry.find(std::string(letter)) != entry.end();
}

}  // namespace

std::string fillPattern(std::string_view pattern, std::string_view grapheme) {
    std::string out(pattern);
    const std::size_t gap = out.find('_');
    // Only one gap is filled. A second "_" stays in the result, which lets validateWordData reject
    // such a pattern, as the outcome then differs from the word.
    if (gap != std::string::npos) {
        out.replace(gap, 1, grapheme);
    }
    return out;
}

std::vector<std::string> SubWord::spaces(const std::vector<std::string>& graphemes) const {
    const std::size_t gap = pattern.find('_');
    if (gap == std::string::npos) {
        return splitGraphemes(pattern, graphemes);
    }
    // The parts beside the gap are split separately, so no grapheme can form across its edge.
    // "_hip" with "s" gives "s", "h", "i", "p" even when "sh" is taught, whereas splitting the
    // filled word would give "sh", "i", "p".
    std::vector<std::string> out =
        splitGraphemes(std::string_view(pattern).substr(0, gap), graphemes);
    out.push_back(grapheme);
    const std::vector<std::string> after =
        splitGraphemes(std::string_view(pattern).substr(gap + 1), graphemes);
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

std::vector<std::string> splitGraphemes(std::string_view word,
                                        const std::vector<std::string>& graphemes) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < word.size()) {
        // Starting at 1 guarantees progress when nothing matches, and it means an empty grapheme
        // is never chosen. Only a strictly longer match replaces the current one, so the order of
        // the graphemes does not matter: "sick" gives "s", "i", "ck" wherever "ck" stands in the
        // list.
        std::size_t length = 1;
        for (const std::string& grapheme : graphemes) {
            if (grapheme.size() > length && word.substr(at).starts_with(grapheme)) {
                length = grapheme.size();
            }
        }
        out.emplace_back(word.substr(at, length));
        at += length;
    }
    return out;
}

std::vector<std::string> WordData::picturesFor(std::string_view letter) const {
    std::vector<std::string> beginning;
    std::vector<std::string> anywhere;
    for (const auto& [word, entry] : g_imagesublists) {
        // The empty letter is ruled out first because starts_with gives true for it. A word that
        // begins with the letter but has no entry for it is left out as well.
        if (!letter.empty() && hasEntry(entry, letter)) {
            (word.starts_with(letter) ? beginning : anywhere).push_back(word);
        }
    }
    // The two groups are never mixed: one word that begins with the letter is enough to hide those
    // that only contain it.
    return beginning.empty() ? anywhere : beginning;
}

std::vector<std::string> WordData::taughtGraphemes(int stage) const {
    std::vector<std::string> out;
    // The upper bound is clamped to the last stage, so a larger number gives everything taught,
    // and 0 or less gives an empty list. Repeats are dropped while the teaching order stays.
    for (int taught = 1; taught <= std::min(stage, stageCount()); ++taught) {
        for (const std::string& letter : letters(taught)) {
            if (std::find(out.begin(), out.end(), letter) == out.end()) {
                out.push_back(letter);
            }
        }
    }
    return out;
}

std::vector<std::string> WordData::soundOut(std::string_view word, int stage) const {
    // The same word can split differently by stage: "ship" gives "s", "h", "i", "p" until "sh" is
    // taught, and "sh", "i", "p" from then on.
    return splitGraphemes(word, taughtGraphemes(stage));
}

const std::vector<std::string>& WordData::letters(int stage) const {
    if (stage < 1 || stage > stageCount()) {
        return kNoStrings;
    }
    return g_letterlist[static_cast<std::size_t>(stage - 1)];
}

const std::vector<std::string>& WordData::words(int stage) const {
    // Measured against the word list itself and not stageCount(), as the two tables may differ in
    // length. validateWordData reports such a difference but still walks the stages.
    if (stage < 1 || stage > static_cast<int>(g_wordlist.size())) {
        return kNoStrings;
    }
    return g_wordlist[static_cast<std::size_t>(stage - 1)];
}

const StageSubList* WordData::subwords(int stage) const {
    const auto found = g_sublist.find(stage);
    // The pointer leads into the map, so it holds only as long as this WordData exists and keeps
    // the entry.
    return found == g_sublist.end() ? nullptr : &found->second;
}

WordDataParse parseWordData(const nlohmann::ordered_json& document) {
    WordDataParse result;
    auto& problems = result.problems;
    // Without this test a document of the wrong kind would be reported once for each required
    // table. Past it, the tables are read independently, and a missing one does not keep the
    // others from loading.
    if (!document.is_object()) {
        problems.push_back("the word data is not a map");
        return result;
    }
    WordData& data = result.data;
    data.g_letterlist = readStageLists(document, "g_letterlist", problems);
    data.g_wordlist = readStageLists(document, "g_wordlist", problems);
    readSubLists(document, data, problems);

    const auto mnemonics = document.find("g_keyletterimages");
    if (mnemonics == document.end() || !mnemonics->is_object()) {
        problems.push_back("g_keyletterimages is missing or not a map");
    } else {
        for (const auto& item : mnemonics->items()) {
            if (item.value().is_string()) {
                data.g_keyletterimages.emplace(item.key(), item.value().get<std::string>());
            } else {
                problems.push_back("g_keyletterimages " + inQuotes(item.key()) + " is not a text");
            }
        }
    }

    const auto pictures = document.find("g_imagesublists");
    if (pictures == document.end() || !pictures->is_object()) {
        problems.push_back("g_imagesublists is missing or not a map");
    } else {
        for (const auto& item : pictures->items()) {
            data.g_imagesublists.emplace(
                item.key(),
                readEntry(item.value(), "g_imagesublists " + inQuotes(item.key()), problems));
        }
    }
    return result;
}

std::vector<std::string> validateWordData(const WordData& data) {
    std::vector<std::string> problems;
    // The checks follow the stages that are present, not the expected 16, so a short or long table
    // still has its content examined.
    const int stages = data.stageCount();
    if (stages != kStages) {
        problems.push_back("g_letterlist holds " + std::to_string(stages) + " stages, not " +
                           std::to_string(kStages));
    }
    if (data.g_wordlist.size() != data.g_letterlist.size()) {
        problems.push_back("g_wordlist holds " + std::to_string(data.g_wordlist.size()) +
                           " stages, g_letterlist " + std::to_string(stages));
    }

    // Pictures.
    for (const auto& [word, entry] : data.g_imagesublists) {
        const std::string what = "picture word " + inQuotes(word);
        if (!isLowerWord(word)) {
            problems.push_back(what + " is not a lower-case word");
        }
        if (entry.empty()) {
            problems.push_back(what + " has no grapheme");
        }
        // A blend at the start keeps its first letter's sound: "star" is right for s.
        for (const auto& [grapheme, pattern] : entry) {
            // Take "star" with an entry for "st": without one for "s" as well, picturesFor("s")
            // would pass the word over. Digraphs are exempt, as "ship" does not begin with the
            // sound of s.
            if (grapheme.size() > 1 && !isDigraph(grapheme) && word.starts_with(grapheme) &&
                !hasEntry(entry, word.substr(0, 1))) {
                problems.push_back(what + " begins with the blend " + inQuotes(grapheme) +
                                   " but has no entry for " + inQuotes(word.substr(0, 1)));
            }
        }
        for (const auto& [grapheme, pattern] : entry) {
            if (!isLowerWord(grapheme)) {
                problems.push_back(what +
                                   " has a grapheme that is not lower case: " + inQuotes(grapheme));
            }
            // The gap is tested separately because a pattern without one comes back unchanged: the
            // plain text "bag" would otherwise pass as a pattern for "bag". "b_g" with "a" passes
            // both tests.
            if (pattern.find('_') == std::string::npos || fillPattern(pattern, grapheme) != word) {
                problems.push_back(what + ": pattern " + inQuotes(pattern) + " with " +
                                   inQuotes(grapheme) + " does not give the word");
            }
        }
    }

    for (int stage = 1; stage <= stages; ++stage) {
        const std::string where = stageName(stage);
        const auto& letters = data.letters(stage);
        if (letters.size() != kLettersPerStage) {
            problems.push_back(where + " has " + std::to_string(letters.size()) + " letters, not " +
                               std::to_string(kLettersPerStage));
        }
        std::set<std::string> seen;
        for (const auto& letter : letters) {
            const std::string what = where + " letter " + inQuotes(letter);
            if (!isLowerWord(letter)) {
                problems.push_back(what + " is not lower case");
            }
            if (!seen.insert(letter).second) {
                problems.push_back(what + " is listed twice");
            }
            const std::size_t pictures = data.picturesFor(letter).size();
            if (pictures == 0) {
                problems.push_back(what + " has no picture word with an entry for it");
            }
            // picturesFor returns a part of this same table, so the subtraction cannot go below
            // zero. With 30 picture words and 7 for the letter, 23 remain, one fewer than the 24
            // needed.
            if (data.g_imagesublists.size() - pictures < kPictureDistractors) {
                problems.push_back(what + " leaves too few distractor pictures");
            }
            // Only single letters need a second picture and a mnemonic word; a grapheme such as
            // "ck" needs just one picture.
            if (letter.size() == 1) {
                if (pictures < 2) {
                    problems.push_back(what + " has fewer than two pictures to introduce it");
                }
                const auto mnemonic = data.g_keyletterimages.find(letter);
                if (mnemonic == data.g_keyletterimages.end()) {
                    problems.push_back(what + " has no mnemonic word");
                } else if (!isLowerWord(mnemonic->second)) {
                    problems.push_back(what + " has a mnemonic that is not a lower-case word");
                }
            }
        }

        // Words, and what the spelling game needs of them.
        const std::vector<std::string> taught = data.taughtGraphemes(stage);
        std::size_t shortWords = 0;
        for (const auto& word : data.words(stage)) {
            const std::string what = where + " word " + inQuotes(word);
            if (!isLowerWord(word)) {
                problems.push_back(what + " is not a lower-case word");
                // The later checks assume plain lower-case letters, so a malformed word is
                // reported once and does not count as a short word either.
                continue;
            }
            const std::vector<std::string> sounds = data.soundOut(word, stage);
            checkDecodable(word, taught, sounds, what, problems);
            // The length is counted in letters, not sounds: "ship" has 4 letters and counts as
            // short, though it may fill only 3 spaces. Longer words still have to be decodable but
            // need no distractors.
            if (word.size() < kShortWord) {
                ++shortWords;
                checkSpelling(letters, sounds, what, problems);
            }
        }
        std::size_t subwordCount = 0;
        if (const StageSubList* subwords = data.subwords(stage)) {
            subwordCount = subwords->size();
            for (const auto& [key, sub] : *subwords) {
                const std::string what = where + " sub-word " + inQuotes(key);
                const std::string word = sub.word();
                // The filled word is tested, so a stray second gap fails here too. The grapheme
                // has its own test because an empty one could still leave a lower-case word: "_at"
                // would give "at".
                if (sub.pattern.find('_') == std::string::npos || !isLowerWord(word) ||
                    !isLowerWord(sub.grapheme)) {
                    problems.push_back(what + " is not a lower-case pattern with a gap");
                    continue;
                }
                if (key != sub.grapheme && key != word) {
                    problems.push_back(what + " is keyed neither by its grapheme nor its word");
                }
                // Uses the sub-word's own spaces instead of soundOut, so the practised grapheme is
                // judged as one unit. "_ick" with "br" is reported for "br" unless that blend
                // itself has been taught, even when b and r have.
                const auto spaces = sub.spaces(taught);
                checkDecodable(word, taught, spaces, what, problems);
                if (spaces.size() > kBubbles) {
                    problems.push_back(what + " has more letter spaces than the bubble row holds");
                }
                checkSpelling(letters, spaces, what, problems);
            }
        }
        // Short words and sub-words can stand in for each other: one short word is enough, and
        // without any the stage needs at least 13 sub-words. Malformed sub-words kept by the
        // parser are included in that count.
        if (shortWords == 0 && subwordCount < kSubWordsWithoutShortWords) {
            problems.push_back(where + " has no word of fewer than 5 letters to spell");
        }
    }
    for (const auto& [stage, list] : data.g_sublist) {
        // The stage loop above never reaches these lists, so without this test they would go
        // unnoticed. Numbers below 1 do not occur in parsed data, as readSubLists drops them.
        if (stage > stages) {
            problems.push_back("g_sublist names " + stageName(stage) + ", which does not exist");
        }
    }
    return problems;
}

std::vector<std::string> assetCheck(
    const WordData& data, const platform::Files& files,
    const std::function<std::string(int voice, std::string_view key)>& voicePath) {
    // Repeats are left in, since a word may be both a picture word and a stage word; the paths are
    // filtered further down. Sub-words contribute their key, which can be just the grapheme and
    // not the whole word.
    std::vector<std::string> keys;
    for (const auto& [word, entry] : data.g_imagesublists) {
        keys.push_back(word);
    }
    for (const auto& words : data.g_wordlist) {
        keys.insert(keys.end(), words.begin(), words.end());
    }
    for (const auto& letters : data.g_letterlist) {
        keys.insert(keys.end(), letters.begin(), letters.end());
    }
    for (const auto& [stage, list] : data.g_sublist) {
        for (const auto& [key, sub] : list) {
            keys.push_back(key);
        }
    }
    std::set<std::string> reported;
    std::vector<std::string> missing;
    for (const auto& key : keys) {
        for (int voice = 1; voice <= 2; ++voice) {
            const std::string path = voicePath(voice, key);
            // The path is recorded only once it is known to be absent, and insert reports whether
            // it is new. A key that occurs in three tables is therefore logged once per voice,
            // though its file is looked up each time.
            if (!files.exists(path) && reported.insert(path).second) {
                platform::logLine("MISSING: " + path);
                missing.push_back(path);
            }
        }
    }
    return missing;
}

WordData loadWordData(const platform::Files& files, std::string_view path) {
    const auto document = files.decodeJson(path);
    if (!document) {
        platform::logLine("word data: cannot read " + std::string(path));
        return {};
    }
    WordDataParse parsed = parseWordData(*document);
    auto problems = std::move(parsed.problems);
    // Validation sees only what the parser kept, so one malformed entry can lead to a second line
    // here, such as a letter left without a picture word. Parse problems are logged first, which
    // puts the cause before its effect.
    const auto content = validateWordData(parsed.data);
    problems.insert(problems.end(), content.begin(), content.end());
    for (const auto& problem : problems) {
        platform::logLine("word data: " + problem);
    }
    // Problems do not hold the data back. The move is written out because a member of a local
    // object would otherwise be copied on return.
    return std::move(parsed.data);
}

}  // namespace app
