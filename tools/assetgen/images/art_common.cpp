// Buttons, symbols and the small recurring pieces (clouds, bubbles, fish, weed, the star face).
#include <cmath>

#include "assetgen/images/art.hpp"

namespace assetgen::img {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Rgba kEdge{0, 0, 0, 0.35};

// Fills the current path white with a soft dark edge.
void whiteSymbol(cairo_t* cr, double edge = 0.09) {
    // The true keeps the path for the fill, which then hides the inner half of the stroke. With an
    // edge of 0.09, about 0.045 of dark rim stays visible outside the shape.
    strokeLine(cr, kEdge, edge, true);
    fillSolid(cr, palette::kWhite);
}
}  // namespace

// Draws body, gloss and symbol in that order, so the symbol lies over the gloss. A 100 by 100 box
// gives a radius of 45 and a symbol scale of 27.9; the corner of the symbol's unit box is then
// about 39.5 from the centre, still inside the disc. The scale also applies to line widths, so
// symbols give theirs in unit-box terms.
void roundButton(cairo_t* cr, double w, double h, Rgba base,
                 const std::function<void(cairo_t*)>& symbol) {
    const double r = std::min(w, h) / 2 * 0.9;
    const double cx = w / 2, cy = h / 2 - r * 0.03;
    circlePath(cr, cx, cy, r);
    toyFill(cr, base, r * 0.07, cy - r, cy + r);
    // Gloss on the upper half.
    ellipsePath(cr, cx, cy - r * 0.45, r * 0.62, r * 0.32);
    fillVertical(cr, cy - r * 0.8, cy - r * 0.1, {1, 1, 1, 0.45}, {1, 1, 1, 0.05});
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r * 0.62, r * 0.62);
    symbol(cr);
    cairo_restore(cr);
}

// Margins and corners follow the height, not the width, so buttons of equal height match. At h 100
// the pad is 6 and the body runs from 6 to 90.4, which leaves more room below than above.
void labelButton(cairo_t* cr, double w, double h, Rgba base, const std::string& label,
                 const Fonts& fonts) {
    const double pad = h * 0.06;
    roundedRect(cr, pad, pad, w - 2 * pad, h - 2.6 * pad, h * 0.3);
    toyFill(cr, base, h * 0.045, pad, h - pad);
    roundedRect(cr, pad * 2.2, pad * 1.8, w - 4.4 * pad, h * 0.32, h * 0.16);
    fillSolid(cr, {1, 1, 1, 0.25});
    drawText(cr, label, w / 2, h / 2 - pad * 0.4,
             {fonts.bold(), h * 0.5, palette::kWhite, darker(base, 0.6), h * 0.035}, w - 6 * pad);
}

void symbolQuestion(cairo_t* cr, const Fonts& fonts) {
    drawText(cr, "?", 0, 0.05, {fonts.bold(), 1.9, palette::kWhite, kEdge, 0.05});
}

void symbolRestart(cairo_t* cr) {
    // A ring of about 300 degrees with an arrow head at its open end.
    const double r = 0.55, a0 = -kPi * 0.2, a1 = kPi * 1.35;
    // The same arc is stroked twice, dark at 0.38 and then white at 0.28, which leaves a rim of
    // 0.05 on both sides. The path is rebuilt for each pass because a stroke without the keep flag
    // uses it up.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, a0, a1);
        strokeLine(cr, pass == 0 ? kEdge : palette::kWhite, pass == 0 ? 0.38 : 0.28);
    }
    const double px = r * std::cos(a0), py = r * std::sin(a0);
    // The arc runs towards growing angles, so the arrow at its start, -36 degrees, has to point
    // the other way to continue the ring. The tip lands near (0.21, -0.65), 0.4 beyond the ring's
    // end, and the base is 0.66 wide across the ring.
    const double tx = std::sin(a0), ty = -std::cos(a0);  // along the ring, against the arc
    const double nx = std::cos(a0), ny = std::sin(a0);
    cairo_move_to(cr, px + tx * 0.4, py + ty * 0.4);
    cairo_line_to(cr, px + nx * 0.33, py + ny * 0.33);
    cairo_line_to(cr, px - nx * 0.33, py - ny * 0.33);
    cairo_close_path(cr);
    whiteSymbol(cr, 0.06);
}

