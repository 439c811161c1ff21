/*
 * Turns lesson JSON into word lists and paints a picture for a word. readWordData parses a file
 * and hands the result to parseWordData, which finds each table, drops entries it cannot use and
 * keeps the rest, so one bad entry does not lose the others. readEmojiTable works the same way for
 * the emoji. paintWordPicture needs none of these lists: it takes one word and its emoji text,
 * possibly empty, and tries three ways of drawing in turn.
 */
#include "assetgen/images/words.hpp"

#include <cairo.h>

#include <fstream>
#include <set>

#include "assetgen/images/art.hpp"
#include "assetgen/log.hpp"

namespace assetgen::img {

namespace {

// The lesson data may keep its tables at the top level or one level down.
const nlohmann::json* findTable(const nlohmann::json& data, const std::string& key) {
    // The result points into data, so it must not outlive it. A table at the top level wins over a
    // nested one.
    if (!data.is_object()) {
        return nullptr;
    }
    if (auto it = data.find(key); it != data.end()) {
        return &*it;
    }
    for (const auto& [name, value] : data.items()) {
        if (value.is_object()) {
            if (auto it = value.find(key); it != value.end()) {
                return &*it;
            }
        }
    }
    return nullptr;
}

// Accepts three shapes: "snake", ["snake", ...] or {"word": "snake"}. In an object the keys are
// tried in the order listed, and a value that is not a string is passed over. Anything else gives
// an empty string, which parseWordData drops.
std::string mnemonicWord(const nlohmann::json& v) {
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (v.is_array() && !v.empty() && v.front().is_string()) {
        return v.front().get<std::string>();
    }
    if (v.is_object()) {
        for (const char* key : {"word", "image", "name"}) {
            if (auto it = v.find(key); it != v.end() && it->is_string()) {
                return it->get<std::string>();
            }
        }
    }
    return {};
}

}  // namespace

// The empty test comes first because front() needs a character. A NUL is refused because C file
// calls would end the name there.
bool isPictureName(const std::string& word) {
    return !word.empty() && word.front() != '.' && word.find('/') == std::string::npos &&
           word.find('\\') == std::string::npos && word.find('\0') == std::string::npos;
}

WordData parseWordData(const nlohmann::json& data) {
    WordData words;
    std::set<std::string> seen;
    if (const auto* pics = findTable(data, "g_imagesublists"); pics && pics->is_object()) {
        for (const auto& [word, patterns] : pics->items()) {
            if (!isPictureName(word)) {
                logLine("picture word \"" + word + "\" cannot name a file; skipped");
            } else if (seen.insert(word).second) {
                words.pictureWords.push_back(word);
            }
        }
    }
    if (const auto* keys = findTable(data, "g_keyletterimages"); keys && keys->is_object()) {
        for (const auto& [letter, value] : keys->items()) {
            const std::string word = mnemonicWord(value);
            if (!letter.empty() && !word.empty()) {
                words.mnemonics.emplace_back(letter, word);
            }
        }
    }
    return words;
}

std::optional<WordData> readWordData(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value instead of being
    // thrown.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        logLine(file.string() + ": not valid JSON; no pictures drawn from it");
        return std::nullopt;
    }
    return parseWordData(data);
}

// These lists do not pass through isPictureName, so a picture word added here has to be usable as
// a file name by itself.
WordData sampleWordData() {
    WordData words;
    words.pictureWords = {"sun", "apple", "tent", "pig", "cat", "dog", "zebra", "quilt"};
    words.mnemonics = {{"s", "snake"}, {"a", "ant"}, {"t", "tiger"}, {"p", "penguin"}};
    return words;
}

std::map<std::string, std::string> readEmojiTable(const std::filesystem::path& file) {
    std::map<std::string, std::string> table;
    std::ifstream in(file);
    if (!in) {
        logLine(file.string() + ": missing; every picture is a word card");
        return table;
    }
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    // A discarded parse result is not an object either, so this one test covers both bad syntax
    // and a wrong top-level type.
    if (!data.is_object()) {
        logLine(file.string() + ": not a JSON object of word -> code points");
        return table;
    }
    for (const auto& [word, codes] : data.items()) {
        if (!codes.is_string()) {
            continue;
        }
        const std::string text = utf8FromHex(codes.get<std::string>());
        if (text.empty()) {
            logLine(file.string() + ": bad code points for \"" + word + "\"");
        } else {
            table[word] = text;
        }
    }
    return table;
}

void paintWordPicture(cairo_t* cr, int width, int height, const Fonts& fonts,
                      const std::string& word, const std::string& emoji) {
    const double w = width, h = height;
    if (drawPictureOf(cr, word, w, h, fonts)) {
        return;
    }
    // The shorter side sets the size: 200 by 100 gives 90, which leaves a margin on a picture that
    // is not square.
    if (!emoji.empty() && drawEmoji(cr, fonts.emoji(), emoji, w / 2, h / 2, std::min(w, h) * 0.9)) {
        return;
    }
    // A card with the word: colour from the word, so that cards differ.
    const Rgba colours[] = {palette::kCoral,  palette::kGreen, palette::kPurple,
                            palette::kOrange, palette::kSea,   palette::kPink};
    std::size_t hash = 0;
    // Reading bytes as unsigned gives the same colour for non-ASCII words whether or not char is
    // signed. "cat" hashes to 98262, remainder 0, so coral; "dog" to 99644, remainder 2, so
    // purple.
    for (unsigned char c : word) {
        hash = hash * 31 + c;
    }
    const Rgba base = colours[hash % 6];
    roundedRect(cr, w * 0.06, h * 0.12, w * 0.88, h * 0.76, w * 0.12);
    // The last two values are the card's top and bottom edges, 0.12 + 0.76 = 0.88, and have to
    // follow any change to the rectangle above.
    toyFill(cr, lighter(base, 0.55), w * 0.02, h * 0.12, h * 0.88);
    roundedRect(cr, w * 0.11, h * 0.17, w * 0.78, h * 0.66, w * 0.09);
    strokeLine(cr, {1, 1, 1, 0.8}, w * 0.012);
    drawText(cr, word, w / 2, h / 2,
             {fonts.letters(), h * 0.3, palette::kInk, {1, 1, 1, 1}, w * 0.01}, w * 0.72);
}

}  // namespace assetgen::img
