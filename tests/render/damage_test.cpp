// Redrawing only what changed: after every kind of change, the kept frame must equal a full
// redraw of the same tree pixel for pixel (what the window shows and what a headless screenshot
// writes), and a frame with no change draws nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../display/test_support.hpp"
#include "platform/display/display.hpp"
#include "platform/render/software_renderer.hpp"

namespace platform {
namespace {

using testing_support::TempDir;

constexpr int kW = 320;
constexpr int kH = 200;

// Pixels that differ between two surfaces of the same size.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    // Both surfaces must share one pixel format of four bytes, as raw bytes are compared. Rows are
    // found through each surface's own pitch, since a row may be padded. The fourth byte of a
    // pixel is left out of the comparison.
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa =
            static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* pb =
            static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            n += std::memcmp(pa + x * 4, pb + x * 4, 3) != 0 ? 1 : 0;
        }
    }
    return n;
}

// Rectangles are simply added up, so an area covered by two of them counts twice.
double redrawnArea(const SoftwareRenderer& r) {
    double sum = 0;
    for (const Bounds& b : r.lastRedrawn()) {
        sum += static_cast<double>(b.width()) * b.height();
    }
    return sum;
}

// Builds one scene with a gradient, a scaled and turned image, a group, a clipped container, text
// and a line, and keeps a pointer to each object so that a test can change just one property. The
// bool parameter goes to renderChanges, so each test runs once for each of the two output ways.
class Damage : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // Red encodes the column and green the row, as steps of 1/31 from 0 to 1. A pixel read
        // back from the window thus tells which part of the picture it shows.
        testing_support::writePng(dir.path() / "img" / "grad.png", 32, 32, [](int x, int y) {
            return Color{x / 31.0f, y / 31.0f, 0.5f, 1};
        });
        fonts->mapFont("Body", testing_support::kDejaVu);
        stage.setMetrics(ScreenMetrics::forWindow(kW, kH));
        back = display.newRect(root(), 960, 540, 1920, 1080);
        back->fill = Paint::gradient({0, 0.3f, 0.6f, 1}, {0.9f, 0.8f, 0.2f, 1});
        image = display.newImage(root(), "img/grad.png", 300, 300);
        image->xScale = 4;
        image->yScale = 4;
        image->rotation = 20;
        group = display.newGroup(root());
        group->x = 1200;
        group->y = 400;
        circle = display.newCircle(group.get(), 0, 0, 90);
        circle->setFillColor(1, 0, 0);
        circle->strokeWidth = 12;
        circle->setStrokeColor(1, 1, 1);
        text = display.newText(group.get(), "hello", 0, 200, "Body", 80);
        box = display.newContainer(root(), 400, 300);
        box->x = 500;
        box->y = 800;
        inBox = display.newRect(box.get(), 0, 0, 300, 120);
        inBox->setFillColor(0, 1, 0);
        line = display.newLine(root(), {{100, 1000}, {400, 950}});
        line->strokeWidth = 10;
        line->setStrokeColor(1, 0, 1);
    }
    Group* root() { return stage.root().get(); }

    // Draws the changed frame, checks it against a full redraw, and returns the share redrawn.
    double frameMatches(const std::string& what) {
        const bool drawn = window.renderChanges(stage, GetParam());
        screenshot.render(stage);
        EXPECT_TRUE(drawn) << what;
        EXPECT_EQ(differingPixels(window.surface(), screenshot.surface()), 0) << what;
        return redrawnArea(window) / (kW * kH);
    }

    // Declaration order matters from here on: the stores take their path from dir, and the display
    // and both renderers take the stores, so each must be constructed after what it uses.
    TempDir dir;
    std::shared_ptr<PictureStore> pictures = std::make_shared<PictureStore>(dir.path());
    std::shared_ptr<FontStore> fonts = std::make_shared<FontStore>(dir.path());
    Display display{pictures, fonts};
    Stage stage;
    SoftwareRenderer window{kW, kH, pictures};
    SoftwareRenderer screenshot{kW, kH, pictures};
    std::shared_ptr<RectShape> back;
    std::shared_ptr<Image> image;
    std::shared_ptr<Group> group;
    std::shared_ptr<Circle> circle;
    std::shared_ptr<Text> text;
    std::shared_ptr<Container> box;
    std::shared_ptr<RectShape> inBox;
    std::shared_ptr<Line> line;
};

