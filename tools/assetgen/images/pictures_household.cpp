// Drawn picture words: things of the house, the kitchen and the table.
#include <array>
#include <cmath>

#include "assetgen/images/picture_kit.hpp"

namespace assetgen::img::pics {

namespace {

// Partly transparent, so what was painted earlier shows through the glass; the order of calls
// therefore matters wherever this is used.
const Rgba kGlass{0.78, 0.92, 1.0, 0.55};
const Rgba kGlassEdge = hex(0x6aa6c8);

void cup(cairo_t* cr, const Fonts&) {
    // A teacup on its saucer.
    ellipsePath(cr, 0.5, 0.78, 0.38, 0.08);
    toy(cr, hex(0x7fc8f8), 0.7, 0.86);
    // cairo_arc draws a line from the current point to the start of the arc if there is one, so
    // the path must be empty here.
    cairo_new_path(cr);
    cairo_arc(cr, 0.79, 0.5, 0.11, -kPi / 2, kPi / 2);
    // The handle is stroked twice along the same arc, dark at 0.07 and then in the cup's colour at
    // 0.045. What stays visible of the first is a rim of (0.07 - 0.045) / 2 = 0.0125 on each side,
    // which matches the 0.012 outline of the toy look. Both arcs must stay the same.
    strokeLine(cr, darker(hex(0x7fc8f8), 0.55), 0.07);
    cairo_arc(cr, 0.79, 0.5, 0.11, -kPi / 2, kPi / 2);
    strokeLine(cr, hex(0x7fc8f8), 0.045);
    cairo_move_to(cr, 0.2, 0.36);
    cairo_line_to(cr, 0.8, 0.36);
    cairo_curve_to(cr, 0.8, 0.62, 0.68, 0.76, 0.5, 0.76);
    cairo_curve_to(cr, 0.32, 0.76, 0.2, 0.62, 0.2, 0.36);
    cairo_close_path(cr);
    toy(cr, hex(0x7fc8f8), 0.36, 0.76);
    // The tea comes after the body and is as wide as its opening, 0.2 to 0.8, so it covers the
    // straight top edge and makes it look round.
    ellipsePath(cr, 0.5, 0.36, 0.3, 0.05);
    fillSolid(cr, hex(0xb5652b));
    for (double x : {0.32, 0.5, 0.68}) {
        circlePath(cr, x, 0.55, 0.035);
        fillSolid(cr, {1, 1, 1, 0.85});
    }
    shine(cr, 0.3, 0.48, 0.03, 0.07);
}

void lamp(cairo_t* cr, const Fonts&) {
    // A table lamp, lit.
    circlePath(cr, 0.5, 0.42, 0.36);
    // The glow fades from an alpha of 0.7 to 0 exactly at the circle's radius, so no edge shows.
    // It is painted first to lie behind the lamp.
    fillRadial(cr, 0.5, 0.42, 0.36, {1, 0.95, 0.6, 0.7}, {1, 0.95, 0.6, 0});
    ellipsePath(cr, 0.5, 0.86, 0.2, 0.05);
    toy(cr, hex(0x8a5a9e), 0.81, 0.91);
    // The stem runs up to 0.5, where the shade painted next covers its upper end.
    block(cr, 0.47, 0.5, 0.06, 0.34, hex(0xc9a13b), 0.02);
    cairo_move_to(cr, 0.34, 0.14);
    cairo_line_to(cr, 0.66, 0.14);
    cairo_line_to(cr, 0.8, 0.5);
    cairo_line_to(cr, 0.2, 0.5);
    cairo_close_path(cr);
    toy(cr, palette::kYellow, 0.14, 0.5);
    ellipsePath(cr, 0.5, 0.5, 0.3, 0.03);
    fillSolid(cr, hex(0xfff6c0));
    for (double x : {0.35, 0.5, 0.65}) {
        // The folds lean outwards with the shade's sides: the one at 0.35 runs from 0.335 at the
        // top to 0.23 at the bottom, the middle one stays upright. All three gather in one path
        // for the stroke after the loop.
        cairo_move_to(cr, x - (0.5 - x) * 0.1, 0.18);
        cairo_line_to(cr, x - (0.5 - x) * 0.8, 0.46);
    }
    strokeLine(cr, darker(palette::kYellow, 0.2), 0.01);
}

void glass(cairo_t* cr, const Fonts&) {
    // A glass of water.
    cairo_move_to(cr, 0.24, 0.12);
    cairo_line_to(cr, 0.76, 0.12);
    cairo_line_to(cr, 0.7, 0.88);
    cairo_line_to(cr, 0.3, 0.88);
    cairo_close_path(cr);
    // The true keeps the path after the fill, so the stroke below can outline the same shape.
    fillSolid(cr, kGlass, true);
    strokeLine(cr, kGlassEdge, 0.018);
    // The water's upper corners, at 0.265 and 0.735, lie just inside the slanting walls, which are
    // at about 0.257 and 0.743 at this height. A change to the glass's slope needs new values
    // here.
    cairo_move_to(cr, 0.265, 0.34);
    cairo_curve_to(cr, 0.4, 0.3, 0.6, 0.38, 0.735, 0.34);
    cairo_line_to(cr, 0.7, 0.86);
    cairo_line_to(cr, 0.3, 0.86);
    cairo_close_path(cr);
    fillVertical(cr, 0.3, 0.88, hex(0x7fd0ff, 0.85), hex(0x2f9be0, 0.9));
    // One entry has to name its type, because bare braces alone give the loop nothing to deduce
    // from. The lists of std::pair further down depend on the same thing.
    for (auto [x, y, r] : {std::array{0.42, 0.6, 0.025}, {0.56, 0.72, 0.02}, {0.5, 0.48, 0.018}}) {
        circlePath(cr, x, y, r);
        strokeLine(cr, {1, 1, 1, 0.8}, 0.008);
    }
    cairo_move_to(cr, 0.33, 0.18);
    cairo_line_to(cr, 0.37, 0.8);
    strokeLine(cr, {1, 1, 1, 0.7}, 0.03);
}

// Leaves the outline as the current path and paints nothing; the caller has to fill it.
void jarShape(cairo_t* cr) {
    roundedRect(cr, 0.22, 0.3, 0.56, 0.6, 0.1);
}

void jam(cairo_t* cr, const Fonts& fonts) {
    // A jar of red jam with a checked cloth over its lid.
    jarShape(cr);
    toy(cr, hex(0xd42a4a), 0.3, 0.9);
    roundedRect(cr, 0.3, 0.5, 0.4, 0.26, 0.04);
    fillSolid(cr, hex(0xfff3d6), true);
    strokeLine(cr, hex(0xc9a26b), 0.01);
    emojiAt(cr, fonts, "1F353", 0.5, 0.63, 0.2);
    cairo_move_to(cr, 0.14, 0.3);
    cairo_curve_to(cr, 0.2, 0.12, 0.8, 0.12, 0.86, 0.3);
    cairo_line_to(cr, 0.8, 0.36);
    cairo_curve_to(cr, 0.6, 0.3, 0.4, 0.3, 0.2, 0.36);
    cairo_close_path(cr);
    // Painting the cloth uses up its path, so a copy is kept to serve as the clip for the checks.
    // The copy belongs to this function and must be destroyed here.
    cairo_path_t* cloth = cairo_copy_path(cr);
    toy(cr, palette::kWhite, 0.14, 0.36);
    cairo_save(cr);
    cairo_append_path(cr, cloth);
    cairo_clip(cr);
    // The stripes run well past the cloth and the clip trims them. All of them go into one path
    // filled once, so the places where they cross are no darker than the rest, as they would be
    // with a fill for each stripe at alpha 0.45.
    for (int i = 0; i < 12; ++i) {
        cairo_rectangle(cr, 0.12 + i * 0.065, 0.1, 0.032, 0.3);
        cairo_rectangle(cr, 0.1, 0.12 + i * 0.05, 0.8, 0.025);
    }
    fillSolid(cr, {0.9, 0.2, 0.25, 0.45});
    // Lifts the clip, which would otherwise cut the band and the gloss that follow.
    cairo_restore(cr);
    cairo_path_destroy(cloth);
    cairo_move_to(cr, 0.2, 0.33);
    cairo_curve_to(cr, 0.4, 0.3, 0.6, 0.3, 0.8, 0.33);
    strokeLine(cr, palette::kWood, 0.02);
    shine(cr, 0.28, 0.55, 0.025, 0.12, 0.4);
}

void bank(cairo_t* cr, const Fonts&) {
    // A piggy bank with a coin going in.
    const Rgba pink = hex(0xff9fc4);
    // The legs come before the body, which hides their upper ends; the ear, snout and slot come
    // after it to lie on top.
    for (double x : {0.3, 0.42, 0.58, 0.7}) {
        block(cr, x - 0.04, 0.7, 0.08, 0.14, darker(pink, 0.08), 0.03);
    }
    ellipsePath(cr, 0.5, 0.56, 0.36, 0.25);
    toy(cr, pink, 0.31, 0.81);
    cairo_move_to(cr, 0.32, 0.38);
    cairo_line_to(cr, 0.3, 0.22);
    cairo_line_to(cr, 0.44, 0.33);
    cairo_close_path(cr);
    toy(cr, pink, 0.22, 0.38);
    ellipsePath(cr, 0.15, 0.58, 0.07, 0.09);
    toy(cr, darker(pink, 0.05), 0.49, 0.67);
    for (double dy : {-0.03, 0.03}) {
        ellipsePath(cr, 0.14, 0.58 + dy, 0.015, 0.02);
        fillSolid(cr, darker(pink, 0.5));
    }
    circlePath(cr, 0.28, 0.5, 0.025);
    fillSolid(cr, palette::kInk);
    cairo_move_to(cr, 0.86, 0.52);
    cairo_curve_to(cr, 0.96, 0.46, 0.92, 0.62, 0.97, 0.56);
    strokeLine(cr, darker(pink, 0.3), 0.02);
    // The slot spans 0.44 to 0.6, so its middle is the coin's x of 0.52. The coin's lower edge,
    // 0.2 + 0.09 = 0.29, stays a little above the slot's top at 0.33.
    block(cr, 0.44, 0.33, 0.16, 0.03, darker(pink, 0.55), 0.01);
    circlePath(cr, 0.52, 0.2, 0.09);
    toy(cr, hex(0xffc93c), 0.11, 0.29);
    circlePath(cr, 0.52, 0.2, 0.055);
    strokeLine(cr, darker(hex(0xffc93c), 0.3), 0.012);
    shine(cr, 0.45, 0.42, 0.1, 0.04, 0.5);
}

void stamp(cairo_t* cr, const Fonts&) {
    // A postage stamp with a perforated edge.
    cairo_save(cr);
    // With the origin at the centre, the tilt turns the stamp about its own middle, and the
    // coordinates below run from -0.34 to 0.34 across and -0.4 to 0.4 down.
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, -0.12);
    cairo_rectangle(cr, -0.34, -0.4, 0.68, 0.8);
    toy(cr, palette::kWhite, -0.4, 0.4);
    // Nine holes to a side, with steps of 0.68 / 8 = 0.085 across and 0.8 / 8 = 0.1 down, so that
    // the first and last fall exactly on the corners. A corner gets the same circle twice, which
    // the winding rule still fills as one hole.
    for (int i = 0; i <= 8; ++i) {
        const double t = -0.34 + i * 0.085;
        const double u = -0.4 + i * 0.1;
        circlePath(cr, t, -0.4, 0.03);
        circlePath(cr, t, 0.4, 0.03);
        circlePath(cr, -0.34, u, 0.03);
        circlePath(cr, 0.34, u, 0.03);
    }
    // CLEAR ignores the colour and wipes the pixels under the circles to transparent, paper and
    // outline alike. OVER has to be set again afterwards, or the picture on the stamp would erase
    // instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_rectangle(cr, -0.26, -0.32, 0.52, 0.64);
    fillVertical(cr, -0.32, 0.32, hex(0x8fd8ff), hex(0xc8f0c0));
    // A landscape, so that the stamp is not named for a thing on it.
    circlePath(cr, 0.1, -0.14, 0.08);
    fillSolid(cr, palette::kYellow);
    cairo_move_to(cr, -0.26, 0.32);
    cairo_curve_to(cr, -0.2, 0.0, -0.05, -0.02, 0.04, 0.12);
    cairo_curve_to(cr, 0.12, 0.02, 0.22, 0.04, 0.26, 0.1);
    cairo_line_to(cr, 0.26, 0.32);
    cairo_close_path(cr);
    fillSolid(cr, palette::kGreen);
    // The frame is stroked after the landscape, so that it covers the edges where sun and hills
    // meet the border.
    cairo_rectangle(cr, -0.26, -0.32, 0.52, 0.64);
    strokeLine(cr, hex(0x9a3b5c), 0.015);
    // The post office's mark across a corner.
    const Rgba postmark{0.15, 0.15, 0.3, 0.75};
    circlePath(cr, 0.12, -0.3, 0.11);
    strokeLine(cr, postmark, 0.016);
    for (int i = 0; i < 3; ++i) {
        wavePath(cr, 0.25, 0.44, -0.36 + i * 0.06, 0.015, 0.09, 0, -0.36 + i * 0.06);
        strokeLine(cr, postmark, 0.014);
    }
    cairo_restore(cr);
}

void punch(cairo_t* cr, const Fonts& fonts) {
    // A bowl of fruit punch with a ladle.
    cairo_move_to(cr, 0.08, 0.42);
    cairo_line_to(cr, 0.92, 0.42);
    cairo_curve_to(cr, 0.9, 0.7, 0.72, 0.8, 0.5, 0.8);
    cairo_curve_to(cr, 0.28, 0.8, 0.1, 0.7, 0.08, 0.42);
    cairo_close_path(cr);
    // Here too the final true keeps the bowl's path for the outline stroked next.
    fillVertical(cr, 0.42, 0.8, hex(0xff5f7e, 0.9), hex(0xd42a4a, 0.95), true);
    strokeLine(cr, kGlassEdge, 0.018);
    block(cr, 0.4, 0.8, 0.2, 0.06, kGlassEdge, 0.02);
    // The surface has the bowl's full width, 0.5 - 0.42 = 0.08 to 0.92, and hides the flat upper
    // edge. The fruit has to come after it to float on top.
    ellipsePath(cr, 0.5, 0.42, 0.42, 0.07);
    fillSolid(cr, hex(0xff7f95), true);
    strokeLine(cr, kGlassEdge, 0.015);
    emojiAt(cr, fonts, "1F34A", 0.33, 0.41, 0.14);
    emojiAt(cr, fonts, "1F353", 0.52, 0.43, 0.12);
    emojiAt(cr, fonts, "1F34B", 0.66, 0.4, 0.12);
    // The ladle's handle starts at the surface line, y = 0.42, and is painted over the punch.
    cairo_move_to(cr, 0.78, 0.42);
    cairo_curve_to(cr, 0.8, 0.25, 0.85, 0.15, 0.92, 0.1);
    strokeLine(cr, hex(0x9aa6b2), 0.03);
    for (auto [x, y] : {std::pair{0.25, 0.6}, {0.7, 0.62}}) {
        shine(cr, x, y, 0.05, 0.02, 0.45);
    }
}

void mask(cairo_t* cr, const Fonts&) {
    // A party eye mask with its ribbon.
    const Rgba c = palette::kPurple;
    cairo_move_to(cr, 0.5, 0.42);
    cairo_curve_to(cr, 0.62, 0.3, 0.88, 0.28, 0.92, 0.42);
    cairo_curve_to(cr, 0.96, 0.6, 0.78, 0.7, 0.62, 0.64);
    cairo_curve_to(cr, 0.55, 0.62, 0.52, 0.56, 0.5, 0.56);
    cairo_curve_to(cr, 0.48, 0.56, 0.45, 0.62, 0.38, 0.64);
    cairo_curve_to(cr, 0.22, 0.7, 0.04, 0.6, 0.08, 0.42);
    cairo_curve_to(cr, 0.12, 0.28, 0.38, 0.3, 0.5, 0.42);
    cairo_close_path(cr);
    ellipsePath(cr, 0.31, 0.47, 0.1, 0.065);
    ellipsePath(cr, 0.69, 0.47, 0.1, 0.065);
    // Under the even-odd rule a point inside both the outline and an eye counts twice and stays
    // unpainted, so the eyes are real holes, whatever direction the ellipses run in. The rule is
    // part of the cairo state, hence the return to winding for the stars.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    toy(cr, c, 0.3, 0.7);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // One formula serves both ribbons: side mirrors it about x = 0.5, so they start at 0.08 and
    // 0.92, the mask's outer ends.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0.5 + side * 0.42, 0.44);
        cairo_curve_to(cr, 0.5 + side * 0.47, 0.5, 0.5 + side * 0.4, 0.72, 0.5 + side * 0.46, 0.86);
        strokeLine(cr, palette::kPink, 0.03);
    }
    for (auto [x, y] : {std::pair{0.18, 0.4}, {0.82, 0.4}, {0.5, 0.47}}) {
        starPath(cr, x, y, 0.035, 0.015);
        fillSolid(cr, palette::kYellow);
    }
}

