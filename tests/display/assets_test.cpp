// Pictures and fonts: natural sizes, caching, safe paths, missing files, measuring and wrapping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/display/display.hpp"
#include "test_support.hpp"

namespace platform {
namespace {

using testing_support::kDejaVu;
using testing_support::LogCapture;
using testing_support::TempDir;

// Exercises picture and font loading through real files in a private directory. Fixture tests
// start with fresh stores and a Display built over them, a 30 × 20 PNG on disk and one mapped
// font. They create objects through Display, then ask the same stores directly, which shows
// whether both sides share one cached result. Failures are counted as captured log lines, so a
// LogCapture has to exist before the call that is expected to log.
class DisplayAssets : public ::testing::Test {
  protected:
    // Runs after the stores are constructed, so they have to find files when asked for them, not
    // when built. The unequal sides would expose a swapped width and height.
    void SetUp() override {
        testing_support::writePng(dir.path() / "images" / "card.png", 30, 20, [](int, int) {
            return Color{1, 0, 0, 1};
        });
        fonts->mapFont("Body", kDejaVu);
    }
    // Declared first because the initialisers below read dir.path(). Members are destroyed in
    // reverse, so the directory object also outlives the stores and the display.
    TempDir dir;
    std::shared_ptr<PictureStore> pictures = std::make_shared<PictureStore>(dir.path());
    std::shared_ptr<FontStore> fonts = std::make_shared<FontStore>(dir.path());
    Display display{pictures, fonts};
};

TEST_F(DisplayAssets, ImagesTakeTheirNaturalSizeAndShareOnePicture) {
    Group root;
    auto image = display.newImage(&root, "images/card.png", 5, 6);
    EXPECT_FLOAT_EQ(image->width(), 30);
    EXPECT_FLOAT_EQ(image->height(), 20);
    EXPECT_EQ(image->parent(), &root);
    EXPECT_EQ(image->x, 5);
    ASSERT_TRUE(image->picture());
    // RGBA32 means bytes in the order R, G, B, A on either endianness, which lets other tests read
    // byte 0 as red.
    EXPECT_EQ(image->picture()->surface()->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(pictures->load("images/card.png"), image->picture());

    auto stretched = display.newImageRect(nullptr, "images/card.png", 60, 10);
    EXPECT_FLOAT_EQ(stretched->width(), 60);
    // Stretching changes only the size on screen: the source rectangle still spans the picture's
    // 30 pixels while the width is 60.
    EXPECT_EQ(stretched->source().width, 30);

    auto sheet = display.newImageSheet("images/card.png", {{0, 0, 10, 20}, {10, 0, 20, 20}});
    ASSERT_TRUE(sheet);
    // Frames count from 1, so 2 selects {10, 0, 20, 20} and the source starts at x 10.
    auto frame = display.newImageRect(nullptr, sheet, 2, 40, 40);
    EXPECT_EQ(frame->source().x, 10);
    EXPECT_EQ(frame->picture(), image->picture());
}

TEST_F(DisplayAssets, MissingOrEscapingPathsGiveEmptyImagesAndOneLogLineEach) {
    // The third path steps out of images and then out of the root, so it names the same place as
    // the second; it still has to log a line of its own.
    const char* bad[] = {"images/none.png", "../outside.png", "images/../../outside.png",
                         "/etc/passwd", ""};
    for (const char* path : bad) {
        SCOPED_TRACE(path);
        LogCapture log;
        Group root;
        auto image = display.newImage(&root, path);
        EXPECT_FALSE(image->picture());
        EXPECT_FLOAT_EQ(image->width(), 0);
        EXPECT_FLOAT_EQ(image->height(), 0);
        // The object sits at the origin with no size, so this point coincides with it and still
        // must not count as a hit.
        EXPECT_FALSE(image->hitTest({0, 0}));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    LogCapture log;
    // A sheet without its picture is null, unlike an image, which stays a usable empty object;
    // callers have to test for it.
    EXPECT_EQ(display.newImageSheet("images/absent.png", {{0, 0, 1, 1}}), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(DisplayAssets, APictureOfAFileReadsItsPixelsAgainAfterLettingThemGo) {
    const PicturePtr picture = pictures->load("images/card.png");
    ASSERT_TRUE(picture);
    // Only the pixels go: the picture object stays valid, and the next surface() call has to fill
    // them in from the file again.
    picture->releasePixels();
    ASSERT_NE(picture->surface(), nullptr);
    EXPECT_EQ(picture->surface()->w, 30);
    EXPECT_EQ(static_cast<const Uint8*>(picture->surface()->pixels)[0], 255);  // red
    EXPECT_EQ(picture->width(), 30);
}

TEST_F(DisplayAssets, PicturesDecodedWhenDrawnAreMeasuredFirstAndDecodedOnce) {
    // A sound header over pixels that do not decode: found out only when they are asked for.
    testing_support::writePng(dir.path() / "images" / "torn.png", 30, 20, [](int, int) {
        return Color{0, 1, 0, 1};
    });
    {
        // Opening with both in and out keeps the existing bytes; out alone would truncate the file
        // and lose the header. The enclosing block closes the stream before the store reads the
        // file.
        std::fstream torn(dir.path() / "images" / "torn.png",
                          std::ios::in | std::ios::out | std::ios::binary);
        // The signature takes 8 bytes and the header chunk 25, together 33; the next chunk's
        // length and type take 8 more, which gives 41.
        torn.seekp(41);  // past the signature and the header chunk, into the pixel data
        torn << "not pixels at all, not pixels at all";
    }
    // Set before the first load, so both pictures below take the deferred path.
    pictures->decodeWhenDrawn(true);
    LogCapture log;
    auto image = display.newImage(nullptr, "images/card.png");
    EXPECT_FLOAT_EQ(image->width(), 30);
    EXPECT_FLOAT_EQ(image->height(), 20);
    ASSERT_NE(image->picture()->surface(), nullptr);
    EXPECT_EQ(static_cast<const Uint8*>(image->picture()->surface()->pixels)[0], 255);  // red

    const PicturePtr torn = pictures->load("images/torn.png");
    ASSERT_TRUE(torn);
    EXPECT_EQ(torn->width(), 30);
    EXPECT_TRUE(log.lines.empty());
    // Repeated requests stand for a picture drawn frame after frame: each gives null, but the
    // failure is logged once.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(torn->surface(), nullptr);
    }
    EXPECT_EQ(log.lines.size(), 1u);
}

// Headless runs size every picture from its header: a header that disagreed with the pixels
// would make the picture vanish from screenshots.
TEST(PackPictures, MeasureFromTheirHeadersAsTheyDecode) {
    const std::filesystem::path root = TAMBERLO_DEFAULT_ASSET_DIR;
    if (!std::filesystem::is_directory(root / "images")) {
        GTEST_SKIP() << "no asset pack";
    }
    // Two stores are needed because one store would answer the second load from its cache and
    // compare a picture with itself.
    PictureStore decoded(root);
    PictureStore measured(root);
    measured.decodeWhenDrawn(true);
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "images")) {
        const auto ext = entry.path().extension();
        if (ext != ".png" && ext != ".jpg") {
            continue;
        }
        // Stores take paths relative to their root and refuse absolute ones.
        const std::string path = std::filesystem::relative(entry.path(), root).string();
        const PicturePtr a = decoded.load(path);
        const PicturePtr b = measured.load(path);
        ASSERT_TRUE(a && b) << path;
        EXPECT_EQ(a->width(), b->width()) << path;
        EXPECT_EQ(a->height(), b->height()) << path;
        ++pictures;
    }
    // Keeps the test from passing without comparing much, for instance if the extension filter
    // matched nothing.
    EXPECT_GT(pictures, 100);
}

TEST_F(DisplayAssets, ARejectedPictureIsNeverReadAgain) {
    std::ofstream("" + (dir.path() / "images" / "broken.png").string()) << "not a png";
    LogCapture log;
    // One bad file and one absent file, asked for 50 times each through both entry points: 100
    // requests, two log lines.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(display.newImage(nullptr, "images/broken.png")->picture());
        EXPECT_FALSE(pictures->load("images/none.png"));
    }
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(DisplayAssets, PicturesMadeInMemoryStayRegistered) {
    auto picture = std::make_shared<const Picture>(
        "generated", SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888));
    pictures->put("gen/dot", picture);
    EXPECT_EQ(picture->surface()->format->format, SDL_PIXELFORMAT_RGBA32);  // converted
    // Refers to the picture without owning it, so after the reset the store alone keeps it alive.
    std::weak_ptr<const Picture> weak = picture;
    picture.reset();
    EXPECT_EQ(pictures->load("gen/dot"), weak.lock());
    // Also rules out two nulls comparing equal above, since an image without a picture has width
    // 0.
    EXPECT_EQ(display.newImage(nullptr, "gen/dot")->width(), 4);
}

TEST_F(DisplayAssets, TextsAreMeasuredWrappedAndRemeasured) {
    auto line = display.newText(nullptr, "Hello", 0, 0, "Body", 40);
    EXPECT_GT(line->width(), 40);
    EXPECT_NEAR(line->height(), fonts->lineHeight("Body", 40), 0.5);
    // The revision has to rise when the text changes, so a holder of the old number can tell that
    // its copy is stale.
    const auto before = line->revision();
    const float shortWidth = line->width();
    line->setText("Hello, world");
    EXPECT_GT(line->width(), shortWidth);
    EXPECT_GT(line->revision(), before);

    const std::string para = "the cat sat on the mat with a hat and a bat";
    auto wrapped = display.newText(nullptr, para, 0, 0, "Body", 40, 300);
    // Same font, size and width as the text object, so both should break into the same lines.
    const auto lines = fonts->wrap("Body", 40, para, 300);
    ASSERT_GT(lines.size(), 2u);
    for (const auto& l : lines) {
        EXPECT_LE(fonts->measure("Body", 40, l, 0).first, 300);
        EXPECT_NE(l.front(), ' ');
    }
    EXPECT_FLOAT_EQ(wrapped->width(), 300);  // a wrapped text is as wide as its box
    // Line tops are one skip apart and the last line adds its full height: three lines give two
    // skips plus one line height.
    EXPECT_FLOAT_EQ(wrapped->height(),
                    static_cast<float>((lines.size() - 1) * fonts->lineSkip("Body", 40) +
                                       fonts->lineHeight("Body", 40)));

    // Explicit breaks, and a word too long for the box, broken inside.
    EXPECT_EQ(fonts->wrap("Body", 40, "a\nb", 0), (std::vector<std::string>{"a", "b"}));
    // With no space to break at, the word is split between letters; joining the pieces must
    // restore it, with nothing added or dropped.
    const auto cut = fonts->wrap("Body", 40, "abcdefghijklmnopqrstuvwxyz", 100);
    EXPECT_GT(cut.size(), 2u);
    std::string joined;
    for (const auto& c : cut) {
        joined += c;
    }
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
}

TEST_F(DisplayAssets, UnknownNamesFallBackAndMissingFontsGiveSizeZero) {
    LogCapture log;
    auto noFont = display.newText(nullptr, "Hello", 0, 0, "Nowhere", 40);
    EXPECT_FLOAT_EQ(noFont->width(), 0);  // no fallback set: nothing to draw with
    EXPECT_FLOAT_EQ(noFont->height(), 0);

    fonts->mapFont("Broken", "fonts/missing.ttf");
    // Set only after the first text was measured, since that one needs a store without a fallback.
    fonts->setFallback(kDejaVu);
    auto fallback = display.newText(nullptr, "Hello", 0, 0, "Broken", 40);
    EXPECT_GT(fallback->width(), 0);
    // Taken as a baseline because the earlier texts may have logged too; only growth after this
    // point matters.
    const auto logged = log.lines.size();
    display.newText(nullptr, "Again", 0, 0, "Broken", 40);
    EXPECT_EQ(log.lines.size(), logged);  // each failure is reported once
}

TEST_F(DisplayAssets, FontMapFromJsonRefusesEscapingEntries) {
    std::filesystem::create_directories(dir.path() / "fonts");
    // Map entries must stay inside the asset directory, so the font is copied there; mapFont and
    // setFallback accept the absolute path.
    std::filesystem::copy_file(kDejaVu, dir.path() / "fonts" / "body.ttf");
    const auto mapFile = dir.path() / "fonts" / "fontmap.json";
    std::ofstream(mapFile) << R"({"fonts": {"Happy": "fonts/body.ttf", "Evil": "../../etc/x.ttf",
                                            "Abs": "/usr/share/fonts/x.ttf"},
                                  "fallback": "fonts/body.ttf"})";
    LogCapture log;
    // Refused entries do not fail the load: Evil and Abs cost one log line each, and Happy still
    // works.
    ASSERT_TRUE(fonts->loadMap(mapFile));
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_GT(display.newText(nullptr, "Hi", 0, 0, "Happy", 30)->width(), 0);
    EXPECT_GT(display.newText(nullptr, "Hi", 0, 0, "Evil", 30)->width(), 0);  // the fallback

    std::ofstream(dir.path() / "bad.json") << "{ not json";
    // Malformed and absent files are both reported by the return value.
    EXPECT_FALSE(fonts->loadMap(dir.path() / "bad.json"));
    EXPECT_FALSE(fonts->loadMap(dir.path() / "absent.json"));
}

}  // namespace
}  // namespace platform
