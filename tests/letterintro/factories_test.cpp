/*
 * Builds single letter-introduction items through their factories and measures what comes out:
 * text, font, scale, position and bins. The fixture opens the real introduction for one letter, so
 * that scene's object library and transforms are ready; make takes a factory from that library and
 * each fixture test inspects the instances it returns. Expected sizes are recomputed from the
 * screen's height and width instead of being written as pixels. The screenshot test at the end
 * uses no fixture: it runs the scene for 100 ms, saves the frame and counts sampled pixels by
 * colour.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "helpers.hpp"
#include "intro_harness.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "platform/display/sheet.hpp"
#include "platform/display/text.hpp"
#include "scenes/loader.hpp"

namespace app::test {
namespace {

class LetterIntroFactories : public ::testing::Test {
  protected:
    void SetUp() override { h.open({"s"}); }
    // Looks the factory up among the scene's actors and places one instance at x, y. ASSERT cannot
    // be used in a function that returns a value, so an unknown name is reported by EXPECT and
    // comes back as null.
    InstancePtr make(const std::string& factory, const Options& options, double x = 100,
                     double y = 200) {
        SceneContext& context = *h.app->director().module();
        const PrototypePtr prototype = h.intro()->objects()->actors->find(factory);
        EXPECT_TRUE(prototype) << factory;
        return prototype ? context.transforms().loadInstance(*prototype, x, y, options) : nullptr;
    }
    double H() { return h.globals().Height_; }
    double W() { return h.globals().Width_; }

    IntroHarness h;
};

TEST_F(LetterIntroFactories, LetterIsAWhiteTextInARandomFontShrunkWhenTooWide) {
    struct Case {
        std::string text;
        bool shrunk;
    };
    for (const Case& c : std::vector<Case>{{"a", false}, {"wwwwww", true}}) {
        const InstancePtr item = make("letter", {{"text", c.text}});
        ASSERT_TRUE(item && item->image);
        const auto& text = dynamic_cast<const platform::Text&>(*item->image);
        EXPECT_EQ(text.text(), c.text);
        EXPECT_FLOAT_EQ(text.fontSize(), static_cast<float>(0.39 * H()));
        // The font is picked at random, so the test can only ask that it is one of the listed
        // fonts.
        EXPECT_TRUE(in_array(text.fontName(), h.globals().g_fonts)) << text.fontName();
        EXPECT_EQ(text.fill->color.r, 1);
        EXPECT_TRUE(item->bins.contains("actors"));
        // Excess width triggers the shrinking, yet the factor comes from the height: at a screen
        // height of 1080 the text is brought to 0.351 * 1080 = 379.08 high. A text that fits keeps
        // a scale of exactly 1.
        const float expected =
            c.shrunk ? static_cast<float>(app::round(0.351 * H() / text.height(), 6)) : 1.0f;
        EXPECT_FLOAT_EQ(text.xScale, expected) << c.text;
        EXPECT_FLOAT_EQ(text.yScale, expected) << c.text;
        EXPECT_EQ(text.x, 100);
    }
}

TEST_F(LetterIntroFactories, PicturesAreFittedIntoTheirBox) {
    struct Case {
        std::string factory;
        Options options;
    };
    // Each factory appears once without a box, which falls back to 0.4 * H on both sides, and once
    // with a box of unequal sides, so that mixing up width and height would show.
    const std::vector<Case> cases = {
        {"mnemonic", {{"letter", "s"}}},
        {"mnemonic", {{"letter", "s"}, {"maxwidth", 100}, {"maxhieght", 300}}},
        {"image", {{"name", "apple"}}},
        {"image", {{"name", "apple"}, {"maxwidth", 500}, {"maxhieght", 50}}},
    };
    for (const Case& c : cases) {
        const InstancePtr item = make(c.factory, c.options);
        ASSERT_TRUE(item && item->image) << c.options.dump();
        const auto& o = *item->image;
        // The ratios below divide by the picture's size, and a picture that failed to load has a
        // width of 0.
        ASSERT_GT(o.width(), 0) << c.options.dump();
        const double maxw = option<double>(c.options, "maxwidth", 0.4 * H());
        const double maxh = option<double>(c.options, "maxhieght", 0.4 * H());
        // The tighter side decides and both axes share its ratio, which keeps the proportions. A
        // 200 x 400 picture in a 100 x 300 box gives 0.5 by width and 0.75 by height, so it is
        // drawn at 0.5, as 100 x 200.
        const double scale =
            std::min(app::round(maxh / o.height(), 6), app::round(maxw / o.width(), 6));
        EXPECT_FLOAT_EQ(o.xScale, static_cast<float>(scale)) << c.options.dump();
        EXPECT_FLOAT_EQ(o.yScale, o.xScale);
        EXPECT_TRUE(item->bins.contains("actors"));
    }
    EXPECT_EQ(make("image", {{"name", "apple"}})->name, "apple");
}

TEST_F(LetterIntroFactories, MissingFramesAndPicturesShowNothingAndAreLogged) {
    // The two failures look different to a caller: a mnemonic without a frame is an instance with
    // no image at all, while a word without a picture still has an image object, of width 0.
    const InstancePtr mnemonic = make("mnemonic", {{"letter", "q"}});
    ASSERT_TRUE(mnemonic);
    EXPECT_FALSE(mnemonic->image);
    EXPECT_TRUE(h.log.contains("no frame q"));
    // A word naming a path outside the pack loads nothing.
    const InstancePtr outside = make("image", {{"name", "../../../etc/passwd"}});
    ASSERT_TRUE(outside && outside->image);
    EXPECT_EQ(outside->image->width(), 0);
    EXPECT_TRUE(h.log.contains("No picture for the word ../../../etc/passwd"));
}

TEST_F(LetterIntroFactories, SheetLettersStandAtTheirSizes) {
    const InstancePtr capital = make("capitalletter", {{"text", "s"}});
    ASSERT_TRUE(capital && capital->image);
    EXPECT_NEAR(capital->image->height() * capital->image->yScale, 0.35 * H(), 0.5);

    const InstancePtr sign = make("bottomline", {{"text", "s"}});
    ASSERT_TRUE(sign && sign->image);
    EXPECT_TRUE(sign->bins.contains("letter"));
    const auto& sprite = dynamic_cast<const platform::Sprite&>(*sign->image);
    EXPECT_EQ(sprite.sequence(), "signs");
    EXPECT_NEAR(sprite.height() * sprite.yScale, 0.45 * H(), 0.5);

    // The y of 600 is the line on which both letters stand, so their lower edges are compared with
    // it. Their centres are fractions of the screen width, independent of the x of 0 passed here.
    const InstancePtr line = make("topline", {{"text", "a"}}, 0, 600);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->subimages.size(), 2u);
    const auto letter = line->subimages[0]->contentBounds();
    const auto big = line->subimages[1]->contentBounds();
    EXPECT_NEAR(letter.yMax, 600, 0.5);
    EXPECT_NEAR(big.yMax, 600, 0.5);
    EXPECT_NEAR((letter.xMin + letter.xMax) / 2, 0.32 * W(), 0.5);
    EXPECT_NEAR((big.xMin + big.xMax) / 2, 0.67 * W(), 0.5);
    EXPECT_NEAR(big.height(), 0.45 * H(), 0.5);
}

// The first screen of a single letter: the backdrop, a white letter in its place and the
// mnemonic in shades of grey.
TEST(LetterIntroScreenshot, ShowsBackdropLetterAndGreyMnemonic) {
    IntroHarness h;
    h.open({"s"});
    h.until(100);
    const auto file = std::filesystem::path(h.engine->files().documentPath("shot.png").value());
    ASSERT_TRUE(h.engine->saveScreenshot(file));
    // The screenshot lies in the harness's temporary folder, which is removed with h; a path in
    // LETTERINTRO_SHOT keeps a copy to look at.
    if (const char* keep = std::getenv("LETTERINTRO_SHOT")) {
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    // The conversion fixes the byte order at red, green, blue, alpha with four bytes a pixel,
    // which the pixel lambda relies on. It reads through the surface pointer, so it must not be
    // called after the surface is freed.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto pixel = [shot](int x, int y) {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        return std::array<int, 3>{row[4 * x], row[4 * x + 1], row[4 * x + 2]};
    };
    const std::array<int, 3> backdrop = pixel(20, 20);
    EXPECT_NEAR(backdrop[0], 64, 3);
    EXPECT_NEAR(backdrop[1], 140, 3);
    EXPECT_NEAR(backdrop[2], 217, 3);

    int white = 0;
    int coloured = 0;
    int greyish = 0;
    // Every second pixel in both directions is sampled, so the counts stand for about a quarter of
    // the area.
    for (int y = 0; y < shot->h; y += 2) {
        for (int x = 0; x < shot->w; x += 2) {
            const auto p = pixel(x, y);
            const bool isBackdrop =
                std::abs(p[0] - 64) + std::abs(p[1] - 140) + std::abs(p[2] - 217) < 12;
            // The boxes surround the places of the letter and the mnemonic on a 1920 x 1080
            // screen: 0.3 * 1920 = 576 and 0.22 * 1080 = 238, then 0.2 * 1920 = 384 and 0.7 * 1080
            // = 756. The 216 is half of the mnemonic's 432 pixel box.
            const bool letterBox = std::abs(x - 576) < 250 && std::abs(y - 238) < 230;
            const bool mnemonicBox = std::abs(x - 384) < 216 && std::abs(y - 756) < 216;
            if (letterBox && p[0] > 245 && p[1] > 245 && p[2] > 245) {
                ++white;
            }
            if (mnemonicBox && !isBackdrop) {
                // Edges blend grey with the blue backdrop, which never makes red or green
                // stronger than blue.
                const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
                // A blend such as (96, 134, 172) has a wide spread but blue on top, so it counts
                // as neither grey nor coloured.
                if (spread <= 6) {
                    ++greyish;
                } else if (p[0] > p[2] + 8 || p[1] > p[2] + 8) {
                    ++coloured;
                }
            }
        }
    }
    SDL_FreeSurface(shot);
    EXPECT_GT(white, 200) << "the letter s";
    EXPECT_GT(greyish, 1000) << "the mnemonic";
    EXPECT_LT(coloured, greyish / 100) << "the mnemonic is grey until introduced";
}

}  // namespace
}  // namespace app::test