void zip(cairo_t* cr, const Fonts&) {
    // A zip half open on a jacket's cloth.
    block(cr, 0.14, 0.08, 0.72, 0.84, hex(0x3f7fd8), 0.08);
    // The height at which the zip parts. The slider, its pull and the spread teeth are all placed
    // from this value, so moving it moves them together.
    const double open = 0.58;
    for (int i = 0; i < 13; ++i) {
        const double y = 0.12 + i * 0.036;
        if (y > open) {
            break;
        }
        // Odd teeth go to the right and even ones to the left, each a step lower, so that they
        // look interlocked. The last starts at 0.12 + 12 * 0.036 = 0.552, under the slider painted
        // later.
        block(cr, i % 2 ? 0.5 : 0.455, y, 0.045, 0.024, hex(0xd8dde3), 0.006);
    }
    for (int i = 0; i < 8; ++i) {
        // Dividing by 7.0 rather than 7 keeps the fraction; t runs from 0 at the slider to 1 at
        // the lowest pair. The gap grows with it, so the left teeth move from x = 0.435 to 0.305.
        const double t = i / 7.0;
        const double y = open + 0.04 + t * 0.28;
        const double spread = 0.02 + t * 0.13;
        block(cr, 0.455 - spread, y, 0.045, 0.024, hex(0xd8dde3), 0.006);
        // The right-hand teeth sit 0.018 lower, half the 0.036 step of the closed row, to keep the
        // two sides staggered.
        block(cr, 0.5 + spread, y + 0.018, 0.045, 0.024, hex(0xd8dde3), 0.006);
    }
    roundedRect(cr, 0.43, open - 0.03, 0.14, 0.1, 0.03);
    toy(cr, hex(0xc0c8d0), open - 0.03, open + 0.07);
    roundedRect(cr, 0.47, open + 0.05, 0.06, 0.18, 0.03);
    toy(cr, hex(0xc0c8d0), open + 0.05, open + 0.23);
    // The hole in the pull is not cut out but painted in the cloth's colour, so the two colours
    // must be changed together.
    roundedRect(cr, 0.485, open + 0.14, 0.03, 0.06, 0.015);
    fillSolid(cr, hex(0x3f7fd8));
}

