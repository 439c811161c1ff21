// The picture words: every emoji of the table is one glyph of the font once shaped, and in the
// generated pack no two pictures are the same and none is blank, the mnemonics sheet included.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assetgen/images/fonts.hpp"
#include "assetgen/images/paint.hpp"
#include "assetgen/images/shaping.hpp"
#include "pack_files.hpp"

namespace fs = std::filesystem;
using packtest::packRoot;
using packtest::readJson;
using packtest::sourceRoot;

namespace {

// Opaque pixels of a frame, as a share of its area: a blank or near-blank frame falls far below
// this, the thinnest picture (a stick) is well above it. Emoji drawn a code point at a time are
// caught by the shaping test, not by their ink.
constexpr double kMinInk = 0.05;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface loadPng(const fs::path& file) {
    Surface s(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return s;
}

struct Frame {
    double ink = 0;      // share of pixels with alpha >= 128
    std::string pixels;  // the frame's pixels, row by row
};

Frame readFrame(cairo_surface_t* s, int x0, int y0, int w, int h) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    Frame frame;
    long opaque = 0;
    for (int y = y0; y < y0 + h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x0;
        frame.pixels.append(reinterpret_cast<const char*>(row), w * sizeof(std::uint32_t));
        for (int x = 0; x < w; ++x) {
            opaque += (row[x] >> 24) >= 128;
        }
    }
    frame.ink = double(opaque) / (double(w) * h);
    return frame;
}

// Each frame passes the ink check, and no two frames of one set have the same pixels.
void expectDistinctAndInked(const std::map<std::string, Frame>& frames) {
    std::map<std::size_t, std::vector<std::string>> byHash;
    for (const auto& [name, frame] : frames) {
        EXPECT_GE(frame.ink, kMinInk) << name << " is (nearly) blank";
        byHash[std::hash<std::string>{}(frame.pixels)].push_back(name);
    }
    for (const auto& [hash, names] : byHash) {
        for (std::size_t i = 1; i < names.size(); ++i) {
            if (frames.at(names[0]).pixels == frames.at(names[i]).pixels) {
                ADD_FAILURE() << names[0] << " and " << names[i] << " are the same picture";
            }
        }
    }
}

}  // namespace

TEST(EmojiTable, EveryEntryShapesToOneGlyphOfTheFont) {
    const auto fonts = assetgen::img::Fonts::open();
    if (fonts->emoji() == nullptr) {
        GTEST_SKIP() << "no colour emoji font installed";
    }
    const auto table = readJson(sourceRoot() / "images" / "emoji.json");
    ASSERT_TRUE(table && table->is_object());
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8));
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_font_face(cr, fonts->emoji());
    cairo_set_font_size(cr, 100);
    for (const auto& [word, codes] : table->items()) {
        const std::string text = assetgen::img::utf8FromHex(codes.get<std::string>());
        const auto glyphs = assetgen::img::shapeText(cairo_get_scaled_font(cr), text);
        // Keycaps, ZWJ sequences and selector pairs are several code points but one picture.
        ASSERT_EQ(glyphs.size(), 1u) << word << " (" << codes << ")";
        EXPECT_NE(glyphs[0].index, 0u) << word << " is missing from the font";
    }
    cairo_destroy(cr);
}

TEST(PackPictures, PictureWordsAreDistinctAndInked) {
    std::map<std::string, Frame> frames;
    for (const auto& entry : fs::directory_iterator(packRoot() / "images" / "imagelearning")) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        const Surface s = loadPng(entry.path());
        ASSERT_TRUE(s) << entry.path();
        frames[entry.path().stem().string()] =
            readFrame(s.get(), 0, 0, cairo_image_surface_get_width(s.get()),
                      cairo_image_surface_get_height(s.get()));
    }
    ASSERT_GT(frames.size(), 100u);
    expectDistinctAndInked(frames);
}

TEST(PackPictures, MnemonicFramesAreDistinctAndInked) {
    const fs::path sheet = packRoot() / "images" / "menu" / "mnemonics.png";
    const auto descriptor = readJson(packRoot() / "images" / "menu" / "mnemonics.sheet.json");
    ASSERT_TRUE(descriptor);
    const Surface s = loadPng(sheet);
    ASSERT_TRUE(s);
    std::map<std::string, Frame> frames;
    for (const auto& f : descriptor->at("frames")) {
        frames[f.at("name").get<std::string>()] =
            readFrame(s.get(), f.at("x"), f.at("y"), f.at("width"), f.at("height"));
    }
    ASSERT_FALSE(frames.empty());
    expectDistinctAndInked(frames);
}

TEST(PackPictures, EmojiLicencesShipWithThePack) {
    const fs::path folder = packRoot() / "images" / "LICENSES";
    const std::string notice = packtest::readText(folder / "README.txt");
    EXPECT_NE(notice.find("Apache License 2.0"), std::string::npos) << notice;
    EXPECT_NE(notice.find("SIL Open Font License 1.1"), std::string::npos) << notice;
    EXPECT_NE(packtest::readText(folder / "Apache-2.0.txt").find("Apache License"),
              std::string::npos);
    EXPECT_NE(packtest::readText(folder / "fonts-noto-color-emoji.txt").find("SIL"),
              std::string::npos);
    // The credits name both licences too.
    const auto credits = readJson(packRoot() / "texts" / "credits.json");
    ASSERT_TRUE(credits);
    const std::string text = credits->dump();
    EXPECT_NE(text.find("Apache License 2.0"), std::string::npos);
    EXPECT_NE(text.find("SIL Open Font License 1.1"), std::string::npos);
}
