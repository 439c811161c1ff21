#include "platform/widgets/utf8.hpp"

namespace platform::utf8 {
namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed sequence that starts at `i`, or 0.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    unsigned long min = 0;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) {
        return 0;
    }
    unsigned long cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(b)) {
            return 0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        return 0;
    }
    return n;
}

}  // namespace

void popBack(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    // A stray run of continuation bytes goes as one character.
    text.resize(end > 0 ? end - 1 : 0);
}

std::string filterTyped(std::string_view input, bool numeric) {
    std::string out;
    std::size_t i = 0;
    while (i < input.size()) {
        const std::size_t n = sequenceLength(input, i);
        if (n == 0) {
            ++i;  // a malformed byte is dropped, the rest is kept
            continue;
        }
        const auto c = static_cast<unsigned char>(input[i]);
        const bool control = n == 1 && (c < 0x20 || c == 0x7F);
        const bool allowed =
            numeric ? (n == 1 && ((c >= '0' && c <= '9') || c == '-' || c == '.')) : !control;
        if (allowed) {
            out.append(input.substr(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace platform::utf8
