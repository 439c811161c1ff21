// Buttons, navigation icons, plates and panels of the screens and the parents' area.
#include <cmath>

#include "assetgen/images/art.hpp"

namespace assetgen::img {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The colour and the symbol's function pointer are captured by value, because the returned painter
// is stored in the image list and runs after this call has ended.
Painter round(Rgba base, void (*symbol)(cairo_t*)) {
    return [base, symbol](cairo_t* cr, int w, int h, const Fonts&) {
        roundButton(cr, w, h, base, symbol);
    };
}

Painter roundWithFonts(Rgba base, void (*symbol)(cairo_t*, const Fonts&)) {
    return [base, symbol](cairo_t* cr, int w, int h, const Fonts& fonts) {
        // The inner lambda turns a symbol that needs fonts into the one-argument form handed to
        // roundButton. It holds references to the painter's own data, so it must not be kept once
        // the painter returns.
        roundButton(cr, w, h, base, [&](cairo_t* c) { symbol(c, fonts); });
    };
}

Painter label(Rgba base, std::string text) {
    // The text is copied into the painter, which therefore does not depend on the caller's string.
    return [base, text](cairo_t* cr, int w, int h, const Fonts& fonts) {
        labelButton(cr, w, h, base, text, fonts);
    };
}

void plate(cairo_t* cr, double w, double h, Rgba base) {
    // Apart from the horizontal insets, measures follow the height, so corners and line widths
    // keep their look when a plate is made wider.
    roundedRect(cr, w * 0.02, h * 0.05, w * 0.96, h * 0.85, h * 0.3);
    toyFill(cr, base, h * 0.04, h * 0.05, h * 0.9);
    roundedRect(cr, w * 0.05, h * 0.14, w * 0.9, h * 0.66, h * 0.22);
    strokeLine(cr, {1, 1, 1, 0.5}, h * 0.025);
}

void paintHeader(cairo_t* cr, int w, int h, const Fonts&) {
    plate(cr, w, h, hex(0x3aa6e0));
}
void paintReviewHeader(cairo_t* cr, int w, int h, const Fonts&) {
    plate(cr, w, h, palette::kOrange);
    for (double x : {0.08, 0.92}) {
        // At 430 by 140 the stars are centred at x 34.4 and 395.6 with a radius of 19.6, which
        // keeps both inside the plate's edges at 8.6 and 421.4.
        starPath(cr, w * x, h * 0.47, h * 0.14, h * 0.06);
        fillSolid(cr, palette::kYellow);
    }
}

void paintWaveTop(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    wavePath(cr, 0, w, h * 0.45, h * 0.18, w / 4, 0, h);
    fillVertical(cr, h * 0.2, h, hex(0x6fd3ff), hex(0x1c8fd6));
    // The white foam is laid over the blue water and repeats its w / 4 and 0, so that the two
    // waves keep the same rhythm.
    wavePath(cr, 0, w, h * 0.5, h * 0.12, w / 4, 0, h * 0.58);
    fillSolid(cr, {1, 1, 1, 0.7});
}

void paintBigWaveTop(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    // Whole wavelengths so that tiles side by side join without a step.
    wavePath(cr, 0, w, h * 0.45, h * 0.2, w / 8, 0, h);
    fillVertical(cr, h * 0.2, h, hex(0x6fd3ff), hex(0x1c8fd6));
    // The foam needs a whole division of the width just as the water does, or its own edge would
    // show a step between tiles. At 1920 wide, w / 8 is 240 pixels.
    wavePath(cr, 0, w, h * 0.42, h * 0.12, w / 8, 0, h * 0.55);
    fillSolid(cr, {1, 1, 1, 0.75});
}

void paintLaunchLogo(cairo_t* cr, int wi, int hi, const Fonts& fonts) {
    const double w = wi, h = hi;
    roundedRect(cr, w * 0.03, h * 0.1, w * 0.94, h * 0.72, h * 0.3);
    toyFill(cr, hex(0x2b9be0), h * 0.03, h * 0.1, h * 0.82);
    // The title is centred at 0.55 of the width rather than the middle, to leave the left end to
    // the face star: at 1100 wide they are centred at 605 and 132.
    drawText(cr, "Tamberlo", w * 0.55, h * 0.44,
             {fonts.bold(), h * 0.42, palette::kYellow, hex(0x0b4f8a), h * 0.03}, w * 0.7);
    drawFaceStar(cr, w * 0.12, h * 0.45, h * 0.28, palette::kYellow, true);
    // This line lies below the board, which ends at 0.82 of the height, so its dark outline has to
    // set the white letters off from whatever is behind the logo.
    drawText(cr, "phonics at sea", w * 0.55, h * 0.9,
             {fonts.letters(), h * 0.12, palette::kWhite, hex(0x0b4f8a), h * 0.012}, w * 0.6);
}

// A board on a short post; the board fills most of the height so that a name centred on the
// picture sits on it.
void sign(cairo_t* cr, double w, double h, Rgba wood) {
    // The post is painted first and starts at 0.7 of the height while the board reaches down to
    // 0.87, so the board hides the joint. Drawn the other way round, the post would lie across the
    // planks.
    roundedRect(cr, w * 0.46, h * 0.7, w * 0.08, h * 0.29, w * 0.02);
    toyFill(cr, darker(wood, 0.2), h * 0.015, h * 0.7, h);
    roundedRect(cr, w * 0.03, h * 0.05, w * 0.94, h * 0.82, h * 0.12);
    toyFill(cr, wood, h * 0.025, h * 0.05, h * 0.87);
    for (int i = 1; i < 3; ++i) {
        // The step 0.273 is a third of the board's height of 0.82, so two lines split it into
        // three equal planks. At 240 high they fall at about 77.5 and 143.
        cairo_move_to(cr, w * 0.07, h * (0.05 + i * 0.273));
        cairo_line_to(cr, w * 0.93, h * (0.05 + i * 0.273));
        strokeLine(cr, {0, 0, 0, 0.12}, h * 0.012);
    }
}

void paintSign1(cairo_t* cr, int w, int h, const Fonts&) {
    sign(cr, w, h, palette::kWood);
}
void paintSign2(cairo_t* cr, int w, int h, const Fonts&) {
    sign(cr, w, h, hex(0xe0a96d));
}

void paintParentLock(cairo_t* cr, int wi, int hi, const Fonts& fonts) {
    const double w = wi, h = hi;
    roundedRect(cr, w * 0.02, h * 0.03, w * 0.96, h * 0.9, h * 0.08);
    toyFill(cr, hex(0x35506e), h * 0.012, h * 0.03, h * 0.93);
    // symbolLock takes no position or size, so both come from the transform. The translation comes
    // before the scale so that it counts in pixels: at 1200 by 560 the origin moves to (600,
    // 123.2) and one unit becomes 61.6 pixels. Without the restore, the texts below would be moved
    // and enlarged too.
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.22);
    cairo_scale(cr, h * 0.11, h * 0.11);
    symbolLock(cr);
    cairo_restore(cr);
    drawText(cr, "For parents", w / 2, h * 0.46,
             {fonts.bold(), h * 0.12, palette::kYellow, {0, 0, 0, 0.4}, h * 0.008}, w * 0.85);
    // The number of taps is part of the picture, so a change to that rule in the screens also
    // needs a new text here.
    drawText(cr, "Tap the OK button five times to go on.", w / 2, h * 0.64,
             {fonts.letters(), h * 0.075, palette::kWhite}, w * 0.88);
    drawText(cr, "Tap anywhere else to go back.", w / 2, h * 0.76,
             {fonts.letters(), h * 0.06, {1, 1, 1, 0.75}}, w * 0.88);
}