void quilt(cairo_t* cr, const Fonts&) {
    // A patchwork quilt, a corner turned back.
    const Rgba patches[] = {palette::kRed,   palette::kYellow, palette::kSea,
                            palette::kGreen, palette::kPink,   palette::kOrange};
    cairo_move_to(cr, 0.1, 0.18);
    cairo_line_to(cr, 0.9, 0.18);
    cairo_line_to(cr, 0.9, 0.62);
    cairo_line_to(cr, 0.66, 0.86);
    cairo_line_to(cr, 0.1, 0.86);
    cairo_close_path(cr);
    // The outline is needed three times: for the white ground, as a clip and for the final edge.
    // Each use empties the current path, so the copy is kept until the last one.
    cairo_path_t* shape = cairo_copy_path(cr);
    toy(cr, palette::kWhite, 0.18, 0.86);
    cairo_save(cr);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            cairo_rectangle(cr, 0.12 + col * 0.195, 0.2 + row * 0.165, 0.18, 0.15);
            // Neighbours differ by 2 along a row and by 5 down a column, neither a multiple of 6,
            // so patches that share a side do not share a colour. Row 1, column 2 gives (5 + 4) %
            // 6 = 3, green.
            fillSolid(cr, patches[(row * 5 + col * 2) % 6]);
            if ((row + col) % 2 == 0) {
                circlePath(cr, 0.21 + col * 0.195, 0.275 + row * 0.165, 0.03);
                fillSolid(cr, {1, 1, 1, 0.8});
            }
        }
    }
    cairo_restore(cr);
    // The patches are clipped to the shape and so paint over the inner half of its outline at the
    // slanted corner; this stroke renews the edge.
    cairo_append_path(cr, shape);
    strokeLine(cr, darker(palette::kRed, 0.5), 0.014);
    cairo_path_destroy(shape);
    // The fold is the missing corner mirrored in the slanted cut: (0.9, 0.86) lands on (0.66,
    // 0.62). Moving the cut means moving this point too.
    cairo_move_to(cr, 0.9, 0.62);
    cairo_line_to(cr, 0.66, 0.62);
    cairo_line_to(cr, 0.66, 0.86);
    cairo_close_path(cr);
    toy(cr, hex(0xfff0c8), 0.62, 0.86);
    const double dash[] = {0.02, 0.015};
    cairo_set_dash(cr, dash, 2, 0);
    for (int i = 1; i < 4; ++i) {
        // Runs the seam down the middle of the gap between two columns: for i = 1 that is x =
        // 0.307, between patches ending at 0.3 and starting at 0.315.
        cairo_move_to(cr, 0.12 + i * 0.195 - 0.008, 0.2);
        cairo_line_to(cr, 0.12 + i * 0.195 - 0.008, 0.84);
    }
    strokeLine(cr, {1, 1, 1, 0.8}, 0.006);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void ink(cairo_t* cr, const Fonts&) {
    // A bottle of blue ink, a blot and a drip.
    const Rgba ink = hex(0x2a4fd8);
    // The blot is painted first, so that the bottle stands on it and the translucent glass lets it
    // show through.
    ellipsePath(cr, 0.3, 0.86, 0.22, 0.06);
    fillSolid(cr, ink);
    for (auto [x, y, r] : {std::array{0.1, 0.8, 0.03}, {0.52, 0.8, 0.025}, {0.16, 0.9, 0.02}}) {
        circlePath(cr, x, y, r);
        fillSolid(cr, ink);
    }
    cairo_move_to(cr, 0.44, 0.34);
    cairo_line_to(cr, 0.64, 0.34);
    cairo_curve_to(cr, 0.86, 0.4, 0.86, 0.46, 0.86, 0.56);
    cairo_line_to(cr, 0.86, 0.84);
    cairo_curve_to(cr, 0.86, 0.88, 0.84, 0.9, 0.8, 0.9);
    cairo_line_to(cr, 0.28, 0.9);
    cairo_curve_to(cr, 0.24, 0.9, 0.22, 0.88, 0.22, 0.84);
    cairo_line_to(cr, 0.22, 0.56);
    cairo_curve_to(cr, 0.22, 0.46, 0.22, 0.4, 0.44, 0.34);
    cairo_close_path(cr);
    fillSolid(cr, kGlass, true);
    strokeLine(cr, kGlassEdge, 0.016);
    // The ink keeps 0.02 away from the glass on both sides and below, which leaves the wall
    // visible.
    roundedRect(cr, 0.24, 0.56, 0.6, 0.32, 0.04);
    fillVertical(cr, 0.56, 0.88, lighter(ink, 0.2), darker(ink, 0.3));
    // The stopper's lower edge, 0.16 + 0.18 = 0.34, meets the top of the bottle's shoulders.
    block(cr, 0.42, 0.16, 0.24, 0.18, palette::kInk, 0.03);
    roundedRect(cr, 0.3, 0.62, 0.48, 0.18, 0.03);
    fillSolid(cr, hex(0xfff3d6));
    shine(cr, 0.54, 0.71, 0.12, 0.03, 0.8);
    cairo_move_to(cr, 0.66, 0.34);
    cairo_curve_to(cr, 0.72, 0.4, 0.74, 0.46, 0.72, 0.52);
    strokeLine(cr, ink, 0.03);
    shine(cr, 0.3, 0.48, 0.025, 0.06, 0.6);
}

