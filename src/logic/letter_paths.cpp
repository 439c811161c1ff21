/*
 * Converts between the letter-path text and a table of strokes, and checks that table for gaps.
 * parse cuts the text into lines and gives each to an EntryReader, which accepts the whole line or
 * nothing; oddities that only the text reveals are stored beside the entries, and validate later
 * puts them ahead of its own findings. Writing runs through formatNumber, which rounds in whole
 * millionths so that output never carries binary noise beyond the sixth decimal.
 */
#include "logic/letter_paths.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>

#include "platform/core/log.hpp"
#include "platform/files/files.hpp"

namespace app {
namespace {

// Used by both the precision check on reading and the rounding on writing. formatNumber divides by
// a literal 1e6, so the two must change together.
constexpr int kDecimals = 6;

// Reads one entry line; any deviation from the form makes the whole line invalid.
class EntryReader {
  public:
    // Keeps only a view, so the line's text must outlive the reader. Reading consumes that view,
    // which makes a reader good for one line.
    explicit EntryReader(std::string_view line) : rest_(line) {}

    struct Entry {
        std::string key;
        LetterStrokes strokes;
        // Numbers written with more than six decimals, as they stand in the text.
        std::vector<std::string> overPrecise;
    };

    std::optional<Entry> read() {
        Entry entry;
        if (!literal("letterpath['")) {
            return std::nullopt;
        }
        const auto quote = rest_.find('\'');
        // Position 0 means an empty key. Quotes have no escape form, so a key cannot contain one.
        if (quote == 0 || quote == std::string_view::npos) {
            return std::nullopt;
        }
        entry.key = std::string(rest_.substr(0, quote));
        rest_.remove_prefix(quote);
        if (!literal("'] = {")) {
            return std::nullopt;
        }
        // An entry of "{}" is well formed and yields no strokes; validate() reports it later.
        if (!literal("}")) {
            // After a comma another stroke must follow, so a trailing comma as in "{{{0,1}},}"
            // rejects the line.
            do {
                auto stroke = readStroke(entry.overPrecise);
                if (!stroke) {
                    return std::nullopt;
                }
                entry.strokes.push_back(std::move(*stroke));
            } while (literal(","));
            if (!literal("}")) {
                return std::nullopt;
            }
        }
        // Anything after the closing brace, even a semicolon, rejects the line.
        if (!rest_.empty()) {
            return std::nullopt;
        }
        return entry;
    }

  private:
    // Consumes text only on a match, so a failed call doubles as a harmless probe for an
    // alternative. No blanks are skipped here or in readNumber: "{0, 1}" is refused.
    bool literal(std::string_view text) {
        if (!rest_.starts_with(text)) {
            return false;
        }
        rest_.remove_prefix(text.size());
        return true;
    }

    std::optional<LetterStroke> readStroke(std::vector<std::string>& overPrecise) {
        if (!literal("{")) {
            return std::nullopt;
        }
        LetterStroke stroke;
        if (literal("}")) {
            return stroke;  // a stroke without points: validate() reports it
        }
        do {
            if (!literal("{")) {
                return std::nullopt;
            }
            const auto dx = readNumber(overPrecise);
            if (!dx || !literal(",")) {
                return std::nullopt;
            }
            const auto dy = readNumber(overPrecise);
            if (!dy || !literal("}")) {
                return std::nullopt;
            }
            stroke.push_back({*dx, *dy});
        } while (literal(","));
        if (!literal("}")) {
            return std::nullopt;
        }
        return stroke;
    }

    std::optional<double> readNumber(std::vector<std::string>& overPrecise) {
        double value = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value,
                                                  std::chars_format::general);
        // from_chars also understands "inf" and "nan", which the finiteness test refuses; a number
        // out of double's range comes back as an error.
        if (error != std::errc() || !std::isfinite(value)) {
            return std::nullopt;
        }
        const std::string_view text(rest_.data(), static_cast<std::size_t>(end - rest_.data()));
        rest_.remove_prefix(text.size());
        // Too many decimals are only noted; the value itself is kept unrounded.
        if (decimalsOf(text) > kDecimals) {
            overPrecise.emplace_back(text);
        }
        return value;
    }

