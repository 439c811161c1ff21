/*
 * Turns font names into opened SDL_ttf fonts, breaks text into lines and keeps the measured size
 * of text objects current. A name leads through the map to a file and on to a cache keyed by file
 * and pixel size; the fallback file is tried when the name is unknown or its file does not open.
 * Measuring wraps first and then takes the widest line, with the same run layout that gives drawn
 * widths, so line breaks and sizes agree. Text objects measure again when their text or font
 * changes.
 */
#include "platform/display/text.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/confined_path.hpp"
#include "platform/core/json_text.hpp"
#include "platform/core/log.hpp"
#include "platform/core/file_io.hpp"

namespace platform {
namespace {

// Length of the UTF-8 sequence that starts with byte c (1 for stray continuation bytes).
std::size_t utf8Length(unsigned char c) {
    // Tested from the highest lead byte down, since 0xF0 would also pass the later tests. The
    // length may reach past the end of a truncated string, so callers bound it.
    if (c >= 0xF0) {
        return 4;
    }
    if (c >= 0xE0) {
        return 3;
    }
    if (c >= 0xC0) {
        return 2;
    }
    return 1;
}

// Splits one paragraph (no "\n") into lines no wider than wrap, greedily by words.
template <class Width>
void wrapParagraph(const Width& textWidth, const std::string& para, float wrap,
                   std::vector<std::string>& out) {
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
        // Next word, with the spaces in front of it.
        std::size_t wordStart = para.find_first_not_of(' ', i);
        if (wordStart == std::string::npos) {
            break;  // trailing spaces
        }
        std::size_t wordEnd = para.find(' ', wordStart);
        if (wordEnd == std::string::npos) {
            wordEnd = para.size();
        }
        // The gap is kept only when the word joins the current line; at a line break, and at the
        // start of a paragraph, it is dropped.
        const std::string gap = para.substr(i, wordStart - i);
        std::string word = para.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        if (!line.empty() && textWidth(line + gap + word) <= wrap) {
            line += gap + word;
            continue;
        }
        if (!line.empty()) {
            out.push_back(line);
            line.clear();
        }
        // A word wider than the whole line is broken between characters.
        while (textWidth(word) > wrap) {
            // cut is the last character boundary known to fit, next the one being tried. With 10
            // units a character and wrap 25, "abcde" gives "ab", then "cd", and "e" stays to start
            // the next line.
            std::size_t cut = 0;
            std::size_t next = utf8Length(static_cast<unsigned char>(word[0]));
            while (next < word.size() && textWidth(word.substr(0, next)) <= wrap) {
                cut = next;
                next += utf8Length(static_cast<unsigned char>(word[next]));
            }
            if (cut == 0) {
                // At least one character is taken even if it is too wide by itself; with cut at 0
                // nothing would be erased and the outer loop would not end.
                cut = std::min(word.size(), utf8Length(static_cast<unsigned char>(word[0])));
            }
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    }
    // Pushed even when empty, so a blank paragraph still takes up a line.
    out.push_back(line);
}

}  // namespace

void FontStore::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontStore::FontStore(std::filesystem::path root)
    : root_(std::move(root)), fallbackFaces_(std::make_unique<FontFallback>()) {
    // A failed session does not stop construction: fonts then come back null and texts measure as
    // zero.
    if (!session_.ok()) {
        logLine("Fonts unavailable: " + session_.error());
    }
}

FontStore::~FontStore() = default;

void FontStore::mapFont(const std::string& name, const std::string& file) {
    map_[name] = file;
}

void FontStore::setFallback(const std::string& file) {
    fallback_ = file;
}

bool FontStore::loadMap(const std::filesystem::path& jsonFile) {
    std::string why;
    const auto text = readFile(jsonFile, &why);
    if (!text) {
        logLine("Font map cannot be read: " + jsonFile.string() + " (" + why + ")");
        return false;
    }
    const auto parsed = parseJson(*text, why);
    if (!parsed || !parsed->is_object()) {
        logLine("Font map is not valid JSON: " + jsonFile.string() +
                (parsed ? "" : " (" + why + ")"));
        return false;
    }
    const nlohmann::ordered_json& doc = *parsed;
    // The type is checked first because get<std::string>() throws on other JSON types. The
    // confined path itself is not kept: the map stores the name as written, and resolve() joins it
    // to the root when the font is opened.
    auto acceptable = [this](const nlohmann::ordered_json& v, const std::string& what) {
        if (!v.is_string()) {
            logLine("Font map entry refused: " + what + " is not a file name");
            return false;
        }
        return confinedPath(root_, v.get<std::string>()).has_value();  // a refusal is logged
    };
    if (auto fonts = doc.find("fonts"); fonts != doc.end() && fonts->is_object()) {
        for (const auto& [name, file] : fonts->items()) {
            if (acceptable(file, name)) {
                map_[name] = file.get<std::string>();
            }
        }
    }
    if (auto fb = doc.find("fallback"); fb != doc.end() && acceptable(*fb, "fallback")) {
        fallback_ = fb->get<std::string>();
    }
    return true;
}

std::filesystem::path FontStore::resolve(const std::string& file) const {
    const std::filesystem::path p(file);
    return p.is_absolute() ? p : root_ / p;
}

TTF_Font* FontStore::open(const std::string& file, int pixelSize) {
    // Failures are recorded by file alone, so a file that failed at one size is not tried again at
    // another.
    if (file.empty() || !session_.ok() || failed_.contains(file)) {
        return nullptr;
    }
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) {
        return it->second.get();
    }
    TTF_Font* font = TTF_OpenFont(resolve(file).c_str(), pixelSize);
    if (font == nullptr) {
        failed_.insert(file);
        logLine("Font not found or unreadable: " + file + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    // The cache owns the font; callers borrow the pointer and must not close it.
    open_.emplace(key, FontHandle(font));
    return font;
}

TTF_Font* FontStore::font(const std::string& name, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    auto mapped = map_.find(name);
    if (mapped == map_.end() && !unknownNames_.contains(name)) {
        unknownNames_.insert(name);
        logLine("Font " + name + " is not in the font map; using the fallback font");
    }
    if (mapped != map_.end()) {
        // A mapped file that does not open falls through to the fallback, just as an unknown name
        // does.
        if (TTF_Font* f = open(mapped->second, pixelSize)) {
            return f;
        }
    }
    return open(fallback_, pixelSize);
}

std::vector<std::string> FontStore::wrap(const std::string& name, int size, const std::string& text,
                                         float wrapWidth) {
    std::vector<std::string> lines;
    // The font is fetched here just to learn whether there is one; without it, or without a wrap
    // width, the text is split at "\n" alone.
    TTF_Font* f = wrapWidth > 0 ? font(name, size) : nullptr;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string para =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!para.empty() && para.back() == '\r') {
            para.pop_back();
        }
        if (f != nullptr) {
            wrapParagraph([&](const std::string& s) { return lineWidth(name, size, s); }, para,
                          wrapWidth, lines);
        } else {
            lines.push_back(para);
        }
        // The test comes after the push, so an empty text gives one empty line and "a\n" gives two
        // lines.
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

int FontStore::lineSkip(const std::string& name, int size) {
    TTF_Font* f = font(name, size);
    return f != nullptr ? TTF_FontLineSkip(f) : 0;
}

int FontStore::lineHeight(const std::string& name, int size) {
    TTF_Font* f = font(name, size);
    return f != nullptr ? TTF_FontHeight(f) : 0;
}

std::pair<float, float> FontStore::measure(const std::string& name, int size,
                                           const std::string& text, float wrapWidth) {
    TTF_Font* f = font(name, size);
    if (f == nullptr) {
        return {0.0f, 0.0f};
    }
    const auto lines = wrap(name, size, text, wrapWidth);
    int widest = 0;
    for (const auto& l : lines) {
        widest = std::max(widest, lineWidth(name, size, l));
    }
    const int n = static_cast<int>(lines.size());
    const int height = (n - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

Text::Text(std::shared_ptr<FontStore> fonts, std::string text, std::string font, float size,
           float wrapWidth, TextAlign align)
    : DisplayObject(ObjectKind::Text),
      fonts_(std::move(fonts)),
      text_(std::move(text)),
      font_(std::move(font)),
      size_(size),
      wrap_(wrapWidth),
      align_(align) {
    remeasure();
}

void Text::setText(std::string text) {
    // An equal text leaves the revision alone, so a cached rendering stays valid.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    remeasure();
}

void Text::setFont(std::string font, float size) {
    font_ = std::move(font);
    size_ = size;
    remeasure();
}

int Text::pixelSize() const {
    // Rounds to whole pixels, at least 1: 23.5 gives 24 and 0.3 gives 1.
    return std::max(1, static_cast<int>(std::lround(size_)));
}

void Text::remeasure() {
    ++revision_;
    markChanged();
    // Cleared before measuring, so both early returns below leave an empty size instead of the
    // previous one.
    width_ = 0;
    height_ = 0;
    if (!fonts_) {
        return;
    }
    const auto [w, h] = fonts_->measure(font_, pixelSize(), text_, wrap_);
    if (h <= 0) {
        return;  // no font: an empty text
    }
    width_ = wrap_ > 0 ? wrap_ : w;
    height_ = h;
}

}  // namespace platform
