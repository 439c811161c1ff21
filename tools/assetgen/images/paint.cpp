/*
 * Builds shapes as cairo paths, fills or strokes them, and centres text and emoji by their ink. A
 * caller adds one or more shapes to the current path, then calls a fill or stroke, which uses the
 * path up unless told to keep it. toyFill chains these steps into the shared look, and drawText
 * turns letters into a path so that the same helpers paint them. The fill and stroke helpers leave
 * their colour and line settings on the context, so a caller that needs the old ones must save and
 * restore.
 */
#include "assetgen/images/paint.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "assetgen/images/shaping.hpp"

namespace assetgen::img {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Rgba hex(std::uint32_t rgb, double alpha) {
    // Channels are scaled to 0..1: 0xFF8000 gives 1, 0.502 and 0. Bits above the lowest 24 are
    // ignored.
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgba mix(Rgba a, Rgba b, double t) {
    // `t` is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba lighter(Rgba c, double amount) {
    // The white carries c's own alpha, so only the colour moves: a channel of 0.2 lightened by
    // 0.35 becomes 0.48.
    return mix(c, {1, 1, 1, c.a}, amount);
}
Rgba darker(Rgba c, double amount) {
    return mix(c, {0, 0, 0, c.a}, amount);
}

void setColour(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limited to half the shorter side, or the corner arcs would overlap: radius 30 on a 100 by 40
    // box becomes 20. A negative radius gives square corners.
    const double r = std::max(0.0, std::min({radius, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    // Each arc is joined to the previous one by a straight line, which draws the sides. With y
    // pointing down, the angles run clockwise from the top right corner.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg, double roundness) {
    cairo_new_sub_path(cr);
    const int n = points * 2;
    const double start = rotationDeg * kPi / 180;
    auto corner = [&](int i) {
        // Even corners are tips and odd ones notches: 5 points make 10 corners, 36 degrees apart.
        const double rad = (i % 2 == 0) ? outer : inner;
        const double ang = start + i * kPi / points;
        return std::pair{cx + rad * std::cos(ang), cy + rad * std::sin(ang)};
    };
    if (roundness <= 0) {
        for (int i = 0; i < n; ++i) {
            auto [x, y] = corner(i);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
        return;
    }
    // Rounded corners: cut each corner and bend through it with a curve.
    for (int i = 0; i < n; ++i) {
        // Adding n keeps the index from going negative: for i = 0 and n = 10 it is 9.
        auto [px, py] = corner((i + n - 1) % n);
        auto [x, y] = corner(i);
        auto [nx, ny] = corner((i + 1) % n);
        // `roundness` is the share of each edge cut off at both of its ends: 0.2 on an edge of 50
        // cuts 10. At 0.5 neighbouring curves meet in the middle of the edge; above that they
        // would cross.
        const double ax = x + (px - x) * roundness, ay = y + (py - y) * roundness;
        const double bx = x + (nx - x) * roundness, by = y + (ny - y) * roundness;
        if (i == 0) {
            cairo_move_to(cr, ax, ay);
        } else {
            cairo_line_to(cr, ax, ay);
        }
        cairo_curve_to(cr, x, y, x, y, bx, by);
    }
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale cannot be inverted and would put the context into an error state. The scale is
    // undone before any stroke, so an outline keeps an even width; the path itself survives the
    // restore.
    cairo_scale(cr, std::max(rx, 0.001), std::max(ry, 0.001));
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void wavePath(cairo_t* cr, double x0, double x1, double y, double amplitude, double wavelength,
              double phase, double bottom) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, bottom);
    // 24 segments per wave; the lower limit keeps the loop moving when waves are tiny.
    const double step = std::max(1e-3, std::abs(wavelength) / 24);
    // Runs up to one step past x1, and the clamp below puts the last point exactly on x1. The
    // phase follows x itself, not the distance from x0, so adjoining pieces line up.
    for (double x = x0; x <= x1 + step; x += step) {
        const double xx = std::min(x, x1);
        cairo_line_to(cr, xx, y + amplitude * std::sin((xx / wavelength) * 2 * kPi + phase));
    }
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
}

void fillSolid(cairo_t* cr, Rgba c, bool keep) {
    setColour(cr, c);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void strokeLine(cairo_t* cr, Rgba c, double width, bool keep) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    keep ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
}

void toyFill(cairo_t* cr, Rgba base, double outline, double top, double bottom) {
    // The path is needed twice, for the shadow and the body. It is cleared from the context so
    // that the shadow fill covers the shifted copy alone.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    // Shadow: the same shape, a little lower, dark and faint.
    const double drop = outline * 0.8;
    cairo_save(cr);
    cairo_translate(cr, 0, drop);
    cairo_append_path(cr, path);
    fillSolid(cr, {0, 0, 0, 0.18 * base.a});
    // Undoes the shift before the path is added again, so the body lands in its own place.
    cairo_restore(cr);
    cairo_append_path(cr, path);
    fillVertical(cr, top, bottom, lighter(base, 0.35), darker(base, 0.12), true);
    if (outline > 0) {
        strokeLine(cr, darker(base, 0.55), outline);
    } else {
        // The gradient fill kept the path for the outline; without one it must be cleared here, or
        // it would leak into the caller's next shape.
        cairo_new_path(cr);
    }
    cairo_path_destroy(path);
}

TextBox measureText(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text) {
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ex;
    cairo_text_extents(cr, text.c_str(), &ex);
    cairo_restore(cr);
    return {ex.width, ex.height, ex.x_bearing, ex.y_bearing};
}

double drawText(cairo_t* cr, const std::string& text, double cx, double cy, TextStyle style,
                double maxWidth) {
    if (style.face == nullptr || text.empty()) {
        return 0;
    }
    TextBox box = measureText(cr, style.face, style.size, text);
    if (maxWidth > 0 && box.width > maxWidth) {
        style.size *= maxWidth / box.width;
        // Measured again because the bearings change with the size, and hinting can keep widths
        // from scaling exactly.
        box = measureText(cr, style.face, style.size, text);
    }
    cairo_save(cr);
    cairo_set_font_face(cr, style.face);
    cairo_set_font_size(cr, style.size);
    // Moves the pen so that the ink, not the advance, is centred: ink 30 by 20 with bearings 2 and
    // -18 at (100, 100) puts the pen at (83, 108), and the ink spans 85 to 115 and 90 to 110.
    cairo_move_to(cr, cx - box.width / 2 - box.bearingX, cy - box.height / 2 - box.bearingY);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0 && style.outline.a > 0) {
        // Half of a stroke lies inside the letter and is covered by the fill, so the width is
        // doubled to leave outlineWidth showing outside.
        strokeLine(cr, style.outline, style.outlineWidth * 2, true);
    }
    fillSolid(cr, style.fill);
    cairo_restore(cr);
    return style.size;
}

bool drawEmoji(cairo_t* cr, cairo_font_face_t* face, const std::string& utf8, double cx, double cy,
               double box) {
    if (face == nullptr || utf8.empty()) {
        return false;
    }
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, box);
    const std::vector<cairo_glyph_t> glyphs = shapeText(cairo_get_scaled_font(cr), utf8);
    // Glyph 0 is the font's "missing" box: a sequence the font cannot draw shows nothing.
    const bool found = !glyphs.empty() && std::none_of(glyphs.begin(), glyphs.end(),
                                                       [](auto& g) { return g.index == 0; });
    if (found) {
        const int count = static_cast<int>(glyphs.size());
        cairo_text_extents_t ex;
        cairo_glyph_extents(cr, glyphs.data(), count, &ex);
        // The longer side fills the box: ink 120 by 96 in a box of 60 is scaled by 0.5 to 60 by
        // 48. Glyphs without ink keep scale 1, avoiding a division by zero.
        const double scale =
            ex.width > 0 && ex.height > 0 ? box / std::max(ex.width, ex.height) : 1;
        // These apply to the glyphs in reverse: the ink's centre goes to the origin, is scaled
        // there, then moves to (cx, cy).
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, -ex.width / 2 - ex.x_bearing, -ex.height / 2 - ex.y_bearing);
        cairo_show_glyphs(cr, glyphs.data(), count);
    }
    cairo_restore(cr);
    return found;
}

std::string utf8FromHex(const std::string& codes) {
    std::string out;
    std::string token;
    // Appends one code point as one to four bytes: 1F34E becomes F0 9F 8D 8E. Values of 0x110000
    // and above add nothing.
    auto append = [&](unsigned long cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x110000) {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    };
    std::string all = codes;
    std::replace(all.begin(), all.end(), '-', ' ');
    std::istringstream words(all);
    while (words >> token) {
        try {
            append(std::stoul(token, nullptr, 16));
        } catch (const std::exception&) {
            // One token that is not a hex number voids the whole sequence, rather than leaving
            // part of an emoji.
            return {};
        }
    }
    return out;
}

}  // namespace assetgen::img