    // Decimal places the written number carries: fraction digits minus the exponent
    // ("5e-06" has six, "1.5e-06" seven).
    static long decimalsOf(std::string_view text) {
        // Written digits count, trailing zeros included: "0.1000000" has seven. A positive
        // exponent lowers the result, so "1.5e3" gives 1 - 3 = -2.
        long exponent = 0;
        const auto e = text.find_first_of("eE");
        if (e != std::string_view::npos) {
            const auto digits = text.substr(e + 1);
            // from_chars does not accept a leading plus sign, so it is stepped over.
            std::from_chars(digits.data() + (digits.starts_with('+') ? 1 : 0),
                            digits.data() + digits.size(), exponent);
            text = text.substr(0, e);
        }
        const auto point = text.find('.');
        const long fraction =
            point == std::string_view::npos ? 0 : static_cast<long>(text.size() - point - 1);
        return fraction - exponent;
    }

    std::string_view rest_;
};

std::string_view trimmed(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool isRequiredKey(std::string_view key) {
    // Must accept exactly the keys that requiredKeys() lists. A bare "c-" leaves an empty letter
    // and fails, while "c" alone is an ordinary letter.
    const auto letter = key.starts_with("c-") ? key.substr(2) : key;
    return letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z';
}

// `value` rounded half up (towards +infinity on a tie) to six decimals, as an integer count of
// millionths. The rounding works on the shortest decimal form of the double, so a value written
// as 0.0000125 rounds as that decimal, not as the binary fraction just below it.
std::optional<std::int64_t> millionths(double value) {
    // Traced for 0.0000125: the text is "1.25e-05", digits "125" and exponent -5, so keep is 2,
    // kept is 12 and the dropped "5" rounds up to 13. For -0.0000125 the exact tie stays at 12 and
    // gives -12, the neighbour nearer +infinity.
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc()) {
        return std::nullopt;
    }
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const bool negative = text.starts_with('-');
    const auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    int exponent = 0;
    const auto expText = text.substr(e + 1);
    std::from_chars(expText.data() + (expText.starts_with('+') ? 1 : 0),
                    expText.data() + expText.size(), exponent);
    // The value is 0.d1d2d3... x 10^(exponent + 1); keep the digits down to the sixth decimal.
    const int keep = exponent + 1 + kDecimals;
    // Eighteen digits fit a 64-bit integer with room for the round-up. The limit is passed from
    // 1e12 on, where formatNumber uses the value as it is.
    if (keep > 18) {
        return std::nullopt;  // too large to need (or hold) rounding
    }
    std::int64_t kept = 0;
    for (int i = 0; i < keep; ++i) {
        // Missing digits are filled with zeros: 2 has the single digit "2" and keep 7, giving
        // 2000000.
        kept = kept * 10 + (i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0);
    }
    const std::string_view dropped =
        keep >= static_cast<int>(digits.size())
            ? std::string_view{}
            : std::string_view(digits).substr(static_cast<std::size_t>(std::max(keep, 0)));
    // With keep < 0 the first dropped digit lies below the seventh decimal: nothing rounds up.
    const char first = keep < 0 || dropped.empty() ? '0' : dropped.front();
    // Matters only for negative values, where a tie and anything beyond it round differently.
    const bool beyondHalf =
        dropped.size() > 1 && dropped.find_first_not_of('0', 1) != std::string_view::npos;
    const bool up = negative ? (first > '5' || (first == '5' && beyondHalf)) : first >= '5';
    if (up) {
        ++kept;
    }
    return negative ? -kept : kept;
}

}  // namespace

