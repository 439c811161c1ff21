// Parts of the skeletal figures, one frame each in the figure's texture. Every part is drawn
// upright in its frame; the skeleton places and turns it.
#include <cmath>
#include <string>

#include "assetgen/images/art.hpp"

namespace assetgen::img {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kFish = hex(0x5fcf5a);
const Rgba kGull = hex(0xf4f6fa);
const Rgba kBeak = hex(0xffb020);

// Measures are fractions of the frame, so the same eye serves the fish, the gull and the star at
// whatever size their frames have. The highlight sits up and to the right.
void eyeball(cairo_t* cr, double w, double h) {
    ellipsePath(cr, w / 2, h / 2, w * 0.45, h * 0.45);
    fillSolid(cr, palette::kInk);
    circlePath(cr, w * 0.62, h * 0.35, w * 0.15);
    fillSolid(cr, palette::kWhite);
}

// The fill keeps the path for the outline. That outline is a dark shade of the fish's green, so
// the star draws its own socket instead of calling this.
void socket(cairo_t* cr, double w, double h) {
    ellipsePath(cr, w / 2, h / 2, w * 0.46, h * 0.46);
    fillSolid(cr, palette::kWhite, true);
    strokeLine(cr, darker(kFish, 0.55), w * 0.05);
}

// Y grows downwards, so the plain brow rises to the right, from 0.65 to 0.35 of the height, and
// the mirrored one falls. Both arch through the same control points.
void brow(cairo_t* cr, double w, double h, bool mirrored) {
    cairo_move_to(cr, w * 0.1, h * (mirrored ? 0.35 : 0.65));
    cairo_curve_to(cr, w * 0.35, h * 0.15, w * 0.65, h * 0.15, w * 0.9,
                   h * (mirrored ? 0.65 : 0.35));
    strokeLine(cr, palette::kInk, h * 0.35);
}

// The fish faces right, with its mouth at 0.8 of the width. Face 2 opens the mouth and 3 gives a
// big smile; other numbers, 0 and 1 included, fall to the closed mouth, so an unknown face still
// yields a complete body.
void fishBody(cairo_t* cr, double w, double h, int face) {
    ellipsePath(cr, w * 0.5, h * 0.5, w * 0.47, h * 0.44);
    toyFill(cr, kFish, w * 0.015, h * 0.06, h * 0.94);
    // Belly and scales.
    ellipsePath(cr, w * 0.55, h * 0.68, w * 0.3, h * 0.16);
    fillSolid(cr, {1, 1, 0.8, 0.55});
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, w * (0.25 + i * 0.08), h * 0.45, h * 0.1, -kPi / 3, kPi / 3);
        strokeLine(cr, darker(kFish, 0.25), w * 0.01);
    }
    const double mx = w * 0.8, my = h * 0.6;
    switch (face) {
        case 2:  // mouth wide open
            ellipsePath(cr, mx, my, w * 0.09, h * 0.12);
            fillSolid(cr, hex(0x8c2f39), true);
            strokeLine(cr, darker(kFish, 0.55), w * 0.012);
            // The tongue comes after the outline and stays within the mouth: in a frame 100 high
            // its lowest point is at 70 and the mouth's at 72.
            ellipsePath(cr, mx, my + h * 0.06, w * 0.05, h * 0.04);
            fillSolid(cr, hex(0xff7a8a));
            break;
        case 3:  // big smile
            cairo_new_path(cr);
            // The arc runs from 18 to 144 degrees, the lower side of its circle as y grows
            // downwards. Closing it adds a straight upper lip, which slants because the two ends
            // differ in height.
            cairo_arc(cr, mx - w * 0.04, my - h * 0.05, w * 0.1, 0.1 * kPi, 0.8 * kPi);
            cairo_close_path(cr);
            fillSolid(cr, hex(0x8c2f39), true);
            strokeLine(cr, darker(kFish, 0.55), w * 0.012);
            break;
        default:  // closed, content
            cairo_new_path(cr);
            cairo_arc(cr, mx - w * 0.04, my - h * 0.05, w * 0.08, 0.15 * kPi, 0.75 * kPi);
            strokeLine(cr, darker(kFish, 0.6), w * 0.015);
            break;
    }
}

