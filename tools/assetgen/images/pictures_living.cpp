// Drawn picture words: animals, fruit and plants.
#include <array>
#include <cmath>

#include "assetgen/images/picture_kit.hpp"

namespace assetgen::img::pics {

namespace {

void alligator(cairo_t* cr, const Fonts&) {
    // A dark alligator from the side: broad round snout, ridged back, long tail.
    const Rgba skin = hex(0x4f6b2f);
    for (double x : {0.34, 0.46, 0.66, 0.78}) {
        block(cr, x - 0.04, 0.6, 0.08, 0.16, darker(skin, 0.1), 0.03);
    }
    cairo_move_to(cr, 0.03, 0.5);
    cairo_curve_to(cr, 0.12, 0.44, 0.2, 0.38, 0.3, 0.38);
    cairo_curve_to(cr, 0.5, 0.32, 0.7, 0.34, 0.8, 0.42);
    cairo_curve_to(cr, 0.9, 0.5, 0.96, 0.62, 0.99, 0.74);
    cairo_curve_to(cr, 0.9, 0.66, 0.84, 0.66, 0.76, 0.66);
    cairo_line_to(cr, 0.3, 0.66);
    cairo_curve_to(cr, 0.2, 0.66, 0.12, 0.62, 0.03, 0.62);
    cairo_curve_to(cr, -0.01, 0.6, -0.01, 0.52, 0.03, 0.5);
    cairo_close_path(cr);
    toy(cr, skin, 0.34, 0.7);
    // Mouth with its teeth.
    cairo_move_to(cr, 0.04, 0.575);
    cairo_line_to(cr, 0.28, 0.585);
    strokeLine(cr, darker(skin, 0.5), 0.012);
    for (int i = 0; i < 6; ++i) {
        const double x = 0.07 + i * 0.035;
        cairo_move_to(cr, x, 0.578);
        cairo_line_to(cr, x + 0.012, 0.605);
        cairo_line_to(cr, x + 0.024, 0.579);
    }
    fillSolid(cr, palette::kWhite);
    for (int i = 0; i < 8; ++i) {
        const double x = 0.36 + i * 0.055;
        const double y = 0.37 + 0.0008 * (i - 3) * (i - 3) * 6;
        cairo_move_to(cr, x, y + 0.02);
        cairo_line_to(cr, x + 0.02, y - 0.025);
        cairo_line_to(cr, x + 0.04, y + 0.02);
    }
    fillSolid(cr, darker(skin, 0.3));
    circlePath(cr, 0.26, 0.38, 0.045);
    toy(cr, skin, 0.33, 0.43);
    circlePath(cr, 0.26, 0.375, 0.022);
    fillSolid(cr, hex(0xffd23f));
    ellipsePath(cr, 0.265, 0.375, 0.007, 0.018);
    fillSolid(cr, palette::kInk);
    circlePath(cr, 0.05, 0.5, 0.01);
    fillSolid(cr, darker(skin, 0.5));
    ellipsePath(cr, 0.55, 0.62, 0.22, 0.03);
    fillSolid(cr, {0.9, 0.88, 0.6, 0.45});
}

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
    strokeLine(cr, darker(palette::kWood, 0.4), 0.05);
    cairo_move_to(cr, 0.92, 0.92);
    cairo_line_to(cr, 0.56, 0.5);
    strokeLine(cr, palette::kWood, 0.032);
    cairo_save(cr);
    cairo_translate(cr, 0.38, 0.32);
    cairo_rotate(cr, -0.7);
    cairo_move_to(cr, -0.24, 0);
    cairo_curve_to(cr, -0.24, 0.3, -0.1, 0.5, 0, 0.52);
    cairo_curve_to(cr, 0.1, 0.5, 0.24, 0.3, 0.24, 0);
    cairo_close_path(cr);
    cairo_path_t* bag = cairo_copy_path(cr);
    fillSolid(cr, {1, 1, 1, 0.35});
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

// An elephant's head from the front; `trunkUp` curls the trunk up to spray, else it hangs down
// between two big tusks.
void elephantHead(cairo_t* cr, bool trunkUp) {
    const Rgba grey = hex(0x9aa3b5);
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, 0.5 + side * 0.28, 0.42, 0.2, 0.26);
        toy(cr, grey, 0.16, 0.68);
        ellipsePath(cr, 0.5 + side * 0.29, 0.43, 0.13, 0.18);
        fillSolid(cr, hex(0xe8b4c0));
    }
    ellipsePath(cr, 0.5, 0.4, 0.2, 0.22);
    toy(cr, grey, 0.18, 0.62);
    if (!trunkUp) {
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, 0.5 + side * 0.08, 0.55);
            cairo_curve_to(cr, 0.5 + side * 0.12, 0.7, 0.5 + side * 0.22, 0.78, 0.5 + side * 0.3,
                           0.74);
            cairo_curve_to(cr, 0.5 + side * 0.22, 0.7, 0.5 + side * 0.16, 0.62, 0.5 + side * 0.14,
                           0.53);
            cairo_close_path(cr);
            toy(cr, hex(0xfffbe8), 0.53, 0.78);
        }
        cairo_move_to(cr, 0.44, 0.52);
        cairo_curve_to(cr, 0.44, 0.7, 0.42, 0.8, 0.46, 0.92);
        cairo_line_to(cr, 0.56, 0.92);
        cairo_curve_to(cr, 0.54, 0.8, 0.56, 0.7, 0.56, 0.52);
        cairo_close_path(cr);
        toy(cr, grey, 0.52, 0.92);
    } else {
        // The trunk as a thick tube, raised and spraying.
        auto trunkPath = [&] {
            cairo_move_to(cr, 0.5, 0.5);
            cairo_curve_to(cr, 0.5, 0.7, 0.58, 0.8, 0.7, 0.74);
            cairo_curve_to(cr, 0.82, 0.68, 0.84, 0.42, 0.82, 0.24);
        };
        trunkPath();
        strokeLine(cr, darker(grey, 0.55), 0.14);
        trunkPath();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        setColour(cr, grey);
        cairo_set_line_width(cr, 0.115);
        cairo_stroke(cr);
        for (double y : {0.36, 0.46, 0.56}) {
            cairo_move_to(cr, 0.78, y);
            cairo_line_to(cr, 0.87, y - 0.01);
        }
        strokeLine(cr, darker(grey, 0.3), 0.01);
        ellipsePath(cr, 0.82, 0.2, 0.065, 0.03);
        toy(cr, grey, 0.17, 0.23);
        // The head again, over the trunk's root.
        ellipsePath(cr, 0.5, 0.4, 0.2, 0.22);
        toy(cr, grey, 0.18, 0.62);
        for (auto [x, y, r] : {std::array{0.76, 0.1, 0.025},
                               {0.82, 0.06, 0.03},
                               {0.88, 0.1, 0.025},
                               {0.7, 0.16, 0.02},
                               {0.94, 0.16, 0.02},
                               {0.66, 0.06, 0.018},
                               {0.98, 0.06, 0.018}}) {
            ellipsePath(cr, x, y, r * 0.8, r);
            fillSolid(cr, hex(0x3fb0f0));
        }
    }
    for (double side : {-1.0, 1.0}) {
        circlePath(cr, 0.5 + side * 0.09, 0.36, 0.03);
        fillSolid(cr, palette::kInk);
        circlePath(cr, 0.5 + side * 0.09 + 0.01, 0.35, 0.01);
        fillSolid(cr, palette::kWhite);
    }
}

