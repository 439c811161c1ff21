// Backgrounds: the sea in its moods (under water, coral, weed, beach, sky, the map's wide sea)
// and the layered pieces of game 1's scene.
#include <cmath>
#include <random>

#include "assetgen/images/art.hpp"

namespace assetgen::img {

namespace {

// Paints the backgrounds, the layers of game 1's scene and a few small pieces such as the bubble,
// the mask and the card back. addSeaImages() registers each painter with its path and size, and
// the painters combine shared helpers for water, light, sand and sky. Chance comes from generators
// with fixed seeds made inside the painters and helpers, so a picture repeats from run to run. The
// helpers draw numbers from the generator they are given, so the order of calls and draws is part
// of the result.
constexpr double kPi = 3.14159265358979323846;

using Spread = std::uniform_real_distribution<double>;

// A place and a size drawn from their spreads. Each draw is a statement of its own, since a call's
// arguments have no order: size, then y, then x, the order the pack's pictures were painted in.
struct Spot {
    double x = 0;
    double y = 0;
    double size = 0;
};

// Takes its numbers from a shared generator, so one more or one fewer draw here would move
// everything painted later from the same generator.
Spot drawSpot(Spread& x, Spread& y, Spread& size, std::mt19937& rng) {
    Spot spot;
    spot.size = size(rng);
    spot.y = y(rng);
    spot.x = x(rng);
    return spot;
}

void fillAll(cairo_t* cr, double w, double h, Rgba top, Rgba bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, top, bottom);
}

void lightRays(cairo_t* cr, double w, double h, int count, std::mt19937& rng) {
    std::uniform_real_distribution<double> x(0, w), wide(w * 0.02, w * 0.06);
    for (int i = 0; i < count; ++i) {
        // Declarators in one statement are evaluated from left to right, so x is always drawn
        // before the width.
        const double x0 = x(rng), ww = wide(rng);
        cairo_move_to(cr, x0 - ww / 2, 0);
        cairo_line_to(cr, x0 + ww / 2, 0);
        // The ray widens and leans to the left on its way down. With w = 1920 and ww = 80 it is 80
        // wide at the top and 280 at the foot, running there from x0 - 272 to x0 + 8.
        cairo_line_to(cr, x0 + ww * 2.5 - w * 0.1, h);
        cairo_line_to(cr, x0 - ww - w * 0.1, h);
        cairo_close_path(cr);
        fillVertical(cr, 0, h, {1, 1, 1, 0.16}, {1, 1, 1, 0});
    }
}

void bubbles(cairo_t* cr, double w, double h, int count, std::mt19937& rng) {
    std::uniform_real_distribution<double> x(0, w), y(0, h), r(h * 0.006, h * 0.025);
    for (int i = 0; i < count; ++i) {
        const Spot bubble = drawSpot(x, y, r, rng);
        drawBubble(cr, bubble.x, bubble.y, bubble.size);
    }
}

void sandFloor(cairo_t* cr, double w, double h, double top, Rgba sand, std::mt19937& rng) {
    wavePath(cr, 0, w, top, h * 0.02, w * 0.45, 0.7, h);
    // The gradient starts at the height of the wave's crests, one swing above top.
    fillVertical(cr, top - h * 0.02, h, lighter(sand, 0.1), darker(sand, 0.25));
    // Grains begin 0.03 h below top, deeper than the wave's troughs at 0.02 h, so none of them
    // floats in the water. This needs top to stay above 0.97 h, or the spread would run backwards.
    std::uniform_real_distribution<double> x(0, w), y(top + h * 0.03, h), r(h * 0.003, h * 0.008);
    for (int i = 0; i < 160; ++i) {
        const Spot grain = drawSpot(x, y, r, rng);
        circlePath(cr, grain.x, grain.y, grain.size);
        fillSolid(cr, darker(sand, 0.2));
    }
}

// Rays and bubbles share one generator in this order, so changing the number of rays also moves
// the bubbles. The seed fixes the generator's sequence, but the standard leaves the spreads'
// arithmetic to each library, so another library may place things differently.
void underwater(cairo_t* cr, double w, double h, Rgba top, Rgba bottom, unsigned seed) {
    std::mt19937 rng(seed);
    fillAll(cr, w, h, top, bottom);
    lightRays(cr, w, h, 7, rng);
    bubbles(cr, w, h, 40, rng);
}

void paintMenuSea(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    underwater(cr, w, h, hex(0x5fd3f3), hex(0x1466b8), 11);
    // The sand has its own generator, so its grains stay in place when the rays or bubbles above
    // change.
    std::mt19937 rng(12);
    sandFloor(cr, w, h, h * 0.86, palette::kSand, rng);
    for (int i = 0; i < 9; ++i) {
        // The heights repeat as 0.18, 0.24 and 0.30 of h and the bend changes side from plant to
        // plant, which breaks up the even spacing. The roots at 0.92 h lie below the sand's edge
        // at 0.86 h.
        drawSeaweed(cr, w * (0.05 + i * 0.115), h * 0.92, h * (0.18 + 0.06 * (i % 3)),
                    h * 0.03 * ((i % 2) ? 1 : -1), palette::kGreen);
    }
    drawFish(cr, w * 0.12, h * 0.25, h * 0.07, palette::kOrange, true);
    drawFish(cr, w * 0.88, h * 0.6, h * 0.06, palette::kYellow, false);
}

void paintCoral(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    underwater(cr, w, h, hex(0x6fe0f0), hex(0x1b7fc4), 21);
    std::mt19937 rng(22);
    sandFloor(cr, w, h, h * 0.82, hex(0xf7dca0), rng);
    const Rgba corals[] = {palette::kCoral, palette::kPink, palette::kPurple, palette::kOrange};
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    for (int i = 0; i < 12; ++i) {
        const double x = w * (0.03 + i * 0.087);
        const double base = h * (0.9 + 0.02 * (i % 3));
        const Rgba c = corals[i % 4];
        // A branching coral: a few rounded fingers from one foot.
        for (int f = -2; f <= 2; ++f) {
            // The 5 keeps the sum positive, since % gives a negative remainder for a negative
            // number in C++. For i = 0 and f = -2 the sum is 3 and the length 0.12 h.
            const double len = h * (0.12 + 0.05 * ((i + f + 5) % 3));
            // Minus a quarter turn points up. The fingers are 0.32 radians apart and the jitter
            // shifts each by at most 0.09, so neighbours keep their order.
            const double ang = -kPi / 2 + f * 0.32 + jitter(rng) * 0.3;
            cairo_move_to(cr, x, base);
            cairo_line_to(cr, x + std::cos(ang) * len, base + std::sin(ang) * len);
            // The wider dark line goes first, and the coloured one over it leaves an outline of
            // 0.005 h on each side.
            strokeLine(cr, darker(c, 0.4), h * 0.034);
            cairo_move_to(cr, x, base);
            cairo_line_to(cr, x + std::cos(ang) * len, base + std::sin(ang) * len);
            strokeLine(cr, c, h * 0.024);
        }
    }
    drawFish(cr, w * 0.2, h * 0.3, h * 0.06, palette::kYellow, true);
    drawFish(cr, w * 0.75, h * 0.22, h * 0.05, palette::kPink, false);
}

void paintPaleWeed(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    underwater(cr, w, h, hex(0xbff0e0), hex(0x5bbfae), 31);
    std::mt19937 rng(32);
    sandFloor(cr, w, h, h * 0.88, hex(0xefe3bd), rng);
    for (int i = 0; i < 22; ++i) {
        const double x = w * (0.01 + i * 0.047);
        // The remainder runs through 0, 3, 2, 1, so the weeds are 0.22, 0.34, 0.30 and 0.26 of h
        // tall and then repeat. Dividing by 3.0 keeps the fraction.
        drawSeaweed(cr, x, h * 0.95, h * (0.22 + 0.12 * ((i * 7) % 4) / 3.0),
                    h * 0.04 * ((i % 2) ? 1 : -1), mix(palette::kGreen, hex(0xc8e6a0), 0.45));
    }
}

// Paints the sky down to the horizon and the sea from there to h. The clouds are the only random
// part, and the beach and map painters lay their land over the result.
void skyAndSea(cairo_t* cr, double w, double h, double horizon, unsigned seed, bool sun) {
    std::mt19937 rng(seed);
    // The sky reaches two units past the horizon and the sea then covers them, so no thin gap
    // shows when the horizon falls between two pixel rows.
    cairo_rectangle(cr, 0, 0, w, horizon + 2);
    fillVertical(cr, 0, horizon, hex(0x5ec8ff), hex(0xc9f0ff));
    if (sun) {
        drawSun(cr, w * 0.85, horizon * 0.3, horizon * 0.14);
    }
    std::uniform_real_distribution<double> x(0, w), y(horizon * 0.1, horizon * 0.6),
        s(horizon * 0.2, horizon * 0.35);
    // Wider pictures get more clouds: 1920 gives 3 and 3400 gives 6. A narrow one still has three.
    for (int i = 0; i < std::max(3, int(w / 500)); ++i) {
        const Spot cloud = drawSpot(x, y, s, rng);
        drawCloud(cr, cloud.x, cloud.y, cloud.size);
    }
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    fillVertical(cr, horizon, h, hex(0x39b4e8), hex(0x0d5fa8));
    for (int i = 0; i < 5; ++i) {
        const double y0 = horizon + (h - horizon) * (0.08 + i * 0.2);
        // The stripes get shorter waves as they come nearer, from w / 6 to w / 18, and each starts
        // at another phase so that they don't line up.
        wavePath(cr, 0, w, y0, h * 0.006, w / (6 + i * 3.0), i * 1.3, y0 + h * 0.01);
        fillSolid(cr, {1, 1, 1, 0.13});
    }
}

void paintBeach(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    skyAndSea(cr, w, h, h * 0.42, 41, true);
    // The foam has the same wave as the sand below it but starts 0.02 h higher, so an even white
    // strip remains along the shore once the sand is painted.
    wavePath(cr, 0, w, h * 0.56, h * 0.015, w * 0.3, 0.4, h);
    fillSolid(cr, {1, 1, 1, 0.85});
    wavePath(cr, 0, w, h * 0.58, h * 0.015, w * 0.3, 0.4, h);
    fillVertical(cr, h * 0.56, h, hex(0xfbe3a6), hex(0xe6bd72));
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> x(0, w), y(h * 0.62, h);
    for (int i = 0; i < 14; ++i) {
        const double cx = x(rng), cy = y(rng);
        starPath(cr, cx, cy, h * 0.018, h * 0.008, 5, -90 + i * 13, 0.2);
        fillSolid(cr, i % 2 ? palette::kCoral : hex(0xffb3a1));
    }
}

// The landing's beach: sky to the horizon and a wide sea in the upper 1080 rows, where the logo
// and landing stages put their figures, and sand below them, taller than 16:9 so that 16:10
// and 4:3 screens are covered too.
void paintLanding(cairo_t* cr, int wi, int hi, const Fonts&) {
    // u is the height of a 16:9 picture of this width: 1080 for a width of 1920. The heights below
    // use u, so the extra rows up to h add only sand.
    const double w = wi, h = hi, u = w * 1080 / 1920;
    // The sea ends at 1.2 u, which may be above the bottom of the picture. The sand starts higher
    // and reaches h, so it covers both the end of the sea and the rows below.
    skyAndSea(cr, w, u * 1.2, u * 0.42, 41, true);
    wavePath(cr, 0, w, u * 0.9, u * 0.015, w * 0.3, 0.4, h);
    fillSolid(cr, {1, 1, 1, 0.85});
    wavePath(cr, 0, w, u * 0.92, u * 0.015, w * 0.3, 0.4, h);
    fillVertical(cr, u * 0.9, h, hex(0xfbe3a6), hex(0xe6bd72));
    std::mt19937 rng(43);
    std::uniform_real_distribution<double> x(0, w), y(u * 0.96, h);
    for (int i = 0; i < 12; ++i) {
        // Here y is drawn before x, unlike in paintBeach(). Swapping the two lines would move the
        // starfish.
        const double sy = y(rng);
        const double sx = x(rng);
        starPath(cr, sx, sy, u * 0.018, u * 0.008, 5, -90 + i * 13, 0.2);
        fillSolid(cr, i % 2 ? palette::kCoral : hex(0xffb3a1));
    }
}

void paintSky(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    fillAll(cr, w, h, hex(0x4bb8ff), hex(0xd8f4ff));
    drawSun(cr, w * 0.14, h * 0.16, h * 0.08);
    std::mt19937 rng(51);
    std::uniform_real_distribution<double> x(0, w), y(h * 0.08, h * 0.8), s(h * 0.1, h * 0.2);
    for (int i = 0; i < 9; ++i) {
        const Spot cloud = drawSpot(x, y, s, rng);
        drawCloud(cr, cloud.x, cloud.y, cloud.size);
    }
}

void paintMapSea(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    skyAndSea(cr, w, h, h * 0.3, 61, true);
    // Islands along the horizon.
    for (int i = 0; i < 6; ++i) {
        // The centres are 0.17 w apart and lie just under the horizon at 0.3 h, so the islands
        // cover that line.
        const double cx = w * (0.08 + i * 0.17), r = h * (0.05 + 0.02 * (i % 3));
        ellipsePath(cr, cx, h * 0.31, r * 2.2, r);
        fillVertical(cr, h * 0.31 - r, h * 0.31, hex(0x6ccf6a), hex(0x3f9c4a));
        ellipsePath(cr, cx, h * 0.305, r * 2.4, r * 0.25);
        fillSolid(cr, palette::kSand);
    }
    std::mt19937 rng(62);
    std::uniform_real_distribution<double> x(0, w), y(h * 0.45, h * 0.95);
    for (int i = 0; i < 30; ++i) {
        const double cx = x(rng), cy = y(rng);
        // Without a new path cairo would draw a line from the end of one arc to the start of the
        // next. The angles cover the upper part of a circle, which reads as a small crest.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, h * 0.015, kPi * 1.1, kPi * 1.9);
        strokeLine(cr, {1, 1, 1, 0.5}, h * 0.004);
    }
}

void paintGame1Sky(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    fillAll(cr, w, h, hex(0x3fb0ff), hex(0xe3f7ff));
    drawSun(cr, w * 0.8, h * 0.18, h * 0.07);
    std::mt19937 rng(71);
    std::uniform_real_distribution<double> x(0, w), y(h * 0.05, h * 0.4), s(h * 0.08, h * 0.14);
    for (int i = 0; i < 7; ++i) {
        const Spot cloud = drawSpot(x, y, s, rng);
        drawCloud(cr, cloud.x, cloud.y, cloud.size);
    }
}

void paintGame1Water(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    std::mt19937 rng(81);
    fillAll(cr, w, h, hex(0x2fa8e0), hex(0x0a3f7a));
    lightRays(cr, w, h, 5, rng);
    bubbles(cr, w, h, 25, rng);
}

void paintGame1Waves(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    // The area above the waves is left unpainted and both gradients end in zero opacity, so this
    // layer blends with what lies behind it. The lengths w / 8 and w / 11 fit a whole number of
    // times into the width, so the left and right edges match.
    wavePath(cr, 0, w, h * 0.35, h * 0.12, w / 8, 0, h);
    fillVertical(cr, h * 0.2, h, hex(0x8fe3ff, 0.9), hex(0x2fa8e0, 0.0));
    wavePath(cr, 0, w, h * 0.5, h * 0.1, w / 11, 1.5, h);
    fillVertical(cr, h * 0.4, h, hex(0xffffff, 0.55), hex(0x2fa8e0, 0.0));
}

void paintGame1Bottom(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    std::mt19937 rng(91);
    for (int i = 0; i < 14; ++i) {
        // The weeds come before the sand here, so the floor, which starts at 0.55 h, hides their
        // roots at 0.75 h. The space around them stays transparent.
        drawSeaweed(cr, w * (0.02 + i * 0.072), h * 0.75, h * (0.45 + 0.2 * (i % 3) / 2.0),
                    h * 0.06 * ((i % 2) ? 1 : -1), palette::kGreen);
    }
    sandFloor(cr, w, h, h * 0.55, palette::kSand, rng);
    for (int i = 0; i < 8; ++i) {
        ellipsePath(cr, w * (0.07 + i * 0.13), h * 0.62, h * 0.09, h * 0.05);
        // The gradient spans exactly the height of the stone, 0.05 h above and below its centre.
        fillVertical(cr, h * 0.57, h * 0.67, hex(0xb7b7c9), hex(0x707088));
    }
}

void paintBubble(cairo_t* cr, int wi, int, const Fonts&) {
    // Only the width counts, so the image should be square. The size of 0.48 leaves a margin of
    // two hundredths on each side.
    const double s = wi;
    drawBubble(cr, s / 2, s / 2, s * 0.48);
}

void paintPlainStage(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    fillAll(cr, w, h, hex(0x7fa8a8), hex(0x4f7a80));
    // The grid is collected in one path and stroked once, so the faint white does not add up where
    // lines cross. At 1920 by 1080 the cells come out even, 16 by 9.
    for (double x = 0; x < w; x += 120) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = 0; y < h; y += 120) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    strokeLine(cr, {1, 1, 1, 0.08}, 2);
}

