// The level map's sheets (game icons, lighthouses, boats, signs) and the slider and tick sheets.
#include <cmath>
#include <string>

#include "assetgen/images/art.hpp"
#include "assetgen/images/pictogram.hpp"

namespace assetgen::img {

namespace {
// Paints single frames of the map, slider and tick sheets, one frame per call. Each painter reads
// what to show from the frame's name, and the game icons and sliders also take a style from its
// arguments. Coordinates are fractions of the frame's width and height, so a frame can change size
// without changing its design. The painters share no state. Within each of them later shapes cover
// earlier ones, so the order of the calls is the depth order.
constexpr double kPi = 3.14159265358979323846;
}

void paintGameIconFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts) {
    // Names "game<N>-<stars>" or "game<N>-l" (locked).
    const double w = frame.width, h = frame.height;
    const std::string& name = frame.name;
    const auto dash = name.find('-');
    // "game3-2" has its dash at 5, so substr(4, 1) gives "3" and the tail gives 2 stars. A name
    // without a dash falls back to game 1 with no stars.
    const int game = dash != std::string::npos ? std::atoi(name.substr(4, dash - 4).c_str()) : 1;
    const std::string tail = dash != std::string::npos ? name.substr(dash + 1) : "0";
    const bool locked = tail == "l";
    const int stars = locked ? 0 : std::atoi(tail.c_str());
    const bool review = frame.arg.value("style", std::string{}) == "review";
    // Locked wins over the review style, so a locked review icon is grey too.
    const Rgba base = locked ? hex(0xa7b0ba) : review ? palette::kOrange : hex(0x2fb3e8);

    roundedRect(cr, w * 0.05, h * 0.03, w * 0.9, h * 0.78, w * 0.2);
    toyFill(cr, base, w * 0.025, h * 0.03, h * 0.81);
    roundedRect(cr, w * 0.12, h * 0.08, w * 0.76, h * 0.64, w * 0.14);
    fillSolid(cr, {1, 1, 1, locked ? 0.35 : 0.85});
    drawGamePictogram(cr, game, w / 2, h * 0.4, w * 0.72, fonts, locked);
    if (locked) {
        // The lock is drawn around the origin in its own small units. Save and restore keep this
        // shift and scale away from the stars below, which are placed in frame units.
        cairo_save(cr);
        cairo_translate(cr, w / 2, h * 0.4);
        cairo_scale(cr, w * 0.22, w * 0.22);
        symbolLock(cr);
        cairo_restore(cr);
    }
    for (int i = 0; i < 3; ++i) {
        // The stars stand at 0.22, 0.50 and 0.78 of the width, and the middle one is raised from
        // 0.90 to 0.88 of the height.
        const double cx = w * (0.22 + i * 0.28), cy = h * 0.9 - (i == 1 ? h * 0.02 : 0);
        starPath(cr, cx, cy, w * 0.13, w * 0.06, 5, -90, 0.12);
        if (i < stars) {
            toyFill(cr, palette::kYellow, w * 0.012, cy - w * 0.13, cy + w * 0.13);
        } else {
            // An unearned star stays visible as a dark hollow. The last argument keeps the path
            // after the fill, since the outline on the next line needs it.
            fillSolid(cr, {0.1, 0.12, 0.2, 0.35}, true);
            strokeLine(cr, {1, 1, 1, 0.7}, w * 0.01);
        }
    }
}