void wig(cairo_t* cr, const Fonts&) {
    // A curly wig on a wig stand.
    block(cr, 0.44, 0.7, 0.12, 0.14, hex(0xd8d0c8), 0.02);
    ellipsePath(cr, 0.5, 0.88, 0.22, 0.05);
    toy(cr, hex(0x8a5a2b), 0.83, 0.93);
    ellipsePath(cr, 0.5, 0.48, 0.19, 0.25);
    toy(cr, hex(0xf2e6da), 0.23, 0.73);
    cairo_new_path(cr);
    for (int i = 0; i < 11; ++i) {
        // Eleven curls from 0.9 pi to 2.1 pi, 0.12 pi apart. As y points down, this runs from the
        // left over the top to the right and ends slightly below the centre on either side. The
        // loop after the fill repeats the same angles to put a swirl in each curl, so the two must
        // be changed together.
        const double a = kPi * 0.9 + i * kPi * 1.2 / 10;
        circlePath(cr, 0.5 + 0.23 * std::cos(a), 0.44 + 0.23 * std::sin(a), 0.085);
    }
    for (double x : {0.27, 0.73}) {
        circlePath(cr, x, 0.56, 0.08);
        circlePath(cr, x + (x < 0.5 ? -0.02 : 0.02), 0.68, 0.07);
    }
    // Curls and side locks are filled as one path, so a single shading runs over the whole wig
    // instead of starting afresh in each circle.
    toyFill(cr, hex(0xff8a3d), 0.012, 0.15, 0.76);
    for (int i = 0; i < 11; ++i) {
        const double a = kPi * 0.9 + i * kPi * 1.2 / 10;
        cairo_new_path(cr);
        // Stopping at 4.5 radians, about 258 degrees, leaves the ring open like a curl. The empty
        // path before it prevents a line from the previous curl.
        cairo_arc(cr, 0.5 + 0.23 * std::cos(a), 0.44 + 0.23 * std::sin(a), 0.045, 0, 4.5);
        strokeLine(cr, darker(hex(0xff8a3d), 0.25), 0.012);
    }
}

