// What the letter-matching games share in setting up a choice step: case forms of a letter, the
// places of k letters across the screen, and the distractors drawn from a pool.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "globals.hpp"

namespace app {

std::string lowerLetter(std::string text);
std::string upperLetter(std::string text);

// The x places of k choices (2 to 5), right to left, as fractions of _Width; more than 5 takes
// the places of 5.
std::vector<double> choicePlaces(std::size_t k);

// `count` letters of `pool` other than the target in either case, all different when
// `distinct`; `fallback` stands in once the pool has run out of letters to offer. Fewer come
// back (and a line is logged under `game`) when neither has enough.
std::vector<std::string> drawDistractors(const std::vector<std::string>& pool,
                                         const std::vector<std::string>& fallback,
                                         const std::string& target, std::size_t count,
                                         bool distinct, Rng& rng, const std::string& game);

}  // namespace app
