/*
 * Sets up the letters of a choice step: byte-wise case conversion, a table of x fractions, and a
 * draw that takes letters one at a time, first from the pool and then from the fallback.
 */
#include "scenes/letter_choices.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/log.hpp"
#include "scenes/game_frame.hpp"

namespace app {

std::string lowerLetter(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string upperLetter(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::vector<double> choicePlaces(std::size_t k) {
    switch (k) {
        case 2:
            return {0.6, 0.4};
        case 3:
            return {0.7, 0.5, 0.3};
        case 4:
            return {0.8, 0.6, 0.4, 0.2};
        // Counts of 0 and 1 land here too, so the result can hold more places than k.
        default:
            return {0.835, 0.668, 0.501, 0.334, 0.167};
    }
}

std::vector<std::string> drawDistractors(const std::vector<std::string>& pool,
                                         const std::vector<std::string>& fallback,
                                         const std::string& target, std::size_t count,
                                         bool distinct, Rng& rng, const std::string& game) {
    std::vector<std::string> taken;
    std::vector<std::string> exclude = {lowerLetter(target), upperLetter(target)};
    for (const std::vector<std::string>* source : {&pool, &fallback}) {
        while (taken.size() < count) {
            const auto item = getItem(*source, exclude, rng);
            if (!item) {
                break;
            }
            taken.push_back(*item);
            // Only a distinct draw bars what it has taken. With target "a", count 3 and pool a, b,
            // c it takes b and c, then turns to the fallback; otherwise b or c may simply repeat.
            if (distinct) {
                exclude.push_back(*item);
            }
        }
    }
    if (taken.size() < count) {
        platform::logLine(game + ": too few letters for " + std::to_string(count + 1) + " choices");
    }
    return taken;
}

}  // namespace app
