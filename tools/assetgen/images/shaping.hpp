// Text shaping with HarfBuzz over a cairo FreeType font: the font's own substitutions apply, so a
// keycap, a ZWJ sequence or a character with a variation selector becomes the one glyph the font
// draws for it, not a glyph per code point.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen::img {

// The glyphs of `utf8` in the scaled font, positioned from a pen at the origin in the font's
// user space. Empty when the font is not a FreeType font or nothing shapes.
std::vector<cairo_glyph_t> shapeText(cairo_scaled_font_t* font, const std::string& utf8);

}  // namespace assetgen::img
