// Triangulation and band clipping: the areas they cover.
#include "platform/render/geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::render {
namespace {

// Adds half the absolute cross product of each triple of vertices, so winding makes no difference,
// while a spot covered twice is counted twice. An empty list gives 0, and a last triple that is
// incomplete is left out.
float area(const Triangles& t) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Point a = t[i].p, b = t[i + 1].p, c = t[i + 2].p;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}

TEST(Triangulate, CoversConcavePolygonsExactlyInEitherWinding) {
    struct Case {
        const char* name;
        std::vector<Point> polygon;
        float area;
    };
    // The L is a 10 × 4 bar plus a 4 × 6 leg, 40 + 24 = 64. The arrow is a 20 × 40 shaft plus a
    // head 40 wide and 8 high, 800 + 160.
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"L shape", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 64},
        {"L shape reversed", {{0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}, {0, 0}}, 64},
        {"arrow",
         {{-10, 0}, {-10, 40}, {-20, 40}, {0, 48}, {20, 40}, {10, 40}, {10, 0}},
         800 + 160},
        {"with collinear points", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Triangles t;
        fillPolygon(t, c.polygon, {1, 1, 1, 1});
        EXPECT_NEAR(area(t), c.area, 1e-3);
    }
    Triangles bowtie;  // self-intersecting: gives something, and returns
    fillPolygon(bowtie, {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, {1, 1, 1, 1});
    EXPECT_FALSE(bowtie.empty());
}

TEST(ClipToBands, KeepsHalfOfAWideRectAndInterpolatesColour) {
    Triangles rect;
    fillRect(rect, {0, 0, 64, 10}, {1, 1, 1, 1});
    applyGradient(rect, {0, 0, 64, 10}, {0, 0, 0, 1}, {1, 1, 1, 1}, GradientDirection::Right);
    const Triangles bands = clipToBands(rect, 8, 8, 0);
    EXPECT_NEAR(area(bands), 320, 1e-2);
    for (const Vertex& v : bands) {
        EXPECT_NEAR(v.color.r, v.p.x / 64, 1e-4);  // the gradient survives the cuts
        // With 8 kept and 8 dropped, kept pieces lie in the first half of every 16 units. The
        // slack admits vertices that sit on a cut at 8.
        EXPECT_LT(std::fmod(v.p.x, 16.0f), 8.0f + 1e-3f);
    }
    // The offset moves the cuts, but 64 is four whole periods, so 4 × 8 × 10 = 320 is still kept.
    EXPECT_NEAR(area(clipToBands(rect, 8, 8, 4)), 320, 1e-2);
}

}  // namespace
}  // namespace platform::render
