/*
 * Turns the text of a particle configuration into a flat map of numbers plus texture names. load
 * reads the file and hands its text to parse, which walks from one "<" to the next and passes the
 * name and attribute text of opening and self-closing tags to readElement. There the attributes
 * are cut into tokens, taken in pairs as key and value, and stored under a name built from element
 * and key. Elements are handled in text order, so a later one can overwrite or erase what an
 * earlier one set. Fix-ups for the life span and the texture choice run once, after the scan.
 */
#include "library/pex.hpp"

#include <charconv>
#include <cstring>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/files/files.hpp"

namespace app::pex {

namespace {

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':';
}

bool isTokenChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

// A whole token in decimal notation ("-2.5", ".5", "1e-3"); words such as "inf" are no numbers.
std::optional<double> readNumber(std::string_view token) {
    // from_chars would accept "inf" and "nan", so a token with a letter other than the exponent's
    // is turned away first.
    for (char c : token) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && c != 'e' && c != 'E') {
            return std::nullopt;
        }
    }
    double value = 0;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // Requiring ptr to reach the end rejects a partly numeric token such as "1.2.3", where
    // from_chars stops after "1.2". An empty token or a value out of double's range is reported
    // through ec.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Splits at each character that cannot be in a token, so quotes, "=" and blanks all separate: `
// x="1.5" y="-2"` gives x, 1.5, y, -2. The views point into the caller's text, and none is empty.
std::vector<std::string_view> tokens(std::string_view attributes) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < attributes.size()) {
        if (!isTokenChar(attributes[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < attributes.size() && isTokenChar(attributes[i])) {
            ++i;
        }
        out.push_back(attributes.substr(start, i - start));
    }
    return out;
}

// The parameter an attribute key of element `element` names, or nullopt for "data".
std::optional<std::string> parameterName(std::string_view element, std::string_view key) {
    if (key == "data") {
        return std::nullopt;
    }
    std::string name(element);
    if (key == "value") {
        return name;
    }
    if (key == "x" || key == "y") {
        return name.append(key);
    }
    // Only the first letter is raised, and only if it is a lower-case ASCII one: "startColor" with
    // "alpha" gives "startColorAlpha". Reading suffix[0] relies on the key not being empty, which
    // tokens guarantees.
    std::string suffix(key);
    if (suffix[0] >= 'a' && suffix[0] <= 'z') {
        suffix[0] = static_cast<char>(suffix[0] - 'a' + 'A');
    }
    return name.append(suffix);
}

void readElement(Record& record, std::string_view element, std::string_view attributes) {
    if (element == "particleEmitterConfig") {
        return;
    }
    const auto list = tokens(attributes);
    // Tokens are taken two at a time. With an odd count the last key has no partner and is treated
    // as having no value.
    for (std::size_t i = 0; i < list.size(); i += 2) {
        const std::string_view key = list[i];
        const bool hasValue = i + 1 < list.size();
        const std::string_view value = hasValue ? list[i + 1] : std::string_view();
        if (element == "texture") {
            if (key == "name") {
                record.textureName =
                    hasValue ? std::optional<std::string>(value) : std::optional<std::string>();
            }
            continue;
        }
        const auto name = parameterName(element, key);
        if (!name) {
            continue;
        }
        const auto number = hasValue ? readNumber(value) : std::nullopt;
        if (number) {
            // The last value wins. One that is missing or not a number also erases an earlier
            // entry, so "10" followed by "abc" for the same name leaves no parameter rather than
            // the stale 10.
            record.params.insert_or_assign(*name, *number);
        } else if (auto it = record.params.find(*name); it != record.params.end()) {
            record.params.erase(it);
        }
    }
}

}  // namespace

std::optional<double> Record::number(std::string_view key) const {
    const auto it = params.find(key);
    return it == params.end() ? std::nullopt : std::optional(it->second);
}

Record parse(std::string_view text, std::optional<std::string_view> texture) {
    Record record;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const void* found = std::memchr(text.data() + pos, '<', text.size() - pos);
        if (found == nullptr) {
            break;
        }
        const std::size_t open =
            static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        std::size_t i = open + 1;
        const bool closing = i < text.size() && text[i] == '/';
        if (closing) {
            ++i;
        }
        const std::size_t nameStart = i;
        while (i < text.size() && isNameChar(text[i])) {
            ++i;
        }
        if (i == nameStart) {
            // Moves on by one character only, so the search resumes right behind this "<" and can
            // find the next one.
            pos = open + 1;  // "<?xml", "<!--", "< ": not a tag
            continue;
        }
        const void* gt = std::memchr(text.data() + i, '>', text.size() - i);
        if (gt == nullptr) {
            // Stopping here also keeps the scan linear: going on would search the same tail for
            // ">" again from each later "<".
            break;  // no ">" follows, so no later tag can end either
        }
        const std::size_t close =
            static_cast<std::size_t>(static_cast<const char*>(gt) - text.data());
        pos = close + 1;
        if (closing) {
            continue;
        }
        std::size_t attributesEnd = close;
        // Leaves the slash of a self-closing tag out of the attributes. For "<a/>" the end moves
        // back to i and the attribute text is empty.
        if (attributesEnd > i && text[attributesEnd - 1] == '/') {
            --attributesEnd;
        }
        readElement(record, text.substr(nameStart, i - nameStart),
                    text.substr(i, attributesEnd - i));
    }

    // "particleLifespan" is derived solely from "particleLifeSpan", with 0 replaced by 1 under
    // both spellings. Without the source entry, a "particleLifespan" that came straight from the
    // text is erased.
    if (auto it = record.params.find("particleLifeSpan"); it != record.params.end()) {
        if (it->second == 0) {
            it->second = 1;
        }
        record.params.insert_or_assign("particleLifespan", it->second);
    } else {
        record.params.erase("particleLifespan");
    }
    // A texture passed by the caller wins even if it is an empty string; only nullopt falls back
    // to the name found in the text. textureName itself is left as read.
    if (texture) {
        record.textureFileName = std::string(*texture);
    } else {
        record.textureFileName = record.textureName;
    }
    return record;
}

LoadResult load(const platform::Files& files, std::string_view file,
                std::optional<std::string_view> texture) {
    auto text = files.readText(file);
    if (!text) {
        LoadResult failed{std::nullopt, std::string(file) + " not found"};
        platform::logLine(failed.error);
        return failed;
    }
    // The record owns copies of its strings, so it may outlive the text read here. Parsing has no
    // failure result: text without tags gives an empty record and an empty error.
    return LoadResult{parse(*text, texture), {}};
}

}  // namespace app::pex
