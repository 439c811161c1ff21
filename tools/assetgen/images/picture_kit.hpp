// The drawn picture words: each is a cartoon in the emoji's flat, rounded style, drawn in a unit
// square (0..1 both ways, y down). The lists are kept by theme, one file each.
#pragma once

#include <cairo.h>

#include <span>

#include "assetgen/images/art.hpp"

namespace assetgen::img::pics {

constexpr double kPi = 3.14159265358979323846;

struct Drawn {
    const char* word;
    void (*draw)(cairo_t* cr, const Fonts& fonts);
};

std::span<const Drawn> furniturePictures();
std::span<const Drawn> householdPictures();
std::span<const Drawn> outdoorPictures();
std::span<const Drawn> livingPictures();

// A rounded box in the toy look.
void block(cairo_t* cr, double x, double y, double w, double h, Rgba c, double r = 0.02);
// The toy look for the current path, top to bottom over [top, bottom], with the standard outline.
void toy(cairo_t* cr, Rgba c, double top, double bottom);
// A soft white gloss ellipse.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
// An emoji (hex code points) as part of a drawing, fitted into a square of `size`.
void emojiAt(cairo_t* cr, const Fonts& fonts, const char* codes, double cx, double cy, double size);

}  // namespace assetgen::img::pics