void paintLighthouseFrame(cairo_t* cr, const FrameSpec& frame, const Fonts&) {
    // lighthouse1..6: the more stars, the brighter the light and the more rays.
    const double w = frame.width, h = frame.height;
    // The level starts after the ten letters of "lighthouse", and a shorter name would make substr
    // throw. Levels 1 to 6 become a glow of 0 to 1: level 4 gives 3 / 5 = 0.6.
    const int level = std::atoi(frame.name.substr(10).c_str());
    const double glow = (level - 1) / 5.0;
    // Rock island.
    ellipsePath(cr, w / 2, h * 0.93, w * 0.36, h * 0.07);
    fillVertical(cr, h * 0.86, h, hex(0x9c9c9c), hex(0x5f5f6f));
    const double top = h * 0.28, base = h * 0.9;
    cairo_move_to(cr, w * 0.42, top);
    cairo_line_to(cr, w * 0.58, top);
    cairo_line_to(cr, w * 0.63, base);
    cairo_line_to(cr, w * 0.37, base);
    cairo_close_path(cr);
    // The outline is copied before it is painted so that it can serve again as the clip for the
    // stripes. Cairo hands ownership of the copy to the caller, hence the destroy call further
    // down.
    cairo_path_t* tower = cairo_copy_path(cr);
    toyFill(cr, palette::kWhite, w * 0.008, top, base);
    cairo_save(cr);
    cairo_append_path(cr, tower);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        // The stripes span the whole frame and the clip trims them to the tapering tower. They
        // start at 0.15, 0.45 and 0.75 of its height, and the last one ends at 0.88.
        cairo_rectangle(cr, 0, top + (base - top) * (0.15 + i * 0.3), w, (base - top) * 0.13);
        fillSolid(cr, palette::kRed);
    }
    cairo_restore(cr);
    cairo_path_destroy(tower);
    // Lamp room and roof.
    if (glow > 0) {
        for (int i = 0; i < 2; ++i) {
            const double side = i == 0 ? -1 : 1;
            cairo_move_to(cr, w / 2, h * 0.22);
            // Each beam opens from a point at the lamp to the frame's edge. At glow 0.6 its outer
            // end reaches 0.06 h above and below the lamp, and its opacity is 0.5.
            cairo_line_to(cr, w / 2 + side * w * 0.5, h * (0.22 - 0.1 * glow));
            cairo_line_to(cr, w / 2 + side * w * 0.5, h * (0.22 + 0.1 * glow));
            cairo_close_path(cr);
            fillSolid(cr, {1, 0.95, 0.5, 0.2 + 0.5 * glow});
        }
        circlePath(cr, w / 2, h * 0.22, w * (0.06 + 0.12 * glow));
        // The gradient ends at the circle's own radius with zero opacity, so the halo fades out
        // without a visible rim.
        fillRadial(cr, w / 2, h * 0.22, w * (0.06 + 0.12 * glow), {1, 1, 0.7, 0.9},
                   {1, 0.9, 0.3, 0});
    }
    // Painted after the beams and the halo, so the lamp room covers the point where they meet.
    roundedRect(cr, w * 0.43, h * 0.17, w * 0.14, h * 0.11, w * 0.02);
    fillSolid(cr, glow > 0 ? mix(hex(0xfff3a0), palette::kYellow, glow) : hex(0x5b6b7b), true);
    strokeLine(cr, palette::kInk, w * 0.008);
    cairo_move_to(cr, w * 0.4, h * 0.17);
    cairo_line_to(cr, w * 0.5, h * 0.09);
    cairo_line_to(cr, w * 0.6, h * 0.17);
    cairo_close_path(cr);
    toyFill(cr, palette::kRed, w * 0.008, h * 0.09, h * 0.17);
    // Level 6 wears a star on top.
    if (level >= 6) {
        starPath(cr, w / 2, h * 0.06, w * 0.06, w * 0.025);
        toyFill(cr, palette::kYellow, w * 0.005, 0, h * 0.1);
    }
}

void paintMapBoatFrame(cairo_t* cr, const FrameSpec& frame, const Fonts&) {
    // boat1..5: a boat that gains flags and lights as the stars grow.
    const double w = frame.width, h = frame.height;
    // The number follows the four letters of "boat". With no digits atoi gives 0, and both loops
    // below then draw nothing.
    const int level = std::atoi(frame.name.substr(4).c_str());
    cairo_move_to(cr, w * 0.12, h * 0.62);
    cairo_line_to(cr, w * 0.88, h * 0.62);
    cairo_curve_to(cr, w * 0.82, h * 0.85, w * 0.7, h * 0.88, w * 0.5, h * 0.88);
    cairo_curve_to(cr, w * 0.3, h * 0.88, w * 0.18, h * 0.85, w * 0.12, h * 0.62);
    cairo_close_path(cr);
    toyFill(cr, palette::kRed, w * 0.01, h * 0.62, h * 0.88);
    roundedRect(cr, w * 0.485, h * 0.12, w * 0.03, h * 0.5, w * 0.01);
    fillSolid(cr, palette::kWood);
    cairo_move_to(cr, w * 0.52, h * 0.15);
    cairo_line_to(cr, w * 0.8, h * 0.55);
    cairo_line_to(cr, w * 0.52, h * 0.55);
    cairo_close_path(cr);
    toyFill(cr, palette::kWhite, w * 0.008, h * 0.15, h * 0.55);
    // There is one flag fewer than the level, so boat1 has none and boat5 has four. The fourth
    // starts at 0.42 h and ends at 0.48 h, still on the mast, which reaches down to 0.62 h.
    for (int i = 1; i < level; ++i) {
        const double y = h * (0.14 + i * 0.07);
        cairo_move_to(cr, w * 0.485, y);
        cairo_line_to(cr, w * 0.38, y + h * 0.03);
        cairo_line_to(cr, w * 0.485, y + h * 0.06);
        cairo_close_path(cr);
        const Rgba flags[] = {palette::kYellow, palette::kGreen, palette::kPurple, palette::kPink};
        fillSolid(cr, flags[(i - 1) % 4]);
    }
    for (int i = 0; i < level; ++i) {
        // Five lights run from 0.25 to 0.75 of the width, which keeps them on the hull.
        circlePath(cr, w * (0.25 + i * 0.125), h * 0.72, w * 0.025);
        fillSolid(cr, palette::kYellow, true);
        strokeLine(cr, palette::kInk, w * 0.005);
    }
}

void paintSignFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts) {
    // lsign/ssign: a large or small wooden sign; the digit after it is painted on the board.
    const double w = frame.width, h = frame.height;
    const bool large = frame.name.rfind("lsign", 0) == 0;
    // Both prefixes have five letters, so one offset serves the two sizes. A name that ends there
    // gives an empty digit and a blank board.
    const std::string digit = frame.name.substr(5);
    roundedRect(cr, w * 0.45, h * 0.6, w * 0.1, h * 0.38, w * 0.02);
    toyFill(cr, darker(palette::kWood, 0.25), w * 0.01, h * 0.6, h);
    roundedRect(cr, w * 0.04, h * 0.06, w * 0.92, h * 0.58, h * 0.1);
    toyFill(cr, large ? palette::kWood : hex(0xe0a96d), w * 0.012, h * 0.06, h * 0.64);
    if (!digit.empty()) {
        drawText(cr, digit, w / 2, h * 0.35,
                 {fonts.bold(), h * 0.42, palette::kWhite, darker(palette::kWood, 0.5), h * 0.02});
    }
}

void paintSliderFrame(cairo_t* cr, const FrameSpec& frame, const Fonts&) {
    // slidebutton: the wheel the child slides; sliderempty/full: the track; left/right: its ends.
    const double w = frame.width, h = frame.height;
    const std::string style = frame.arg.value("style", std::string{});
    const Rgba fill = style == "volume" ? palette::kGreen : palette::kOrange;
    if (frame.name == "slidebutton") {
        // The smaller side sets the radius, so the wheel stays round and inside a frame that isn't
        // square.
        const double r = std::min(w, h) * 0.46;
        circlePath(cr, w / 2, h / 2, r);
        toyFill(cr, hex(0x2b9be0), r * 0.08, h / 2 - r, h / 2 + r);
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3;
            cairo_move_to(cr, w / 2, h / 2);
            cairo_line_to(cr, w / 2 + r * 0.8 * std::cos(a), h / 2 + r * 0.8 * std::sin(a));
            strokeLine(cr, {1, 1, 1, 0.85}, r * 0.12);
        }
        circlePath(cr, w / 2, h / 2, r * 0.25);
        fillSolid(cr, palette::kYellow, true);
        strokeLine(cr, palette::kInk, r * 0.05);
        return;
    }
    // The remaining names all draw the bar, and those other than "sliderfull" get the pale look of
    // an empty track. The bar touches both side edges, so pieces placed next to each other join
    // without a gap.
    const bool full = frame.name == "sliderfull";
    cairo_rectangle(cr, 0, h * 0.25, w, h * 0.5);
    fillVertical(cr, h * 0.25, h * 0.75, full ? lighter(fill, 0.3) : hex(0xe6eef5),
                 full ? darker(fill, 0.1) : hex(0xb7c5d3));
    // The two dark lines lie just inside the bar, at 0.25 to 0.30 and 0.70 to 0.75 of the height,
    // and give it a sunken look.
    cairo_rectangle(cr, 0, h * 0.25, w, h * 0.05);
    fillSolid(cr, {0, 0, 0, 0.35});
    cairo_rectangle(cr, 0, h * 0.7, w, h * 0.05);
    fillSolid(cr, {0, 0, 0, 0.35});
}

void paintTickFrame(cairo_t* cr, const FrameSpec& frame, const Fonts&) {
    const double w = frame.width, h = frame.height;
    const bool on = frame.name == "tickon";
    roundedRect(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.86, w * 0.2);
    toyFill(cr, on ? palette::kGreen : hex(0xdfe6ec), w * 0.03, h * 0.06, h * 0.92);
    if (on) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // Width and height are scaled apart, so the tick stretches along with its box.
        cairo_scale(cr, w * 0.32, h * 0.32);
        symbolTick(cr);
        cairo_restore(cr);
    }
}

}  // namespace assetgen::img
