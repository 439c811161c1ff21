// A small picture of each of the six games, shared by the map's icons and the instruction cards.
#pragma once

#include <cairo.h>

#include "assetgen/images/fonts.hpp"

namespace assetgen::img {

// Game 1 fishing letters, 2 feeding the fish, 3 tracing, 4 matching cards, 5 the missing letter,
// 6 letter bubbles. Drawn in a square of `size` centred on (cx, cy); `muted` greys it.
void drawGamePictogram(cairo_t* cr, int game, double cx, double cy, double size, const Fonts& fonts,
                       bool muted = false);

}  // namespace assetgen::img
