/*
 * Checks that atlas text is parsed into pages and named regions, and that a page is cut into
 * frames of its picture. The tests put pictures of chosen sizes into a PictureStore, load text
 * through Atlas::load or Atlas::loadWithImage, and read back the pages and regions. A picture goes
 * into the store before the load, because the loaded atlas already holds its sheets. Two outcomes
 * are kept apart: a page without a usable picture keeps its regions but has no sheet, while
 * malformed text gives an atlas with neither pages nor regions.
 */
#include "platform/skeletal/atlas.hpp"

#include <gtest/gtest.h>

#include "fixture.hpp"

namespace {

using platform::PictureStore;
using platform::skeletal::Atlas;
using skeletal_test::LogCapture;
using skeletal_test::putPicture;

TEST(Atlas, ReadsRegionsWithDefaultsAndCutsThePageIntoFrames) {
    PictureStore pictures("/nonexistent-root");
    // Must be at least the 64 × 64 that kAtlas states for its page; with a smaller picture the
    // page would get no sheet.
    auto picture = putPicture(pictures, "spines/fig.png", 64, 64);
    auto atlas = Atlas::loadWithImage(skeletal_test::kAtlas, pictures, "spines/fig.png");

    ASSERT_EQ(atlas->pages().size(), 1u);
    const auto& page = atlas->pages()[0];
    EXPECT_EQ(page.name, "fig.png");
    EXPECT_EQ(page.width, 64);
    EXPECT_EQ(page.magFilter, "Linear");
    ASSERT_TRUE(page.sheet);
    EXPECT_EQ(page.sheet->picture(), picture);
    ASSERT_EQ(atlas->regions().size(), 3u);

    const auto* hand = atlas->findRegion("hand-region");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->rotate);
    EXPECT_EQ(hand->width, 20);  // upright size
    EXPECT_EQ(hand->height, 10);
    EXPECT_EQ(hand->originalWidth, 20);  // orig defaults to size
    // The stored rectangle of a turned region is height × width pixels of the page.
    platform::SheetFrame f = hand->sheet->frame(hand->frame);
    EXPECT_EQ(f.x, 40);
    EXPECT_EQ(f.y, 0);
    EXPECT_EQ(f.width, 10);
    EXPECT_EQ(f.height, 20);

