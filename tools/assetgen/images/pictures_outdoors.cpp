// Drawn picture words: places and things outdoors.
#include <array>
#include <cmath>

#include "assetgen/images/picture_kit.hpp"

namespace assetgen::img::pics {

namespace {

void sand(cairo_t* cr, const Fonts&) {
    // A beach of sand with a sandcastle on it.
    const Rgba sandColour = hex(0xf2cf7a);
    const Rgba castle = hex(0xe0b45a);
    // The mound comes first and reaches up to 0.66, so the towers, whose feet are at 0.76, stand
    // in the sand and not on its edge.
    cairo_move_to(cr, 0.02, 0.92);
    cairo_curve_to(cr, 0.1, 0.7, 0.3, 0.66, 0.5, 0.66);
    cairo_curve_to(cr, 0.7, 0.66, 0.9, 0.7, 0.98, 0.92);
    cairo_close_path(cr);
    toy(cr, sandColour, 0.66, 0.92);
    // Takes the tower's middle, the height of its wall top and its width. The battlements rise
    // 0.05 above `top`, which is why the shading also starts at top - 0.05.
    auto tower = [&](double x, double top, double w) {
        cairo_move_to(cr, x - w / 2, 0.76);
        cairo_line_to(cr, x - w / 2, top);
        for (int i = 0; i < 3; ++i) {
            const double x0 = x - w / 2 + i * w / 2.5;
            cairo_line_to(cr, x0, top - 0.05);
            cairo_line_to(cr, x0 + w / 5, top - 0.05);
            cairo_line_to(cr, x0 + w / 5, top);
            cairo_line_to(cr, x0 + w / 2.5, top);
        }
        cairo_line_to(cr, x + w / 2, top - 0.05);
        cairo_line_to(cr, x + w / 2, 0.76);
        cairo_close_path(cr);
        toy(cr, castle, top - 0.05, 0.76);
    };
    // The side towers overlap the middle one by 0.01 (0.36 against 0.35 on the left) and are
    // painted after it, so no gap shows between them.
    tower(0.5, 0.42, 0.3);
    tower(0.27, 0.54, 0.18);
    tower(0.73, 0.54, 0.18);
    // cairo_arc draws a line from the current point if there is one, so the path is emptied first.
    // With y downwards, the angles from pi to 2 pi trace the upper half: a round doorway standing
    // on the base line.
    cairo_new_path(cr);
    cairo_arc(cr, 0.5, 0.76, 0.06, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillSolid(cr, darker(castle, 0.45));
    for (auto [x, y] : {std::pair{0.45, 0.5}, {0.55, 0.5}, {0.27, 0.6}, {0.73, 0.6}}) {
        roundedRect(cr, x - 0.018, y, 0.036, 0.05, 0.015);
        fillSolid(cr, darker(castle, 0.45));
    }
    // The pole starts at 0.37, the top of the middle tower's battlements (0.42 - 0.05). A change
    // to that tower's height has to move the pole and the flag too.
    cairo_move_to(cr, 0.5, 0.37);
    cairo_line_to(cr, 0.5, 0.14);
    strokeLine(cr, palette::kInk, 0.014);
    cairo_move_to(cr, 0.5, 0.14);
    cairo_line_to(cr, 0.64, 0.19);
    cairo_line_to(cr, 0.5, 0.24);
    cairo_close_path(cr);
    toy(cr, palette::kRed, 0.14, 0.24);
    for (auto [x, y] : {std::pair{0.12, 0.86},
                        {0.3, 0.84},
                        {0.66, 0.86},
                        {0.86, 0.84},
                        {0.48, 0.88},
                        {0.2, 0.78},
                        {0.8, 0.78}}) {
        circlePath(cr, x, y, 0.012);
        fillSolid(cr, hex(0xc99a3f));
    }
}

void pond(cairo_t* cr, const Fonts&) {
    // A pond with lily pads, a flower and reeds.
    ellipsePath(cr, 0.5, 0.62, 0.46, 0.26);
    toy(cr, hex(0x7ab85a), 0.36, 0.88);
    ellipsePath(cr, 0.5, 0.63, 0.4, 0.21);
    fillVertical(cr, 0.42, 0.84, hex(0x6fcdf2), hex(0x2b8fd0));
    // The first entry names its type so that the bare braces after it can be read as the same
    // type; the other lists of this kind work the same way.
    for (auto [x, y, r] : {std::array{0.33, 0.6, 0.08}, {0.62, 0.7, 0.09}, {0.7, 0.54, 0.06}}) {
        // Starting at the centre makes the arc join it with straight lines. The arc leaves out 0.3
        // radians on either side of the rightward direction, which cuts the notch of a lily pad.
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y, r, 0.3, 2 * kPi - 0.3);
        cairo_close_path(cr);
        toyFill(cr, palette::kGreen, 0.008, y - r, y + r);
    }
    for (int i = 0; i < 6; ++i) {
        // Six petals, 60 degrees apart. They spread 0.03 sideways but only 0.02 up and down, so
        // the flower looks seen at a slant like the pond.
        const double a = i * kPi / 3;
        ellipsePath(cr, 0.33 + 0.03 * std::cos(a), 0.58 + 0.02 * std::sin(a), 0.03, 0.018);
        fillSolid(cr, palette::kPink);
    }
    circlePath(cr, 0.33, 0.58, 0.015);
    fillSolid(cr, palette::kYellow);
    for (double x : {0.1, 0.15, 0.86, 0.91}) {
        cairo_move_to(cr, x, 0.7);
        // The stems on the right half end 0.05 lower, at 0.27 instead of 0.22, so the two clumps
        // are not mirror images.
        cairo_curve_to(cr, x - 0.02, 0.5, x + 0.02, 0.35, x, 0.22 + (x > 0.5 ? 0.05 : 0));
        strokeLine(cr, darker(palette::kGreen, 0.2), 0.02);
    }
    for (double x : {0.12, 0.89}) {
        block(cr, x - 0.02, 0.24, 0.04, 0.12, hex(0x8a5a2b), 0.02);
    }
    for (auto [x, y] : {std::pair{0.5, 0.78}, {0.78, 0.66}}) {
        ellipsePath(cr, x, y, 0.06, 0.012);
        fillSolid(cr, {1, 1, 1, 0.6});
    }
}

void grass(cairo_t* cr, const Fonts&) {
    // A thick tuft of grass.
    const Rgba greens[] = {hex(0x3fa34d), hex(0x5cc15a), hex(0x7ad36a)};
    // Layers go from back to front. Each later one is lighter, starts 0.03 further right and is
    // 0.08 shorter, so the blades behind still show above it.
    for (int layer = 0; layer < 3; ++layer) {
        cairo_new_path(cr);
        for (int i = 0; i < 9; ++i) {
            // Blades stand 0.105 apart but are 0.11 wide at the foot (from base - 0.05 to base +
            // 0.06), so a layer has no gaps at the ground.
            const double base = 0.08 + i * 0.105 + layer * 0.03;
            const double tip = base + ((i + layer) % 2 ? 0.06 : -0.05);
            // A fixed pattern in place of random numbers, so the picture is the same on each run.
            // In the back layer the remainders go 0, 3, 2, 1 and repeat, giving tops of 0.2, 0.32,
            // 0.28 and 0.24.
            const double top = 0.2 + 0.12 * ((i * 7 + layer * 3) % 4) / 3.0 + layer * 0.08;
            cairo_move_to(cr, base - 0.05, 0.86);
            cairo_curve_to(cr, base - 0.03, 0.6, tip, 0.4, tip, top);
            cairo_curve_to(cr, base + 0.01, 0.45, base + 0.05, 0.6, base + 0.06, 0.86);
            cairo_close_path(cr);
        }
        toyFill(cr, greens[layer], 0.01, 0.2, 0.86);
    }
    // The soil starts at 0.84 and is painted last, which hides the flat ends of the blades at
    // 0.86.
    block(cr, 0.04, 0.84, 0.92, 0.07, hex(0x8a5a2b), 0.03);
}

void camp(cairo_t* cr, const Fonts& fonts) {
    // A camp at night: a tent among trees and a campfire.
    roundedRect(cr, 0.04, 0.08, 0.92, 0.84, 0.1);
    fillVertical(cr, 0.08, 0.92, hex(0x1d2b5a), hex(0x3f5f9a));
    roundedRect(cr, 0.04, 0.68, 0.92, 0.24, 0.1);
    fillSolid(cr, hex(0x3f8a4a));
    circlePath(cr, 0.78, 0.2, 0.06);
    fillSolid(cr, hex(0xfff3b0));
    for (auto [x, y] : {std::pair{0.2, 0.18}, {0.4, 0.14}, {0.6, 0.26}, {0.3, 0.32}}) {
        starPath(cr, x, y, 0.018, 0.008);
        fillSolid(cr, hex(0xfff3b0));
    }
    for (double x : {0.14, 0.86}) {
        cairo_move_to(cr, x, 0.3);
        cairo_line_to(cr, x + 0.1, 0.62);
        cairo_line_to(cr, x - 0.1, 0.62);
        cairo_close_path(cr);
        toy(cr, hex(0x2f7a3a), 0.3, 0.62);
        block(cr, x - 0.02, 0.62, 0.04, 0.08, palette::kWood);
    }
    // The tent's foot is at 0.68, exactly where the ground begins. The dark opening painted next
    // shares that line and must stay narrower than the tent.
    cairo_move_to(cr, 0.5, 0.3);
    cairo_line_to(cr, 0.74, 0.68);
    cairo_line_to(cr, 0.26, 0.68);
    cairo_close_path(cr);
    toy(cr, palette::kOrange, 0.3, 0.68);
    cairo_move_to(cr, 0.5, 0.4);
    cairo_line_to(cr, 0.58, 0.68);
    cairo_line_to(cr, 0.42, 0.68);
    cairo_close_path(cr);
    fillSolid(cr, darker(palette::kOrange, 0.45));
    // Two logs crossed at (0.5, 0.84). Each turn is wrapped in save and restore so that the second
    // log does not add to the first one's angle, and the fire goes on top of both.
    for (double a : {-0.5, 0.5}) {
        cairo_save(cr);
        cairo_translate(cr, 0.5, 0.84);
        cairo_rotate(cr, a);
        block(cr, -0.14, -0.025, 0.28, 0.05, hex(0x8a5a2b), 0.02);
        cairo_restore(cr);
    }
    emojiAt(cr, fonts, "1F525", 0.5, 0.76, 0.16);
}

void raft(cairo_t* cr, const Fonts&) {
    // A raft of logs tied together, with a sail, on the sea.
    wavePath(cr, 0.02, 0.98, 0.74, 0.02, 0.2, 0, 0.92);
    fillSolid(cr, palette::kSea);
    // The mast ends at 0.64, behind the first log, which spans 0.6 to 0.65 and is painted later.
    cairo_move_to(cr, 0.5, 0.12);
    cairo_line_to(cr, 0.5, 0.64);
    strokeLine(cr, darker(palette::kWood, 0.4), 0.03);
    cairo_move_to(cr, 0.52, 0.14);
    cairo_curve_to(cr, 0.75, 0.25, 0.8, 0.45, 0.78, 0.58);
    cairo_line_to(cr, 0.52, 0.58);
    cairo_close_path(cr);
    toy(cr, palette::kWhite, 0.14, 0.58);
    cairo_move_to(cr, 0.48, 0.18);
    cairo_line_to(cr, 0.3, 0.56);
    cairo_line_to(cr, 0.48, 0.56);
    cairo_close_path(cr);
    toy(cr, hex(0xffe9a8), 0.18, 0.56);
    // Each log is 0.04 shorter than the one before but moved 0.02 right, so all stay centred on
    // 0.5. The step of 0.034 is less than the height of 0.05, so each log covers the lower edge of
    // the last.
    for (int i = 0; i < 5; ++i) {
        block(cr, 0.1 + i * 0.02, 0.6 + i * 0.034, 0.8 - i * 0.04, 0.05, palette::kWood, 0.025);
    }
    for (double x : {0.26, 0.74}) {
        cairo_move_to(cr, x, 0.6);
        cairo_line_to(cr, x, 0.78);
        strokeLine(cr, hex(0xf2dca0), 0.02);
    }
    wavePath(cr, 0.02, 0.98, 0.8, 0.015, 0.16, 1.5, 0.92);
    fillSolid(cr, {0.56, 0.85, 1, 0.85});
}

void stop(cairo_t* cr, const Fonts& fonts) {
    // A stop sign on its post.
    block(cr, 0.47, 0.6, 0.06, 0.34, hex(0x9aa6b2), 0.02);
    for (int i = 0; i < 8; ++i) {
        // Starting at pi / 8, or 22.5 degrees, puts a flat side at the top; starting at 0 would
        // stand the octagon on a corner.
        const double a = kPi / 8 + i * kPi / 4;
        const double x = 0.5 + 0.36 * std::cos(a), y = 0.4 + 0.36 * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    toyFill(cr, palette::kWhite, 0.012, 0.04, 0.76);
    // The same octagon at radius 0.32 instead of 0.36 leaves an even white border. Both loops must
    // keep the same centre and starting angle.
    for (int i = 0; i < 8; ++i) {
        const double a = kPi / 8 + i * kPi / 4;
        const double x = 0.5 + 0.32 * std::cos(a), y = 0.4 + 0.32 * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillVertical(cr, 0.08, 0.72, hex(0xf05a5a), hex(0xc42a2a));
    drawText(cr, "STOP", 0.5, 0.4, {fonts.bold(), 0.2, palette::kWhite}, 0.5);
}

void up(cairo_t* cr, const Fonts&) {
    // A balloon floating up past a big arrow.
    cairo_move_to(cr, 0.3, 0.08);
    cairo_line_to(cr, 0.54, 0.36);
    cairo_line_to(cr, 0.4, 0.36);
    cairo_line_to(cr, 0.4, 0.9);
    cairo_line_to(cr, 0.2, 0.9);
    cairo_line_to(cr, 0.2, 0.36);
    cairo_line_to(cr, 0.06, 0.36);
    cairo_close_path(cr);
    toy(cr, palette::kGreen, 0.08, 0.9);
    // The string starts at 0.5, inside the balloon whose lower end is at 0.52, so the balloon
    // painted next covers the join.
    cairo_move_to(cr, 0.7, 0.5);
    cairo_curve_to(cr, 0.66, 0.62, 0.76, 0.72, 0.7, 0.9);
    strokeLine(cr, palette::kInk, 0.01);
    ellipsePath(cr, 0.7, 0.32, 0.17, 0.2);
    toy(cr, palette::kRed, 0.12, 0.52);
    cairo_move_to(cr, 0.7, 0.51);
    cairo_line_to(cr, 0.73, 0.55);
    cairo_line_to(cr, 0.67, 0.55);
    cairo_close_path(cr);
    fillSolid(cr, darker(palette::kRed, 0.2));
    shine(cr, 0.64, 0.24, 0.04, 0.07);
    for (double x : {0.6, 0.8}) {
        cairo_move_to(cr, x, 0.62);
        cairo_line_to(cr, x, 0.72);
        strokeLine(cr, {0.2, 0.2, 0.3, 0.35}, 0.012);
    }
}

void pram(cairo_t* cr, const Fonts&) {
    // A pram with its hood up.
    const Rgba body = hex(0x4f7fd8);
    cairo_move_to(cr, 0.74, 0.36);
    cairo_line_to(cr, 0.9, 0.18);
    strokeLine(cr, palette::kInk, 0.025);
    // The struts come before the body and the wheels, which hide their upper and lower ends.
    for (double x : {0.3, 0.7}) {
        cairo_move_to(cr, 0.5, 0.66);
        cairo_line_to(cr, x, 0.8);
        strokeLine(cr, hex(0x6a6a7a), 0.02);
    }
    cairo_move_to(cr, 0.12, 0.4);
    cairo_line_to(cr, 0.8, 0.4);
    cairo_curve_to(cr, 0.8, 0.6, 0.7, 0.68, 0.5, 0.68);
    cairo_curve_to(cr, 0.28, 0.68, 0.12, 0.6, 0.12, 0.4);
    cairo_close_path(cr);
    toy(cr, body, 0.4, 0.68);
    cairo_move_to(cr, 0.12, 0.42);
    // The arc begins at angle pi, which is the point (0.12, 0.42) just moved to, and stops at 1.9
    // pi, short of a half circle, so the front edge of the hood is lifted.
    cairo_arc(cr, 0.34, 0.42, 0.22, kPi, 1.9 * kPi);
    cairo_close_path(cr);
    toy(cr, lighter(body, 0.25), 0.2, 0.42);
    for (int i = 1; i < 4; ++i) {
        // Three ribs split the hood's sweep of 0.9 pi into four equal parts of 40.5 degrees. A
        // change to the arc above has to be repeated here.
        const double a = kPi + i * 0.9 * kPi / 4;
        cairo_move_to(cr, 0.34, 0.42);
        cairo_line_to(cr, 0.34 + 0.22 * std::cos(a), 0.42 + 0.22 * std::sin(a));
    }
    strokeLine(cr, darker(body, 0.4), 0.01);
    for (double x : {0.28, 0.72}) {
        circlePath(cr, x, 0.82, 0.09);
        toy(cr, hex(0x3a3a4a), 0.73, 0.91);
        circlePath(cr, x, 0.82, 0.03);
        fillSolid(cr, hex(0xc0c8d0));
    }
    shine(cr, 0.5, 0.5, 0.15, 0.03, 0.4);
}

void zoo(cairo_t* cr, const Fonts& fonts) {
    // Animals behind the bars of a zoo, under its arch.
    roundedRect(cr, 0.04, 0.2, 0.92, 0.72, 0.06);
    fillVertical(cr, 0.2, 0.92, hex(0xbfeaff), hex(0xd8f2c0));
    block(cr, 0.04, 0.8, 0.92, 0.12, hex(0x7ab85a), 0.04);
    emojiAt(cr, fonts, "1F992", 0.3, 0.5, 0.46);
    emojiAt(cr, fonts, "1F418", 0.7, 0.62, 0.34);
    emojiAt(cr, fonts, "1F981", 0.52, 0.7, 0.22);
    // The bars come after the animals to stand in front of them. The first and last, at 0.1 and
    // 0.9, end up behind the gate posts painted below.
    for (int i = 0; i < 9; ++i) {
        block(cr, 0.1 + i * 0.1, 0.4, 0.025, 0.48, hex(0x5a6a7a), 0.01);
    }
    block(cr, 0.06, 0.52, 0.88, 0.03, hex(0x5a6a7a), 0.01);
    for (double x : {0.02, 0.86}) {
        block(cr, x, 0.18, 0.12, 0.74, hex(0xc98b4f), 0.03);
    }
    cairo_new_path(cr);
    // The outer edge runs one way and the inner edge runs back, so the two arcs join into a single
    // curved band. Two arcs in the same direction would make the outline cross itself.
    cairo_arc(cr, 0.5, 0.44, 0.44, 1.12 * kPi, 1.88 * kPi);
    cairo_arc_negative(cr, 0.5, 0.44, 0.32, 1.88 * kPi, 1.12 * kPi);
    cairo_close_path(cr);
    toy(cr, palette::kGreen, 0.0, 0.3);
    emojiAt(cr, fonts, "1F43E", 0.5, 0.06, 0.1);
}

void smoke(cairo_t* cr, const Fonts&) {
    // Grey smoke billowing from a chimney.
    const double puffs[][3] = {{0.36, 0.5, 0.08},
                               {0.42, 0.38, 0.1},
                               {0.52, 0.26, 0.12},
                               {0.66, 0.18, 0.13},
                               {0.82, 0.16, 0.12}};
    // Runs from the farthest puff to the nearest, so the puffs close to the chimney lie on top. i
    // / 4.0 is 0 at the chimney and 1 at the far end, which sets the shade.
    for (int i = 4; i >= 0; --i) {
        cairo_new_path(cr);
        const auto& p = puffs[i];
        circlePath(cr, p[0], p[1], p[2]);
        // The side circles sit 0.3 of the radius lower and are 0.7 of it in size, so their lowest
        // points are level with the main circle's: 0.3 + 0.7 = 1.
        circlePath(cr, p[0] + p[2] * 0.7, p[1] + p[2] * 0.3, p[2] * 0.7);
        circlePath(cr, p[0] - p[2] * 0.7, p[1] + p[2] * 0.3, p[2] * 0.7);
        // The three circles overlap. With this rule circles traced in the same direction fill as
        // one shape, while the even-odd rule would leave holes where two overlap.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        toyFill(cr, mix(hex(0x5a5f6a), hex(0xc8ccd4), i / 4.0), 0.008, p[1] - p[2], p[1] + p[2]);
    }
    cairo_move_to(cr, 0.04, 0.94);
    cairo_line_to(cr, 0.04, 0.76);
    cairo_line_to(cr, 0.98, 0.76);
    cairo_line_to(cr, 0.98, 0.94);
    cairo_close_path(cr);
    toy(cr, palette::kRed, 0.76, 0.94);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 7; ++i) {
            roundedRect(cr, 0.06 + i * 0.13 + row * 0.06, 0.79 + row * 0.07, 0.1, 0.04, 0.01);
        }
    }
    fillSolid(cr, darker(palette::kRed, 0.2));
    // The chimney is painted after the smoke and the roof: it hides the lower part of the first
    // puff, and its foot at 0.78 reaches below the roof's top edge at 0.76.
    block(cr, 0.26, 0.56, 0.2, 0.22, hex(0xb5523b), 0.01);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 0.26, 0.62 + i * 0.06);
        cairo_line_to(cr, 0.46, 0.62 + i * 0.06);
    }
    strokeLine(cr, hex(0x8a3b2b), 0.01);
    block(cr, 0.23, 0.53, 0.26, 0.06, hex(0x8a3b2b), 0.01);
}

