// Drawn picture words: animals, fruit and plants.
#include <array>
#include <cmath>

#include "assetgen/images/picture_kit.hpp"

namespace assetgen::img::pics {

namespace {

// Coordinates run from 0 to 1 with y growing downwards, so the context must already be scaled to
// the picture. Parts are painted back to front: the body covers the foot of the stalk.
void plum(cairo_t* cr, const Fonts&) {
    // A purple plum with its stalk and a leaf.
    const Rgba c = hex(0x7a3f9e);
    cairo_move_to(cr, 0.5, 0.3);
    cairo_curve_to(cr, 0.5, 0.22, 0.52, 0.16, 0.56, 0.1);
    strokeLine(cr, hex(0x6b4a2b), 0.03);
    cairo_move_to(cr, 0.55, 0.15);
    cairo_curve_to(cr, 0.62, 0.04, 0.8, 0.06, 0.84, 0.12);
    cairo_curve_to(cr, 0.76, 0.22, 0.6, 0.22, 0.55, 0.15);
    cairo_close_path(cr);
    toy(cr, palette::kGreen, 0.06, 0.22);
    // Both curves that meet at (0.5, 0.3) have their nearest control point higher up, at y 0.2,
    // which makes the dip around the stalk. Moving only one of them would spoil it.
    cairo_move_to(cr, 0.5, 0.3);
    cairo_curve_to(cr, 0.8, 0.2, 0.92, 0.5, 0.84, 0.68);
    cairo_curve_to(cr, 0.76, 0.88, 0.6, 0.92, 0.5, 0.9);
    cairo_curve_to(cr, 0.34, 0.92, 0.14, 0.82, 0.14, 0.58);
    cairo_curve_to(cr, 0.14, 0.36, 0.3, 0.2, 0.5, 0.3);
    cairo_close_path(cr);
    toy(cr, c, 0.26, 0.92);
    cairo_move_to(cr, 0.5, 0.32);
    cairo_curve_to(cr, 0.42, 0.5, 0.44, 0.74, 0.52, 0.88);
    strokeLine(cr, darker(c, 0.35), 0.014);
    shine(cr, 0.3, 0.5, 0.05, 0.1, 0.45);
}

void net(cairo_t* cr, const Fonts&) {
    // A fishing net on a long handle.
    cairo_move_to(cr, 0.92, 0.92);
    cairo_line_to(cr, 0.56, 0.5);
    // A wide dark stroke under a narrower one leaves a rim of (0.05 - 0.032) / 2 = 0.009 on each
    // side. The hoop below is done the same way.
    strokeLine(cr, darker(palette::kWood, 0.4), 0.05);
    cairo_move_to(cr, 0.92, 0.92);
    cairo_line_to(cr, 0.56, 0.5);
    strokeLine(cr, palette::kWood, 0.032);
    cairo_save(cr);
    // The origin is now the centre of the hoop and the bag hangs along +y. The turn swings its tip
    // from (0, 0.52) to about (0.72, 0.72) in the picture.
    cairo_translate(cr, 0.38, 0.32);
    cairo_rotate(cr, -0.7);
    cairo_move_to(cr, -0.24, 0);
    cairo_curve_to(cr, -0.24, 0.3, -0.1, 0.5, 0, 0.52);
    cairo_curve_to(cr, 0.1, 0.5, 0.24, 0.3, 0.24, 0);
    cairo_close_path(cr);
    // The outline serves the fill, the clip and the edge. The copy holds user-space points, so it
    // must be appended under this same translation and rotation, and freed after its last use.
    cairo_path_t* bag = cairo_copy_path(cr);
    fillSolid(cr, {1, 1, 1, 0.35});
    // A clip can only shrink, so it gets its own save and restore; otherwise it would also cut the
    // outer half of the edge stroke and the hoop.
    cairo_save(cr);
    cairo_append_path(cr, bag);
    cairo_clip(cr);
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, -0.3 + i * 0.06, -0.05);
        cairo_line_to(cr, 0.3 + i * 0.06, 0.6);
        cairo_move_to(cr, 0.3 + i * 0.06, -0.05);
        cairo_line_to(cr, -0.3 + i * 0.06, 0.6);
    }
    strokeLine(cr, hex(0x2f6b9a), 0.01);
    cairo_restore(cr);
    cairo_append_path(cr, bag);
    strokeLine(cr, hex(0x2f6b9a), 0.012);
    cairo_path_destroy(bag);
    ellipsePath(cr, 0, 0, 0.25, 0.07);
    strokeLine(cr, darker(palette::kWood, 0.4), 0.045);
    ellipsePath(cr, 0, 0, 0.25, 0.07);
    strokeLine(cr, palette::kWood, 0.03);
    cairo_restore(cr);
}