// The changes run in order on the same tree and add up, so each entry starts from the state the
// earlier ones left. An entry moved or inserted in the middle can alter what later ones test.
TEST_P(Damage, EveryKindOfChangeRedrawsToTheSamePixelsAsAFullFrame) {
    ASSERT_TRUE(window.ok());
    // There is no earlier frame to keep yet, so practically the whole window must be drawn.
    EXPECT_GT(frameMatches("first frame"), 0.99);
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"move", [&] { circle->x = 40; }},
        {"scale", [&] { circle->xScale = 0.5f; }},
        {"rotate", [&] { image->rotation = 35; }},
        {"alpha", [&] { text->alpha = 0.4f; }},
        {"fill", [&] { circle->setFillColor(0, 0, 1); }},
        {"stroke", [&] { circle->strokeWidth = 2; }},
        {"text", [&] { text->setText("a longer text"); }},
        {"anchor", [&] { inBox->setAnchor(0, 0); }},
        {"size", [&] { inBox->setWidth(100); }},
        {"effect", [&] { image->effect = FillEffect::Greyscale; }},
        {"line grows",
         [&] {
             // The new point lies outside the line's old extent, so the redrawn area has to follow
             // the new one.
             line->append({600, 1050});
         }},
        {"moved inside a clip", [&] { inBox->y = 140; }},
        {"group moves", [&] { group->y = 300; }},
        {"hidden",
         [&] {
             // The circle also moves while its group is hidden. The next entry shows the group
             // again and must draw the circle at its new place, with nothing left at the old one.
             group->isVisible = false;
             circle->x = -200;
         }},
        {"shown", [&] { group->isVisible = true; }},
        {"to front", [&] { image->parent()->toFront(image.get()); }},
        {"removed", [&] { inBox->removeSelf(); }},
        {"inserted", [&] { display.newRect(box.get(), 50, 50, 60, 60)->setFillColor(1, 1, 0); }},
        {"moved to another group", [&] { group->insert(line); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // Matching pixels alone would also pass if every change redrew everything; this limit
        // rules that out.
        EXPECT_LT(frameMatches(what), 1.0) << what << " redrew the whole frame";
    }
}

TEST_P(Damage, NothingChangedDrawsNothingAndASmallChangeLittle) {
    ASSERT_TRUE(window.ok());
    // Sets up the kept frame that the following calls are compared with.
    frameMatches("first frame");
    EXPECT_FALSE(window.renderChanges(stage, GetParam()));
    circle->x = circle->x;  // the same value is no change
    // Setting an anchor on this group must not count as a visible change either.
    group->setAnchor(0.5f, 0.5f);
    EXPECT_FALSE(window.renderChanges(stage, GetParam()));
    inBox->x = 10;
    EXPECT_LT(frameMatches("small move"), 0.1);
    group->isVisible = false;
    // Hiding is itself a change and has to be drawn once. Only after that frame can edits below
    // the group count as invisible.
    frameMatches("hidden");
    circle->x = 10;
    text->setText("unseen");
    EXPECT_FALSE(window.renderChanges(stage, GetParam())) << "a change under a hidden group";
}

// Changes spread over the whole window stay small rectangles rather than one box around them.
TEST_P(Damage, ManySmallChangesAcrossTheWindowRedrawLittle) {
    ASSERT_TRUE(window.ok());
    std::vector<std::shared_ptr<RectShape>> dots;
    for (int i = 0; i < 30; ++i) {
        // Lays out six columns and five rows: i = 7 is column 1, row 1, centred at (440, 300).
        dots.push_back(display.newRect(root(), 100 + (i % 6) * 340, 80 + (i / 6) * 220, 30, 30));
        dots.back()->setFillColor(1, 1, 1);
    }
    frameMatches("first frame");
    for (const auto& dot : dots) {
        dot->x += 6;
    }
    // One box around all the dots would span x 85 to 1821 and y 65 to 975, well over this share of
    // the window. At most 16 rectangles for 30 dots means that neighbours have to be merged.
    EXPECT_LT(frameMatches("every dot moved"), 0.35);
    EXPECT_LE(window.lastRedrawn().size(), 16u);
}

// A picture far larger than the window shows the right part of itself at every edge.
TEST_P(Damage, APictureReachingPastEveryEdgeShowsItsMiddle) {
    ASSERT_TRUE(window.ok());
    // Scaled by 100, the 32-pixel picture is 3200 units wide and reaches from x -640 to 2560.
    // Content x 0 is thus 640 units in, which is column 6.4.
    auto wide = display.newImage(root(), "img/grad.png", 960, 540);
    wide->xScale = 100;
    wide->yScale = 100;
    frameMatches("first frame");
    // Content x 0 and 1920 fall on picture columns 6.4 and 25.6 (of 32), rows likewise.
    EXPECT_NEAR(window.pixel(0, 0).r, 6 / 31.0, 0.05);
    // The tolerance of 0.05 is about one and a half colour steps of 1/31, so it allows for
    // smoothing between neighbouring columns but not for a wrong part of the picture.
    EXPECT_NEAR(window.pixel(kW - 1, 0).r, 25 / 31.0, 0.05);
    EXPECT_NEAR(window.pixel(0, 0).g, 10 / 31.0, 0.05);
    EXPECT_NEAR(window.pixel(0, kH - 1).g, 21 / 31.0, 0.05);
    wide->x += 3;
    frameMatches("moved");
}

TEST_P(Damage, ANewSizeRedrawsEverything) {
    ASSERT_TRUE(window.ok());
    frameMatches("first frame");
    // No object in the tree changes and the renderer keeps its size; only the mapping from content
    // to pixels does. That moves everything on the screen, so nothing of the kept frame may be
    // reused.
    stage.setMetrics(ScreenMetrics::forWindow(kW / 2, kH / 2));
    EXPECT_GT(frameMatches("smaller content scale"), 0.99);
}

// Runs the whole suite for both values of the flag, named Kept for true and ViaTexture for false
// in the test output.
INSTANTIATE_TEST_SUITE_P(Output, Damage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Kept" : "ViaTexture"; });

}  // namespace
}  // namespace platform
