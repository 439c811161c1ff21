/*
 * Looks up a font file per character: the cache first, then for emoji a search limited to colour
 * fonts, then a plain search. Each search builds a fontconfig pattern, has the installed fonts
 * sorted by closeness to it and takes the first that really holds the character. If fontconfig did
 * not start, every lookup gives nullopt.
 */
#include "platform/display/font_fallback.hpp"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/core/log.hpp"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig leaks a few bytes once per process while it parses the system's font
// configuration; the leak checker lets that one pass.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker finds this function by its exact name, so the name and the C linkage must
    // stay.
    return "leak:libfontconfig.so\n";
}
#endif

namespace platform {
namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct CharSetFree {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

}  // namespace

// Tests whole blocks, so plain symbols such as U+2713, the check mark, count as well. A true
// result only adds the colour search; the plain one remains as fallback.
bool isEmoji(char32_t c) {
    return (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
           (c >= 0x1F000 && c <= 0x1F2FF) || (c >= 0x2B00 && c <= 0x2BFF);
}

FontFallback::FontFallback() {
    ready_ = FcInit() == FcTrue;
    if (!ready_) {
        logLine("Fontconfig could not start; characters the app's fonts lack draw as boxes");
    }
}

// FcFini is not called: other users of fontconfig in the process (SDL) may still need it.
FontFallback::~FontFallback() = default;

std::optional<FallbackFace> FontFallback::faceFor(char32_t character) {
    if (!ready_) {
        return std::nullopt;
    }
    if (const auto found = cache_.find(character); found != cache_.end()) {
        return found->second;
    }
    std::optional<FallbackFace> face;
    if (isEmoji(character)) {
        face = search(character, true);
    }
    if (!face) {
        face = search(character, false);
    }
    // A miss is stored too, so a character without a font is searched for once, not at each
    // lookup.
    cache_.emplace(character, face);
    return face;
}

std::optional<FallbackFace> FontFallback::search(char32_t character, bool emoji) const {
    std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    std::unique_ptr<FcCharSet, CharSetFree> wanted(FcCharSetCreate());
    if (!pattern || !wanted) {
        return std::nullopt;
    }
    FcCharSetAddChar(wanted.get(), static_cast<FcChar32>(character));
    // The pattern keeps its own reference to the set, so both owners here can release theirs.
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
    if (emoji) {
        FcPatternAddBool(pattern.get(), FC_COLOR, FcTrue);
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("emoji"));
    }
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, which keeps fonts that add no new characters in the list.
    std::unique_ptr<FcFontSet, FontSetFree> fonts(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!fonts) {
        return std::nullopt;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        // The sort ranks by closeness and does not promise coverage, so each font's character set
        // is checked.
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch ||
            FcCharSetHasChar(has, static_cast<FcChar32>(character)) != FcTrue ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        FcBool color = FcFalse;
        if (emoji && (FcPatternGetBool(font, FC_COLOR, 0, &color) != FcResultMatch || !color)) {
            continue;  // the colour search only takes colour fonts; the plain one comes next
        }
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The file string belongs to the font set; building the path copies it before the set is
        // freed.
        return FallbackFace{reinterpret_cast<const char*>(file), index};
    }
    return std::nullopt;
}

}  // namespace platform
