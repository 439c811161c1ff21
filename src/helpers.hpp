// The app's global helpers: rounding, the 0.01-step random value, list membership, splitting,
// shuffling, iterating a map in key order, the font pickers and counting UTF-8 characters.
// The random ones draw from the one generator in Globals (Globals::rng), so a seed fixes them.
// Call them qualified (app::round), since <cmath> declares a round of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "globals.hpp"

namespace app {

// floor(x * 10^places + 0.5) / 10^places: half-way values go up (2.5 -> 3, -2.5 -> -2).
double round(double x, int places = 0);

// A uniformly random value from a to b in steps of 0.01: a whole number from 100a to 100b
// (both cut toward zero) divided by 100. Bounds given the wrong way round are swapped.
double myRand(Rng& rng, double a, double b);

// True when some element of the list equals the value.
template <class T, class U>
bool in_array(const T& value, const std::vector<U>& list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
// The same over JSON values: 3 is in [1, 2, 3], the text "3" is not.
bool in_array(const nlohmann::ordered_json& value, const nlohmann::ordered_json& list);

// Splits the text at every occurrence of the separator; empty pieces stay ("a,,b" gives "a", "",
// "b"), an empty text gives one empty piece and a one-character text comes back whole.
std::vector<std::string> explode(char separator, std::string_view text);

// Fisher-Yates in place: for i from the length down to 2, swap element i with a uniformly
// chosen element 1..i (counted from 1).
template <class T>
void shuffleTable(std::vector<T>& list, Rng& rng) {
    for (std::size_t i = list.size(); i >= 2; --i) {
        std::uniform_int_distribution<std::size_t> pick(1, i);
        const std::size_t j = pick(rng);
        using std::swap;
        swap(list[i - 1], list[j - 1]);
    }
}

// Calls visit(key, value) for the map's keys in ascending order (by less, else the keys' own
// order; text keys sort as texts, so "obj_10" comes before "obj_2"). The keys are collected
// first and each value is looked up when its key is reached, so the visit may change the map;
// a key removed meanwhile is skipped.
template <class Map, class Visit, class Less = std::less<>>
requires requires {
    typename Map::mapped_type;
}
void sortByKeys(Map& map, Visit&& visit, Less less = {}) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    std::sort(keys.begin(), keys.end(), less);
    for (const auto& key : keys) {
        const auto found = map.find(key);
        if (found != map.end()) {
            visit(key, found->second);
        }
    }
}
// The same over the members of a JSON object (stage files); anything else visits nothing.
void sortByKeys(nlohmann::ordered_json& object,
                const std::function<void(const std::string&, nlohmann::ordered_json&)>& visit,
                const std::function<bool(const std::string&, const std::string&)>& less = {});

// A uniformly random font of g_fonts; the platform's system font when the list is empty.
std::string randFont(Globals& globals);
// Always g_menufont.
const std::string& getFont(const Globals& globals);

// Characters (UTF-8 code points) of a text: every byte that does not continue a sequence counts.
std::size_t utf8Length(std::string_view text);
// The first `characters` characters of a text (all of it when it is shorter).
std::string utf8Prefix(std::string_view text, std::size_t characters);

// How much of a player's name is drawn and laid out (signs, badge, dialogs): a stored name has no
// length bound, and drawing all of a very long one would cost gigabytes. A line this long stays
// within the texture sizes of common graphics hardware.
inline constexpr std::size_t kShownNameCharacters = 60;
inline std::string shownName(std::string_view name) {
    return utf8Prefix(name, kShownNameCharacters);
}

}  // namespace app
