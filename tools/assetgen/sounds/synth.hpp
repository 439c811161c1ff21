// A small additive synthesiser that renders tunes: a few soft instruments (pad, pluck, bell,
// vibes, bass, sparkle, hat, kick), each note shaped by an envelope that starts and ends at zero.
// A looping tune is rendered to exactly its length, with the tails of its last notes wrapped
// round to its start, so that it repeats without a seam.
#pragma once

#include <string>
#include <vector>

#include "assetgen/sounds/tune.hpp"

namespace assetgen::snd {

bool isInstrument(const std::string& name);

// Mono samples at `rate`, peak-normalised to -1 dBFS. A tune that is not a loop ends when its
// last note has died away.
std::vector<float> renderTune(const Tune& tune, int rate);

}  // namespace assetgen::snd