void paintMask(cairo_t* cr, int wi, int hi, const Fonts&) {
    // Mask convention: white shows, black hides; the black border keeps the edge closed.
    cairo_rectangle(cr, 0, 0, wi, hi);
    fillSolid(cr, {0, 0, 0, 1});
    // Leaves a black border of 4 pixels on all sides, whatever the size of the mask.
    roundedRect(cr, 4, 4, wi - 8, hi - 8, hi * 0.04);
    fillSolid(cr, palette::kWhite);
}

void paintCardBack(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    roundedRect(cr, w * 0.04, h * 0.03, w * 0.92, h * 0.94, w * 0.1);
    toyFill(cr, palette::kSea, w * 0.02, 0, h);
    cairo_save(cr);
    roundedRect(cr, w * 0.1, h * 0.075, w * 0.8, h * 0.85, w * 0.07);
    // The clip keeps the path, so the next line can fill the same panel. It also cuts the wave
    // bands at the rounded edge until the restore, which comes before the star.
    cairo_clip_preserve(cr);
    fillSolid(cr, lighter(palette::kSea, 0.25));
    for (double y = 0; y < h; y += h * 0.09) {
        // Using y as the phase too shifts each band against the one above.
        wavePath(cr, 0, w, y, h * 0.012, w * 0.25, y, y + h * 0.025);
        fillSolid(cr, {1, 1, 1, 0.2});
    }
    cairo_restore(cr);
    drawFaceStar(cr, w / 2, h / 2, w * 0.26, palette::kYellow, true);
}

}  // namespace

