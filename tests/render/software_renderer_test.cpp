// The software renderer: a small tree drawn to a surface, checked at known pixels.
#include "platform/render/software_renderer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <tuple>

#include <SDL.h>

#include "../display/test_support.hpp"
#include "platform/display/display.hpp"
#include "platform/render/tree_renderer.hpp"
#include "platform/render/window_renderer.hpp"

namespace platform {

// GoogleTest finds this by argument-dependent lookup when a check on a colour fails, so it stands
// beside Color in platform and outside the unnamed namespace below.
void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

using testing_support::TempDir;

// Compares each channel on its own against the same tolerance. Alpha is not looked at.
MATCHER_P4(IsRgb, r, g, b, tolerance, "") {
    return std::abs(arg.r - r) <= tolerance && std::abs(arg.g - g) <= tolerance &&
           std::abs(arg.b - b) <= tolerance;
}

// The limit of 0.02 is about 5 steps of 255, which leaves room for rounding. The tests use this
// for "nothing was drawn here", so it relies on the surface being cleared to black.
bool isBlack(const Color& c) {
    return c.r < 0.02f && c.g < 0.02f && c.b < 0.02f;
}

class SoftwareRender : public ::testing::Test {
  protected:
    // Runs after the members are built, so the stores already exist when the pictures are written.
    // The tests name the files relative to the directory, as in "img/halves.png".
    void SetUp() override {
        // Left half white, right half mid grey, 20 × 20.
        testing_support::writePng(dir.path() / "img" / "halves.png", 20, 20, [](int x, int) {
            return x < 10 ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
        });
        // A quarter grey leaves headroom: doubled or raised by 0.5 it stays below 1, so clamping
        // cannot hide a wrong result.
        testing_support::writePng(dir.path() / "img" / "dark.png", 20, 20, [](int, int) {
            return Color{0.25f, 0.25f, 0.25f, 1};
        });
        // Pure red has a single channel, so its greyscale value is the weight of red alone.
        testing_support::writePng(dir.path() / "img" / "red.png", 20, 20, [](int, int) {
            return Color{1, 0, 0, 1};
        });
        fonts->mapFont("Body", testing_support::kDejaVu);
    }
    Color draw(int x, int y) {
        out.render(stage);
        return out.pixel(x, y);
    }
    // A bare pointer for the parent argument of the display calls. The stage owns the group, so
    // the pointer must not outlive it.
    Group* root() { return stage.root().get(); }

