// Splits one line of text into runs, each drawn in one face and one direction, and puts them in
// the order they are drawn from left to right: a right-to-left script (Hebrew, Arabic) is laid
// out right to left, and a line that starts with one reads from the right. A small form of the
// Unicode bidirectional algorithm: strong directions by script, neutrals (spaces, punctuation,
// emoji) take the direction around them, digits and Latin inside a right-to-left line stay left
// to right.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextRun {
    std::string text;  // UTF-8, in reading order
    int face = 0;      // the face number faceOf gave its characters
    bool rtl = false;  // shaped right to left
    bool operator==(const TextRun&) const = default;
};

// The ISO 15924 tag of the script a run is shaped as ("Arab", "Hebr", "Hani", "Latn", ...):
// that of its first letter; "Zyyy" (common) for a run of symbols and emoji.
const char* scriptOf(std::string_view run);

// The characters of a UTF-8 text; a malformed sequence gives U+FFFD. And back.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);

// The runs of a line, left to right on screen. `faceOf` says which face draws a character;
// joiners, variation selectors, skin tones and combining marks stay with the character before.
std::vector<TextRun> layoutRuns(std::string_view line, const std::function<int(char32_t)>& faceOf);

}  // namespace platform
