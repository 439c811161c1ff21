/*
 * Finds the drawing for a word in the themed lists and paints it centred in a w by h area, and
 * supplies the small painting helpers that such drawings share. The helpers work in the drawing's
 * own unit square, so a fixed width such as 0.012 grows with the picture.
 */
#include "assetgen/images/picture_kit.hpp"

#include <algorithm>
#include <string>

#include "assetgen/images/words.hpp"
#include "assetgen/log.hpp"

namespace assetgen::img {

namespace pics {

void block(cairo_t* cr, double x, double y, double w, double h, Rgba c, double r) {
    roundedRect(cr, x, y, w, h, r);
    toyFill(cr, c, 0.012, y, y + h);
}

void toy(cairo_t* cr, Rgba c, double top, double bottom) {
    toyFill(cr, c, 0.012, top, bottom);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipsePath(cr, cx, cy, rx, ry);
    fillSolid(cr, {1, 1, 1, alpha});
}

void emojiAt(cairo_t* cr, const Fonts& fonts, const char* codes, double cx, double cy,
             double size) {
    if (!drawEmoji(cr, fonts.emoji(), utf8FromHex(codes), cx, cy, size)) {
        logLine(std::string("a drawing lacks its part ") + codes + ": not in the emoji font");
    }
}

}  // namespace pics

bool drawPictureOf(cairo_t* cr, const std::string& word, double w, double h, const Fonts& fonts) {
    // The lists are searched in this order and the first exact match wins.
    for (const auto list : {pics::furniturePictures(), pics::householdPictures(),
                            pics::outdoorPictures(), pics::livingPictures()}) {
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const pics::Drawn& d) { return word == d.word; });
        if (it != list.end()) {
            cairo_save(cr);
            const double s = std::min(w, h);
            // The shift precedes the scale, so it is in the caller's units: in an area of 200 by
            // 100 the unit square becomes 100 wide and starts at x = 50.
            cairo_translate(cr, (w - s) / 2, (h - s) / 2);
            cairo_scale(cr, s, s);
            it->draw(cr, fonts);
            cairo_restore(cr);
            return true;
        }
    }
    return false;
}

}  // namespace assetgen::img
