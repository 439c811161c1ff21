// Text objects in named fonts, and the store of opened fonts that measures and wraps them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/display/display_object.hpp"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Opens font files by name through a font map (name -> file under the resource root) with a
// fallback font for unknown names; fonts are cached per (file, size).
class FontStore {
public:
    explicit FontStore(std::filesystem::path root);
    ~FontStore();
    FontStore(const FontStore&) = delete;
    FontStore& operator=(const FontStore&) = delete;

    // name -> file relative to the resource root.
    void mapFont(const std::string& name, const std::string& file);
    void setFallback(const std::string& file);
    // Null only when neither the mapped file nor the fallback can be opened.
    TTF_Font* font(const std::string& name, int pixelSize);

    // Size of one line, or of a text wrapped to `wrapWidth` (0 = no wrapping).
    std::pair<float, float> measure(const std::string& name, int size, const std::string& text,
                                    float wrapWidth);

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> map_;
    std::string fallback_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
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
    float wrapWidth() const { return wrap_; }
    TextAlign align() const { return align_; }
    void setFont(std::string font, float size);
    const std::shared_ptr<FontStore>& fonts() const { return fonts_; }
    // Bumped whenever what is drawn changes, so renderers can cache the rendered text.
    unsigned long revision() const { return revision_; }

    // Measured size.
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