void moth(cairo_t* cr, const Fonts& fonts) {
    // A moth flying to a lit bulb.
    circlePath(cr, 0.2, 0.2, 0.2);
    fillRadial(cr, 0.2, 0.2, 0.2, {1, 0.95, 0.6, 0.8}, {1, 0.95, 0.6, 0});
    emojiAt(cr, fonts, "1F4A1", 0.2, 0.2, 0.24);
    cairo_save(cr);
    cairo_translate(cr, 0.56, 0.6);
    // The moth is drawn upright around its own centre; this turn tips its head to the upper left,
    // towards the bulb.
    cairo_rotate(cr, -0.5);
    const Rgba wing = hex(0xb8a07a);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, -0.05);
        cairo_curve_to(cr, side * 0.2, -0.24, side * 0.4, -0.2, side * 0.38, -0.02);
        cairo_curve_to(cr, side * 0.36, 0.08, side * 0.2, 0.08, 0, 0.04);
        cairo_close_path(cr);
        toy(cr, wing, -0.22, 0.08);
        cairo_move_to(cr, 0, 0.04);
        cairo_curve_to(cr, side * 0.16, 0.06, side * 0.26, 0.12, side * 0.22, 0.22);
        cairo_curve_to(cr, side * 0.14, 0.26, side * 0.06, 0.18, 0, 0.1);
        cairo_close_path(cr);
        toy(cr, darker(wing, 0.1), 0.04, 0.26);
        circlePath(cr, side * 0.22, -0.08, 0.045);
        fillSolid(cr, hex(0x6a4f3a));
        circlePath(cr, side * 0.22, -0.08, 0.02);
        fillSolid(cr, hex(0xf2e6da));
    }
    ellipsePath(cr, 0, 0.04, 0.05, 0.17);
    toy(cr, hex(0x8a6f4f), -0.13, 0.21);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 0.02, -0.12);
        cairo_curve_to(cr, side * 0.04, -0.2, side * 0.1, -0.26, side * 0.14, -0.28);
        strokeLine(cr, hex(0x6a4f3a), 0.015);
        // Four barbs per feeler, placed on the straight line between its ends and not on its
        // curve: t = 0.2 gives x 0.044 and y -0.152 on the right side.
        for (int i = 1; i < 5; ++i) {
            const double t = i / 5.0;
            const double x = side * (0.02 + 0.12 * t), y = -0.12 - 0.16 * t;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + side * 0.03, y + 0.015);
        }
        strokeLine(cr, hex(0x6a4f3a), 0.008);
    }
    cairo_restore(cr);
}

