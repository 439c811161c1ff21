// Text objects in named fonts, and the store of opened fonts that measures and wraps them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/display_object.hpp"
#include "platform/display/font_fallback.hpp"
#include "platform/display/sdl_session.hpp"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Opens font files by name through a font map (name -> file under the resource root) with a
// fallback font for unknown names; fonts are cached per (file, size). Files that cannot be opened
// are logged once and replaced by the fallback.
class FontStore {
  public:
    explicit FontStore(std::filesystem::path root);
    ~FontStore();
    FontStore(const FontStore&) = delete;
    FontStore& operator=(const FontStore&) = delete;

    // name -> file relative to the resource root (an absolute path is taken as it is: code, not
    // data, names such files).
    void mapFont(const std::string& name, const std::string& file);
    void setFallback(const std::string& file);
    // Reads {"fonts": {"Name": "fonts/x.ttf", ...}, "fallback": "fonts/y.ttf"}; entries whose path
    // leaves the root are refused with a log line. False (and a log line) when the file is
    // missing or malformed; what was mapped before stays.
    [[nodiscard]] bool loadMap(const std::filesystem::path& jsonFile);
    // Null only when neither the mapped file nor the fallback can be opened.
    TTF_Font* font(const std::string& name, int pixelSize);

    // Size of one line, or of a text wrapped to `wrapWidth` (0 = no wrapping).
    // The width is that of the widest line.
    std::pair<float, float> measure(const std::string& name, int size, const std::string& text,
                                    float wrapWidth);
    // The lines of a text: broken at "\n" and, with wrapWidth > 0, between words (inside a word
    // only when it alone is wider than wrapWidth).
    std::vector<std::string> wrap(const std::string& name, int size, const std::string& text,
                                  float wrapWidth);
    // Distance between the tops of two lines, and the height of one line.
    int lineSkip(const std::string& name, int size);
    int lineHeight(const std::string& name, int size);

    // One run of a line as it is drawn: its text, the font that draws it, the direction it is
    // shaped in, the scale a fixed-size (bitmap) font is drawn at, and its drawn width.
    struct LineRun {
        std::string text;
        TTF_Font* font = nullptr;
        bool rtl = false;
        const char* script = "Zyyy";  // ISO 15924 tag the run is shaped as
        float scale = 1;
        int width = 0;
    };
    // A line (no "\n") as runs, left to right on screen: characters the named font lacks are
    // drawn in a fallback font that has them (found through fontconfig), right-to-left scripts
    // are shaped and laid out right to left. Each run's font is left set to its direction.
    std::vector<LineRun> layoutLine(const std::string& name, int size, const std::string& line);
    // The drawn width of a line.
    int lineWidth(const std::string& name, int size, const std::string& line);

  private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;
    TTF_Font* open(const std::string& file, int pixelSize);
    TTF_Font* openFace(const FallbackFace& face, int pixelSize, float& scale);
    std::filesystem::path resolve(const std::string& file) const;

    TtfSession session_;  // declared first: closed fonts go before TTF_Quit
    std::filesystem::path root_;
    std::map<std::string, std::string> map_;
    std::string fallback_;
    std::map<std::pair<std::string, int>, FontHandle> open_;
    std::set<std::string> failed_;        // files that could not be opened (logged once)
    std::set<std::string> unknownNames_;  // names that are not in the map (logged once)
    std::unique_ptr<FontFallback> fallbackFaces_;
    std::map<std::string, bool> fixedSize_;  // fallback faces with bitmaps of one size only
};

enum class TextAlign { Left, Center, Right };

class Text : public DisplayObject {
  public:
    Text(std::shared_ptr<FontStore> fonts, std::string text, std::string font, float size,
         float wrapWidth = 0, TextAlign align = TextAlign::Left);

    void setText(std::string text);
    const std::string& text() const { return text_; }
    const std::string& fontName() const { return font_; }
    float fontSize() const { return size_; }
    // The size fonts are opened at.
    int pixelSize() const;
    float wrapWidth() const { return wrap_; }
    TextAlign align() const { return align_; }
    void setFont(std::string font, float size);
    const std::shared_ptr<FontStore>& fonts() const { return fonts_; }
    // Bumped whenever what is drawn changes, so renderers can cache the rendered text.
    unsigned long revision() const { return revision_; }

    // Measured size; a wrapped text is as wide as its wrap width.
    float width() const override { return width_; }
    float height() const override { return height_; }

  private:
    void remeasure();
    std::shared_ptr<FontStore> fonts_;
    std::string text_;
    std::string font_;
    float size_;
    float wrap_;
    TextAlign align_;
    float width_ = 0;
    float height_ = 0;
    unsigned long revision_ = 0;
};

}  // namespace platform