void symbolHome(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.85);
    cairo_line_to(cr, 0.85, -0.05);
    cairo_line_to(cr, 0.6, -0.05);
    cairo_line_to(cr, 0.6, 0.75);
    cairo_line_to(cr, 0.18, 0.75);
    cairo_line_to(cr, 0.18, 0.3);
    cairo_line_to(cr, -0.18, 0.3);
    cairo_line_to(cr, -0.18, 0.75);
    cairo_line_to(cr, -0.6, 0.75);
    cairo_line_to(cr, -0.6, -0.05);
    cairo_line_to(cr, -0.85, -0.05);
    cairo_close_path(cr);
    whiteSymbol(cr);
}

void symbolPlay(cairo_t* cr) {
    cairo_move_to(cr, -0.45, -0.75);
    cairo_line_to(cr, 0.8, 0);
    cairo_line_to(cr, -0.45, 0.75);
    cairo_close_path(cr);
    strokeLine(cr, kEdge, 0.3, true);
    strokeLine(cr, palette::kWhite, 0.2, true);
    fillSolid(cr, palette::kWhite);
}

void symbolLock(cairo_t* cr) {
    cairo_new_path(cr);
    // With y growing downwards, pi to 2 pi is the upper half circle. The body is drawn afterwards,
    // starting at the height where the arc ends.
    cairo_arc(cr, 0, -0.2, 0.42, kPi, 2 * kPi);
    strokeLine(cr, kEdge, 0.3);
    cairo_arc(cr, 0, -0.2, 0.42, kPi, 2 * kPi);
    strokeLine(cr, palette::kWhite, 0.2);
    roundedRect(cr, -0.65, -0.2, 1.3, 1.0, 0.18);
    whiteSymbol(cr);
    circlePath(cr, 0, 0.22, 0.13);
    fillSolid(cr, {0, 0, 0, 0.45});
    roundedRect(cr, -0.05, 0.22, 0.1, 0.32, 0.04);
    fillSolid(cr, {0, 0, 0, 0.45});
}