void string(cairo_t* cr, const Fonts&) {
    // A length of string tied in a bow.
    const Rgba c = hex(0xc98b4f);
    // Two tails and two loops, each a separate piece that begins with its own move. They meet
    // between y = 0.5 and 0.55, where the knot, covering 0.48 to 0.58, later hides the joins.
    cairo_move_to(cr, 0.08, 0.8);
    cairo_curve_to(cr, 0.2, 0.5, 0.4, 0.9, 0.5, 0.55);
    cairo_move_to(cr, 0.5, 0.55);
    cairo_curve_to(cr, 0.6, 0.8, 0.8, 0.6, 0.94, 0.86);
    cairo_move_to(cr, 0.5, 0.55);
    cairo_curve_to(cr, 0.2, 0.3, 0.24, 0.1, 0.5, 0.5);
    cairo_move_to(cr, 0.5, 0.55);
    cairo_curve_to(cr, 0.8, 0.3, 0.76, 0.1, 0.5, 0.5);
    for (auto [w, col] : {std::pair{0.07, darker(c, 0.5)}, {0.05, c}}) {
        // Stroking clears the path, so it is copied first and put back for the next pass: dark at
        // 0.07, then the string's colour at 0.05. After the second pass a path is left over, which
        // the call below the loop discards.
        cairo_path_t* p = cairo_copy_path(cr);
        strokeLine(cr, col, w);
        cairo_append_path(cr, p);
        cairo_path_destroy(p);
    }
    cairo_new_path(cr);
    const double dash[] = {0.015, 0.025};
    cairo_set_dash(cr, dash, 2, 0);
    // The light flecks follow the tails alone, traced here as one line so that the dashes run on
    // through the middle.
    cairo_move_to(cr, 0.08, 0.8);
    cairo_curve_to(cr, 0.2, 0.5, 0.4, 0.9, 0.5, 0.55);
    cairo_curve_to(cr, 0.6, 0.8, 0.8, 0.6, 0.94, 0.86);
    strokeLine(cr, lighter(c, 0.4), 0.015);
    cairo_set_dash(cr, nullptr, 0, 0);
    circlePath(cr, 0.5, 0.53, 0.05);
    toy(cr, c, 0.48, 0.58);
}

