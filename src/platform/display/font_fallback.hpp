// Finds, through fontconfig, an installed font file that has a glyph for a character the app's
// own fonts lack (emoji, Arabic, Hebrew, CJK, ...). Emoji prefer a colour emoji font. Answers
// are cached per character; a character no installed font has gets no file.
#pragma once

#include <filesystem>
#include <map>
#include <optional>

namespace platform {

struct FallbackFace {
    std::filesystem::path file;
    int index = 0;  // face within a collection file
};

class FontFallback {
  public:
    FontFallback();
    ~FontFallback();
    FontFallback(const FontFallback&) = delete;
    FontFallback& operator=(const FontFallback&) = delete;

    // A face that has the character, or none.
    std::optional<FallbackFace> faceFor(char32_t character);

  private:
    std::optional<FallbackFace> search(char32_t character, bool emoji) const;

    bool ready_ = false;
    std::map<char32_t, std::optional<FallbackFace>> cache_;
};

// Pictographs and symbols that an emoji font draws in colour.
bool isEmoji(char32_t character);

}  // namespace platform
