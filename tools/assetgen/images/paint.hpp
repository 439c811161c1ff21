// Drawing helpers shared by every picture of the pack: colours, rounded and star shapes,
// gradient fills, soft shadows, centred text and emoji glyphs. The look is the app's: bright,
// soft, rounded shapes with a dark outline and a light top.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen::img {

struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

// 0xRRGGBB.
Rgba hex(std::uint32_t rgb, double alpha = 1);
Rgba mix(Rgba a, Rgba b, double t);
Rgba lighter(Rgba c, double amount);  // towards white
Rgba darker(Rgba c, double amount);   // towards black

void setColour(cairo_t* cr, Rgba c);

// Paths (they start a new sub-path; nothing is filled).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double rotationDeg = -90, double roundness = 0);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void circlePath(cairo_t* cr, double cx, double cy, double r);
// A wavy top edge from x0 to x1 around y, closed down to `bottom`.
void wavePath(cairo_t* cr, double x0, double x1, double y, double amplitude, double wavelength,
              double phase, double bottom);

// Fills of the current path; `keep` keeps the path for a following stroke.
void fillSolid(cairo_t* cr, Rgba c, bool keep = false);
void fillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, bool keep = false);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer,
                bool keep = false);
void strokeLine(cairo_t* cr, Rgba c, double width, bool keep = false);

// The standard "toy" look for a closed path: a drop shadow, a top-lit gradient of `base` and a
// dark outline. The path is consumed.
void toyFill(cairo_t* cr, Rgba base, double outline, double top, double bottom);

// Text centred on (cx, cy) by its ink box. The size is reduced so that the text fits in
// maxWidth when that is positive. Returns the size used.
struct TextStyle {
    cairo_font_face_t* face = nullptr;
    double size = 40;
    Rgba fill{1, 1, 1, 1};
    Rgba outline{0, 0, 0, 0};
    double outlineWidth = 0;
};
double drawText(cairo_t* cr, const std::string& text, double cx, double cy, TextStyle style,
                double maxWidth = 0);

// Ink extents of a text at a size: width, height, and the offsets from the pen to the ink box.
struct TextBox {
    double width = 0;
    double height = 0;
    double bearingX = 0;
    double bearingY = 0;
};
TextBox measureText(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text);

// Draws a text of a colour font, shaped (a sequence is the font's one glyph for it), fitted into
// a square box centred on (cx, cy). False when the font lacks a glyph of it (nothing is drawn).
bool drawEmoji(cairo_t* cr, cairo_font_face_t* face, const std::string& utf8, double cx, double cy,
               double box);

// UTF-8 from code points written as hex, separated by blanks or "-" ("1F34E", "1F1EC-1F1E7").
std::string utf8FromHex(const std::string& codes);

}  // namespace assetgen::img
