#include "platform/render/text_raster.hpp"

#include <SDL_ttf.h>

#include <cmath>

namespace platform::render {
namespace {

template <typename F>
SurfacePtr mapPixels(SDL_Surface* rgba, F f) {
    if (rgba == nullptr) {
        return nullptr;
    }
    SurfacePtr copy(SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGBA32, 0));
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
    TTF_SetFontDirection(run.font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(run.font, run.script);
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(run.font, run.text.c_str(), colour));
    if (!glyphs) {
        return;
    }
    SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
    if (run.scale == 1) {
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
        y += skip;
    }
    return out;
}

SurfacePtr greyscaleCopy(SDL_Surface* rgba) {
    return mapPixels(rgba, [](Uint8* p) {
        const auto l = static_cast<Uint8>(std::lround(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]));
        p[0] = p[1] = p[2] = l;
    });
}

SurfacePtr silhouetteCopy(SDL_Surface* rgba) {
    return mapPixels(rgba, [](Uint8* p) { p[0] = p[1] = p[2] = 255; });
}

}  // namespace platform::render
