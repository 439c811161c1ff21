// The parental gate's tap counting and the backdrops' scaling.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "objects/background/parent_lock.hpp"
#include "screen_harness.hpp"

namespace app::test {
namespace {

// The OK button is tapped 280 below the middle of the 1080-high screen, so at y 820. The beside
// point at (100, 100) lies far from it, towards a corner.
constexpr float kOkX = 960, kOkY = 540 + 280;
constexpr float kBesideX = 100, kBesideY = 100;

// One row of the tap table: okTaps taps on OK come first, then at most one tap beside it.
// expectedOpen drives the image check, the bin check and the ownership check, so a row can't
// expect the gate to be half closed.
struct GateCase {
    const char* name;
    int okTaps;
    bool thenTapBeside;
    int expectedCalls;
    bool expectedOpen;
};

class GateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateTest, CountsCompletedTapsOnOk) {
    const GateCase& c = GetParam();
    PieceHarness h;
    h.open("scenes.intro");
    // The static cast does no type check, so it relies on "parentlock" building a ParentLock. An
    // unknown factory name gives null, which survives the cast and stops the test at the assertion
    // below.
    auto gate = std::static_pointer_cast<ParentLock>(h.make("parentlock"));
    ASSERT_TRUE(gate);
    int calls = 0;
    // The callback compares against a raw pointer because a captured shared pointer would be
    // stored inside the gate itself. That cycle would keep the gate alive and make the expiry
    // check at the end fail.
    const Instance* raw = gate.get();
    gate->okFunction = [&calls, raw](const InstancePtr& passed) {
        ++calls;
        EXPECT_EQ(passed.get(), raw);
    };
    const std::weak_ptr<ParentLock> weakGate = gate;
    for (int i = 0; i < c.okTaps; ++i) {
        h.tap(kOkX, kOkY);
        h.advance(2000);  // however slow: there is no time limit
    }
    // After four OK taps this closes the gate without calling okFunction. With no OK taps before
    // it, a single tap beside is enough to close it.
    if (c.thenTapBeside) {
        h.tap(kBesideX, kBesideY);
    }
    EXPECT_EQ(calls, c.expectedCalls);
    // The test still holds its own reference here, so a closed gate can be inspected: its image is
    // gone and its id has left the bin.
    EXPECT_EQ(gate->image != nullptr, c.expectedOpen);
    EXPECT_EQ(h.bins().bin("background").contains(gate->id), c.expectedOpen);
    // Dropping the test's reference shows who else owns the gate. An open one must live on, while
    // a closed one must be freed at once, so this has to follow the checks that read gate.
    gate.reset();
    EXPECT_EQ(weakGate.expired(), !c.expectedOpen);
}

// The rows sit on both sides of the limit: four taps leave the gate open with no call, the fifth
// calls okFunction once and closes it. A sixth tap must not raise the count to two.
INSTANTIATE_TEST_SUITE_P(Taps, GateTest,
                         ::testing::Values(GateCase{"FourThenBeside", 4, true, 0, false},
                                           GateCase{"FourStaysOpen", 4, false, 0, true},
                                           GateCase{"FiveOpens", 5, false, 1, false},
                                           GateCase{"SixthTapFindsNoGate", 6, false, 1, false},
                                           GateCase{"BesideAtOnce", 0, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gate, SwallowsEveryTouchAndTheGatePictureTakesNone) {
    PieceHarness h;
    h.open("scenes.intro");
    auto gate = h.make("parentlock");
    // A touch on the gate picture (its top edge) reaches the dim rectangle behind it and closes
    // the gate, and no touch passes the gate.
    EXPECT_TRUE(h.engine->touches().dispatch(platform::TouchPhase::Began, 960, 400, 0, 0));
    // Touches are dispatched directly because PieceHarness::tap returns nothing, and here it
    // matters that both phases report the touch as taken.
    EXPECT_TRUE(h.engine->touches().dispatch(platform::TouchPhase::Ended, 960, 400, 0, 0));
    EXPECT_EQ(gate->image, nullptr);
}

// Scale and size are kept apart: width and height are the unscaled size of the image. The covering
// case therefore expects 400 × 100 although it shows at 4320 × 1080.
struct BackdropCase {
    const char* name;
    Options options;
    float xScale, yScale, width, height;
    bool isRect;
};

class BackdropTest : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(BackdropTest, CoversOrStretchesOrFills) {
    const BackdropCase& c = GetParam();
    PieceHarness h;
    h.open("scenes.menu");
    auto backdrop = h.make("background", 960, 540, c.options);
    ASSERT_TRUE(backdrop && backdrop->image);
    const auto& image = backdrop->image;
    EXPECT_FLOAT_EQ(image->xScale, c.xScale);
    EXPECT_FLOAT_EQ(image->yScale, c.yScale);
    EXPECT_FLOAT_EQ(image->width(), c.width);
    EXPECT_FLOAT_EQ(image->height(), c.height);
    EXPECT_EQ(image->kind() == platform::ObjectKind::Rect, c.isRect);
    EXPECT_EQ(image->x, 960);
    EXPECT_EQ(backdrop->displaylevel, "displaylevel7");
    EXPECT_TRUE(backdrop->bins.contains("background"));
}

// Covering uses the larger of the two ratios for both axes, so no strip of screen stays bare,
// while stretching uses each axis's own ratio. Rectangles are made at their final size and keep
// scale 1, with the full screen as the size when the picture is missing.
INSTANTIATE_TEST_SUITE_P(
    Options, BackdropTest,
    ::testing::Values(
        // 400 × 100 into 1920 × 1080: 4.8 across, 10.8 down.
        BackdropCase{"Covers",
                     {{"imagepath", "images/backgrounds/wide.png"}},
                     10.8f,
                     10.8f,
                     400,
                     100,
                     false},
        BackdropCase{"Stretches",
                     {{"imagepath", "images/backgrounds/wide.png"}, {"iregularscale", true}},
                     4.8f,
                     10.8f,
                     400,
                     100,
                     false},
        BackdropCase{"PlainRectangle", {{"width", 300}, {"height", 200}}, 1, 1, 300, 200, true},
        BackdropCase{"MissingPictureFallsBackToRectangle",
                     {{"imagepath", "images/backgrounds/none.png"}},
                     1,
                     1,
                     1920,
                     1080,
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Backdrop, RectangleTakesColourAndLevel) {
    PieceHarness h;
    h.open("scenes.menu");
    auto bar = h.make("plainbackground", 0, 540,
                      {{"color", {0.2, 0.4, 0.6}}, {"displaylevel", "displaylevel1"}});
    ASSERT_TRUE(bar && bar->image);
    // Three colour components are given, so the fourth, 1, has to be filled in by the piece.
    const platform::Color expected{0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(bar->image->fill->color, expected);
    EXPECT_EQ(bar->image->parent(), h.bins().display("displaylevel1").get());
}

}  // namespace
}  // namespace app::test
