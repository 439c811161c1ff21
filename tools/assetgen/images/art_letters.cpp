// Letters of the letter sheet and the mnemonic pictures.
#include <cctype>

#include "assetgen/images/art.hpp"
#include "assetgen/images/words.hpp"

namespace assetgen::img {

void paintLetterFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts) {
    // "c-x" is the capital of "x". Every letter sits on one baseline in equal cells, so letters
    // line up when shown side by side at one height.
    std::string text = frame.name;
    if (text.rfind("c-", 0) == 0 && text.size() > 2) {
        text = text.substr(2);
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    const double w = frame.width, h = frame.height;
    const double size = h * 0.78;
    const double baseline = h * 0.74;
    const TextBox box = measureText(cr, fonts.letters(), size, text);
    cairo_save(cr);
    cairo_set_font_face(cr, fonts.letters());
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, w / 2 - box.width / 2 - box.bearingX, baseline);
    cairo_text_path(cr, text.c_str());
    strokeLine(cr, palette::kWhite, h * 0.045, true);
    fillSolid(cr, palette::kInk);
    cairo_restore(cr);
}

void paintMnemonicFrame(cairo_t* cr, const FrameSpec& frame, const Fonts& fonts) {
    const std::string word = frame.arg.value("word", frame.name);
    const std::string emoji = frame.arg.value("emoji", std::string{});
    paintWordPicture(cr, frame.width, frame.height, fonts, word, emoji);
}

}  // namespace assetgen::img
