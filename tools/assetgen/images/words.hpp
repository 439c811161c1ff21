// What the pictures are made from: the picture words and the mnemonic word of each letter, read
// from the lesson data, and the table that gives a word its emoji.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetgen/images/fonts.hpp"

namespace assetgen::img {

struct WordData {
    std::vector<std::string> pictureWords;                       // keys of g_imagesublists
    std::vector<std::pair<std::string, std::string>> mnemonics;  // letter -> mnemonic word
};

// Reads the lesson data (`g_imagesublists`, `g_keyletterimages`); nullopt, with a log line, when
// the file is missing or malformed.
std::optional<WordData> readWordData(const std::filesystem::path& file);
WordData parseWordData(const nlohmann::json& data);

// A few words to draw while there is no lesson data yet.
WordData sampleWordData();

// A word usable as a file name of the pack: not empty, no folder separators, no leading dot.
bool isPictureName(const std::string& word);

// Word -> UTF-8 text of its emoji, from a JSON object of word -> hex code points.
std::map<std::string, std::string> readEmojiTable(const std::filesystem::path& file);

// A drawn picture for the words that have no emoji; false for any other word.
bool drawPictureOf(cairo_t* cr, const std::string& word, double width, double height,
                   const Fonts& fonts);

// A picture for a word: its drawing, else its emoji filling the square, else a word card.
void paintWordPicture(cairo_t* cr, int width, int height, const Fonts& fonts,
                      const std::string& word, const std::string& emoji);

}  // namespace assetgen::img
