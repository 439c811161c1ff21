// The letter list, the layout of keys and the stroke geometry: pure tables.
#include <gtest/gtest.h>

#include "objects/actors/game3.hpp"
#include "scenes/game3.hpp"

namespace app::test {
namespace {

// The letters given to layoutKey() as x-height ones. "x" is not in the list, so the "x" case below
// expects the tall box of 0.9 H, while "a" gets 0.45 H.
const std::vector<std::string> kSmall = {"a", "c", "e", "i", "m", "n", "o",
                                         "r", "s", "u", "v", "w", "z"};

// A single letter is followed by its capital, keyed with "c-". A digraph gets no capital and is
// listed twice instead. A list of just one letter repeats both of its entries, which makes four,
// and an empty list stays empty.
TEST(Game3Letters, SingleDigraphAndReview) {
    using List = std::vector<std::string>;
    EXPECT_EQ(game3Letters({"a"}), (List{"a", "a", "c-a", "c-a"}));
    EXPECT_EQ(game3Letters({"ch"}), (List{"ch", "ch"}));
    EXPECT_EQ(game3Letters({"a", "b", "c", "d"}),
              (List{"a", "c-a", "b", "c-b", "c", "c-c", "d", "c-d"}));
    EXPECT_EQ(game3Letters({"a", "ch"}), (List{"a", "c-a", "ch", "ch"}));
    EXPECT_TRUE(game3Letters({}).empty());
}

struct BoxCase {
    std::string key;
    std::vector<CharBox> boxes;  // x, y in fractions of W and H, size of H
};

TEST(Game3Layout, BoxesFitTheGuideLines) {
    const double W = 1920, H = 1080;
    const BoxCase cases[] = {
        {"a", {{"a", 0.5, 0.725, 0.45}}},
        {"c-a", {{"c-a", 0.5, 0.5, 0.9}}},  // a capital is never an x-height box
        {"x", {{"x", 0.5, 0.5, 0.9}}},
        {"ch", {{"c", 0.35, 0.725, 0.45}, {"h", 0.65, 0.5, 0.9}}},
        {"ng", {{"n", 0.35, 0.275, 0.45}, {"g", 0.65, 0.5, 0.9}}},
        {"ph", {{"p", 0.35, 0.628, 0.64}, {"h", 0.65, 0.372, 0.64}}},
        {"wh", {{"w", 0.34, 0.725, 0.45}, {"h", 0.69, 0.5, 0.9}}},
        {"igh", {{"i", 0.2, 0.5, 0.32}, {"g", 0.5, 0.628, 0.64}, {"h", 0.8, 0.372, 0.64}}},
        {"ough",
         {{"o", 0.5, 0.5, 0.32},
          {"u", 0.5, 0.5, 0.32},
          {"g", 0.5, 0.628, 0.64},
          {"h", 0.5, 0.372, 0.64}}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.key);
        const auto boxes = layoutKey(c.key, W, H, kSmall);
        // A fatal check, since the loop below indexes both lists with the same i.
        ASSERT_EQ(boxes.size(), c.boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].key, c.boxes[i].key);
            EXPECT_NEAR(boxes[i].x, c.boxes[i].x * W, 1e-9);
            EXPECT_NEAR(boxes[i].y, c.boxes[i].y * H, 1e-9);
            EXPECT_NEAR(boxes[i].size, c.boxes[i].size * H, 1e-9);
        }
    }
    // The same "a" in pixels: 0.45 * 1080 = 486 and 0.725 * 1080 = 783.
    const auto a = layoutKey("a", W, H, kSmall).front();
    EXPECT_NEAR(a.size, 486, 1e-9);
    EXPECT_NEAR(a.y, 783, 1e-9);
}

TEST(StrokeGeometry, CheckpointCountsByControlPoints) {
    // Each pair is the number of control points and the checkpoints expected from them. Three
    // points use a step of 0.07: 15 samples from 0 to 0.98, plus the end point, make 16. At a step
    // of 0.02 the count is 51, and it stays there from 8 points to 12.
    const std::pair<std::size_t, std::size_t> cases[] = {
        {1, 12}, {2, 14}, {3, 16}, {4, 18}, {5, 21}, {6, 26}, {7, 35}, {8, 51}, {12, 51}};
    for (const auto& [n, count] : cases) {
        SCOPED_TRACE(n);
        std::vector<TracePoint> controls;
        for (std::size_t i = 0; i < n; ++i) {
            // A dot for one point; otherwise a wavy stroke.
            controls.push_back({static_cast<double>(i) * 37.3, (i % 2 ? 1.0 : -1.0) * 11.1});
        }
        const auto points = checkpointsOf(controls);
        EXPECT_EQ(points.size(), count);
        // The ends are compared exactly, so a stroke must start and finish on its outer control
        // points, even where the step does not divide 1 evenly.
        EXPECT_EQ(points.front().x, controls.front().x);
        EXPECT_EQ(points.back().x, controls.back().x);
        EXPECT_EQ(points.back().y, controls.back().y);
    }
    EXPECT_DOUBLE_EQ(sampleStep(3), 0.07);
    EXPECT_DOUBLE_EQ(sampleStep(20), 0.02);
}

TEST(StrokeGeometry, BezierPassesThroughItsEnds) {
    const std::vector<TracePoint> quad = {{0, 0}, {50, 100}, {100, 0}};
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so y = 0.5 * 100 = 50: the curve reaches only
    // half the height of its middle control point.
    const TracePoint mid = bezierAt(quad, 0.5);
    EXPECT_DOUBLE_EQ(mid.x, 50);
    EXPECT_DOUBLE_EQ(mid.y, 50);
    EXPECT_DOUBLE_EQ(bezierAt(quad, 1).x, 100);
}

TEST(StrokeGeometry, SegmentDistance) {
    const TracePoint p{0, 0}, q{10, 0};
    EXPECT_DOUBLE_EQ(segmentDistance({5, 3}, p, q), 3);   // beside the segment
    // Beyond an end, the distance runs to that end: from (-3, 4) to p it is sqrt(9 + 16) = 5, not
    // the 4 to the endless line.
    EXPECT_DOUBLE_EQ(segmentDistance({-3, 4}, p, q), 5);  // before p
    EXPECT_DOUBLE_EQ(segmentDistance({13, 4}, p, q), 5);  // past q
    EXPECT_DOUBLE_EQ(segmentDistance({3, 4}, p, p), 5);   // p and q coincide
}

}  // namespace
}  // namespace app::test