// Picks the shape by the frame's name. An unmatched name draws nothing and leaves the frame as it
// was, without an error, so a renamed part has to be changed here as well.
void paintGreeny(cairo_t* cr, const std::string& part, double w, double h) {
    if (part == "eye") {
        eyeball(cr, w, h);
    } else if (part == "eyesocket") {
        socket(cr, w, h);
    } else if (part.rfind("face", 0) == 0) {
        // The digits after "face" choose the mouth: face2 gives 2, while a bare "face" leaves an
        // empty text, which atoi reads as 0, the closed mouth.
        fishBody(cr, w, h, std::atoi(part.substr(4).c_str()));
    } else if (part == "fin") {
        cairo_move_to(cr, w * 0.1, h * 0.2);
        cairo_curve_to(cr, w * 0.6, h * 0.0, w * 0.95, h * 0.5, w * 0.7, h * 0.9);
        cairo_curve_to(cr, w * 0.4, h * 0.8, w * 0.2, h * 0.6, w * 0.1, h * 0.2);
        toyFill(cr, darker(kFish, 0.15), w * 0.03, 0, h);
    } else if (part == "leyebrow" || part == "reyebrow") {
        brow(cr, w, h, part == "reyebrow");
    } else if (part == "tailpart") {
        // The wide end, 0.7 of the height, touches the right edge and the narrow one, 0.2 of the
        // height, the left edge, so no margin separates the tail from the parts it meets.
        cairo_move_to(cr, w, h * 0.15);
        cairo_curve_to(cr, w * 0.5, h * 0.2, w * 0.2, h * 0.35, 0, h * 0.4);
        cairo_line_to(cr, 0, h * 0.6);
        cairo_curve_to(cr, w * 0.2, h * 0.65, w * 0.5, h * 0.8, w, h * 0.85);
        cairo_close_path(cr);
        toyFill(cr, kFish, w * 0.02, 0, h);
    } else if (part == "tailfin") {
        cairo_move_to(cr, w, h * 0.5);
        cairo_curve_to(cr, w * 0.6, h * 0.2, w * 0.2, h * 0.0, w * 0.05, h * 0.05);
        cairo_curve_to(cr, w * 0.25, h * 0.35, w * 0.25, h * 0.65, w * 0.05, h * 0.95);
        cairo_curve_to(cr, w * 0.2, h * 1.0, w * 0.6, h * 0.8, w, h * 0.5);
        toyFill(cr, hex(0xffb84d), w * 0.02, 0, h);
    }
}

void paintSeagull(cairo_t* cr, const std::string& part, double w, double h) {
    if (part == "chest") {
        ellipsePath(cr, w / 2, h * 0.52, w * 0.46, h * 0.42);
        toyFill(cr, kGull, w * 0.015, h * 0.1, h * 0.94);
        ellipsePath(cr, w * 0.2, h * 0.4, w * 0.18, h * 0.1);
        fillSolid(cr, hex(0x9aa7b8));
    } else if (part == "head") {
        circlePath(cr, w / 2, h / 2, w * 0.44);
        toyFill(cr, kGull, w * 0.02, h * 0.06, h * 0.94);
    } else if (part == "beak") {
        cairo_move_to(cr, 0, h * 0.2);
        cairo_curve_to(cr, w * 0.5, h * 0.05, w * 0.9, h * 0.4, w, h * 0.7);
        cairo_line_to(cr, 0, h * 0.85);
        cairo_close_path(cr);
        toyFill(cr, kBeak, w * 0.03, 0, h);
        circlePath(cr, w * 0.85, h * 0.75, w * 0.06);
        fillSolid(cr, palette::kRed);
    } else if (part == "bottombeak") {
        cairo_move_to(cr, 0, h * 0.15);
        cairo_line_to(cr, w * 0.85, h * 0.3);
        cairo_curve_to(cr, w * 0.6, h * 0.8, w * 0.3, h * 0.85, 0, h * 0.8);
        cairo_close_path(cr);
        toyFill(cr, darker(kBeak, 0.1), w * 0.03, 0, h);
    } else if (part == "eye") {
        eyeball(cr, w, h);
    } else if (part == "lefteyebrow" || part == "righteyebrow") {
        brow(cr, w, h, part == "righteyebrow");
    } else if (part == "leftleg" || part == "rightleg") {
        roundedRect(cr, w * 0.3, 0, w * 0.4, h, w * 0.2);
        fillSolid(cr, kBeak, true);
        strokeLine(cr, darker(kBeak, 0.5), w * 0.08);
    } else if (part == "leftfoot" || part == "rightfoot") {
        cairo_move_to(cr, w * 0.2, h * 0.1);
        cairo_line_to(cr, w, h * 0.75);
        cairo_line_to(cr, w * 0.6, h * 0.95);
        cairo_line_to(cr, 0, h * 0.95);
        cairo_close_path(cr);
        toyFill(cr, kBeak, w * 0.04, 0, h);
    } else if (part == "wing") {
        cairo_move_to(cr, w * 0.9, h * 0.05);
        cairo_curve_to(cr, w * 1.0, h * 0.5, w * 0.6, h * 0.95, w * 0.05, h * 0.95);
        cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.5, h * 0.2, w * 0.9, h * 0.05);
        toyFill(cr, hex(0xc8d2de), w * 0.02, 0, h);
        // Three feather lines step right by 0.12 of the width and start a little higher each time,
        // from 0.80 up to 0.70 of the height.
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, w * (0.3 + i * 0.12), h * (0.85 - i * 0.05));
            cairo_line_to(cr, w * (0.15 + i * 0.12), h * 0.93);
            strokeLine(cr, hex(0x6b7686), w * 0.02);
        }
    }
}