void blossom(cairo_t* cr, const Fonts&) {
    // A branch in blossom.
    cairo_move_to(cr, 0.06, 0.9);
    cairo_curve_to(cr, 0.3, 0.7, 0.5, 0.5, 0.94, 0.18);
    cairo_move_to(cr, 0.46, 0.56);
    cairo_curve_to(cr, 0.5, 0.4, 0.46, 0.3, 0.4, 0.16);
    cairo_move_to(cr, 0.66, 0.42);
    cairo_curve_to(cr, 0.74, 0.5, 0.82, 0.56, 0.9, 0.56);
    // A dark wide pass, then a lighter narrow one. The path is copied before each stroke and put
    // back for the next pass.
    for (auto [c, w] : {std::pair{hex(0x4a2f1f), 0.06}, {hex(0x7a4f2f), 0.04}}) {
        cairo_path_t* p = cairo_copy_path(cr);
        strokeLine(cr, c, w);
        cairo_append_path(cr, p);
        cairo_path_destroy(p);
    }
    // The last pass also put the branches back; without this they would be filled along with the
    // first flower.
    cairo_new_path(cr);
    const double flowers[][3] = {{0.24, 0.7, 0.1},   {0.42, 0.18, 0.09}, {0.6, 0.4, 0.11},
                                 {0.86, 0.22, 0.09}, {0.84, 0.58, 0.08}, {0.36, 0.5, 0.07}};
    for (const auto& f : flowers) {
        for (int i = 0; i < 5; ++i) {
            // The first petal points straight up. Centres lie 0.55 of the flower's size out and
            // the radius is 0.5 of it, so neighbours overlap: at size 0.1 the first flower's top
            // petal is at (0.24, 0.645) with radius 0.05.
            const double a = -kPi / 2 + i * 2 * kPi / 5;
            circlePath(cr, f[0] + f[2] * 0.55 * std::cos(a), f[1] + f[2] * 0.55 * std::sin(a),
                       f[2] * 0.5);
        }
        toyFill(cr, hex(0xffb3d0), 0.008, f[1] - f[2], f[1] + f[2]);
        circlePath(cr, f[0], f[1], f[2] * 0.25);
        fillSolid(cr, hex(0xd4386a));
    }
    for (auto [x, y] : {std::pair{0.14, 0.78}, {0.74, 0.3}, {0.52, 0.28}}) {
        ellipsePath(cr, x, y, 0.03, 0.04);
        toyFill(cr, hex(0xff8fb8), 0.006, y - 0.04, y + 0.04);
    }
}

void fruit(cairo_t* cr, const Fonts& fonts) {
    // A bowl of fruit.
    emojiAt(cr, fonts, "1F34C", 0.62, 0.34, 0.34);
    emojiAt(cr, fonts, "1F347", 0.3, 0.36, 0.32);
    emojiAt(cr, fonts, "1F34E", 0.44, 0.48, 0.26);
    emojiAt(cr, fonts, "1F34A", 0.7, 0.52, 0.24);
    emojiAt(cr, fonts, "1F350", 0.2, 0.52, 0.22);
    // The bowl is painted over the fruit, so what lies below its rim at 0.58 seems to be inside.
    cairo_move_to(cr, 0.06, 0.58);
    cairo_line_to(cr, 0.94, 0.58);
    cairo_curve_to(cr, 0.92, 0.8, 0.72, 0.88, 0.5, 0.88);
    cairo_curve_to(cr, 0.28, 0.88, 0.08, 0.8, 0.06, 0.58);
    cairo_close_path(cr);
    toy(cr, palette::kSea, 0.58, 0.88);
    for (int i = 0; i < 5; ++i) {
        circlePath(cr, 0.22 + i * 0.14, 0.7, 0.025);
        fillSolid(cr, {1, 1, 1, 0.8});
    }
}

void vet(cairo_t* cr, const Fonts& fonts) {
    // An animal doctor with a puppy.
    emojiAt(cr, fonts, "1F9D1 200D 2695 FE0F", 0.36, 0.42, 0.66);
    emojiAt(cr, fonts, "1F415", 0.7, 0.74, 0.42);
}

// A grown-up wearing a crown, so that a king and a queen are not taken for a prince or princess.
void crowned(cairo_t* cr, const Fonts& fonts, const char* face) {
    emojiAt(cr, fonts, face, 0.5, 0.62, 0.68);
    // The crown goes on after the face and 0.34 higher, which is half the face's size of 0.68.
    emojiAt(cr, fonts, "1F451", 0.5, 0.28, 0.42);
}

void queen(cairo_t* cr, const Fonts& fonts) {
    crowned(cr, fonts, "1F475");
}

void king(cairo_t* cr, const Fonts& fonts) {
    crowned(cr, fonts, "1F9D4");
}

}  // namespace

namespace {

constexpr Drawn kDrawn[] = {
    {"plum", plum},   {"net", net}, {"moth", moth},   {"blossom", blossom},
    {"fruit", fruit}, {"vet", vet}, {"queen", queen}, {"king", king},
};

}  // namespace

// The span points into the constant table, so it stays valid for the whole run and owns nothing.
std::span<const Drawn> livingPictures() {
    return kDrawn;
}

}  // namespace assetgen::img::pics
