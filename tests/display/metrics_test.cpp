// Letterbox metrics: content 1920 × 1080 fitted uniformly, anchored left and top.
#include <gtest/gtest.h>

#include "platform/display/stage.hpp"

namespace platform {
namespace {

// Checks how a window's pixel size becomes one uniform scale and a visible content area. The
// smaller of width / 1920 and height / 1080 is the scale, so the nominal content fits whole and
// the other axis shows extra content.
TEST(ScreenMetrics, LetterboxForWindowShapes) {
    struct Case {
        const char* name;
        int w, h;
        float scale, actualW, actualH;
    };
    // For 1024 × 768 the ratios are 0.533 and 0.711; the first wins, and 768 / 0.533 gives a
    // height of 1440.
    const Case cases[] = {
        {"16:9 at content size", 1920, 1080, 1.0f, 1920, 1080},
        {"16:9 smaller", 1280, 720, 2.0f / 3, 1920, 1080},
        {"16:10", 1920, 1200, 1.0f, 1920, 1200},
        {"4:3", 1024, 768, 1024.0f / 1920, 1920, 1440},
        {"height 0.6 of width", 1000, 600, 1000.0f / 1920, 1920, 1152},
        {"wider than 16:9", 2560, 1080, 1.0f, 2560, 1080},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenMetrics m = ScreenMetrics::forWindow(c.w, c.h);
        EXPECT_FLOAT_EQ(m.scale, c.scale);
        EXPECT_NEAR(m.actualContentWidth, c.actualW, 1e-2);
        EXPECT_NEAR(m.actualContentHeight, c.actualH, 1e-2);
        EXPECT_FLOAT_EQ(m.safeWidth, m.actualContentWidth);
        EXPECT_FLOAT_EQ(m.safeHeight, m.actualContentHeight);
        // The nominal size stays fixed whatever the window; only the actual size grows.
        EXPECT_FLOAT_EQ(m.contentWidth, 1920);
        EXPECT_FLOAT_EQ(m.contentHeight, 1080);
        EXPECT_EQ(m.pixelWidth, c.w);
        // The window's bottom-right pixel is the bottom-right of the actual content.
        const Point far = m.toContent(static_cast<float>(c.w), static_cast<float>(c.h));
        EXPECT_NEAR(far.x, c.actualW, 1e-2);
        EXPECT_NEAR(far.y, c.actualH, 1e-2);
    }
}

TEST(ScreenMetrics, DegenerateWindowKeepsAUsableScale) {
    // Both plain ratios would be 0 here, and dividing by such a scale gives no usable size.
    const ScreenMetrics m = ScreenMetrics::forWindow(0, 0);
    EXPECT_GT(m.scale, 0);
    EXPECT_GT(m.actualContentWidth, 0);
}

}  // namespace
}  // namespace platform