void paintTab(cairo_t* cr, double w, double h, Rgba base, const std::string& text,
              const Fonts& fonts) {
    // The shape starts above the picture so that its upper corners are cut off and the tab seems
    // to hang from the top edge. At 150 high it runs from -45 to 138 with corners of 33, so only
    // the lower corners show.
    roundedRect(cr, w * 0.02, -h * 0.3, w * 0.96, h * 1.22, h * 0.22);
    toyFill(cr, base, h * 0.03, 0, h);
    drawText(cr, text, w / 2, h * 0.46,
             {fonts.bold(), h * 0.36, palette::kWhite, darker(base, 0.6), h * 0.02}, w * 0.85);
}

Painter tab(Rgba base, std::string text) {
    return [base, text](cairo_t* cr, int w, int h, const Fonts& fonts) {
        paintTab(cr, w, h, base, text, fonts);
    };
}

void paintPanel(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    roundedRect(cr, w * 0.01, h * 0.01, w * 0.98, h * 0.97, h * 0.06);
    toyFill(cr, hex(0x3fae5a), h * 0.008, 0, h);
    // The pale page is inset in the green frame and must be painted after it. At 1600 by 900 this
    // leaves a border of 32 pixels at the sides, 36 at the top and 45 at the bottom.
    roundedRect(cr, w * 0.03, h * 0.05, w * 0.94, h * 0.88, h * 0.045);
    fillVertical(cr, h * 0.05, h * 0.93, hex(0xe9f8e6), hex(0xc9ebc3));
}