    // Declaration order matters here: the stores take the directory's path, the display takes both
    // stores, and the renderer takes the pictures. Destruction runs backwards, so the directory
    // goes last.
    TempDir dir;
    std::shared_ptr<PictureStore> pictures = std::make_shared<PictureStore>(dir.path());
    std::shared_ptr<FontStore> fonts = std::make_shared<FontStore>(dir.path());
    Display display{pictures, fonts};
    Stage stage;
    SoftwareRenderer out{240, 180, pictures};
};

TEST_F(SoftwareRender, ShapesWithAnchorsAndRotation) {
    ASSERT_TRUE(out.ok());
    // Position means the centre by default, so this covers x 30 to 70 and y 20 to 40. (68, 38) is
    // just inside a corner, while (75, 30) and (50, 45) are just outside.
    auto r = display.newRect(root(), 50, 30, 40, 20);
    r->setFillColor(1, 0, 0);
    auto bar = display.newRect(root(), 150, 20, 60, 10);
    // With the anchor at the middle of the left end, the bar pivots about (150, 20). Unturned it
    // would cover x 150 to 210; turned by 90 degrees it covers x 145 to 155 and y 20 to 80, so
    // (150, 70) is lit and (158, 70) is not.
    bar->setAnchor(0, 0.5f);
    bar->rotation = 90;  // hangs down from (150, 20)
    bar->setFillColor(0, 0, 1);
    out.render(stage);
    EXPECT_THAT(out.pixel(50, 30), IsRgb(1, 0, 0, 0.02));
    EXPECT_THAT(out.pixel(68, 38), IsRgb(1, 0, 0, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(75, 30)));
    EXPECT_TRUE(isBlack(out.pixel(50, 45)));
    EXPECT_THAT(out.pixel(150, 70), IsRgb(0, 0, 1, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(180, 20)));  // where it lay before turning
    EXPECT_TRUE(isBlack(out.pixel(158, 70)));
}

TEST_F(SoftwareRender, ShapeKindsAndStrokes) {
    // The bounds run from 10 to 70 on both axes. (14, 14) lies within them but about 37 from the
    // centre, beyond the radius of 30, so a circle filled as its box would fail.
    auto circle = display.newCircle(root(), 40, 40, 30);
    circle->setFillColor(0, 1, 0);
    // Covers x 110 to 190 and y 10 to 70. The top left corner is an arc of radius 20 around (130,
    // 30); (112, 12) is about 25 from there and stays black, while (112, 40) is on the straight
    // part of the same side and is filled.
    auto rounded = display.newRoundedRect(root(), 150, 40, 80, 60, 20);
    rounded->setFillColor(1, 1, 0);
    auto framed = display.newRect(root(), 60, 130, 80, 60);
    framed->setFillColor(0, 0, 1);
    // The stroke straddles the outline: the left edge is at x 20, so 6 wide covers 17 to 23, and
    // the top edge at y 100 covers 97 to 103.
    framed->strokeWidth = 6;
    framed->setStrokeColor(1, 1, 1);
    const float s = 60;  // the concave arrow, pointing down
    // The polygon is centred on (180, 140) by its bounds, not by its own origin. It is 1.2 × 60 =
    // 72 high, so it runs from y 104 to 176: the shaft covers x 165 to 195 down to y 164, and the
    // head narrows from there. At y 166 the head still reaches x 155, so (158, 166) is lit.
    auto arrow = display.newPolygon(
        root(), 180, 140,
        {{-s / 4, 0}, {-s / 4, s}, {-s / 2, s}, {0, 1.2f * s}, {s / 2, s}, {s / 4, s}, {s / 4, 0}});
    arrow->setFillColor(1, 0, 1);
    // Four wide around y 176 covers 174 to 178, so y 171 stays black.
    auto line = display.newLine(root(), {{0, 176}, {100, 176}});
    line->strokeWidth = 4;
    line->setStrokeColor(1, 0.5f, 0);
    out.render(stage);

    EXPECT_THAT(out.pixel(40, 40), IsRgb(0, 1, 0, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(14, 14)));  // corner of the circle's bounds
    EXPECT_THAT(out.pixel(150, 40), IsRgb(1, 1, 0, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(112, 12)));  // rounded-off corner
    EXPECT_THAT(out.pixel(112, 40), IsRgb(1, 1, 0, 0.02));
    EXPECT_THAT(out.pixel(60, 130), IsRgb(0, 0, 1, 0.02));
    EXPECT_THAT(out.pixel(20, 130), IsRgb(1, 1, 1, 0.02));  // the stroke lies on the edge
    EXPECT_THAT(out.pixel(60, 101), IsRgb(1, 1, 1, 0.02));
    EXPECT_THAT(out.pixel(180, 120), IsRgb(1, 0, 1, 0.02));  // shaft
    EXPECT_TRUE(isBlack(out.pixel(160, 120)));               // beside the shaft
    EXPECT_THAT(out.pixel(158, 166), IsRgb(1, 0, 1, 0.02));  // head
    EXPECT_THAT(out.pixel(50, 176), IsRgb(1, 0.5, 0, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(50, 171)));
}

TEST_F(SoftwareRender, TintedImageAlphaDownTheTreeAndHiddenObjects) {
    // Drawn at its own size of 20 × 20, it spans x 20 to 40 with the white half ending at x 30.
    // The fill colour multiplies the picture's colours.
    auto image = display.newImage(root(), "img/halves.png", 30, 30);
    image->setFillColor(0, 1, 0);
    auto group = display.newGroup(root());
    group->alpha = 0.5f;
    // Alpha multiplies down the tree: 0.5 of the group times 0.5 here shows a white rectangle over
    // black as 0.25.
    auto faint = display.newRect(group.get(), 100, 30, 20, 20);
    faint->alpha = 0.5f;
    auto hiddenGroup = display.newGroup(root());
    hiddenGroup->isVisible = false;
    // The rectangle itself is visible; the hidden parent alone must keep it off the surface. The
    // returned pointer can be dropped because the tree holds the object.
    display.newRect(hiddenGroup.get(), 150, 30, 20, 20);
    auto transparent = display.newRect(root(), 200, 30, 20, 20);
    transparent->alpha = 0;
    auto filled = display.newRect(root(), 30, 100, 40, 20);
    // The rectangle covers x 10 to 50, so the stretched picture changes from white to grey at x
    // 30, between the two pixels read below.
    filled->fill = Paint::image("img/halves.png");  // stretched over the shape
    auto noFill = display.newRect(root(), 100, 100, 20, 20);
    // No such picture is written in SetUp. The shape must then draw nothing, rather than fall back
    // to a plain white fill.
    noFill->fill = Paint::image("img/none.png");
    out.render(stage);
    EXPECT_THAT(out.pixel(15, 100), IsRgb(1, 1, 1, 0.02));
    EXPECT_THAT(out.pixel(45, 100), IsRgb(0.5, 0.5, 0.5, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(100, 100)));

    EXPECT_THAT(out.pixel(25, 30), IsRgb(0, 1, 0, 0.02));    // white × green
    EXPECT_THAT(out.pixel(35, 30), IsRgb(0, 0.5, 0, 0.02));  // grey × green
    EXPECT_THAT(out.pixel(100, 30), IsRgb(0.25, 0.25, 0.25, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(150, 30)));
    EXPECT_TRUE(isBlack(out.pixel(200, 30)));
}

TEST_F(SoftwareRender, GradientsRunAlongTheirDirection) {
    // Covers y 10 to 170, so y 11 and 169 sit at the two ends and y 90 is the halfway mix.
    auto down = display.newRect(root(), 50, 90, 40, 160);
    down->fill = Paint::gradient({1, 0, 0, 1}, {0, 0, 1, 1}, "down");
    // Covers x 120 to 220, so x 145 is a quarter of the way and x 195 three quarters, giving green
    // 0.25 and 0.75.
    auto right = display.newRect(root(), 170, 90, 100, 40);
    right->fill = Paint::gradient({0, 0, 0, 1}, {0, 1, 0, 1}, "right");
    out.render(stage);
    EXPECT_THAT(out.pixel(50, 11), IsRgb(1, 0, 0, 0.05));
    EXPECT_THAT(out.pixel(50, 90), IsRgb(0.5, 0, 0.5, 0.05));
    EXPECT_THAT(out.pixel(50, 169), IsRgb(0, 0, 1, 0.05));
    EXPECT_THAT(out.pixel(145, 90), IsRgb(0, 0.25, 0, 0.05));
    EXPECT_THAT(out.pixel(195, 90), IsRgb(0, 0.75, 0, 0.05));
}

TEST_F(SoftwareRender, ContainersClipTheirChildrenAndNest) {
    // Centred on (60, 60), the container shows x and y from 20 to 100. Children are placed from
    // its centre, so the 400 wide rectangle at (0, 0) overflows on every side and only the clip
    // can stop it.
    auto outer = display.newContainer(root(), 80, 80);
    outer->x = 60;
    outer->y = 60;
    auto big = display.newRect(outer.get(), 0, 0, 400, 400);
    big->setFillColor(1, 1, 1);
    // Its centre lands at stage x 100, so its own clip is x 80 to 120. Only the overlap with the
    // outer clip, 80 to 100, may show red: (90, 60) is lit and (105, 60) is not.
    auto inner = display.newContainer(outer.get(), 40, 40);
    inner->x = 40;  // half outside the outer one
    auto red = display.newRect(inner.get(), 0, 0, 400, 400);
    red->setFillColor(1, 0, 0);
    // Added last and outside both clips, so it would vanish if a clip stayed set after its
    // container was drawn.
    auto after = display.newRect(root(), 200, 60, 20, 20);  // clipping ends with the container
    after->setFillColor(0, 0, 1);
    out.render(stage);
    EXPECT_THAT(out.pixel(30, 60), IsRgb(1, 1, 1, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(110, 60)));
    EXPECT_TRUE(isBlack(out.pixel(60, 105)));
    EXPECT_THAT(out.pixel(90, 60), IsRgb(1, 0, 0, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(105, 60)));  // inside the inner clip, outside the outer
    EXPECT_THAT(out.pixel(200, 60), IsRgb(0, 0, 1, 0.02));
}

TEST_F(SoftwareRender, ContentIsScaledAndAnchoredTopLeft) {
    // The metrics halve the content while the surface stays 240 × 180. The square at 80 to 120
    // lands on 40 to 60, and (100, 100), its place without scaling, must be black. A centring
    // offset would also move it off (41, 41).
    stage.setMetrics(ScreenMetrics::forWindow(960, 540));  // half size
    auto r = display.newRect(root(), 100, 100, 40, 40);
    r->setFillColor(1, 1, 1);
    out.render(stage);
    EXPECT_THAT(out.pixel(50, 50), IsRgb(1, 1, 1, 0.02));
    EXPECT_THAT(out.pixel(41, 41), IsRgb(1, 1, 1, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(62, 50)));
    EXPECT_TRUE(isBlack(out.pixel(100, 100)));
}

// While a new picture is decoded, a window that holds keeps its last frame whole; the first
// frame it draws after that shows the picture.
TEST_F(SoftwareRender, AHoldingWindowShowsANewPictureWholeOrNotAtAll) {
    // Large on purpose, so that decoding takes a while and some frames are likely to be held. If
    // it is ready at once, the check of the kept frame simply does not run.
    testing_support::writePng(dir.path() / "img" / "wide.png", 1600, 1200, [](int, int) {
        return Color{0, 1, 0, 1};
    });
    auto surface = SDL_CreateRGBSurfaceWithFormat(0, 240, 180, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // Reads the surface directly. The pitch is the length of a row in bytes and may include
    // padding, so the row is found in bytes first and only then indexed as 32-bit pixels.
    auto colourAt = [&](int x, int y) {
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1};
    };
    {
        // The block around this makes the tree renderer go before SDL_DestroyRenderer, while the
        // SDL renderer it works with still exists.
        TreeRenderer window(renderer, pictures, true);
        window.holdForPictures(true);
        auto back = display.newRect(root(), 120, 90, 240, 180);
        back->setFillColor(1, 0, 0);
        // This red frame is the one that has to stay on the surface while the picture is decoded,
        // so it must really be drawn before the picture is added.
        ASSERT_TRUE(window.renderChanges(stage, true));
        auto picture = display.newImageRect(root(), "img/wide.png", 100, 80);
        picture->x = 120;
        picture->y = 90;
        bool drawn = false;
        // Each held round waits at least 5 ms, so decoding gets about two seconds before the test
        // gives up.
        for (int frame = 0; frame < 400 && !drawn; ++frame) {
            drawn = window.renderChanges(stage, true);
            // SDL may queue drawing commands. Without the flush the surface read below could be
            // behind what was drawn.
            SDL_RenderFlush(renderer);
            if (!drawn) {
                EXPECT_THAT(colourAt(120, 90), IsRgb(1, 0, 0, 0.02)) << "the last frame, kept";
                SDL_Delay(5);
            }
        }
        ASSERT_TRUE(drawn);
        EXPECT_THAT(colourAt(120, 90), IsRgb(0, 1, 0, 0.02));
        // The picture covers x 70 to 170 and y 50 to 130. This pixel is outside it and shows that
        // the background was drawn in the same frame.
        EXPECT_THAT(colourAt(10, 10), IsRgb(1, 0, 0, 0.02));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A small frame of a big sheet is greyed or lit from that frame alone: its own colours, all of
// it on screen, nothing of its neighbours, also where the window lets the sheet's pixels go.
TEST_F(SoftwareRender, EffectsOnAFrameOfABigSheet) {
    // Only the 20 × 20 square at (40, 40) is red and green; the rest is blue, so colour leaking in
    // from a neighbour would upset the expected values.
    testing_support::writePng(dir.path() / "img" / "sheet.png", 200, 200, [](int x, int y) {
        if (x >= 40 && x < 60 && y >= 40 && y < 60) {
            return x < 50 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
        }
        return Color{0, 0, 1, 1};
    });
    const auto sheet = display.newImageSheet("img/sheet.png", {{40, 40, 20, 20}});
    // Greyscale turns pure red and pure green into their luminance weights. Brightness adds the
    // parameter to each channel and clamps at 1: red (1, 0, 0) with 0.5 becomes (1, 0.5, 0.5).
    const struct {
        FillEffect effect;
        float param;
        Color left, right;
    } cases[] = {
        {FillEffect::Greyscale, 0, {0.299f, 0.299f, 0.299f, 1}, {0.587f, 0.587f, 0.587f, 1}},
        {FillEffect::Brightness, 0.5f, {1, 0.5f, 0.5f, 1}, {0.5f, 1, 0.5f, 1}},
    };
    for (const bool keepsPixels : {true, false}) {
        for (const auto& c : cases) {
            Stage tree;
            // Frame numbers start at 1. Doubled in size and centred on (60, 60), the frame covers
            // 40 to 80 and changes colour at x 60, so x 44 and 76 test that both ends are on
            // screen, and x 38 is just outside.
            auto image = display.newImageRect(tree.root().get(), sheet, 1, 40, 40);
            image->x = 60;
            image->y = 60;
            image->effect = c.effect;
            image->effectParam = c.param;
            SoftwareRenderer plain{240, 180, pictures};
            auto surface = SDL_CreateRGBSurfaceWithFormat(0, 240, 180, 32, SDL_PIXELFORMAT_RGB888);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
            {
                // The third argument makes the renderer let go of decoded pixels once they are
                // textures, hence the negation.
                TreeRenderer window(renderer, pictures, !keepsPixels);
                window.render(tree);  // as a window would have drawn it before
                // The second pass has to produce the effect again after the first may already have
                // given up the sheet's pixels.
                window.render(tree);
                SDL_RenderFlush(renderer);
                plain.render(tree);
                for (const auto& [x, y, want] : {std::tuple{44, 60, c.left}, {76, 60, c.right}}) {
                    EXPECT_THAT(plain.pixel(x, y), IsRgb(want.r, want.g, want.b, 0.02))
                        << static_cast<int>(c.effect) << " at " << x;
                    Uint8 r = 0, g = 0, b = 0;
                    const auto* row =
                        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
                    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g,
                               &b);
                    // The extra parentheses keep the commas inside the braces from being taken as
                    // separators of macro arguments.
                    EXPECT_THAT((Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}),
                                IsRgb(want.r, want.g, want.b, 0.02))
                        << static_cast<int>(c.effect) << " in the window at " << x;
                }
                EXPECT_TRUE(isBlack(plain.pixel(38, 60)));  // nothing of the sheet beside it
            }
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
    }
}

TEST_F(SoftwareRender, FillEffects) {
    auto grey = display.newImage(root(), "img/red.png", 20, 20);
    grey->effect = FillEffect::Greyscale;
    // Exposure multiplies by a power of two: 0.25 × 2 to the power 1 = 0.5. The brightness case
    // next to it adds instead, 0.25 + 0.5 = 0.75.
    auto exposed = display.newImage(root(), "img/dark.png", 60, 20);
    exposed->effect = FillEffect::Exposure;
    exposed->effectParam = 1;  // × 2
    auto bright = display.newImage(root(), "img/dark.png", 100, 20);
    bright->effect = FillEffect::Brightness;
    bright->effectParam = 0.5f;
    // The effect must also work on a plain colour without a picture: 0.2 + 0.3 = 0.5.
    auto rect = display.newRect(root(), 140, 20, 20, 20);
    rect->setFillColor(0.2f, 0.2f, 0.2f);
    rect->effect = FillEffect::Brightness;
    rect->effectParam = 0.3f;
    auto dashed = display.newLine(root(), {{0, 100}, {200, 100}});
    dashed->strokeWidth = 6;
    dashed->setStrokeColor(1, 1, 1);
    dashed->effect = FillEffect::Stripes;
    out.render(stage);

    const Color g = out.pixel(20, 20);
    EXPECT_NEAR(g.r, 0.299, 0.02);
    // Compares green and blue with the measured red rather than with 0.299, so a tint fails even
    // where each channel is near the expected grey.
    EXPECT_THAT(g, IsRgb(g.r, g.r, g.r, 0.01));
    EXPECT_THAT(out.pixel(60, 20), IsRgb(0.5, 0.5, 0.5, 0.02));
    EXPECT_THAT(out.pixel(100, 20), IsRgb(0.75, 0.75, 0.75, 0.02));
    EXPECT_THAT(out.pixel(140, 20), IsRgb(0.5, 0.5, 0.5, 0.02));
    // 8 on, 8 off along the line.
    EXPECT_THAT(out.pixel(4, 100), IsRgb(1, 1, 1, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(12, 100)));
    EXPECT_THAT(out.pixel(20, 100), IsRgb(1, 1, 1, 0.02));
    EXPECT_TRUE(isBlack(out.pixel(28, 100)));
    // Half of the 16 unit period, so lit and dark bands change places exactly: x 4 goes dark and x
    // 12 lights up.
    dashed->effectParam = 8;  // the phase moves the bands
    out.render(stage);
    EXPECT_TRUE(isBlack(out.pixel(4, 100)));
    EXPECT_THAT(out.pixel(12, 100), IsRgb(1, 1, 1, 0.02));
}

TEST_F(SoftwareRender, TextIsDrawnInItsFillColourAndRedrawnWhenChanged) {
    auto text = display.newText(root(), "HHHH", 120, 60, "Body", 48);
    text->setFillColor(1, 0, 0);
    // Lit pixels inside the text's bounds; false when any of them is not red.
    auto litRed = [this, &text](bool& onlyRed) {
        // The bounds are asked for on each call, so they follow the text as it is now.
        const Bounds b = text->contentBounds();
        int lit = 0;
        onlyRed = true;
        for (int y = static_cast<int>(b.yMin); y < static_cast<int>(b.yMax); ++y) {
            for (int x = static_cast<int>(b.xMin); x < static_cast<int>(b.xMax); ++x) {
                const Color c = out.pixel(x, y);
                // Counts pixels more than half red, which skips the fainter antialiased edges. The
                // colour check on the next line still covers those, since any green or blue at all
                // would show there.
                lit += c.r > 0.5f ? 1 : 0;
                onlyRed = onlyRed && c.g < 0.02f && c.b < 0.02f;
            }
        }
        return lit;
    };
    out.render(stage);
    bool onlyRed = false;
    const int four = litRed(onlyRed);
    EXPECT_GT(four, 100);
    EXPECT_TRUE(onlyRed);
    EXPECT_TRUE(isBlack(out.pixel(static_cast<int>(text->contentBounds().xMax) + 3, 60)));

    // Stems of the letters on the middle row: a stale texture stretched wider would keep 8.
    auto stems = [this, &text]() {
        // Counts changes from dark to lit along one row. The scan starts a pixel left of the
        // bounds so that the first stem also begins from dark. An H gives two stems as long as the
        // row misses its crossbar, so four letters give 8.
        const Bounds b = text->contentBounds();
        const int y = static_cast<int>((b.yMin + b.yMax) / 2);
        int count = 0;
        bool was = false;
        for (int x = static_cast<int>(b.xMin) - 1; x <= static_cast<int>(b.xMax) + 1; ++x) {
            const bool is = out.pixel(x, y).r > 0.5f;
            count += is && !was ? 1 : 0;
            was = is;
        }
        return count;
    };
    EXPECT_EQ(stems(), 8);
    text->setText("HHHHHH");  // the cached texture must not be reused
    out.render(stage);
    // Six letters of two stems each.
    EXPECT_EQ(stems(), 12);
}

// A tree renderer over a small surface, with one white picture and a font.
class TreeRendererCache : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::writePng(dir.path() / "a.png", 8, 8, [](int, int) {
            return Color{1, 1, 1, 1};
        });
        // The tests ask for a font called "Any", which is not mapped, so the text depends on this
        // fallback.
        fonts->setFallback(testing_support::kDejaVu);
    }
    // A test's own TreeRenderer is a local and is gone by now, so its textures are released before
    // the SDL renderer. The surface goes last because the software renderer draws into it.
    void TearDown() override {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    TempDir dir;
    std::shared_ptr<PictureStore> pictures = std::make_shared<PictureStore>(dir.path());
    std::shared_ptr<FontStore> fonts = std::make_shared<FontStore>(dir.path());
    Display display{pictures, fonts};
    // Must be declared before sdl, whose initialiser uses it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
};

TEST_F(TreeRendererCache, TexturesGoWithTheirPicturesAndTexts) {
    TreeRenderer renderer(sdl, pictures);
    Stage stage;
    auto image = display.newImage(stage.root().get(), "a.png", 10, 10);
    auto text = display.newText(stage.root().get(), "x", 30, 30, "Any", 20);
    renderer.render(stage);
    // One for the picture and one for the text.
    EXPECT_EQ(renderer.cachedTextures(), 2u);
    text->setText("y");
    renderer.render(stage);
    EXPECT_EQ(renderer.cachedTextures(), 2u);  // replaced, not added
    // Leaving the tree is not enough: the test's own pointer must go as well, or the object stays
    // alive. The cache drops the textures in the next render, not at the moment of removal.
    image->removeSelf();
    image.reset();
    text->removeSelf();
    text.reset();
    renderer.render(stage);
    EXPECT_EQ(renderer.cachedTextures(), 0u);
}

// The window hands freed heap pages back when this says so; a texture of a text that changed is
// not worth it.
TEST_F(TreeRendererCache, SaysWhenItLetPicturesGo) {
    TreeRenderer renderer(sdl, pictures, true);
    Stage stage;
    auto image = display.newImage(stage.root().get(), "a.png", 10, 10);
    auto text = display.newText(stage.root().get(), "x", 30, 30, "Any", 20);
    renderer.render(stage);
    EXPECT_TRUE(renderer.takePicturesLetGo());  // the decoded pixels, now a texture
    // Asking clears the answer, so a second call without a render in between says no.
    EXPECT_FALSE(renderer.takePicturesLetGo());
    text->setText("y");
    renderer.render(stage);
    // The text's old texture was replaced in this render, but that must not count as letting a
    // picture go.
    EXPECT_FALSE(renderer.takePicturesLetGo());
    image->removeSelf();
    image.reset();
    renderer.render(stage);
    EXPECT_TRUE(renderer.takePicturesLetGo());  // its texture
}

TEST_F(SoftwareRender, SavesThePngItDrew) {
    display.newRect(root(), 10, 10, 20, 20)->setFillColor(0, 1, 0);
    out.render(stage);
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(out.savePng(file));
    // Reads the file back through SDL_image, so the check covers what is on disk and not only the
    // return value.
    SDL_Surface* back = IMG_Load(file.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 240);
    EXPECT_EQ(back->h, 180);
    SDL_FreeSurface(back);
    // Starts after the successful save, so the single line counted is the one from the failure
    // below.
    testing_support::LogCapture log;
    EXPECT_FALSE(out.savePng(dir.path() / "no" / "such" / "dir.png"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(WindowRenderer, OpensOrSaysWhyNot) {
    std::string error;
    auto window = WindowRenderer::create(320, 180, error);
    // On a machine where no window can be opened the test still passes, provided the reason is
    // given.
    if (!window) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_GT(window->pixelSize().first, 0);
    Stage stage;
    // The size in pixels can differ from the 320 × 180 asked for, for example on a high density
    // display, so the metrics are taken from the window itself.
    stage.setMetrics(
        ScreenMetrics::forWindow(window->pixelSize().first, window->pixelSize().second));
    window->render(stage);
}

}  // namespace
}  // namespace platform
