// Stars, sparkles and bursts, the star people and the star character's frames.
#include <cmath>
#include <string>

#include "assetgen/images/art.hpp"

namespace assetgen::img {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Near white so that the screens' tint gives the colour.
void paintSparkle(cairo_t* cr, int wi, int, const Fonts&) {
    // Every measure is a fraction of the width and the height is ignored, so this painter and the
    // ones below rely on the square sizes given in addStarImages.
    const double s = wi;
    circlePath(cr, s / 2, s / 2, s * 0.48);
    // The glow fades to zero alpha at the circle's own radius, so its rim leaves no visible edge
    // behind the star.
    fillRadial(cr, s / 2, s / 2, s * 0.48, {1, 1, 1, 0.55}, {1, 1, 1, 0});
    starPath(cr, s / 2, s / 2, s * 0.46, s * 0.19, 5, -90, 0.1);
    fillRadial(cr, s / 2, s / 2, s * 0.46, {1, 1, 1, 1}, {1, 1, 0.85, 1});
}

void paintExplosion(cairo_t* cr, int wi, int, const Fonts&) {
    const double s = wi;
    // Two stars are stacked, an orange-rimmed one with 11 points and a paler core with 9. The
    // differing counts and start angles (-90 and -70) keep their points from lining up.
    starPath(cr, s / 2, s / 2, s * 0.48, s * 0.3, 11, -90, 0.25);
    fillRadial(cr, s / 2, s / 2, s * 0.48, palette::kYellow, palette::kOrange, true);
    strokeLine(cr, darker(palette::kOrange, 0.3), s * 0.015);
    starPath(cr, s / 2, s / 2, s * 0.3, s * 0.18, 9, -70, 0.25);
    fillRadial(cr, s / 2, s / 2, s * 0.3, palette::kWhite, palette::kYellow);
}

void paintStarBlack(cairo_t* cr, int wi, int, const Fonts&) {
    const double s = wi;
    starPath(cr, s / 2, s * 0.52, s * 0.47, s * 0.22, 5, -90, 0.12);
    fillSolid(cr, {0.1, 0.12, 0.2, 0.55}, true);
    strokeLine(cr, {1, 1, 1, 0.6}, s * 0.02);
}

void paintSuperStar(cairo_t* cr, int wi, int, const Fonts&) {
    const double s = wi;
    starPath(cr, s / 2, s * 0.52, s * 0.47, s * 0.22, 5, -90, 0.12);
    toyFill(cr, palette::kYellow, s * 0.02, s * 0.05, s * 0.95);
    starPath(cr, s / 2, s * 0.47, s * 0.25, s * 0.11, 5, -90, 0.2);
    fillSolid(cr, {1, 1, 1, 0.35});
}

void paintBigStar(cairo_t* cr, int wi, int, const Fonts&) {
    const double s = wi;
    for (int i = 0; i < 16; ++i) {
        // The step is 22.5 degrees, so 16 rays close the full circle. Each ray is 0.16 radians
        // wide, about 9 degrees, which leaves a gap of about 13 degrees to the next one.
        const double a = i * kPi / 8;
        cairo_move_to(cr, s / 2, s / 2);
        cairo_line_to(cr, s / 2 + s * 0.5 * std::cos(a - 0.08),
                      s / 2 + s * 0.5 * std::sin(a - 0.08));
        cairo_line_to(cr, s / 2 + s * 0.5 * std::cos(a + 0.08),
                      s / 2 + s * 0.5 * std::sin(a + 0.08));
        cairo_close_path(cr);
    }
    // All the rays are gathered in one path and filled once, so they share a single gradient from
    // the centre. It reaches zero alpha at half the width, where the tips meet the edge of the
    // picture.
    fillRadial(cr, s / 2, s / 2, s * 0.5, {1, 1, 0.7, 0.9}, {1, 0.9, 0.3, 0});
    starPath(cr, s / 2, s / 2, s * 0.36, s * 0.16, 5, -90, 0.12);
    toyFill(cr, palette::kYellow, s * 0.012, s * 0.14, s * 0.86);
}

void paintFail(cairo_t* cr, int wi, int, const Fonts&) {
    const double s = wi;
    drawCloud(cr, s / 2, s * 0.52, s * 0.62, 1);
    for (double dx : {-0.12, 0.12}) {
        circlePath(cr, s * (0.5 + dx), s * 0.47, s * 0.035);
        fillSolid(cr, palette::kInk);
    }
    // cairo_arc first draws a line from the current point if there is one; clearing the path keeps
    // the mouth from being joined to an eye.
    cairo_new_path(cr);
    // Angles grow clockwise because y points down, so going from 1.15 to 1.85 pi passes the top of
    // the circle and bows the mouth upwards into a frown. At 300 pixels the centre is at y 192 and
    // the top of the bow at 162.
    cairo_arc(cr, s / 2, s * 0.64, s * 0.1, 1.15 * kPi, 1.85 * kPi);
    strokeLine(cr, palette::kInk, s * 0.025);
    ellipsePath(cr, s * 0.64, s * 0.56, s * 0.025, s * 0.04);
    fillSolid(cr, hex(0x6cc6ff));
}

// A colour word in the name wins, tested in the order maroon, yellow, green. Any other name is
// hashed, so the same name gets the same colour on each run. For "bat" the hash is 1694601, which
// leaves 3 when divided by 6 and picks purple; an empty name hashes to 0 and picks yellow.
Rgba personColour(const std::string& name) {
    if (name.find("maroon") != std::string::npos)
        return hex(0xb03a48);
    if (name.find("yellow") != std::string::npos)
        return palette::kYellow;
    if (name.find("green") != std::string::npos)
        return palette::kGreen;
    std::size_t hash = 0;
    // Reading the bytes as unsigned keeps the sum the same whether plain char is signed or not,
    // and the unsigned hash may wrap without harm.
    for (unsigned char c : name)
        hash = hash * 131 + c;
    const Rgba colours[] = {palette::kYellow, palette::kOrange, palette::kPink,
                            palette::kPurple, hex(0x6cc6ff),    palette::kCoral};
    // The divisor must equal the number of entries in colours: a larger one would read past the
    // array, a smaller one would leave colours unused.
    return colours[hash % 6];
}

// One small prop per star person, so that each is told apart.
void drawProp(cairo_t* cr, const std::string& name, double s) {
    const double cx = s / 2;
    // Words match anywhere in the name, and the chain below stops at its first hit, so a name
    // holding both "hat" and "dog" gets only the hat. A name with none of the words gets no prop.
    auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    if (has("hat") || has("cowboy") || has("workman") || has("pirate")) {
        const Rgba c = has("workman")  ? palette::kYellow
                       : has("pirate") ? palette::kInk
                                       : palette::kWood;
        ellipsePath(cr, cx, s * 0.2, s * 0.22, s * 0.05);
        fillSolid(cr, darker(c, 0.2));
        roundedRect(cr, cx - s * 0.12, s * 0.06, s * 0.24, s * 0.15, s * 0.05);
        fillSolid(cr, c);
    } else if (has("king")) {
        cairo_move_to(cr, cx - s * 0.14, s * 0.22);
        for (int i = 0; i <= 4; ++i) {
            // Even steps are the crown's tips at 0.05 and odd ones its dips at 0.14, giving three
            // tips and two dips. Four steps of 0.07 run from 0.14 left of the centre to 0.14 right
            // of it.
            cairo_line_to(cr, cx - s * 0.14 + i * s * 0.07, (i % 2) ? s * 0.14 : s * 0.05);
        }
        cairo_line_to(cr, cx + s * 0.14, s * 0.22);
        cairo_close_path(cr);
        toyFill(cr, palette::kYellow, s * 0.008, s * 0.05, s * 0.22);
    } else if (has("fairy") || has("bird") || has("bat")) {
        const Rgba c = has("bat") ? hex(0x4a3b5c) : has("bird") ? hex(0x6cc6ff) : hex(0xe8d7ff);
        for (double side : {-1.0, 1.0}) {
            ellipsePath(cr, cx + side * s * 0.36, s * 0.42, s * 0.12, s * 0.07);
            fillSolid(cr, c);
        }
    } else if (has("superman") || has("suit")) {
        roundedRect(cr, cx - s * 0.06, s * 0.62, s * 0.12, s * 0.12, s * 0.03);
        fillSolid(cr, has("suit") ? palette::kInk : palette::kRed);
    } else if (has("dog")) {
        for (double side : {-1.0, 1.0}) {
            ellipsePath(cr, cx + side * s * 0.15, s * 0.25, s * 0.05, s * 0.09);
            fillSolid(cr, palette::kWood);
        }
        if (has("tail")) {
            cairo_move_to(cr, s * 0.78, s * 0.7);
            cairo_curve_to(cr, s * 0.9, s * 0.65, s * 0.92, s * 0.5, s * 0.85, s * 0.45);
            strokeLine(cr, palette::kWood, s * 0.04);
        }
    } else if (has("alian") || has("alien")) {
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, cx + side * s * 0.05, s * 0.18);
            cairo_line_to(cr, cx + side * s * 0.12, s * 0.04);
            strokeLine(cr, palette::kInk, s * 0.015);
            circlePath(cr, cx + side * s * 0.12, s * 0.04, s * 0.025);
            fillSolid(cr, palette::kGreen);
        }
    } else if (has("gym") || has("exercise")) {
        roundedRect(cr, cx - s * 0.2, s * 0.3, s * 0.4, s * 0.04, s * 0.02);
        fillSolid(cr, palette::kRed);
    } else if (has("mum") || has("dress")) {
        cairo_move_to(cr, cx - s * 0.1, s * 0.62);
        cairo_line_to(cr, cx + s * 0.1, s * 0.62);
        cairo_line_to(cr, cx + s * 0.16, s * 0.78);
        cairo_line_to(cr, cx - s * 0.16, s * 0.78);
        cairo_close_path(cr);
        // A name with "green" usually has a body of the same green from personColour, so the dress
        // is darkened to stand out from it.
        fillSolid(cr, has("green") ? darker(palette::kGreen, 0.3) : palette::kPink);
    } else if (has("triangle")) {
        cairo_move_to(cr, cx, s * 0.62);
        cairo_line_to(cr, cx + s * 0.08, s * 0.76);
        cairo_line_to(cr, cx - s * 0.08, s * 0.76);
        cairo_close_path(cr);
        strokeLine(cr, hex(0xb0b0c0), s * 0.012);
    }
}

}  // namespace

