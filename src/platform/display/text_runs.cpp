/*
 * Splits a line of mixed scripts into runs of one face and one direction and puts them in screen
 * order, as a small form of the Unicode bidirectional algorithm. Characters are classed by
 * direction, the classes give levels, neighbours with equal face and level form a piece, and the
 * pieces are reversed level by level. The text inside a run stays in reading order, so the caller
 * must shape or reverse right-to-left runs. Malformed UTF-8 becomes U+FFFD instead of an error.
 */
#include "platform/display/text_runs.hpp"

#include <algorithm>

namespace platform {
namespace {

enum class Strength { Ltr, Rtl, Neutral };

bool isRtlScript(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
}

// Characters that belong to the one before them.
bool attaches(char32_t c) {
    return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0x0300 && c <= 0x036F) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3;
}

Strength strengthOf(char32_t c) {
    if (isRtlScript(c)) {
        return Strength::Rtl;
    }
    if (c < 0x80) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Digits count as left-to-right, so a number inside a right-to-left line keeps its digit
        // order.
        return alnum ? Strength::Ltr : Strength::Neutral;
    }
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || c >= 0x1F000 ||
        (c >= 0xA0 && c <= 0xBF) || attaches(c)) {
        return Strength::Neutral;  // punctuation, symbols, emoji
    }
    return Strength::Ltr;
}

void appendUtf8(std::string& out, char32_t c) {
    // The lead byte tells the length and each further byte carries six bits: U+20AC becomes E2 82
    // AC.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string encodeUtf8(std::u32string_view characters) {
    std::string out;
    out.reserve(characters.size());
    for (const char32_t c : characters) {
        appendUtf8(out, c);
    }
    return out;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length; 0 marks a byte that cannot start a
        // character.
        const std::size_t n = b < 0x80         ? 1
                              : (b >> 5) == 6  ? 2
                              : (b >> 4) == 14 ? 3
                              : (b >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > text.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte: for n = 3 it is 0x0F, so 0xE2 leaves
        // 2.
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            ok = ok && (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        out += ok ? c : U'\uFFFD';
        // After a bad sequence only the lead byte is skipped, so what follows is still decoded: E2
        // 41 42 gives U+FFFD, "A", "B".
        i += ok ? n : 1;
    }
    return out;
}

const char* scriptOf(std::string_view run) {
    for (const char32_t c : decodeUtf8(run)) {
        // The first character that is neither neutral nor an ASCII digit decides for the whole
        // run. Letters outside the ranges below give "Latn", and a run without any such character
        // gives "Zyyy".
        if (strengthOf(c) == Strength::Neutral || (c >= '0' && c <= '9')) {
            continue;
        }
        if (c >= 0x0590 && c <= 0x05FF) {
            return "Hebr";
        }
        if ((c >= 0x0600 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFEFF)) {
            return "Arab";
        }
        if (c >= 0x0400 && c <= 0x04FF) {
            return "Cyrl";
        }
        if (c >= 0x0370 && c <= 0x03FF) {
            return "Grek";
        }
        if (c >= 0x0900 && c <= 0x097F) {
            return "Deva";
        }
        if (c >= 0x0E00 && c <= 0x0E7F) {
            return "Thai";
        }
        if ((c >= 0x3040 && c <= 0x30FF)) {
            return "Kana";
        }
        if (c >= 0xAC00 && c <= 0xD7AF) {
            return "Hang";
        }
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) {
            return "Hani";
        }
        return "Latn";
    }
    return "Zyyy";
}

std::vector<TextRun> layoutRuns(std::string_view line, const std::function<int(char32_t)>& faceOf) {
    const std::u32string chars = decodeUtf8(line);
    const std::size_t n = chars.size();
    std::vector<Strength> strength(n);
    for (std::size_t i = 0; i < n; ++i) {
        strength[i] = strengthOf(chars[i]);
    }
    // The first strong character sets the direction of the line; a line of neutrals alone runs
    // left to right.
    const auto firstStrong = std::find_if(strength.begin(), strength.end(),
                                          [](Strength s) { return s != Strength::Neutral; });
    const int base = firstStrong != strength.end() && *firstStrong == Strength::Rtl ? 1 : 0;
    // Odd levels run right to left. Left-to-right text is level 0 in a left-to-right line, but 2
    // inside a right-to-left one, so that it is turned twice and ends up readable.
    const auto levelOf = [base](Strength s) {
        if (s == Strength::Rtl) {
            return 1;
        }
        return base == 1 ? 2 : 0;
    };

    // Levels: strong characters by direction; a stretch of neutrals between two characters of
    // one direction takes it, any other the line's own.
    std::vector<int> level(n, base);
    std::size_t i = 0;
    while (i < n) {
        if (strength[i] != Strength::Neutral) {
            level[i] = levelOf(strength[i]);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && strength[end] == Strength::Neutral) {
            ++end;
        }
        // A stretch at either end of the line has a strong neighbour on one side at most and takes
        // the base level. A space between two Hebrew words takes level 1; one between a Latin and
        // a Hebrew word takes the base.
        const bool bounded = i > 0 && end < n && strength[i - 1] == strength[end];
        const int fill = bounded ? levelOf(strength[end]) : base;
        std::fill(level.begin() + static_cast<std::ptrdiff_t>(i),
                  level.begin() + static_cast<std::ptrdiff_t>(end), fill);
        i = end;
    }

    struct Piece {
        TextRun run;
        int level;
    };
    std::vector<Piece> pieces;
    int face = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // An attached character takes face and level from the piece before it without asking
        // faceOf, so "e" and a following U+0301 are not split between two fonts. The first
        // character has no piece before it and is looked up even if it attaches.
        if (k == 0 || !attaches(chars[k])) {
            face = faceOf(chars[k]);
        }
        const int lv = k > 0 && attaches(chars[k]) ? pieces.back().level : level[k];
        if (pieces.empty() || pieces.back().run.face != face || pieces.back().level != lv) {
            pieces.push_back({TextRun{{}, face, lv % 2 == 1}, lv});
        }
        appendUtf8(pieces.back().run.text, chars[k]);
    }

    // From the highest level down to the lowest odd one, every stretch at that level or above
    // is reversed.
    int highest = 0;
    // Stays above any real level when no piece is odd, so the reversal loop does not run for a
    // purely left-to-right line.
    int lowestOdd = 1000;
    for (const Piece& p : pieces) {
        highest = std::max(highest, p.level);
        if (p.level % 2 == 1) {
            lowestOdd = std::min(lowestOdd, p.level);
        }
    }
    // With levels A1 x2 y2 B1, level 2 gives A y x B and level 1 then gives B x y A: the line runs
    // right to left while x and y keep their order.
    for (int lv = highest; lv >= lowestOdd && lv > 0; --lv) {
        std::size_t k = 0;
        while (k < pieces.size()) {
            if (pieces[k].level < lv) {
                ++k;
                continue;
            }
            std::size_t end = k;
            while (end < pieces.size() && pieces[end].level >= lv) {
                ++end;
            }
            std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(k),
                         pieces.begin() + static_cast<std::ptrdiff_t>(end));
            k = end;
        }
    }
    std::vector<TextRun> runs;
    runs.reserve(pieces.size());
    for (Piece& p : pieces) {
        runs.push_back(std::move(p.run));
    }
    return runs;
}

}  // namespace platform