void paintStella(cairo_t* cr, const std::string& part, double w, double h) {
    const Rgba star = palette::kYellow;
    if (part == "stellacenter") {
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            // Five corners, 72 degrees apart, starting at the top. The thick stroke in the fill
            // colour widens the body by 0.06 of the width: in a 100 by 100 frame the right corner
            // at 93.7 grows to 99.7 and the top from 7 to 1, so a larger radius or stroke would
            // soon be cut off.
            const double a = -kPi / 2 + i * 2 * kPi / 5;
            const double x = w / 2 + w * 0.46 * std::cos(a), y = h * 0.53 + h * 0.46 * std::sin(a);
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        strokeLine(cr, star, w * 0.12, true);
        fillSolid(cr, star);
        for (double dx : {-0.3, 0.3}) {
            ellipsePath(cr, w * (0.5 + dx), h * 0.66, w * 0.08, h * 0.05);
            fillSolid(cr, {1, 0.45, 0.5, 0.45});
        }
    } else if (part == "stellaeye") {
        eyeball(cr, w, h);
    } else if (part == "stellaeyesocket") {
        ellipsePath(cr, w / 2, h / 2, w * 0.45, h * 0.46);
        fillSolid(cr, palette::kWhite, true);
        strokeLine(cr, darker(star, 0.5), w * 0.05);
    } else if (part == "stellasmile") {
        cairo_new_path(cr);
        // The circle's centre is on the top edge, so the mouth hangs from about 0.25 to 0.42 of
        // the width. Its depth depends on the width alone, and the frame's height must be at least
        // 0.44 of its width to hold the mouth with its outline.
        cairo_arc(cr, w / 2, 0, w * 0.42, 0.2 * kPi, 0.8 * kPi);
        cairo_close_path(cr);
        fillSolid(cr, hex(0x8c2f39), true);
        strokeLine(cr, darker(star, 0.6), w * 0.04);
    } else {
        // The five points: stellapiecet (top), stellal, stellarr, stellapiece, stellapieceb.
        const Rgba c = part == "stellapiecet" ? lighter(star, 0.1) : star;
        // This branch takes any name not matched above, so here an unknown part gives a point
        // instead of a blank frame. The point stands on its base at the bottom edge with its tip
        // up.
        cairo_move_to(cr, w / 2, h * 0.04);
        cairo_curve_to(cr, w * 0.62, h * 0.3, w * 0.9, h * 0.75, w * 0.98, h);
        cairo_line_to(cr, w * 0.02, h);
        cairo_curve_to(cr, w * 0.1, h * 0.75, w * 0.38, h * 0.3, w / 2, h * 0.04);
        cairo_close_path(cr);
        fillVertical(cr, 0, h, lighter(c, 0.35), c, true);
        strokeLine(cr, darker(star, 0.45), w * 0.03);
        // Cover the base edge so that the point joins the body seamlessly.
        cairo_rectangle(cr, w * 0.06, h * 0.92, w * 0.88, h * 0.08);
        // The cover uses the body's colour rather than c, because the top point is tinted lighter.
        // It stops 0.04 of the width short of the base's ends, so the side outlines remain.
        fillSolid(cr, star);
    }
}