void paintSideMenu(cairo_t* cr, int wi, int hi, const Fonts&) {
    const double w = wi, h = hi;
    // The panel runs past the left and bottom edges, so it looks attached there and shows its full
    // rounding only at the upper right. At 300 by 1000 it spans x -60 to 285 and y 20 to 1120.
    roundedRect(cr, -w * 0.2, h * 0.02, w * 1.15, h * 1.1, w * 0.25);
    toyFill(cr, hex(0x2b9be0), w * 0.03, 0, h);
}

void paintHead(cairo_t* cr, int wi, int hi, const Fonts& fonts) {
    const double w = wi, h = hi;
    circlePath(cr, w / 2, h / 2, w * 0.46);
    toyFill(cr, palette::kOrange, w * 0.02, h * 0.04, h * 0.96);
    for (double dx : {-0.14, 0.14}) {
        circlePath(cr, w * (0.5 + dx), h * 0.42, w * 0.06);
        fillSolid(cr, palette::kWhite);
        // The pupils sit 0.01 of the height below the centres of the whites, which turns the gaze
        // slightly down.
        circlePath(cr, w * (0.5 + dx), h * 0.43, w * 0.03);
        fillSolid(cr, palette::kInk);
    }
    // Clearing the path keeps cairo_arc from drawing a line from an earlier point to the start of
    // the mouth.
    cairo_new_path(cr);
    // From 0.15 to 0.85 pi the arc passes the lowest point of the circle, which makes a smile. At
    // 400 pixels the centre is at y 220 and the bottom of the smile at 284.
    cairo_arc(cr, w / 2, h * 0.55, w * 0.16, 0.15 * kPi, 0.85 * kPi);
    strokeLine(cr, palette::kInk, w * 0.03);
    drawText(cr, "Q", w / 2, h * 0.18, {fonts.bold(), h * 0.14, palette::kWhite}, 0);
}

}  // namespace

