// The instruction cards shown while a game's spoken instructions play, and the default splash.
#include <string>

#include "assetgen/images/art.hpp"
#include "assetgen/images/pictogram.hpp"

namespace assetgen::img {

namespace {

// Adds six instruction cards and one splash to the caller's list of images, each as a path, a size
// and a function that paints it. A card's painter is a lambda that carries the game number into
// card(), where the number picks both the pictogram and the caption. The captions are therefore in
// game order, with game 1 at index 0.
const char* const kCaptions[] = {
    "Listen, then catch the letter you hear!",
    "Feed the fish the picture that starts with the sound!",
    "Trace the letter with your finger!",
    "Find the cards with the same letter!",
    "Which letter is missing? Drag it in!",
    "Listen, then pop the bubbles to spell the word!",
};

void card(cairo_t* cr, double w, double h, int game, const Fonts& fonts) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0x5fd3f3), hex(0x1466b8));
    for (int i = 0; i < 18; ++i) {
        // The remainders scatter the bubbles the same way on every run. For i = 3 they give 11 and
        // 83, so the bubble sits at 0.11 w and 0.83 h with size 0.01 h.
        drawBubble(cr, w * ((i * 37 % 100) / 100.0), h * ((i * 61 % 100) / 100.0),
                   h * (0.01 + 0.02 * (i % 3)));
    }
    roundedRect(cr, w * 0.12, h * 0.1, w * 0.76, h * 0.8, h * 0.08);
    toyFill(cr, hex(0xfffaf0), h * 0.01, h * 0.1, h * 0.9);
    drawGamePictogram(cr, game, w / 2, h * 0.42, h * 0.5, fonts);
    // Keeps game - 1 inside the six captions. Another number still gets a card, without a caption.
    if (game >= 1 && game <= 6) {
        drawText(cr, kCaptions[game - 1], w / 2, h * 0.78, {fonts.bold(), h * 0.065, hex(0x0b4f8a)},
                 w * 0.7);
    }
}

Painter instructions(int game) {
    // The number is captured by value because the painter is called after this function has
    // returned.
    return [game](cairo_t* cr, int w, int h, const Fonts& fonts) { card(cr, w, h, game, fonts); };
}

void paintSplash(cairo_t* cr, int wi, int hi, const Fonts& fonts) {
    const double w = wi, h = hi;
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0x5fd3f3), hex(0x1466b8));
    drawFaceStar(cr, w / 2, h * 0.42, h * 0.25, palette::kYellow, true);
    drawText(cr, "Ready?", w / 2, h * 0.8,
             {fonts.bold(), h * 0.12, palette::kWhite, hex(0x0b4f8a), h * 0.008});
}

}  // namespace

void addInstructionImages(std::vector<ImageSpec>& images) {
    for (int game = 1; game <= 6; ++game) {
        images.push_back({"images/backgrounds/instructionsgame" + std::to_string(game) + ".jpg",
                          1920, 1080, instructions(game)});
    }
    images.push_back({"images/backgrounds/splash.png", 1920, 1080, paintSplash});
}

}  // namespace assetgen::img
