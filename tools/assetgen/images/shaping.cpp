/*
 * Turns a UTF-8 string into positioned glyphs for cairo, with HarfBuzz choosing and placing them.
 * The FreeType face is borrowed from the cairo font under a lock, shaped in font units, and the
 * results are scaled to the font's size while a pen moves along the text. The lock is taken before
 * the HarfBuzz objects are made, so they are destroyed before it is released.
 */
#include "assetgen/images/shaping.hpp"

#include <cairo-ft.h>
#include <hb-ft.h>
#include <hb.h>

#include <memory>

namespace assetgen::img {

namespace {

// Holds the face for one scope. Locking can fail and give null, and then there is nothing to
// unlock. Copying is barred because two owners would unlock twice.
struct FaceLock {
    cairo_scaled_font_t* font;
    FT_Face face;
    explicit FaceLock(cairo_scaled_font_t* f) : font(f), face(cairo_ft_scaled_font_lock_face(f)) {}
    ~FaceLock() {
        if (face != nullptr) {
            cairo_ft_scaled_font_unlock_face(font);
        }
    }
    FaceLock(const FaceLock&) = delete;
    FaceLock& operator=(const FaceLock&) = delete;
};

template <typename T, void (*Destroy)(T*)>
struct HbDeleter {
    void operator()(T* p) const { Destroy(p); }
};
using HbFace = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, HbDeleter<hb_font_t, hb_font_destroy>>;
using HbBuffer = std::unique_ptr<hb_buffer_t, HbDeleter<hb_buffer_t, hb_buffer_destroy>>;

}  // namespace

std::vector<cairo_glyph_t> shapeText(cairo_scaled_font_t* font, const std::string& utf8) {
    std::vector<cairo_glyph_t> glyphs;
    if (font == nullptr || utf8.empty() || cairo_scaled_font_get_type(font) != CAIRO_FONT_TYPE_FT) {
        return glyphs;
    }
    // The face stays locked while HarfBuzz reads its tables: other workers draw with it too.
    const FaceLock lock(font);
    if (lock.face == nullptr) {
        return glyphs;
    }
    // HarfBuzz's own OpenType functions, in font units; bitmap-only faces have no usable
    // FreeType scale to shape at.
    const HbFace face(hb_ft_face_create_referenced(lock.face));
    const HbFont hbFont(hb_font_create(face.get()));
    const unsigned upem = hb_face_get_upem(face.get());
    const HbBuffer buffer(hb_buffer_create());
    hb_buffer_add_utf8(buffer.get(), utf8.c_str(), static_cast<int>(utf8.size()), 0,
                       static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(hbFont.get(), buffer.get(), nullptr, 0);

    cairo_matrix_t matrix;
    cairo_scaled_font_get_font_matrix(font, &matrix);
    // For a size of 24 and 1000 units per em the scale is 0.024, so an advance of 500 units moves
    // the pen by 12.
    const double scale = matrix.xx / (upem > 0 ? upem : 1);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer.get(), &count);
    double penX = 0, penY = 0;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index, not a character. HarfBuzz counts y
        // upwards and cairo downwards, hence the minus signs.
        glyphs.push_back(
            {info[i].codepoint, penX + pos[i].x_offset * scale, penY - pos[i].y_offset * scale});
        penX += pos[i].x_advance * scale;
        penY -= pos[i].y_advance * scale;
    }
    return glyphs;
}

}  // namespace assetgen::img