void jug(cairo_t* cr, const Fonts&) {
    // A jug of milk with a spout and a handle.
    const Rgba c = hex(0x5fa8e8);
    cairo_new_path(cr);
    cairo_arc(cr, 0.74, 0.5, 0.16, -kPi / 2, kPi / 2);
    strokeLine(cr, darker(c, 0.5), 0.08);
    cairo_arc(cr, 0.74, 0.5, 0.16, -kPi / 2, kPi / 2);
    strokeLine(cr, c, 0.055);
    // The path starts at the spout's tip, which juts out to 0.14 while the rim begins at 0.3.
    // Closing the path from (0.3, 0.34) draws the spout's underside.
    cairo_move_to(cr, 0.14, 0.18);
    cairo_line_to(cr, 0.3, 0.24);
    cairo_line_to(cr, 0.72, 0.24);
    cairo_curve_to(cr, 0.72, 0.5, 0.84, 0.7, 0.74, 0.88);
    cairo_line_to(cr, 0.3, 0.88);
    cairo_curve_to(cr, 0.2, 0.7, 0.32, 0.5, 0.3, 0.34);
    cairo_close_path(cr);
    toy(cr, c, 0.18, 0.88);
    ellipsePath(cr, 0.5, 0.25, 0.21, 0.035);
    fillSolid(cr, palette::kWhite);
    for (auto [x, y] : {std::pair{0.42, 0.5}, {0.58, 0.62}, {0.46, 0.76}, {0.62, 0.42}}) {
        circlePath(cr, x, y, 0.04);
        fillSolid(cr, {1, 1, 1, 0.75});
    }
    shine(cr, 0.34, 0.56, 0.025, 0.12, 0.5);
}

void toyBlock(cairo_t* cr, const Fonts&) {
    // A wooden toy block: a cube with a star and a heart on its faces.
    const Rgba front = palette::kRed, top = palette::kYellow, side = palette::kSea;
    // The back edges are the front square's corners shifted by (0.2, -0.18): (0.16, 0.36) becomes
    // (0.36, 0.18), and (0.66, 0.86) becomes (0.86, 0.68). The side face uses the same shift, so
    // the three faces meet without gaps. The front goes on last, over the shared edges.
    cairo_move_to(cr, 0.16, 0.36);
    cairo_line_to(cr, 0.36, 0.18);
    cairo_line_to(cr, 0.86, 0.18);
    cairo_line_to(cr, 0.66, 0.36);
    cairo_close_path(cr);
    toy(cr, top, 0.18, 0.36);
    cairo_move_to(cr, 0.66, 0.36);
    cairo_line_to(cr, 0.86, 0.18);
    cairo_line_to(cr, 0.86, 0.68);
    cairo_line_to(cr, 0.66, 0.86);
    cairo_close_path(cr);
    toy(cr, side, 0.18, 0.86);
    block(cr, 0.16, 0.36, 0.5, 0.5, front, 0.02);
    roundedRect(cr, 0.21, 0.41, 0.4, 0.4, 0.03);
    strokeLine(cr, {1, 1, 1, 0.8}, 0.014);
    starPath(cr, 0.41, 0.62, 0.15, 0.065, 5, -90, 0.1);
    fillSolid(cr, palette::kWhite);
    circlePath(cr, 0.76, 0.52, 0.05);
    fillSolid(cr, {1, 1, 1, 0.85});
    ellipsePath(cr, 0.51, 0.27, 0.1, 0.04);
    fillSolid(cr, {1, 1, 1, 0.8});
}

void belt(cairo_t* cr, const Fonts&) {
    // A leather belt, loosely curled, with its buckle.
    const Rgba c = hex(0x8a4f2b);
    // The strap is one open curve stroked at two widths, which leaves a dark rim of 0.015; both
    // tracings have to match.
    cairo_move_to(cr, 0.12, 0.62);
    cairo_curve_to(cr, 0.12, 0.3, 0.88, 0.3, 0.88, 0.55);
    cairo_curve_to(cr, 0.88, 0.78, 0.4, 0.82, 0.3, 0.72);
    strokeLine(cr, darker(c, 0.5), 0.13);
    cairo_move_to(cr, 0.12, 0.62);
    cairo_curve_to(cr, 0.12, 0.3, 0.88, 0.3, 0.88, 0.55);
    cairo_curve_to(cr, 0.88, 0.78, 0.4, 0.82, 0.3, 0.72);
    strokeLine(cr, c, 0.1);
    for (double t : {0.3, 0.45, 0.6}) {
        // A shallow parabola makes the holes follow the strap's arch: they fall at (0.5, 0.385),
        // (0.65, 0.34) and (0.8, 0.385).
        circlePath(cr, 0.2 + t, 0.34 + (t - 0.45) * (t - 0.45) * 2, 0.014);
        fillSolid(cr, darker(c, 0.5));
    }
    roundedRect(cr, 0.04, 0.52, 0.2, 0.22, 0.04);
    cairo_set_line_width(cr, 0.05);
    // The buckle's path is kept after the wide dark stroke, so the narrower gold one runs along
    // the same line.
    strokeLine(cr, darker(hex(0xffc93c), 0.45), 0.065, true);
    strokeLine(cr, hex(0xffc93c), 0.04);
    cairo_move_to(cr, 0.14, 0.56);
    cairo_line_to(cr, 0.14, 0.7);
    strokeLine(cr, hex(0xd8a020), 0.025);
}