LetterPaths LetterPaths::parse(std::string_view text) {
    LetterPaths table;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const auto raw = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Blank lines count too, so logged numbers match the position in the text.
        ++lineNumber;
        const auto line = trimmed(raw);
        if (line.empty()) {
            continue;
        }
        auto entry = EntryReader(line).read();
        if (!entry) {
            platform::logLine("letter paths: line " + std::to_string(lineNumber) +
                              " is not an entry, skipped: " + std::string(line.substr(0, 60)));
            continue;
        }
        for (const auto& number : entry->overPrecise) {
            table.textProblems_.push_back("'" + entry->key + "': " + number +
                                          " has more than six decimals");
        }
        if (table.entries_.contains(entry->key)) {
            // Must come before the insertion below, which would hide the repeat and moves the key
            // away. Notes on the decimals of a replaced entry stay in the list.
            table.textProblems_.push_back("'" + entry->key + "' is given twice (line " +
                                          std::to_string(lineNumber) + " is kept)");
        }
        table.entries_.insert_or_assign(std::move(entry->key), std::move(entry->strokes));
    }
    return table;
}

LetterPaths LetterPaths::load(const platform::Files& files) {
    const auto text = files.readText(kLetterPathsPath);
    if (!text) {
        platform::logLine("letter paths: cannot read " + std::string(kLetterPathsPath));
        // Returning before validate() keeps an unreadable table from logging every required key as
        // missing.
        return {};
    }
    auto table = parse(*text);
    // Problems are only logged; the table is returned with whatever entries it has.
    for (const auto& problem : table.validate()) {
        platform::logLine("letter paths: " + problem);
    }
    return table;
}

std::string LetterPaths::formatNumber(double value) {
    if (!std::isfinite(value)) {
        return "0";  // the export form has no spelling for these
    }
    const auto rounded = millionths(value);
    // The quotient is the double nearest to the rounded decimal, so fourteen digits print it
    // without a stray tail.
    const double shown = rounded ? static_cast<double>(*rounded) / 1e6 : value;
    if (shown == 0) {
        return "0";  // never "-0"
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14g", shown);
    return buffer;
}

std::string LetterPaths::format(std::string_view key, const LetterStrokes& strokes) {
    std::string text = "letterpath['" + std::string(key) + "'] = {";
    // Empty strokes and empty entries come out as "{}", which the reader accepts again.
    for (std::size_t s = 0; s < strokes.size(); ++s) {
        text += s == 0 ? "{" : ",{";
        for (std::size_t p = 0; p < strokes[s].size(); ++p) {
            text += p == 0 ? "{" : ",{";
            text += formatNumber(strokes[s][p].dx) + "," + formatNumber(strokes[s][p].dy) + "}";
        }
        text += "}";
    }
    return text + "}";
}

const std::vector<std::string>& LetterPaths::requiredKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (char c = 'a'; c <= 'z'; ++c) {
            all.emplace_back(1, c);
        }
        for (char c = 'a'; c <= 'z'; ++c) {
            all.push_back(std::string("c-") + c);
        }
        return all;
    }();
    return keys;
}

std::vector<std::string> LetterPaths::validate() const {
    std::vector<std::string> problems = textProblems_;
    // Found from the required list, since an absent key never turns up in the loop over the
    // entries below.
    for (const auto& key : requiredKeys()) {
        if (!entries_.contains(key)) {
            problems.push_back("'" + key + "' has no entry");
        }
    }
    for (const auto& [key, strokes] : entries_) {
        if (!isRequiredKey(key)) {
            problems.push_back("'" + key + "' is not a letter key");
        }
        if (strokes.empty()) {
            problems.push_back("'" + key + "' has no strokes");
        }
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            if (strokes[s].empty()) {
                // Strokes are numbered from 1 in the message.
                problems.push_back("'" + key + "' stroke " + std::to_string(s + 1) +
                                   " has no points");
            }
        }
    }
    return problems;
}

const LetterStrokes* LetterPaths::find(std::string_view key) const {
    const auto found = entries_.find(key);
    // Points into the table itself, so the result must not be used after the table is gone.
    return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace app