void paintStarPersonFrame(cairo_t* cr, const FrameSpec& frame, const Fonts&) {
    // The smaller side sets the scale and the centre is taken from it too, so in a frame that is
    // not square the figure stays in the square at the origin.
    const double s = std::min(frame.width, frame.height);
    drawFaceStar(cr, s / 2, s * 0.53, s * 0.36, personColour(frame.name), true);
    // The prop goes on after the star, so that hats and clothes cover the body.
    drawProp(cr, frame.name, s);
}

void paintStellaFrame(cairo_t* cr, const FrameSpec& frame, const Fonts&) {
    // Frames 1 to 4: still, talking, wide open, cheering (with sparkles).
    const int pose = frame.arg.value("pose", 1);
    const double s = std::min(frame.width, frame.height);
    const double mouth = pose == 2 ? 0.5 : pose == 3 ? 1.0 : 0;
    const double lift = pose == 4 ? s * 0.05 : 0;
    drawFaceStar(cr, s / 2, s * 0.52 - lift, s * 0.42, palette::kYellow, true, mouth);
    if (pose == 4) {
        for (int i = 0; i < 3; ++i) {
            // The sparkles sit at 0.15, 0.5 and 0.85 of the side, with the middle one 0.05 lower
            // than its neighbours.
            starPath(cr, s * (0.15 + i * 0.35), s * (0.12 + (i % 2) * 0.05), s * 0.06, s * 0.025);
            fillSolid(cr, palette::kOrange);
        }
    }
}

void addStarImages(std::vector<ImageSpec>& images) {
    images.push_back({"images/explosion/star1.png", 128, 128, paintSparkle});
    images.push_back({"images/explosion/explode1.png", 300, 300, paintExplosion});
    // The painter scales with the width, so the small burst has the same shape as the big one,
    // with an outline of 2.4 pixels instead of 4.5.
    images.push_back({"images/explosion/smallexplode1.png", 160, 160, paintExplosion});
    images.push_back({"images/stars/starblack.png", 300, 300, paintStarBlack});
    images.push_back({"images/stars/superstar.png", 300, 300, paintSuperStar});
    images.push_back({"images/stars/superstarbig.png", 600, 600, paintBigStar});
    images.push_back({"images/stars/fail.png", 300, 300, paintFail});
    // The particle texture named by images/particles/sparkle.pex.
    images.push_back({"images/particles/sparkle.png", 64, 64, paintSparkle});
}

}  // namespace assetgen::img