void trunk(cairo_t* cr, const Fonts&) {
    elephantHead(cr, true);
}

void tusk(cairo_t* cr, const Fonts&) {
    elephantHead(cr, false);
}

void chin(cairo_t* cr, const Fonts& fonts) {
    // A child's face with a finger pointing at its chin.
    const Rgba skin = hex(0xf5c9a0);
    ellipsePath(cr, 0.5, 0.42, 0.28, 0.32);
    toy(cr, skin, 0.1, 0.74);
    cairo_new_path(cr);
    for (int i = 0; i < 9; ++i) {
        const double a = kPi * 1.05 + i * kPi * 0.9 / 8;
        circlePath(cr, 0.5 + 0.26 * std::cos(a), 0.4 + 0.28 * std::sin(a), 0.075);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    toy(cr, hex(0x8a4f2b), 0.05, 0.4);
    for (double side : {-1.0, 1.0}) {
        circlePath(cr, 0.5 + side * 0.1, 0.42, 0.03);
        fillSolid(cr, palette::kInk);
        ellipsePath(cr, 0.5 + side * 0.17, 0.52, 0.04, 0.025);
        fillSolid(cr, {1, 0.5, 0.5, 0.4});
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0.5, 0.5, 0.09, 0.2 * kPi, 0.8 * kPi);
    strokeLine(cr, hex(0x9a3b3b), 0.02);
    ellipsePath(cr, 0.5, 0.69, 0.1, 0.045);
    fillSolid(cr, hex(0xffb38a, 0.8));
    emojiAt(cr, fonts, "1F446", 0.52, 0.86, 0.2);
}

void moth(cairo_t* cr, const Fonts& fonts) {
    // A moth flying to a lit bulb.
    circlePath(cr, 0.2, 0.2, 0.2);
    fillRadial(cr, 0.2, 0.2, 0.2, {1, 0.95, 0.6, 0.8}, {1, 0.95, 0.6, 0});
    emojiAt(cr, fonts, "1F4A1", 0.2, 0.2, 0.24);
    cairo_save(cr);
    cairo_translate(cr, 0.56, 0.6);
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
    for (auto [c, w] : {std::pair{hex(0x4a2f1f), 0.06}, {hex(0x7a4f2f), 0.04}}) {
        cairo_path_t* p = cairo_copy_path(cr);
        strokeLine(cr, c, w);
        cairo_append_path(cr, p);
        cairo_path_destroy(p);
    }
    cairo_new_path(cr);
    const double flowers[][3] = {{0.24, 0.7, 0.1},   {0.42, 0.18, 0.09}, {0.6, 0.4, 0.11},
                                 {0.86, 0.22, 0.09}, {0.84, 0.58, 0.08}, {0.36, 0.5, 0.07}};
    for (const auto& f : flowers) {
        for (int i = 0; i < 5; ++i) {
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

void wasp(cairo_t* cr, const Fonts&) {
    // A slim striped wasp with a narrow waist and a sting.
    const Rgba yellow = hex(0xffd23f), black = hex(0x2b2d42);
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.52);
    cairo_rotate(cr, -0.25);
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_rotate(cr, side * 0.35);
        ellipsePath(cr, -0.02, -0.18 * 1, 0.08, 0.2);
        cairo_restore(cr);
    }
    fillSolid(cr, {0.85, 0.95, 1, 0.7}, true);
    strokeLine(cr, hex(0x8fb4c6), 0.01);
    cairo_move_to(cr, 0.38, 0.02);
    cairo_line_to(cr, 0.46, 0.04);
    strokeLine(cr, black, 0.02);
    ellipsePath(cr, 0.22, 0.03, 0.18, 0.09);
    cairo_path_t* body = cairo_copy_path(cr);
    toy(cr, yellow, -0.06, 0.12);
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    for (double x : {0.1, 0.2, 0.3}) {
        cairo_rectangle(cr, x, -0.1, 0.045, 0.25);
    }
    fillSolid(cr, black);
    cairo_restore(cr);
    cairo_path_destroy(body);
    ellipsePath(cr, -0.1, 0.0, 0.09, 0.07);
    toy(cr, yellow, -0.07, 0.07);
    circlePath(cr, -0.26, -0.02, 0.07);
    toy(cr, black, -0.09, 0.05);
    circlePath(cr, -0.28, -0.04, 0.025);
    fillSolid(cr, palette::kWhite);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, -0.3, -0.07);
        cairo_curve_to(cr, -0.36, -0.14, -0.4, -0.16 + side * 0.02, -0.44, -0.14 + side * 0.04);
        strokeLine(cr, black, 0.012);
    }
    for (double x : {-0.14, -0.08, -0.02}) {
        cairo_move_to(cr, x, 0.06);
        cairo_line_to(cr, x - 0.03, 0.16);
        cairo_line_to(cr, x - 0.05, 0.2);
        strokeLine(cr, black, 0.012);
    }
    cairo_restore(cr);
}

void vet(cairo_t* cr, const Fonts& fonts) {
    // An animal doctor with a puppy.
    emojiAt(cr, fonts, "1F9D1 200D 2695 FE0F", 0.36, 0.42, 0.66);
    emojiAt(cr, fonts, "1F415", 0.7, 0.74, 0.42);
}

// A grown-up wearing a crown, so that a king and a queen are not taken for a prince or princess.
void crowned(cairo_t* cr, const Fonts& fonts, const char* face) {
    emojiAt(cr, fonts, face, 0.5, 0.62, 0.68);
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
    {"alligator", alligator}, {"plum", plum}, {"net", net},   {"trunk", trunk},
    {"tusk", tusk},           {"chin", chin}, {"moth", moth}, {"blossom", blossom},
    {"fruit", fruit},         {"wasp", wasp}, {"vet", vet},   {"queen", queen},
    {"king", king},
};

}  // namespace

std::span<const Drawn> livingPictures() {
    return kDrawn;
}

}  // namespace assetgen::img::pics
