// The letter-path table of the tracing game: for every letter key ("a" to "z", capitals "c-a" to
// "c-z") the strokes in drawing order, each the control points of one Bezier curve. Points are
// offsets from the centre of the letter's square box in units of its side, y down.
//
// The table is text, one entry a line, in the trace builder's export form:
//   letterpath['c-o'] = {{{0,-0.45},{-0.3,0},{0,0.45}}}
// parse() reads it (a malformed line is logged and skipped), validate() names what the game
// cannot trace, and format() writes one entry back in exactly that form.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Files;
}

namespace app {

inline constexpr std::string_view kLetterPathsPath = "letterpaths/letterpath.txt";

struct LetterPoint {
    double dx = 0;
    double dy = 0;
    friend bool operator==(const LetterPoint&, const LetterPoint&) = default;
};
using LetterStroke = std::vector<LetterPoint>;
using LetterStrokes = std::vector<LetterStroke>;

class LetterPaths {
  public:
    using Table = std::map<std::string, LetterStrokes, std::less<>>;

    // Reads one entry a line; blank lines are allowed. A line that is not an entry is logged
    // with its number and skipped; a key given twice keeps its last entry.
    static LetterPaths parse(std::string_view text);
    // The pack's table, parsed and validated; every problem is logged. Empty when unreadable.
    static LetterPaths load(const platform::Files& files);

    // One entry in the export form, with no line break.
    static std::string format(std::string_view key, const LetterStrokes& strokes);
    // A number as the export writes it: rounded half up to six decimals, at most 14 significant
    // digits, no trailing zeros or point, exponent form below 0.0001 (5e-06).
    static std::string formatNumber(double value);

    // The 52 keys the table must hold: "a" to "z", then "c-a" to "c-z".
    static const std::vector<std::string>& requiredKeys();

    // One line per problem, empty when every key can be traced: missing keys, keys not of the
    // 52, entries without strokes, strokes without points, numbers with more than six decimals
    // and keys given twice.
    std::vector<std::string> validate() const;

    // Null when the key has no entry.
    const LetterStrokes* find(std::string_view key) const;
    const Table& entries() const { return entries_; }

  private:
    Table entries_;
    // Problems only the text shows (decimals, repeated keys), found while parsing.
    std::vector<std::string> textProblems_;
};

}  // namespace app