void symbolCross(cairo_t* cr) {
    // Both bars are added to one path before painting. Cairo stores points already transformed, so
    // each bar keeps its turn after the restore. The winding rule fills the overlap, where
    // even-odd would leave a hole, and a single fill hides the edge strokes at the crossing.
    for (double angle : {45.0, -45.0}) {
        cairo_save(cr);
        cairo_rotate(cr, angle * kPi / 180);
        roundedRect(cr, -0.85, -0.2, 1.7, 0.4, 0.2);
        cairo_restore(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    whiteSymbol(cr);
}

void symbolTick(cairo_t* cr) {
    cairo_move_to(cr, -0.7, 0.0);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_line_to(cr, 0.75, -0.55);
    strokeLine(cr, kEdge, 0.42);
    cairo_move_to(cr, -0.7, 0.0);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_line_to(cr, 0.75, -0.55);
    strokeLine(cr, palette::kWhite, 0.3);
}

void symbolGear(cairo_t* cr) {
    const int teeth = 8;
    cairo_new_path(cr);
    // Two outer points followed by two inner ones make one tooth, 32 points in all at 11.25
    // degrees each.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * 2 * kPi / (teeth * 4);
        const double r = (i % 4 < 2) ? 0.85 : 0.62;
        const double x = r * std::cos(a), y = r * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    circlePath(cr, 0, 0, 0.28);
    // Even-odd turns the inner circle into a hole whichever way it was traced. The rule stays set
    // on the context, so it goes back to winding afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    whiteSymbol(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void symbolEnvelope(cairo_t* cr) {
    roundedRect(cr, -0.85, -0.55, 1.7, 1.1, 0.12);
    whiteSymbol(cr);
    cairo_move_to(cr, -0.8, -0.48);
    cairo_line_to(cr, 0, 0.12);
    cairo_line_to(cr, 0.8, -0.48);
    strokeLine(cr, {0, 0, 0, 0.4}, 0.09);
}

void symbolInfo(cairo_t* cr, const Fonts& fonts) {
    drawText(cr, "i", 0, 0.05, {fonts.bold(), 1.9, palette::kWhite, kEdge, 0.05});
}

void symbolPeople(cairo_t* cr) {
    for (double dx : {-0.38, 0.38}) {
        circlePath(cr, dx, -0.38, 0.26);
        whiteSymbol(cr);
        cairo_new_path(cr);
        cairo_arc(cr, dx, 0.55, 0.42, kPi, 2 * kPi);
        cairo_close_path(cr);
        whiteSymbol(cr);
    }
}

void symbolPencil(cairo_t* cr) {
    cairo_save(cr);
    // Turned by -45 degrees, the pencil drawn along x points up and to the right; the tip starts
    // at 0.5, where the body ends.
    cairo_rotate(cr, -kPi / 4);
    roundedRect(cr, -0.6, -0.2, 1.1, 0.4, 0.06);
    whiteSymbol(cr);
    cairo_move_to(cr, 0.5, -0.2);
    cairo_line_to(cr, 0.85, 0);
    cairo_line_to(cr, 0.5, 0.2);
    cairo_close_path(cr);
    whiteSymbol(cr);
    cairo_restore(cr);
}

void symbolBin(cairo_t* cr) {
    roundedRect(cr, -0.55, -0.45, 1.1, 1.25, 0.12);
    whiteSymbol(cr);
    // The lid ends at -0.5 and the body starts at -0.45; their two soft edges of 0.045 overlap and
    // close the gap.
    roundedRect(cr, -0.75, -0.7, 1.5, 0.2, 0.08);
    whiteSymbol(cr);
    for (double x : {-0.25, 0.0, 0.25}) {
        cairo_move_to(cr, x, -0.25);
        cairo_line_to(cr, x, 0.6);
        strokeLine(cr, {0, 0, 0, 0.35}, 0.09);
    }
}

void symbolSpeaker(cairo_t* cr) {
    cairo_move_to(cr, -0.85, -0.3);
    cairo_line_to(cr, -0.45, -0.3);
    cairo_line_to(cr, 0.05, -0.75);
    cairo_line_to(cr, 0.05, 0.75);
    cairo_line_to(cr, -0.45, 0.3);
    cairo_line_to(cr, -0.85, 0.3);
    cairo_close_path(cr);
    whiteSymbol(cr);
    for (double r : {0.35, 0.65}) {
        cairo_new_path(cr);
        cairo_arc(cr, 0.1, 0, r, -kPi / 4, kPi / 4);
        strokeLine(cr, palette::kWhite, 0.13);
    }
}

void symbolStar(cairo_t* cr) {
    starPath(cr, 0, 0.05, 0.95, 0.42, 5, -90, 0.12);
    whiteSymbol(cr);
}

void drawFaceStar(cairo_t* cr, double cx, double cy, double radius, Rgba colour, bool smile,
                  double mouthOpen) {
    starPath(cr, cx, cy, radius, radius * 0.5, 5, -90, 0.14);
    toyFill(cr, colour, radius * 0.05, cy - radius, cy + radius);
    const double e = radius * 0.11;
    for (double dx : {-0.2, 0.2}) {
        ellipsePath(cr, cx + dx * radius, cy - radius * 0.05, e * 0.8, e * 1.1);
        fillSolid(cr, palette::kInk);
        circlePath(cr, cx + dx * radius + e * 0.25, cy - radius * 0.1, e * 0.3);
        fillSolid(cr, palette::kWhite);
    }
    for (double dx : {-0.33, 0.33}) {
        ellipsePath(cr, cx + dx * radius, cy + radius * 0.13, e * 0.9, e * 0.55);
        fillSolid(cr, {1, 0.45, 0.5, 0.45});
    }
    // An open mouth wins over the smile, and with neither the face has no mouth. Its half height
    // grows with mouthOpen, from just above 0.06 of the radius to 0.18 at 1.
    if (mouthOpen > 0) {
        ellipsePath(cr, cx, cy + radius * 0.2, radius * 0.14, radius * (0.06 + 0.12 * mouthOpen));
        fillSolid(cr, hex(0x8c2f39));
    } else if (smile) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy + radius * 0.1, radius * 0.16, 0.15 * kPi, 0.85 * kPi);
        strokeLine(cr, palette::kInk, radius * 0.05);
    }
}

void drawCloud(cairo_t* cr, double cx, double cy, double size, double alpha) {
    const double parts[][3] = {{-0.55, 0.1, 0.32},
                               {-0.2, -0.12, 0.42},
                               {0.25, -0.05, 0.38},
                               {0.58, 0.12, 0.28},
                               {0.0, 0.15, 0.35}};
    cairo_new_path(cr);
    for (const auto& p : parts) {
        circlePath(cr, cx + p[0] * size, cy + p[1] * size, p[2] * size);
    }
    // One winding fill over the joined circles keeps overlaps solid and applies alpha once, where
    // separate fills would show denser patches.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillVertical(cr, cy - size * 0.5, cy + size * 0.5, {1, 1, 1, alpha}, {0.88, 0.93, 1, alpha});
}