    const auto* fist = atlas->findRegion("fist");
    ASSERT_NE(fist, nullptr);
    // fist has neither a rotate nor an index line in kAtlas, so false here and -1 below are the
    // defaults.
    EXPECT_FALSE(fist->rotate);
    EXPECT_EQ(fist->originalWidth, 10);
    EXPECT_EQ(fist->offsetX, 1);
    EXPECT_EQ(fist->index, -1);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

TEST(Atlas, EveryPageUsesTheOneImageOrItsOwnFileNextToTheFolder) {
    const std::string twoPages =
        "a.png\nsize: 8, 8\none\n xy: 0, 0\n size: 4, 4\n\n"
        "b.png\nsize: 8, 8\ntwo\n xy: 4, 4\n size: 4, 4\n";
    PictureStore pictures("/nonexistent-root");
    auto shared = putPicture(pictures, "spines/shared.png", 8, 8);
    auto a = putPicture(pictures, "spines/a.png", 8, 8);
    auto b = putPicture(pictures, "spines/b.png", 8, 8);

    // Here the page names a.png and b.png are not used to find pictures; the load further down
    // joins them to the folder instead, giving spines/a.png and spines/b.png.
    auto one = Atlas::loadWithImage(twoPages, pictures, "spines/shared.png");
    ASSERT_EQ(one->pages().size(), 2u);
    EXPECT_EQ(one->pages()[0].sheet->picture(), shared);
    EXPECT_EQ(one->pages()[1].sheet->picture(), shared);
    EXPECT_EQ(one->findRegion("two")->page, 1);

    auto own = Atlas::load(twoPages, pictures, "spines");
    EXPECT_EQ(own->pages()[0].sheet->picture(), a);
    EXPECT_EQ(own->pages()[1].sheet->picture(), b);
}

// Index 2 comes first in the text, so a lookup that returned the first match would give the region
// at x 4 instead of the one at x 0.
TEST(Atlas, SequenceRegionsAreFoundByTheirLowestIndex) {
    PictureStore pictures("/nonexistent-root");
    putPicture(pictures, "p.png", 8, 8);
    auto atlas = Atlas::load(
        "p.png\nsize: 8, 8\nblink\n xy: 4, 0\n size: 4, 4\n index: 2\nblink\n xy: 0, 0\n size: 4, "
        "4\n index: 1\n",
        pictures, "");
    ASSERT_EQ(atlas->regions().size(), 2u);
    EXPECT_EQ(atlas->findRegion("blink")->index, 1);
    EXPECT_EQ(atlas->findRegion("blink")->x, 0);
}

TEST(Atlas, MissingOrTooSmallPictureKeepsRegionsButDrawsNothing) {
    // Size 0 stands for no picture at all, and the store's root does not exist, so none can come
    // from disk. Size 32 is a picture smaller than the 64 × 64 page.
    for (int size : {0, 32}) {
        LogCapture log;
        PictureStore pictures("/nonexistent-root");
        if (size > 0) {
            putPicture(pictures, "spines/fig.png", size, size);
        }
        auto atlas = Atlas::loadWithImage(skeletal_test::kAtlas, pictures, "spines/fig.png");
        EXPECT_EQ(atlas->regions().size(), 3u) << size;
        EXPECT_FALSE(atlas->pages()[0].sheet) << size;
        EXPECT_EQ(atlas->findRegion("body")->sheet, nullptr) << size;
        EXPECT_FALSE(log.lines.empty()) << size;
    }
}

TEST(Atlas, MalformedTextGivesALogLineAndAnEmptyAtlas) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // The second string is only a part of the expected log line. In the first "outside its page"
    // case x 6 plus width 4 reaches 10 on a page 8 wide; 99999999999 is numeric but does not fit a
    // 32-bit integer.
    const Case cases[] = {
        {"", "no pages"},
        {"size: 8, 8\np.png\n", "before any page"},
        {"p.png\nsize: 8\n", "two numbers"},
        {"p.png\nsize: 8, x\n", "bad number"},
        {"p.png\nr\n xy: 0, 0\n size: 4, 4\n", "needs a size"},
        {"p.png\nsize: 8, 8\nr\n size: 4, 4\n", "needs xy and size"},
        {"p.png\nsize: 8, 8\nr\n xy: 6, 0\n size: 4, 4\n", "outside its page"},
        // Turned, a 4 × 8 region takes 8 × 4 pixels: too wide for the page.
        {"p.png\nsize: 6, 8\nr\n rotate: true\n xy: 0, 0\n size: 4, 8\n", "outside its page"},
        {"p.png\nsize: 8, 8\nr\n xy: 0, 0\n size: 4, 4\n orig: 4, 4\n offset: 1, 0\n",
         "outside its original size"},
        {"p.png\nsize: 8, 8\nr\n rotate: maybe\n xy: 0, 0\n size: 4, 4\n", "rotate"},
        {"p.png\nsize: 8, 8\nr\n xy: 0, 0\n size: 0, 4\n", "empty size"},
        {"p.png\nsize: 8, 8\nr\n xy: 0, 0\n size: 4, 4\nr\n xy: 4, 4\n size: 4, 4\n", "twice"},
        {"p.png\nsize: 8, 8\nr\n xy: 99999999999, 0\n size: 4, 4\n", "bad number"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        PictureStore pictures("/nonexistent-root");
        auto atlas = Atlas::load(c.text, pictures, "");
        EXPECT_TRUE(atlas->empty()) << c.text;
        // Several texts open with a valid page before they go wrong; that page must be dropped
        // too, not kept half read.
        EXPECT_TRUE(atlas->pages().empty()) << c.text;
        EXPECT_TRUE(log.contains(c.logged)) << c.text;
    }
}

}  // namespace
