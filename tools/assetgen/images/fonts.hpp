// The typefaces the generator draws with, opened once before the workers start and shared by
// them read-only (cairo locks a face while it renders from it).
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace assetgen::img {

class Fonts {
  public:
    // Opens the literacy font (single-storey a and g), a plain sans and the colour emoji font
    // from the system's font folders; a missing one is logged and replaced by whatever was found.
    static std::shared_ptr<const Fonts> open();
    Fonts();  // empty: use open()
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Letters and words for children; bold for labels.
    cairo_font_face_t* letters() const { return letters_; }
    cairo_font_face_t* bold() const { return bold_; }
    // Null when no colour emoji font is installed.
    cairo_font_face_t* emoji() const { return emoji_; }
    bool ok() const { return letters_ != nullptr && bold_ != nullptr; }

    struct Library;  // the FreeType library, kept until its last face is released

  private:
    cairo_font_face_t* openFace(const std::string& path, bool colour);
    std::shared_ptr<Library> library_;
    cairo_font_face_t* letters_ = nullptr;
    cairo_font_face_t* bold_ = nullptr;
    cairo_font_face_t* emoji_ = nullptr;
};

using FontsPtr = std::shared_ptr<const Fonts>;

}  // namespace assetgen::img