void paintBoat(cairo_t* cr, const std::string& part, double w, double h) {
    if (part == "hull") {
        cairo_move_to(cr, 0, h * 0.1);
        cairo_line_to(cr, w, h * 0.1);
        cairo_curve_to(cr, w * 0.9, h * 0.7, w * 0.75, h * 0.95, w * 0.5, h * 0.95);
        cairo_line_to(cr, w * 0.2, h * 0.95);
        cairo_curve_to(cr, w * 0.08, h * 0.8, w * 0.03, h * 0.5, 0, h * 0.1);
        cairo_close_path(cr);
        toyFill(cr, palette::kRed, h * 0.025, h * 0.1, h);
        cairo_rectangle(cr, w * 0.02, h * 0.1, w * 0.96, h * 0.12);
        fillSolid(cr, palette::kWhite);
        for (int i = 0; i < 3; ++i) {
            circlePath(cr, w * (0.3 + i * 0.2), h * 0.45, h * 0.09);
            fillSolid(cr, hex(0xbfe9ff), true);
            strokeLine(cr, palette::kInk, h * 0.025);
        }
    } else if (part == "cabin") {
        roundedRect(cr, w * 0.05, h * 0.15, w * 0.9, h * 0.85, w * 0.1);
        toyFill(cr, palette::kWhite, w * 0.025, 0, h);
        roundedRect(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.35, w * 0.06);
        fillSolid(cr, hex(0xbfe9ff), true);
        strokeLine(cr, palette::kInk, w * 0.02);
        // The roof comes last because it overlaps the top of the walls, which start at 0.15 of the
        // height while it reaches 0.2.
        roundedRect(cr, 0, 0, w, h * 0.2, h * 0.08);
        toyFill(cr, hex(0x2b9be0), w * 0.02, 0, h * 0.2);
    } else if (part == "mast") {
        roundedRect(cr, w * 0.2, 0, w * 0.6, h, w * 0.3);
        fillSolid(cr, palette::kWood, true);
        strokeLine(cr, darker(palette::kWood, 0.5), w * 0.1);
    } else if (part == "sail") {
        cairo_move_to(cr, w * 0.05, h * 0.02);
        cairo_curve_to(cr, w * 0.6, h * 0.3, w * 0.95, h * 0.7, w * 0.95, h * 0.98);
        cairo_line_to(cr, w * 0.05, h * 0.98);
        cairo_close_path(cr);
        toyFill(cr, palette::kWhite, w * 0.02, 0, h);
        starPath(cr, w * 0.4, h * 0.65, w * 0.16, w * 0.07);
        fillSolid(cr, palette::kYellow);
    } else if (part == "flag") {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, w * 0.5, h * 0.2, w * 0.6, h * 0.0, w, h * 0.5);
        cairo_curve_to(cr, w * 0.6, h * 0.9, w * 0.5, h * 0.7, 0, h);
        cairo_close_path(cr);
        toyFill(cr, palette::kYellow, w * 0.04, 0, h);
    } else if (part == "rod") {
        roundedRect(cr, 0, h * 0.25, w, h * 0.5, h * 0.25);
        fillSolid(cr, hex(0x7a4a22));
        circlePath(cr, w * 0.12, h * 0.5, h * 0.45);
        fillSolid(cr, palette::kInk);
    } else if (part == "line") {
        cairo_move_to(cr, w / 2, 0);
        cairo_line_to(cr, w / 2, h * 0.9);
        strokeLine(cr, palette::kInk, w * 0.3);
        cairo_new_path(cr);
        // The lower half circle forms the hook, from 0.05 to 0.55 of the width. Its radius follows
        // the width, so it needs a narrow frame: 10 by 100 puts its outer edge at 95.25, while 100
        // by 100 would push it to 124.5.
        cairo_arc(cr, w / 2 - w * 0.2, h * 0.92, w * 0.25, 0, kPi);
        strokeLine(cr, hex(0x8a8a9a), w * 0.15);
    } else if (part == "captain") {
        circlePath(cr, w / 2, h * 0.55, w * 0.4);
        toyFill(cr, hex(0xffd1a6), w * 0.03, h * 0.15, h * 0.95);
        for (double dx : {-0.14, 0.14}) {
            circlePath(cr, w * (0.5 + dx), h * 0.52, w * 0.05);
            fillSolid(cr, palette::kInk);
        }
        cairo_new_path(cr);
        cairo_arc(cr, w / 2, h * 0.62, w * 0.15, 0.15 * kPi, 0.85 * kPi);
        strokeLine(cr, palette::kInk, w * 0.04);
        roundedRect(cr, w * 0.15, h * 0.08, w * 0.7, h * 0.22, w * 0.1);
        toyFill(cr, hex(0x2b9be0), w * 0.03, h * 0.05, h * 0.3);
    }
}

}  // namespace

void paintFigurePart(cairo_t* cr, const FrameSpec& frame, const Fonts&) {
    // The figure's name comes from the frame's arguments and the part's from the frame itself. A
    // missing figure becomes an empty text, which matches no branch, so nothing is drawn and no
    // error is raised.
    const std::string figure = frame.arg.value("figure", std::string{});
    const double w = frame.width, h = frame.height;
    if (figure == "greeny") {
        paintGreeny(cr, frame.name, w, h);
    } else if (figure == "seagull") {
        paintSeagull(cr, frame.name, w, h);
    } else if (figure == "stella") {
        paintStella(cr, frame.name, w, h);
    } else if (figure == "boat") {
        paintBoat(cr, frame.name, w, h);
    }
}

}  // namespace assetgen::img