void drawBubble(cairo_t* cr, double cx, double cy, double r) {
    circlePath(cr, cx, cy, r);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, {1, 1, 1, 0.15}, {0.75, 0.92, 1, 0.45},
               true);
    // The floor of 1.5 keeps the rim of small bubbles visible; the scaled width takes over from a
    // radius of about 21.4, so r 40 gives 2.8.
    strokeLine(cr, {1, 1, 1, 0.85}, std::max(1.5, r * 0.07));
    ellipsePath(cr, cx - r * 0.38, cy - r * 0.42, r * 0.22, r * 0.13);
    fillSolid(cr, {1, 1, 1, 0.9});
}

void drawSun(cairo_t* cr, double cx, double cy, double r) {
    circlePath(cr, cx, cy, r * 1.6);
    fillRadial(cr, cx, cy, r * 1.6, {1, 0.95, 0.6, 0.6}, {1, 0.95, 0.6, 0});
    circlePath(cr, cx, cy, r);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, hex(0xfff3a0), hex(0xffc93c));
}

void drawSeaweed(cairo_t* cr, double x, double baseY, double height, double sway, Rgba colour) {
    const double w = height * 0.09;
    cairo_move_to(cr, x - w, baseY);
    // Both edges take the same sway at the same height, positive at 35 percent and negative at 70,
    // so the blade bends in an S and the edges stay apart until they narrow to the tip. The tip
    // leans by half the sway; a negative value mirrors the lean.
    cairo_curve_to(cr, x - w + sway, baseY - height * 0.35, x - w - sway, baseY - height * 0.7,
                   x + sway * 0.5, baseY - height);
    cairo_curve_to(cr, x + w - sway, baseY - height * 0.7, x + w + sway, baseY - height * 0.35,
                   x + w, baseY);
    cairo_close_path(cr);
    fillVertical(cr, baseY - height, baseY, lighter(colour, 0.2), darker(colour, 0.25), true);
    strokeLine(cr, darker(colour, 0.45), std::max(1.5, w * 0.18));
}

void drawFish(cairo_t* cr, double cx, double cy, double size, Rgba colour, bool faceRight) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The fish is drawn facing right around the origin and the flip mirrors it, so the tail and
    // eye need no second set of coordinates.
    if (!faceRight) {
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, -size * 0.45, 0);
    cairo_line_to(cr, -size * 0.8, -size * 0.3);
    cairo_line_to(cr, -size * 0.8, size * 0.3);
    cairo_close_path(cr);
    fillSolid(cr, darker(colour, 0.1));
    ellipsePath(cr, 0, 0, size * 0.55, size * 0.33);
    fillVertical(cr, -size * 0.33, size * 0.33, lighter(colour, 0.3), darker(colour, 0.1));
    circlePath(cr, size * 0.28, -size * 0.07, size * 0.07);
    fillSolid(cr, palette::kWhite);
    circlePath(cr, size * 0.3, -size * 0.07, size * 0.035);
    fillSolid(cr, palette::kInk);
    cairo_restore(cr);
}

FramePainter framePainter(const std::string& drawer) {
    struct Entry {
        const char* name;
        void (*paint)(cairo_t*, const FrameSpec&, const Fonts&);
    };
    static constexpr Entry kPainters[] = {
        {"letter", paintLetterFrame},
        {"gameicon", paintGameIconFrame},
        {"lighthouse", paintLighthouseFrame},
        {"mapboat", paintMapBoatFrame},
        {"sign", paintSignFrame},
        {"slider", paintSliderFrame},
        {"tick", paintTickFrame},
        {"starperson", paintStarPersonFrame},
        {"stella", paintStellaFrame},
        {"mnemonic", paintMnemonicFrame},
        {"figure", paintFigurePart},
    };
    // The name must equal a layout's drawer exactly. An unknown one yields an empty function, so
    // callers have to test the result before calling it.
    for (const auto& e : kPainters) {
        if (drawer == e.name) {
            return e.paint;
        }
    }
    return {};
}

}  // namespace assetgen::img
