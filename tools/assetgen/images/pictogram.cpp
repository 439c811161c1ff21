/*
 * Paints one of several small scenes, picked by game number, with each measure taken as a fraction
 * of the picture's side. A scene is built off screen in a cairo group and reaches the canvas in a
 * single paint, at full strength or faded. The two local helpers draw a letter on a tile or in a
 * bubble for the scenes to place. Within a scene the order of calls is the stacking order, back to
 * front.
 */
#include "assetgen/images/pictogram.hpp"

#include "assetgen/images/art.hpp"

namespace assetgen::img {

namespace {

// (x, y) is the tile's centre and s its side, and corner, outline and letter all scale with s: a
// side of 100 gives corners of 20, an outline of 4 and a letter of size 70.
void letterTile(cairo_t* cr, const char* letter, double x, double y, double s, Rgba c,
                const Fonts& fonts) {
    roundedRect(cr, x - s / 2, y - s / 2, s, s, s * 0.2);
    toyFill(cr, c, s * 0.04, y - s / 2, y + s / 2);
    drawText(cr, letter, x, y,
             {fonts.letters(), s * 0.7, palette::kWhite, darker(c, 0.6), s * 0.03});
}

void letterBubble(cairo_t* cr, const char* letter, double x, double y, double r,
                  const Fonts& fonts) {
    circlePath(cr, x, y, r);
    fillSolid(cr, hex(0x9fdcff));
    drawBubble(cr, x, y, r);
    circlePath(cr, x, y, r);
    strokeLine(cr, hex(0x2b9be0), r * 0.08);
    drawText(cr, letter, x, y, {fonts.letters(), r * 1.1, palette::kInk});
}

}  // namespace

void drawGamePictogram(cairo_t* cr, int game, double cx, double cy, double size, const Fonts& fonts,
                       bool muted) {
    const double s = size;
    // The group matters when the picture is muted: overlapping shapes that were each painted faint
    // would show through one another. It also saves the cairo state, which the pop at the end
    // restores.
    cairo_push_group(cr);
    switch (game) {
        case 1: {  // a boat with a rod and a letter on the hook
            wavePath(cr, cx - s / 2, cx + s / 2, cy + s * 0.2, s * 0.03, s * 0.25, 0, cy + s / 2);
            fillSolid(cr, palette::kSea);
            cairo_move_to(cr, cx - s * 0.42, cy + s * 0.05);
            cairo_line_to(cr, cx + s * 0.05, cy + s * 0.05);
            cairo_line_to(cr, cx - s * 0.05, cy + s * 0.22);
            cairo_line_to(cr, cx - s * 0.34, cy + s * 0.22);
            cairo_close_path(cr);
            toyFill(cr, palette::kRed, s * 0.015, cy, cy + s * 0.22);
            cairo_move_to(cr, cx - s * 0.1, cy + s * 0.05);
            cairo_line_to(cr, cx + s * 0.3, cy - s * 0.38);
            strokeLine(cr, palette::kWood, s * 0.03);
            cairo_move_to(cr, cx + s * 0.3, cy - s * 0.38);
            cairo_line_to(cr, cx + s * 0.3, cy + s * 0.05);
            strokeLine(cr, palette::kInk, s * 0.01);
            letterBubble(cr, "a", cx + s * 0.3, cy + s * 0.2, s * 0.14, fonts);
            break;
        }
        case 2: {  // the fish with its mouth open before a picture card
            drawFish(cr, cx - s * 0.15, cy + s * 0.05, s * 0.5, palette::kGreen, true);
            ellipsePath(cr, cx + s * 0.1, cy + s * 0.08, s * 0.06, s * 0.05);
            fillSolid(cr, hex(0x8c2f39));
            roundedRect(cr, cx + s * 0.18, cy - s * 0.25, s * 0.3, s * 0.3, s * 0.05);
            toyFill(cr, hex(0xf2f2f2), s * 0.012, cy - s * 0.25, cy + s * 0.05);
            circlePath(cr, cx + s * 0.33, cy - s * 0.1, s * 0.09);
            fillSolid(cr, palette::kRed);
            break;
        }
        case 3: {  // a letter traced along dots with a pencil
            drawText(cr, "a", cx - s * 0.05, cy, {fonts.letters(), s * 0.85, hex(0xd8e2ea)});
            cairo_save(cr);
            cairo_set_font_face(cr, fonts.letters());
            cairo_set_font_size(cr, s * 0.85);
            const TextBox box = measureText(cr, fonts.letters(), s * 0.85, "a");
            // Sets the glyph's origin so that its ink box is centred on the point given to the
            // pale letter above: bearing and half the extent come off each axis. If that letter
            // moves or changes size, this must follow.
            cairo_move_to(cr, cx - s * 0.05 - box.width / 2 - box.bearingX,
                          cy - box.height / 2 - box.bearingY);
            cairo_text_path(cr, "a");
            const double dash[] = {s * 0.02, s * 0.05};
            cairo_set_dash(cr, dash, 2, 0);
            strokeLine(cr, palette::kOrange, s * 0.025);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, cx + s * 0.28, cy - s * 0.2);
            // The pencil is built lying along the x axis, then turned by 2.2 radians, which brings
            // its tip from (0.16, 0) to a point down and to the left of its body.
            cairo_rotate(cr, 2.2);
            roundedRect(cr, -s * 0.14, -s * 0.045, s * 0.22, s * 0.09, s * 0.02);
            toyFill(cr, palette::kOrange, s * 0.01, -s * 0.05, s * 0.05);
            cairo_move_to(cr, s * 0.08, -s * 0.045);
            cairo_line_to(cr, s * 0.16, 0);
            cairo_line_to(cr, s * 0.08, s * 0.045);
            cairo_close_path(cr);
            fillSolid(cr, palette::kSand, true);
            strokeLine(cr, darker(palette::kOrange, 0.5), s * 0.01);
            cairo_restore(cr);
            break;
        }
        case 4: {  // two matching cards on a stack
            // Each card shifts 0.04 right and 0.03 down. The last, uppermost one spans -0.32 to
            // 0.02 across, so the first tile at -0.15 sits in its middle.
            for (int i = 0; i < 3; ++i) {
                roundedRect(cr, cx - s * 0.4 + i * s * 0.04, cy - s * 0.28 + i * s * 0.03, s * 0.34,
                            s * 0.5, s * 0.05);
                toyFill(cr, palette::kSea, s * 0.01, cy - s * 0.3, cy + s * 0.3);
            }
            letterTile(cr, "m", cx - s * 0.15, cy, s * 0.3, palette::kPurple, fonts);
            letterTile(cr, "m", cx + s * 0.25, cy, s * 0.3, palette::kPurple, fonts);
            break;
        }
        case 5: {  // a word with one letter missing
            letterTile(cr, "c", cx - s * 0.33, cy + s * 0.1, s * 0.28, palette::kGreen, fonts);
            roundedRect(cr, cx - s * 0.14, cy - s * 0.04, s * 0.28, s * 0.28, s * 0.06);
            fillSolid(cr, {1, 1, 1, 0.7}, true);
            const double dash[] = {s * 0.03, s * 0.03};
            cairo_set_dash(cr, dash, 2, 0);
            strokeLine(cr, palette::kInk, s * 0.015);
            // Without this reset the outlines of the two tiles that follow would be dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
            letterTile(cr, "t", cx + s * 0.33, cy + s * 0.1, s * 0.28, palette::kGreen, fonts);
            letterTile(cr, "a", cx, cy - s * 0.3, s * 0.24, palette::kOrange, fonts);
            break;
        }
        // Any number outside 1 to 5 lands here, not just 6, so an unknown game still gets a
        // picture.
        default: {  // letter bubbles floating up
            letterBubble(cr, "s", cx - s * 0.25, cy + s * 0.15, s * 0.18, fonts);
            letterBubble(cr, "u", cx + s * 0.05, cy - s * 0.15, s * 0.18, fonts);
            letterBubble(cr, "n", cx + s * 0.3, cy + s * 0.18, s * 0.16, fonts);
            break;
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, muted ? 0.35 : 1);
}

}  // namespace assetgen::img