void lunch(cairo_t* cr, const Fonts& fonts) {
    // An open lunch box: a sandwich, an apple and a drink.
    block(cr, 0.1, 0.12, 0.8, 0.22, lighter(palette::kGreen, 0.2), 0.06);
    block(cr, 0.06, 0.4, 0.88, 0.5, palette::kGreen, 0.06);
    roundedRect(cr, 0.11, 0.45, 0.78, 0.4, 0.04);
    fillSolid(cr, hex(0xeaf8e0));
    // The food is placed after the box's lining so that it lies on top. A part the emoji font
    // lacks is logged and left out, and the others are still painted.
    emojiAt(cr, fonts, "1F96A", 0.3, 0.64, 0.3);
    emojiAt(cr, fonts, "1F34E", 0.58, 0.66, 0.2);
    emojiAt(cr, fonts, "1F9C3", 0.78, 0.62, 0.24);
    emojiAt(cr, fonts, "1F955", 0.55, 0.2, 0.16);
}

void toast(cairo_t* cr, const Fonts&) {
    // A slice of toast, browned, with butter melting on it.
    cairo_move_to(cr, 0.18, 0.88);
    cairo_line_to(cr, 0.18, 0.42);
    cairo_curve_to(cr, 0.04, 0.36, 0.1, 0.1, 0.34, 0.12);
    cairo_curve_to(cr, 0.42, 0.06, 0.58, 0.06, 0.66, 0.12);
    cairo_curve_to(cr, 0.9, 0.1, 0.96, 0.36, 0.82, 0.42);
    cairo_line_to(cr, 0.82, 0.88);
    cairo_close_path(cr);
    toy(cr, hex(0x9a5a22), 0.08, 0.88);
    // The browned face repeats the crust's outline drawn in by 0.06 at the sides and 0.04 at the
    // bottom, so a change to the crust needs the same change here.
    cairo_move_to(cr, 0.24, 0.84);
    cairo_line_to(cr, 0.24, 0.38);
    cairo_curve_to(cr, 0.14, 0.32, 0.18, 0.16, 0.34, 0.18);
    cairo_curve_to(cr, 0.42, 0.12, 0.58, 0.12, 0.66, 0.18);
    cairo_curve_to(cr, 0.82, 0.16, 0.86, 0.32, 0.76, 0.38);
    cairo_line_to(cr, 0.76, 0.84);
    cairo_close_path(cr);
    fillRadial(cr, 0.5, 0.5, 0.4, hex(0xe0a050), hex(0xb86a28));
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, 0.2);
    roundedRect(cr, -0.12, -0.08, 0.24, 0.16, 0.03);
    toy(cr, hex(0xfff0a0), -0.08, 0.08);
    // The butter's tilt ends here; the drip below is given in the upright unit square again.
    cairo_restore(cr);
    cairo_move_to(cr, 0.38, 0.58);
    cairo_curve_to(cr, 0.36, 0.68, 0.42, 0.7, 0.42, 0.62);
    fillSolid(cr, hex(0xffe680));
}

void chip(cairo_t* cr, const Fonts&) {
    // A paper cone full of chunky chips.
    const Rgba gold = hex(0xf7c84a);
    // Each row holds a chip's centre and its lean in radians. A negative lean tips the top to the
    // left, so the chips fan out from the cone. Later rows lie in front of earlier ones.
    const double chips[][3] = {{0.36, 0.3, -0.35}, {0.5, 0.22, 0.05}, {0.62, 0.3, 0.4},
                               {0.44, 0.34, -0.1}, {0.56, 0.36, 0.2}, {0.3, 0.4, -0.5},
                               {0.7, 0.4, 0.55}};
    for (const auto& c : chips) {
        cairo_save(cr);
        cairo_translate(cr, c[0], c[1]);
        cairo_rotate(cr, c[2]);
        block(cr, -0.04, -0.16, 0.08, 0.32, gold, 0.02);
        cairo_rectangle(cr, -0.04, -0.16, 0.08, 0.04);
        fillSolid(cr, hex(0xd89a2a, 0.6));
        cairo_restore(cr);
    }
    // The cone comes after the chips, because it has to cover their lower ends.
    cairo_move_to(cr, 0.18, 0.42);
    cairo_line_to(cr, 0.82, 0.42);
    cairo_line_to(cr, 0.52, 0.94);
    cairo_close_path(cr);
    toy(cr, palette::kWhite, 0.42, 0.94);
    for (int i = 0; i < 4; ++i) {
        // Each stripe is 0.1 shorter than the one above, from 0.52 down to 0.22, to follow the
        // cone's taper.
        cairo_move_to(cr, 0.24 + i * 0.05, 0.5 + i * 0.09);
        cairo_line_to(cr, 0.76 - i * 0.05, 0.5 + i * 0.09);
    }
    strokeLine(cr, palette::kRed, 0.03);
}

void chalk(cairo_t* cr, const Fonts&) {
    // Sticks of coloured chalk and a chalk drawing on the ground.
    roundedRect(cr, 0.04, 0.1, 0.92, 0.6, 0.06);
    fillSolid(cr, hex(0x8a8f99));
    for (auto [x, y, r] : {std::array{0.28, 0.34, 0.1}, {0.5, 0.3, 0.08}}) {
        (void)r;
        starPath(cr, x, y, 0.12, 0.05);
        strokeLine(cr, hex(0xffe680), 0.018);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0.74, 0.36, 0.12, 0, 2 * kPi);
    strokeLine(cr, palette::kPink, 0.018);
    for (int i = 0; i < 8; ++i) {
        // Eight rays 45 degrees apart, from 0.16 to 0.21 of the sun's centre; the disc's radius is
        // 0.12, so a gap stays between the two.
        const double a = i * kPi / 4;
        cairo_move_to(cr, 0.74 + 0.16 * std::cos(a), 0.36 + 0.16 * std::sin(a));
        cairo_line_to(cr, 0.74 + 0.21 * std::cos(a), 0.36 + 0.21 * std::sin(a));
    }
    strokeLine(cr, palette::kPink, 0.016);
    const Rgba sticks[] = {palette::kWhite, palette::kPink, hex(0x8fd8ff), palette::kYellow};
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Every second stick sits 0.04 higher, and the lean grows from -0.4 to 0.26 radians, so
        // that the row looks scattered. The turn is about each stick's own centre.
        cairo_translate(cr, 0.24 + i * 0.17, 0.8 - (i % 2) * 0.04);
        cairo_rotate(cr, -0.4 + i * 0.22);
        block(cr, -0.05, -0.14, 0.1, 0.28, sticks[i], 0.04);
        cairo_restore(cr);
    }
}

