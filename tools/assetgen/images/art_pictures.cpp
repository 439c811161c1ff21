// Drawn picture words: furniture, toys and things of the playground.
#include <cmath>

#include "assetgen/images/picture_kit.hpp"

namespace assetgen::img::pics {

namespace {

// Draws eleven picture words, each with a function of its own, and lists them by word in one table
// that furniturePictures() hands out. Coordinates run from 0 to 1 with y growing downwards, so the
// caller must scale the context to the picture's size before calling a function. Nothing is shared
// between the functions except the cairo context. Each builds a path, paints it and goes on to the
// next, from the back of the picture to the front.
void igloo(cairo_t* cr, const Fonts&) {
    cairo_new_path(cr);
    // With y growing downwards, the angles from pi to two pi trace the upper half of the circle.
    // The new path before it stops cairo from joining the arc to an earlier point.
    cairo_arc(cr, 0.5, 0.72, 0.4, kPi, 2 * kPi);
    cairo_close_path(cr);
    toyFill(cr, hex(0xe8f6ff), 0.012, 0.32, 0.72);
    for (double y : {0.6, 0.48, 0.38}) {
        // Half the dome's width at height y, from Pythagoras with radius 0.4. At y = 0.6 it is the
        // root of 0.16 - 0.0144, about 0.38, so the row ends on the dome's edge. A row more than
        // 0.4 above the base would take the root of a negative number.
        const double half = std::sqrt(0.16 - (0.72 - y) * (0.72 - y));
        cairo_move_to(cr, 0.5 - half, y);
        cairo_line_to(cr, 0.5 + half, y);
    }
    for (double x : {0.3, 0.5, 0.7}) {
        cairo_move_to(cr, x, 0.6);
        cairo_line_to(cr, x, 0.72);
    }
    strokeLine(cr, hex(0x9cc7e0), 0.01);
    // The door comes after the brick lines, so it hides the parts of them that cross it.
    cairo_new_path(cr);
    cairo_arc(cr, 0.5, 0.72, 0.11, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillSolid(cr, hex(0x2f5f8a));
    ellipsePath(cr, 0.5, 0.74, 0.45, 0.03);
    fillSolid(cr, {0.6, 0.8, 0.95, 0.6});
}

void bench(cairo_t* cr, const Fonts&) {
    block(cr, 0.12, 0.3, 0.76, 0.1, palette::kWood);
    block(cr, 0.12, 0.44, 0.76, 0.1, palette::kWood);
    block(cr, 0.08, 0.58, 0.84, 0.08, darker(palette::kWood, 0.1));
    for (double x : {0.16, 0.78}) {
        block(cr, x, 0.66, 0.06, 0.2, hex(0x5a5a6a));
    }
}

void swing(cairo_t* cr, const Fonts&) {
    cairo_move_to(cr, 0.15, 0.85);
    cairo_line_to(cr, 0.25, 0.15);
    cairo_line_to(cr, 0.75, 0.15);
    cairo_line_to(cr, 0.85, 0.85);
    strokeLine(cr, palette::kRed, 0.04);
    for (double x : {0.4, 0.6}) {
        cairo_move_to(cr, x, 0.16);
        cairo_line_to(cr, x, 0.62);
    }
    strokeLine(cr, palette::kInk, 0.012);
    // The seat is painted last to cover the lower ends of the ropes, which stop at 0.62.
    block(cr, 0.35, 0.62, 0.3, 0.06, palette::kYellow);
}

void stick(cairo_t* cr, const Fonts&) {
    cairo_move_to(cr, 0.15, 0.8);
    cairo_curve_to(cr, 0.4, 0.6, 0.55, 0.45, 0.85, 0.2);
    strokeLine(cr, darker(palette::kWood, 0.5), 0.075);
    // The same curve is built again because the first stroke used it up. The wood at 0.05 over the
    // dark line at 0.075 leaves a rim of 0.0125 on each side.
    cairo_move_to(cr, 0.15, 0.8);
    cairo_curve_to(cr, 0.4, 0.6, 0.55, 0.45, 0.85, 0.2);
    strokeLine(cr, palette::kWood, 0.05);
    cairo_move_to(cr, 0.55, 0.46);
    cairo_line_to(cr, 0.62, 0.28);
    strokeLine(cr, palette::kWood, 0.035);
    ellipsePath(cr, 0.65, 0.24, 0.06, 0.035);
    fillSolid(cr, palette::kGreen);
}

void stool(cairo_t* cr, const Fonts&) {
    ellipsePath(cr, 0.5, 0.3, 0.28, 0.08);
    toyFill(cr, palette::kRed, 0.012, 0.22, 0.38);
    for (double x : {0.3, 0.5, 0.7}) {
        // The legs start closer together than they end. The left one goes from 0.38 under the seat
        // to 0.3 at the floor, while the middle one stays upright.
        cairo_move_to(cr, 0.5 + (x - 0.5) * 0.6, 0.36);
        cairo_line_to(cr, x, 0.85);
    }
    strokeLine(cr, palette::kWood, 0.04);
    cairo_move_to(cr, 0.36, 0.65);
    cairo_line_to(cr, 0.64, 0.65);
    strokeLine(cr, palette::kWood, 0.025);
}

void tank(cairo_t* cr, const Fonts&) {
    // A fish tank.
    block(cr, 0.12, 0.25, 0.76, 0.55, hex(0x8fdcff, 0.85), 0.04);
    // The water starts below the rim and keeps 0.02 away from the glass on both sides. Fish and
    // plant come after it, since the water would otherwise tint them.
    wavePath(cr, 0.14, 0.86, 0.33, 0.012, 0.15, 0, 0.78);
    fillSolid(cr, hex(0x2fa8e0, 0.6));
    drawFish(cr, 0.45, 0.52, 0.16, palette::kOrange, true);
    cairo_move_to(cr, 0.74, 0.78);
    cairo_curve_to(cr, 0.7, 0.65, 0.8, 0.6, 0.75, 0.48);
    strokeLine(cr, palette::kGreen, 0.035);
    // The base is drawn last and hides the foot of the plant, which stands at 0.78.
    block(cr, 0.1, 0.78, 0.8, 0.05, palette::kWood);
}

void slug(cairo_t* cr, const Fonts&) {
    cairo_move_to(cr, 0.1, 0.72);
    cairo_curve_to(cr, 0.3, 0.55, 0.6, 0.5, 0.78, 0.5);
    cairo_curve_to(cr, 0.9, 0.5, 0.92, 0.72, 0.85, 0.74);
    cairo_close_path(cr);
    toyFill(cr, hex(0xc4a46a), 0.012, 0.5, 0.75);
    for (double dx : {0.0, 0.06}) {
        cairo_move_to(cr, 0.8 + dx, 0.52);
        // The stalks spread towards their tips: their feet are 0.06 apart, their ends 0.09.
        cairo_line_to(cr, 0.82 + dx * 1.5, 0.36);
        strokeLine(cr, darker(hex(0xc4a46a), 0.3), 0.015);
        circlePath(cr, 0.82 + dx * 1.5, 0.35, 0.02);
        fillSolid(cr, palette::kInk);
    }
}

void skirt(cairo_t* cr, const Fonts&) {
    block(cr, 0.3, 0.2, 0.4, 0.08, darker(palette::kPink, 0.2));
    cairo_move_to(cr, 0.3, 0.28);
    cairo_line_to(cr, 0.7, 0.28);
    cairo_line_to(cr, 0.86, 0.78);
    cairo_line_to(cr, 0.14, 0.78);
    cairo_close_path(cr);
    toyFill(cr, palette::kPink, 0.012, 0.28, 0.78);
    for (double x : {0.35, 0.5, 0.65}) {
        // The folds fan out with the skirt. The left one runs from 0.335 at the waist to 0.23 near
        // the hem, and the middle one is straight.
        cairo_move_to(cr, x + (x - 0.5) * 0.1, 0.3);
        cairo_line_to(cr, x + (x - 0.5) * 0.8, 0.76);
    }
    strokeLine(cr, darker(palette::kPink, 0.3), 0.008);
}

void spade(cairo_t* cr, const Fonts&) {
    cairo_move_to(cr, 0.5, 0.08);
    cairo_line_to(cr, 0.5, 0.55);
    strokeLine(cr, palette::kWood, 0.05);
    block(cr, 0.4, 0.06, 0.2, 0.06, palette::kWood);
    cairo_move_to(cr, 0.32, 0.55);
    cairo_line_to(cr, 0.68, 0.55);
    cairo_curve_to(cr, 0.7, 0.75, 0.6, 0.88, 0.5, 0.92);
    cairo_curve_to(cr, 0.4, 0.88, 0.3, 0.75, 0.32, 0.55);
    cairo_close_path(cr);
    toyFill(cr, hex(0xb8c2cc), 0.012, 0.55, 0.92);
}

void shelf(cairo_t* cr, const Fonts&) {
    const Rgba books[] = {palette::kRed, palette::kSea, palette::kGreen, palette::kYellow,
                          palette::kPurple};
    for (int row = 0; row < 2; ++row) {
        const double base = 0.45 + row * 0.33;
        for (int i = 0; i < 5; ++i) {
            // Odd books start 0.03 lower and are 0.03 shorter, so both kinds stand exactly on the
            // board. The second row starts two colours further on, so no book has its own colour
            // right above it.
            block(cr, 0.18 + i * 0.12, base - 0.22 + (i % 2) * 0.03, 0.1, 0.22 - (i % 2) * 0.03,
                  books[(i + row * 2) % 5]);
        }
        block(cr, 0.1, base, 0.8, 0.05, palette::kWood);
    }
}

void desk(cairo_t* cr, const Fonts&) {
    block(cr, 0.08, 0.42, 0.84, 0.08, palette::kWood);
    block(cr, 0.12, 0.5, 0.08, 0.35, darker(palette::kWood, 0.15));
    block(cr, 0.6, 0.5, 0.28, 0.35, darker(palette::kWood, 0.1));
    block(cr, 0.64, 0.56, 0.2, 0.1, lighter(palette::kWood, 0.2));
    // This block and the next both end at 0.42, the upper edge of the desk top, so they stand on
    // it.
    block(cr, 0.3, 0.24, 0.22, 0.18, palette::kSea);
    block(cr, 0.6, 0.3, 0.06, 0.12, palette::kYellow);
}

// A picture can be found only through its entry here, so a new function needs a line of its own.
constexpr Drawn kDrawn[] = {
    {"igloo", igloo}, {"bench", bench}, {"swing", swing}, {"stick", stick},
    {"stool", stool}, {"tank", tank},   {"slug", slug},   {"skirt", skirt},
    {"spade", spade}, {"shelf", shelf}, {"desk", desk},
};

}  // namespace

std::span<const Drawn> furniturePictures() {
    // The span points into a table that lives as long as the program, so callers may keep it.
    return kDrawn;
}

}  // namespace assetgen::img::pics