// Appends to the list and leaves earlier entries alone. The paths and sizes are set only here,
// while the painters adapt to the size they are given.
void addSeaImages(std::vector<ImageSpec>& images) {
    images.push_back({"images/backgrounds/menu.jpg", 1920, 1080, paintMenuSea});
    images.push_back({"images/backgrounds/bgpcoral.jpg", 1920, 1080, paintCoral});
    images.push_back({"images/backgrounds/bgpaleweed.jpg", 1920, 1080, paintPaleWeed});
    images.push_back({"images/backgrounds/bgbeach1.jpg", 1920, 1080, paintBeach});
    // The extra height over 1080 is what paintLanding() fills with sand.
    images.push_back({"images/backgrounds/bglanding.jpg", 1920, 1440, paintLanding});
    images.push_back({"images/backgrounds/bgsky4.jpg", 1920, 1080, paintSky});
    // Wider than the screen: the map's parallax moves it by a twentieth of the scroll.
    images.push_back({"images/backgrounds/menubg1.jpg", 3400, 1080, paintMapSea});
    images.push_back({"images/backgrounds/stage3.png", 1920, 1080, paintPlainStage});
    images.push_back({"images/backgrounds/game1-sky.png", 1920, 1300, paintGame1Sky});
    images.push_back({"images/backgrounds/game1-water.png", 1024, 1024, paintGame1Water});
    // This layer, the sea bottom, the card back and the bubble leave pixels unpainted, so they
    // need PNG: JPEG has no transparency.
    images.push_back({"images/backgrounds/game1-waves.png", 1920, 220, paintGame1Waves});
    images.push_back({"images/backgrounds/game1-bottom.png", 1920, 380, paintGame1Bottom});
    images.push_back({"images/backgrounds/cardback.png", 400, 520, paintCardBack});
    images.push_back({"images/bubbles/bubblesmall1.png", 256, 256, paintBubble});
    images.push_back({"images/mask/screenmask.png", 1920, 1080, paintMask});
}

}  // namespace assetgen::img