void sword(cairo_t* cr, const Fonts&) {
    // A toy knight's sword: a wooden blade with a rounded tip, a red guard.
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    // The sword is built upright around the origin with its point at negative y. An eighth of a
    // turn clockwise then brings the point to the upper right.
    cairo_rotate(cr, kPi / 4);
    cairo_move_to(cr, -0.06, 0.14);
    cairo_line_to(cr, -0.06, -0.34);
    cairo_curve_to(cr, -0.06, -0.44, 0.06, -0.44, 0.06, -0.34);
    cairo_line_to(cr, 0.06, 0.14);
    cairo_close_path(cr);
    toy(cr, hex(0xd8e0ea), -0.44, 0.14);
    cairo_move_to(cr, 0, -0.36);
    cairo_line_to(cr, 0, 0.12);
    strokeLine(cr, {1, 1, 1, 0.7}, 0.012);
    // The guard covers the blade's lower end at 0.14, and the grip starts where the guard stops,
    // at 0.2.
    block(cr, -0.18, 0.13, 0.36, 0.07, palette::kRed, 0.03);
    block(cr, -0.035, 0.2, 0.07, 0.18, palette::kWood, 0.02);
    circlePath(cr, 0, 0.41, 0.05);
    toy(cr, palette::kYellow, 0.36, 0.46);
    cairo_restore(cr);
}

void twelve(cairo_t* cr, const Fonts& fonts) {
    // The number 12 on a key, like the other number pictures.
    roundedRect(cr, 0.08, 0.08, 0.84, 0.84, 0.12);
    fillVertical(cr, 0.08, 0.92, hex(0x9ab8c8), hex(0x4f7a8f));
    // The inner face leaves 0.04 above but 0.08 below, and the wider strip reads as the key's
    // front edge. The number's y of 0.48 is the middle of this face, not of the whole key.
    roundedRect(cr, 0.14, 0.12, 0.72, 0.72, 0.1);
    fillVertical(cr, 0.12, 0.84, hex(0x8fb4c6), hex(0x6a93a8));
    drawText(cr, "12", 0.5, 0.48, {fonts.bold(), 0.5, palette::kWhite}, 0.6);
}

void sink(cairo_t* cr, const Fonts&) {
    // A basin on its stand with a tap running.
    const Rgba white = hex(0xf4f8fb);
    block(cr, 0.42, 0.62, 0.16, 0.3, white, 0.03);
    cairo_move_to(cr, 0.08, 0.44);
    cairo_line_to(cr, 0.92, 0.44);
    cairo_curve_to(cr, 0.9, 0.62, 0.74, 0.7, 0.5, 0.7);
    cairo_curve_to(cr, 0.26, 0.7, 0.1, 0.62, 0.08, 0.44);
    cairo_close_path(cr);
    toy(cr, white, 0.44, 0.7);
    ellipsePath(cr, 0.5, 0.46, 0.36, 0.06);
    fillVertical(cr, 0.4, 0.52, hex(0x9fdcff), hex(0x5fb8f0));
    // The tap's curve is stroked dark and then in grey, which gives it a rim of 0.0125. It follows
    // the water so that its foot overlaps the back of the basin.
    cairo_move_to(cr, 0.5, 0.4);
    cairo_line_to(cr, 0.5, 0.22);
    cairo_curve_to(cr, 0.5, 0.14, 0.62, 0.14, 0.64, 0.22);
    cairo_line_to(cr, 0.64, 0.28);
    strokeLine(cr, darker(hex(0xc0c8d0), 0.5), 0.07);
    cairo_move_to(cr, 0.5, 0.4);
    cairo_line_to(cr, 0.5, 0.22);
    cairo_curve_to(cr, 0.5, 0.14, 0.62, 0.14, 0.64, 0.22);
    cairo_line_to(cr, 0.64, 0.28);
    strokeLine(cr, hex(0xc0c8d0), 0.045);
    block(cr, 0.42, 0.08, 0.16, 0.05, palette::kSea, 0.02);
    block(cr, 0.48, 0.12, 0.04, 0.06, hex(0xc0c8d0), 0.01);
    // The stream is centred under the spout's mouth at x = 0.64 and overlaps it slightly, then
    // ends at 0.44, within the water's ellipse.
    roundedRect(cr, 0.625, 0.3, 0.03, 0.14, 0.015);
    fillSolid(cr, hex(0x5fb8f0, 0.85));
    shine(cr, 0.3, 0.56, 0.08, 0.02, 0.8);
}

}  // namespace

namespace {

// Pairs each word with its drawing function. A new picture needs a line here to be found, and its
// word should appear once, since the lookup stops at the first match. The function for "block" has
// another name because block is already the box helper.
constexpr Drawn kDrawn[] = {
    {"ink", ink},     {"wig", wig},       {"string", string}, {"jug", jug},     {"block", toyBlock},
    {"belt", belt},   {"lunch", lunch},   {"toast", toast},   {"chip", chip},   {"chalk", chalk},
    {"sword", sword}, {"twelve", twelve}, {"sink", sink},     {"cup", cup},     {"lamp", lamp},
    {"glass", glass}, {"jam", jam},       {"bank", bank},     {"stamp", stamp}, {"punch", punch},
    {"mask", mask},   {"zip", zip},       {"quilt", quilt},
};

}  // namespace

std::span<const Drawn> householdPictures() {
    // The span points into the constant table, which lives as long as the program, so callers may
    // keep it and have nothing to free.
    return kDrawn;
}

}  // namespace assetgen::img::pics
