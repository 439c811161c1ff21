// Numbers of stage, skeleton, sheet and option records far beyond any sane value are held to
// a range in which no arithmetic on them overflows.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/log_capture.hpp"
#include "images/sheet_descriptor.hpp"
#include "logic/director_stage.hpp"
#include "logic/instance.hpp"
#include "platform/display/picture.hpp"
#include "platform/skeletal/atlas.hpp"
#include "platform/skeletal/skeleton_data.hpp"

namespace app {
namespace {

// 1e6 is a whole number below 2^24, so a float holds it as exactly as a double does and the checks
// can ask for equality whichever of the two a field is.
constexpr double kSane = 1e6;

TEST(FileNumbers, StageRecordsHoldHugeNumbersToTheSaneRange) {
    // The numbers are finite as doubles, yet -1e300 lies outside the range of a float, where a
    // narrowing conversion is undefined. A value on its way to a narrower type has to be clamped
    // before it is converted.
    const auto setup = StageSetup::fromJson(StageJson::parse(
        R"({"type": "effect", "x": 1e20, "y": -1e300, "xscale": 1e20, "yscale": -1e20,
            "rotation": 1e19, "alpha": 1e9, "time": 1e30})"));
    EXPECT_EQ(setup.x, kSane);
    EXPECT_EQ(setup.y, -kSane);
    EXPECT_EQ(setup.xscale, kSane);
    EXPECT_EQ(setup.yscale, -kSane);
    EXPECT_EQ(setup.rotation, kSane);
    EXPECT_EQ(setup.time, kSane);
    const auto event = StageEvent::fromJson(
        StageJson::parse(R"({"start_time": 1e40, "duration": 1e40, "xscale": 1e20,
                             "iterations": 1e20})"));
    EXPECT_EQ(event.duration, kSane);
    EXPECT_EQ(event.xscale, kSane);
    // Only the upper bound is asked for here, so a tighter limit on iterations would pass as well.
    EXPECT_LE(event.iterations, kSane);
    const auto effect = EffectDetails::fromJson(
        StageJson::parse(R"({"duration": 1e20, "xscale": 1e20, "yscale": -1e20})"));
    EXPECT_EQ(effect.duration, kSane);
    EXPECT_EQ(effect.xscale, kSane);
}

TEST(FileNumbers, OptionsHoldHugeNumbersToTheSaneRange) {
    const Options options = Options::parse(R"({"xscale": 1e20, "count": -1e20, "n": 12.6})");
    // The fallbacks passed here, 1 and 0, differ from the expected results, so a reader that
    // merely fell back to them would fail.
    EXPECT_EQ(option<double>(options, "xscale", 1), kSane);
    // -1e20 does not fit an int and converting it directly is undefined; held to -1e6 first, it
    // converts exactly.
    EXPECT_EQ(option<int>(options, "count", 0), -static_cast<int>(kSane));
    // A fraction is cut towards zero: 12.6 gives 12, where rounding would give 13.
    EXPECT_EQ(option<int>(options, "n", 0), 12);
}

TEST(FileNumbers, SkeletonAndAtlasNumbersAreHeldToTheSaneRange) {
    test_support::LogCapture log;
    // No page.png can be found in this folder, and the atlas must still load from its text alone.
    platform::PictureStore pictures("/nonexistent");
    // 2147483647 is the largest 32-bit int, so position plus size would already overflow. Held to
    // 1e6 each, the same sum is 2000000.
    const auto atlas = platform::skeletal::Atlas::load(
        "page.png\nsize: 2147483647, 2147483647\nfilter: Linear, Linear\nbody\n  rotate: false\n"
        "  xy: 2147483647, 2147483647\n  size: 2147483647, 2147483647\n"
        "  orig: 2147483647, 2147483647\n  offset: 0, 0\n  index: -1\n",
        pictures, "");
    ASSERT_TRUE(atlas);
    // 3e38 is still a finite float, but doubling it gives infinity; being finite is therefore not
    // enough to be let through.
    const auto skeleton = platform::skeletal::SkeletonData::load(
        R"({"bones": [{"name": "root", "x": 1e30, "y": -1e30, "scaleX": 3e38, "rotation": 1e25}]})",
        *atlas, 1.0f, "figure.json");
    ASSERT_EQ(skeleton->bones().size(), 1u);
    EXPECT_EQ(skeleton->bones()[0].x, kSane);
    EXPECT_EQ(skeleton->bones()[0].y, -kSane);
    EXPECT_EQ(skeleton->bones()[0].scaleX, kSane);
    EXPECT_EQ(skeleton->bones()[0].rotation, kSane);
    // Both outcomes are accepted: the region is left out, or it is kept with its numbers in range.
    if (const auto* region = atlas->findRegion("body")) {
        EXPECT_LE(region->width, kSane);
        EXPECT_LE(region->x, kSane);
    }
}

TEST(FileNumbers, SheetNumbersAreHeldToTheSaneRange) {
    std::string error;
    // The frame itself, 8 by 8 at 0, 0, fits the 64 by 64 sheet, so only the source numbers are
    // out of range. -2147483648 has no positive counterpart in a 32-bit int: even negating it
    // would overflow.
    const auto sheet = SheetDescriptor::fromJson(
        nlohmann::ordered_json::parse(R"({"sheetContentWidth": 64, "sheetContentHeight": 64,
            "frames": [{"name": "a", "x": 0, "y": 0, "width": 8, "height": 8,
                        "sourceX": -2147483648, "sourceWidth": 2147483647}]})"),
        error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->frames[0].sourceX, -static_cast<int>(kSane));
    EXPECT_EQ(sheet->frames[0].sourceWidth, static_cast<int>(kSane));
}

}  // namespace
}  // namespace app
