/*
 * Turns text into a white, transparent-backed RGBA32 surface and makes recoloured copies of
 * surfaces. rasterizeText() has the font store wrap the text and split each line into runs, then
 * places the runs side by side, each drawn by drawRun() with its own font. The greyscale and
 * silhouette copies share mapPixels(), which changes a copy made by rgbaCopy() and leaves the
 * source pixels as they were. Failure to make a surface is reported as a null pointer, so callers
 * must test the result.
 */
#include "platform/render/text_raster.hpp"

#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

namespace platform::render {
namespace {

// A copy in RGBA32 of the whole surface, or of the part of it given.
SurfacePtr rgbaCopy(SDL_Surface* surface, const SDL_Rect* part) {
    const SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_Rect area = all;
    if (part == nullptr || SDL_IntersectRect(part, &all, &area) == SDL_FALSE ||
        (area.w == all.w && area.h == all.h) || surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        return SurfacePtr(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    }
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!copy) {
        return nullptr;
    }
    // Only an RGBA32 source gets this far, so a pixel is 4 bytes and whole rows can be copied
    // without conversion.
    const auto* from = static_cast<const Uint8*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(area.y) * surface->pitch + 4 * area.x;
    auto* to = static_cast<Uint8*>(copy->pixels);
    for (int y = 0; y < area.h; ++y) {
        // Rows go one by one because the pitches differ: the source's spans its full width, the
        // copy's only the part.
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * copy->pitch,
                    from + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(4 * area.w));
    }
    return copy;
}

// Calls f on the four bytes of each pixel of a fresh copy; a null source or a failed copy gives
// null.
template <typename F>
SurfacePtr mapPixels(SDL_Surface* rgba, const SDL_Rect* part, F f) {
    if (rgba == nullptr) {
        return nullptr;
    }
    SurfacePtr copy = rgbaCopy(rgba, part);
    if (!copy) {
        return nullptr;
    }
    SDL_LockSurface(copy.get());
    auto* base = static_cast<Uint8*>(copy->pixels);
    for (int y = 0; y < copy->h; ++y) {
        Uint8* p = base + static_cast<std::ptrdiff_t>(y) * copy->pitch;
        for (int x = 0; x < copy->w; ++x, p += 4) {
            f(p);  // bytes R, G, B, A
        }
    }
    SDL_UnlockSurface(copy.get());
    return copy;
}

// Draws one run with its top-left corner at (x, lineTop), on the line's baseline; a run in a
// fixed-size (bitmap) font is scaled to the text's size and sits on the line's top.
void drawRun(const FontStore::LineRun& run, SDL_Surface* out, int x, int lineTop, int ascent,
             SDL_Color colour) {
    // Direction and script are settings of the font, not of the render call, so each run sets its
    // own; otherwise those of an earlier run in the same font would still apply.
    TTF_SetFontDirection(run.font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(run.font, run.script);
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(run.font, run.text.c_str(), colour));
    if (!glyphs) {
        return;
    }
    // Without blending, white and its alpha are copied as they are. Blended over transparent
    // black, a half-covered edge would turn grey and leave a dark rim under a fill colour.
    SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
    if (run.scale == 1) {
        // Lines up baselines of different fonts: with a line ascent of 20 and a run font ascent of
        // 16, the run starts 4 pixels lower.
        SDL_Rect dst{x, lineTop + ascent - TTF_FontAscent(run.font), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs.get(), nullptr, out, &dst);
        return;
    }
    SDL_Rect dst{x, lineTop, static_cast<int>(std::lround(glyphs->w * run.scale)),
                 static_cast<int>(std::lround(glyphs->h * run.scale))};
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba) {
        SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_NONE);
        SDL_BlitScaled(rgba.get(), nullptr, out, &dst);
    }
}

}  // namespace

// The surface is the text's size rounded up to whole pixels, so a fractional last column or row is
// not cut off.
SurfacePtr rasterizeText(const Text& text) {
    const int w = static_cast<int>(std::ceil(text.width()));
    const int h = static_cast<int>(std::ceil(text.height()));
    if (w <= 0 || h <= 0 || text.text().empty() || !text.fonts()) {
        return nullptr;
    }
    FontStore& fonts = *text.fonts();
    const int size = text.pixelSize();
    TTF_Font* font = fonts.font(text.fontName(), size);
    if (font == nullptr) {
        return nullptr;
    }
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) {
        return nullptr;
    }
    SDL_FillRect(out.get(), nullptr, 0);
    const int skip = TTF_FontLineSkip(font);
    const SDL_Color white{255, 255, 255, 255};
    int y = 0;
    const int ascent = TTF_FontAscent(font);
    for (const std::string& line :
         fonts.wrap(text.fontName(), size, text.text(), text.wrapWidth())) {
        const auto runs = fonts.layoutLine(text.fontName(), size, line);
        // The width of a line is the sum of its runs, and alignment needs it before the first run
        // is drawn. In a surface 100 wide, a line of 61 starts at 19 when centred and at 39 when
        // right-aligned.
        int lineWidth = 0;
        for (const auto& run : runs) {
            lineWidth += run.width;
        }
        int x = 0;
        if (text.align() == TextAlign::Center) {
            x = (w - lineWidth) / 2;
        } else if (text.align() == TextAlign::Right) {
            x = w - lineWidth;
        }
        for (const auto& run : runs) {
            drawRun(run, out.get(), x, y, ascent, white);
            x += run.width;
        }
        // Lines advance by the main font's line skip, whatever fonts the runs used.
        y += skip;
    }
    return out;
}

SurfacePtr greyscaleCopy(SDL_Surface* rgba, const SDL_Rect* part) {
    // Luma 0.299 R + 0.587 G + 0.114 B in thousandths, rounded half up: whole sheets are
    // greyed at once, so no floating point per pixel.
    return mapPixels(rgba, part, [](Uint8* p) {
        // For (200, 100, 50) the sum is 124200, which gives 124. The weights add up to 1000, so
        // white stays 255 and the result fits a byte.
        const unsigned sum = 299u * p[0] + 587u * p[1] + 114u * p[2];
        const auto l = static_cast<Uint8>((sum + 500u) / 1000u);
        p[0] = p[1] = p[2] = l;
    });
}

SurfacePtr silhouetteCopy(SDL_Surface* rgba, const SDL_Rect* part) {
    return mapPixels(rgba, part, [](Uint8* p) { p[0] = p[1] = p[2] = 255; });
}

}  // namespace platform::render
