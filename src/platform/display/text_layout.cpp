// FontStore's line layout: runs by face and direction, fallback faces, shaping direction.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/display/text.hpp"
#include "platform/display/text_runs.hpp"

namespace platform {
namespace {

// Lets layoutLine() skip decoding and the search for fallback faces for a line made of ASCII bytes
// only.
bool plainAscii(const std::string& line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int runWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// Without a shaping engine a right-to-left run is drawn character by character in reverse.
std::string reversed(const std::string& text) {
    // Reverses whole code points; reversing the bytes would break multi-byte characters.
    std::u32string chars = decodeUtf8(text);
    std::reverse(chars.begin(), chars.end());
    return encodeUtf8(chars);
}

}  // namespace

TTF_Font* FontStore::openFace(const FallbackFace& face, int pixelSize, float& scale) {
    scale = 1;
    // The face index is part of the key because one file can hold several faces. The key shares
    // open_ and failed_ with the fonts opened by open().
    const std::string key = face.file.string() + "#" + std::to_string(face.index);
    if (!session_.ok() || failed_.contains(key)) {
        return nullptr;
    }
    const auto opened = [&](int size) -> TTF_Font* {
        const auto slot = std::make_pair(key, size);
        if (auto it = open_.find(slot); it != open_.end()) {
            return it->second.get();
        }
        TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
        if (font == nullptr) {
            return nullptr;
        }
        open_.emplace(slot, FontHandle(font));
        return font;
    };
    TTF_Font* font = opened(pixelSize);
    if (font == nullptr) {
        failed_.insert(key);
        return nullptr;
    }
    // A bitmap font (colour emoji) comes in one size whatever is asked: it is drawn scaled.
    auto fixed = fixedSize_.find(key);
    if (fixed == fixedSize_.end()) {
        // Opens the face at a clearly different size, 47 for 20, and compares heights: equal
        // heights mean the size asked for has no effect. The answer is stored per face, so the
        // probe is made once; if the second open fails, the face counts as scalable.
        TTF_Font* other = opened(pixelSize * 2 + 7);
        const bool oneSize = other != nullptr && TTF_FontHeight(other) == TTF_FontHeight(font);
        fixed = fixedSize_.emplace(key, oneSize).first;
    }
    if (fixed->second && TTF_FontHeight(font) > 0) {
        // Brings the fixed height to 1.17 times the asked size: size 24 with a height of 128 gives
        // 28.08 / 128, about 0.22.
        scale = static_cast<float>(pixelSize) * 1.17f / static_cast<float>(TTF_FontHeight(font));
    }
    return font;
}

std::vector<FontStore::LineRun> FontStore::layoutLine(const std::string& name, int size,
                                                      const std::string& line) {
    std::vector<LineRun> out;
    TTF_Font* primary = font(name, size);
    if (primary == nullptr || line.empty()) {
        return out;
    }
    if (plainAscii(line)) {
        // Direction and script are state of the cached font, which other lines share, so they are
        // set again before measuring; settings from an earlier run would otherwise still apply.
        TTF_SetFontDirection(primary, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(primary, "Latn");
        out.push_back({line, primary, false, "Latn", 1, runWidth(primary, line)});
        return out;
    }
    // Face 0 is the named font; face k > 0 is faces[k - 1].
    std::vector<FallbackFace> faces;
    // Numbers faces in order of first use and reuses the number of a known face, since
    // layoutRuns() joins characters by comparing numbers. ASCII, and characters no fallback
    // covers, stay with the named font.
    const auto faceOf = [&](char32_t c) {
        if (c < 0x80 || TTF_GlyphIsProvided32(primary, c) != 0) {
            return 0;
        }
        const auto face = fallbackFaces_->faceFor(c);
        if (!face) {
            return 0;
        }
        for (std::size_t i = 0; i < faces.size(); ++i) {
            if (faces[i].file == face->file && faces[i].index == face->index) {
                return static_cast<int>(i) + 1;
            }
        }
        faces.push_back(*face);
        return static_cast<int>(faces.size());
    };
    // layoutRuns() has finished before the first pass of the loop, so faces is complete when
    // run.face indexes it.
    for (TextRun& run : layoutRuns(line, faceOf)) {
        // Read before the next line moves the text out of run.
        const char* script = scriptOf(run.text);
        LineRun placed{std::move(run.text), primary, run.rtl, script, 1, 0};
        if (run.face > 0) {
            float scale = 1;
            // If the face does not open, the run keeps the named font at scale 1.
            if (TTF_Font* f =
                    openFace(faces[static_cast<std::size_t>(run.face - 1)], size, scale)) {
                placed.font = f;
                placed.scale = scale;
            }
        }
        TTF_SetFontScriptName(placed.font, placed.script);
        const bool shaped = TTF_SetFontDirection(placed.font, placed.rtl ? TTF_DIRECTION_RTL
                                                                         : TTF_DIRECTION_LTR) == 0;
        if (placed.rtl && !shaped) {
            placed.text = reversed(placed.text);
        }
        // Rounded per run, so lineWidth() adds up exactly the widths the runs carry.
        placed.width = static_cast<int>(
            std::lround(static_cast<float>(runWidth(placed.font, placed.text)) * placed.scale));
        out.push_back(std::move(placed));
    }
    return out;
}

int FontStore::lineWidth(const std::string& name, int size, const std::string& line) {
    int width = 0;
    for (const LineRun& run : layoutLine(name, size, line)) {
        width += run.width;
    }
    return width;
}

}  // namespace platform
