/*
 * Small free functions shared by the app. They keep no state of their own; the random ones advance
 * the generator they are handed. The two UTF-8 functions rest on one test, whether a byte starts a
 * character, so counting and cutting agree on where characters begin.
 */
#include "helpers.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/font_names.hpp"

namespace app {

namespace {

// 100 * bound cut toward zero. A product that lies within rounding error of a whole number is
// taken as that number, so that 0.29 gives 29 and not 28.
long long hundredths(double bound) {
    const double scaled = bound * 100;
    const double nearest = std::round(scaled);
    if (std::abs(scaled - nearest) < 1e-6) {
        return static_cast<long long>(nearest);
    }
    return static_cast<long long>(std::trunc(scaled));
}

}  // namespace

double round(double x, int places) {
    // A negative places rounds to tens or hundreds: round(1234, -2) floors 12.34 + 0.5 to 12 and
    // gives 1200.
    const double factor = std::pow(10.0, places);
    return std::floor(x * factor + 0.5) / factor;
}

double myRand(Rng& rng, double a, double b) {
    long long low = hundredths(a);
    long long high = hundredths(b);
    if (low > high) {
        std::swap(low, high);
    }
    // The distribution needs low <= high, hence the swap. Both ends can come up: 0.1 and 0.3 pick
    // from 10 to 30.
    std::uniform_int_distribution<long long> pick(low, high);
    return static_cast<double>(pick(rng)) / 100;
}

bool in_array(const nlohmann::ordered_json& value, const nlohmann::ordered_json& list) {
    if (!list.is_array()) {
        return false;
    }
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<std::string> explode(char separator, std::string_view text) {
    // This holds even for the separator itself: splitting "," at ',' gives "," and not two empty
    // pieces.
    if (text.size() == 1) {
        return {std::string(text)};
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        // start may now equal the text's size; find then fails and substr gives the empty last
        // piece, so "a," yields "a" and "".
        start = at + 1;
    }
}

void sortByKeys(nlohmann::ordered_json& object,
                const std::function<void(const std::string&, nlohmann::ordered_json&)>& visit,
                const std::function<bool(const std::string&, const std::string&)>& less) {
    if (!object.is_object()) {
        return;
    }
    std::vector<std::string> keys;
    keys.reserve(object.size());
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    if (less) {
        std::sort(keys.begin(), keys.end(), less);
    } else {
        std::sort(keys.begin(), keys.end());
    }
    for (const auto& key : keys) {
        // An ordered_json object keeps its members in a vector, so a visit that adds or removes
        // one can invalidate iterators. Hence the fresh lookup by key.
        const auto found = object.find(key);
        if (found != object.end()) {
            visit(key, *found);
        }
    }
}

std::string randFont(Globals& globals) {
    if (globals.g_fonts.empty()) {
        return platform::kSystemFont;
    }
    // With an empty list size() - 1 would wrap round, so the check above must come first.
    std::uniform_int_distribution<std::size_t> pick(0, globals.g_fonts.size() - 1);
    return globals.g_fonts[pick(globals.rng)];
}

const std::string& getFont(const Globals& globals) {
    return globals.g_menufont;
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::string utf8Prefix(std::string_view text, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cut falls where character number characters + 1 starts, so no sequence is split:
        // "aéb" with 2 stops at byte 3, the "b".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == characters) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

}  // namespace app
