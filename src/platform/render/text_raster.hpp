// Rasterises a Text object: its lines in white, aligned in a surface of the text's size, so that
// one texture serves every fill colour.
#pragma once

#include "platform/display/text.hpp"
#include "platform/render/sdl_handles.hpp"

namespace platform::render {

// Null for an empty text or when no font can be opened.
SurfacePtr rasterizeText(const Text& text);

// A copy with every pixel's colour replaced by its luminance (alpha kept); of the part only,
// when one is given (clipped to the picture).
SurfacePtr greyscaleCopy(SDL_Surface* rgba, const SDL_Rect* part = nullptr);
// A copy in white with the alpha kept: the shape of the picture, for additive light.
SurfacePtr silhouetteCopy(SDL_Surface* rgba, const SDL_Rect* part = nullptr);

}  // namespace platform::render