// Each entry pairs an output path and a pixel size with the painter to run at that size. Several
// paths share a symbol and a colour on purpose of size or place alone, so a change to one symbol
// shows in all of them.
void addInterfaceImages(std::vector<ImageSpec>& images) {
    using namespace palette;
    const Rgba blue = hex(0x2b9be0);
    images.push_back({"images/images/help.png", 200, 200, roundWithFonts(kPurple, symbolQuestion)});
    images.push_back({"images/images/sound.png", 256, 256, round(kOrange, symbolSpeaker)});
    images.push_back({"images/images/launch_logo.png", 1100, 420, paintLaunchLogo});
    // 240 high: a sign centred 150 below the top of the 270-high sign row fits in it whole.
    images.push_back({"images/images/launch_sign1.png", 560, 240, paintSign1});
    images.push_back({"images/images/launch_sign2.png", 560, 240, paintSign2});
    // Stage-file pictures of the intro: the add-player and parents' buttons.
    images.push_back({"images/images/addplayer.png", 240, 240, round(kGreen, symbolPeople)});
    images.push_back({"images/images/parents.png", 200, 200, round(hex(0x35506e), symbolLock)});

    images.push_back({"images/menu/header.png", 430, 140, paintHeader});
    images.push_back({"images/menu/reviewheader.png", 430, 140, paintReviewHeader});
    images.push_back({"images/menu/wavetop.png", 430, 140, paintWaveTop});
    images.push_back({"images/menu/bigwavetop.png", 1920, 100, paintBigWaveTop});
    images.push_back({"images/menu/sidemenu.png", 300, 1000, paintSideMenu});
    images.push_back({"images/menu/options.png", 200, 200, round(kGreen, symbolGear)});
    images.push_back({"images/menu/help.png", 200, 200, roundWithFonts(kPurple, symbolQuestion)});
    images.push_back({"images/menu/credits.png", 200, 200, round(kOrange, symbolStar)});

    images.push_back({"images/navigation/restart.png", 300, 300, round(kOrange, symbolRestart)});
    images.push_back({"images/navigation/menu.png", 300, 300, round(blue, symbolHome)});
    images.push_back({"images/navigation/continue.png", 300, 300, round(kGreen, symbolPlay)});
    // This has the same size as continue.png, so either can stand in the other's place without
    // moving the layout.
    images.push_back(
        {"images/navigation/continuelocked.png", 300, 300, round(hex(0x9aa3ad), symbolLock)});
    images.push_back({"images/navigation/2menu.png", 200, 200, round(blue, symbolHome)});
    images.push_back(
        {"images/navigation/help.png", 200, 200, roundWithFonts(kPurple, symbolQuestion)});
    images.push_back({"images/navigation/settings.png", 200, 200, round(kGreen, symbolGear)});
    images.push_back({"images/navigation/contact.png", 200, 200, round(kOrange, symbolEnvelope)});
    images.push_back({"images/navigation/info.png", 200, 200, roundWithFonts(blue, symbolInfo)});
    images.push_back({"images/navigation/musers.png", 200, 200, round(kPink, symbolPeople)});
    images.push_back({"images/navigation/users.png", 300, 300, round(kPink, symbolPeople)});
    images.push_back({"images/navigation/del.png", 160, 160, round(kRed, symbolBin)});
    images.push_back({"images/navigation/edit.png", 160, 160, round(blue, symbolPencil)});
    // Despite the file names, these two pictures carry the words "No" and "Yes", not a cross and a
    // tick.
    images.push_back({"images/navigation/nav_cross.png", 340, 200, label(kRed, "No")});
    images.push_back({"images/navigation/nav_tick.png", 340, 200, label(kGreen, "Yes")});
    // The off state is a grey button with a cross, not an empty one, so it differs from tickon.png
    // in both colour and symbol.
    images.push_back(
        {"images/navigation/tickoff.png", 200, 200, round(hex(0x9aa3ad), symbolCross)});
    images.push_back({"images/navigation/tickon.png", 200, 200, round(kGreen, symbolTick)});
    images.push_back({"images/navigation/ok_button.png", 360, 160, label(kGreen, "OK")});
    images.push_back({"images/navigation/parent_lock.png", 1200, 560, paintParentLock});
    // The four tabs share one size, 360 by 150, so that they line up in a row; a new tab should
    // keep to it.
    images.push_back({"images/navigation/players_button.png", 360, 150, tab(kPink, "Players")});
    images.push_back({"images/navigation/settings_button.png", 360, 150, tab(kGreen, "Settings")});
    images.push_back(
        {"images/navigation/information_button.png", 360, 150, tab(blue, "Information")});
    images.push_back({"images/navigation/contact_button.png", 360, 150, tab(kOrange, "Contact")});
    images.push_back({"images/navigation/close_button.png", 150, 150, round(kRed, symbolCross)});
    images.push_back({"images/navigation/greenloading.png", 1600, 900, paintPanel});
    images.push_back({"images/navigation/settingsnw.png", 400, 400, round(kGreen, symbolGear)});
    images.push_back({"images/navigation/quorvelhead.png", 400, 400, paintHead});
}

}  // namespace assetgen::img