void zigzag(cairo_t* cr, const Fonts&) {
    // A bold zigzag line.
    auto path = [&] {
        cairo_move_to(cr, 0.08, 0.66);
        for (int i = 0; i < 6; ++i) {
            // Even steps go up to 0.34 and odd ones down to 0.66. The last step, i = 5, is low, so
            // the short end piece after the loop rises again.
            cairo_line_to(cr, 0.16 + i * 0.14, i % 2 ? 0.66 : 0.34);
        }
        cairo_line_to(cr, 0.92, 0.34);
    };
    path();
    strokeLine(cr, darker(palette::kOrange, 0.55), 0.15);
    path();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    strokeLine(cr, palette::kOrange, 0.11);
    path();
    strokeLine(cr, palette::kYellow, 0.035);
}

}  // namespace

namespace {

// Pairs each word with the function that draws it, so a new picture needs an entry here besides
// its function.
constexpr Drawn kDrawn[] = {
    {"zoo", zoo},   {"smoke", smoke}, {"zigzag", zigzag}, {"sand", sand},
    {"pond", pond}, {"grass", grass}, {"camp", camp},     {"raft", raft},
    {"stop", stop}, {"up", up},       {"pram", pram},
};

}  // namespace

std::span<const Drawn> outdoorPictures() {
    return kDrawn;
}

}  // namespace assetgen::img::pics
