/*
 * Works out sizes, bounds and hit tests for circles, lines and polygons. Line and polygon sizes
 * come from the points on each call, so no stored size can go stale. Hit tests first bring the
 * point into local coordinates with contentToLocal().
 */
#include "platform/display/shapes.hpp"

namespace platform {
namespace {

Bounds pointBounds(const std::vector<Point>& points) {
    if (points.empty()) {
        return {};
    }
    // Starts from a real point, so that bounds away from the origin do not stretch to it.
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        b.include(p);
    }
    return b;
}

// Even-odd rule.
bool insidePolygon(const std::vector<Point>& v, Point p) {
    bool inside = false;
    // j trails i, so the first pass tests the closing edge from last to first vertex.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        // The ends must lie on different sides of p.y, which also rules out a zero divisor below.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

bool Circle::hitTest(Point content) const {
    if (radius <= 0) {
        return false;
    }
    const Point p = contentToLocal(content);
    const Bounds b = localBounds();
    const float dx = p.x - (b.xMin + b.xMax) / 2;
    const float dy = p.y - (b.yMin + b.yMax) / 2;
    return dx * dx + dy * dy <= radius * radius;
}

float Line::width() const {
    return pointBounds(points_).width();
}
float Line::height() const {
    return pointBounds(points_).height();
}
Bounds Line::localBounds() const {
    Bounds b = pointBounds(points_);
    // Widen by the stroke so that a straight line has an area.
    const float h = strokeWidth / 2;
    // With a stroke of 1, a level line at y = 5 spans 4.5 to 5.5.
    return {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
}

Polygon::Polygon(std::vector<Point> vertices)
    : DisplayObject(ObjectKind::Polygon), vertices_(std::move(vertices)) {
    // Vertices from x = 10 to 30 have cx = 20 and end up from -10 to 10.
    const Bounds b = pointBounds(vertices_);
    const float cx = (b.xMin + b.xMax) / 2;
    const float cy = (b.yMin + b.yMax) / 2;
    for (Point& p : vertices_) {
        p.x -= cx;
        p.y -= cy;
    }
}

float Polygon::width() const {
    return pointBounds(vertices_).width();
}
float Polygon::height() const {
    return pointBounds(vertices_).height();
}

Point Polygon::anchorOffset() const {
    // For width 20 and anchorX_ 0 this gives 10, which moves the left edge from -10 to 0.
    return {(0.5f - anchorX_) * width(), (0.5f - anchorY_) * height()};
}

Bounds Polygon::localBounds() const {
    Bounds b = pointBounds(vertices_);
    const Point o = anchorOffset();
    return {b.xMin + o.x, b.yMin + o.y, b.xMax + o.x, b.yMax + o.y};
}

bool Polygon::hitTest(Point content) const {
    if (vertices_.size() < 3) {
        return false;
    }
    const Point p = contentToLocal(content);
    const Point o = anchorOffset();
    return insidePolygon(vertices_, {p.x - o.x, p.y - o.y});
}

}  // namespace platform
