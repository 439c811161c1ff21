/*
 * Builds and reshapes flat lists of coloured triangles, three vertices each. The outline functions
 * produce points, and the fill and stroke functions append triangles for them to the caller's
 * list, so several shapes can share one list. Clipping, texture mapping and gradients then work on
 * finished triangles and need no knowledge of the shape they came from. Nothing is kept between
 * calls. Angles grow clockwise on screen because y points down, and closed outlines don't repeat
 * their first point: the functions that use them wrap the index instead.
 */
#include "platform/render/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The texture coordinate stays at zero until mapTexture sets it.
Vertex vertex(Point p, Color c) {
    return Vertex{p, c, {}};
}

// Colour and texture coordinate are mixed along with the position, so a cut edge keeps its
// gradient and picture in place.
Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return Vertex{{mix(a.p.x, b.p.x), mix(a.p.y, b.p.y)},
                  {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                   mix(a.color.a, b.color.a)},
                  {mix(a.uv.x, b.uv.x), mix(a.uv.y, b.uv.y)}};
}

// Twice the signed area of the triangle o, a, b: positive for a left turn in the maths sense (y
// up), zero when the points are collinear. For (0,0), (10,0), (10,10) it is 100.
float cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(const std::vector<Point>& v) {
    float area = 0;
    // The shoelace sum, with j trailing i by one and starting at the last point to close the
    // outline. The points (0,0), (10,0), (10,10) give 100 / 2 = 50.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        area += v[j].x * v[i].y - v[i].x * v[j].y;
    }
    return area / 2;
}

bool inTriangle(Point p, Point a, Point b, Point c) {
    const float d1 = cross(a, b, p);
    const float d2 = cross(b, c, p);
    const float d3 = cross(c, a, p);
    // A point is outside only when it lies left of one edge and right of another, so either
    // winding works and a point on an edge counts as inside.
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Sutherland–Hodgman against one vertical edge: keeps x >= limit (keepAbove) or x <= limit.
std::vector<Vertex> clipX(const std::vector<Vertex>& poly, float limit, bool keepAbove) {
    std::vector<Vertex> out;
    auto inside = [&](const Vertex& v) { return keepAbove ? v.p.x >= limit : v.p.x <= limit; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        const bool ia = inside(a);
        const bool ib = inside(b);
        if (ia) {
            out.push_back(a);
        }
        // The edge crosses the limit, so its ends differ in x and the division is never by zero.
        // From x = 4 to x = 16 with the limit at 10, the new vertex lies at 6 / 12 = 0.5 of the
        // way.
        if (ia != ib) {
            out.push_back(lerp(a, b, (limit - a.p.x) / (b.p.x - a.p.x)));
        }
    }
    return out;
}

}  // namespace

// Four times the square root of the radius, rounded up: radius 25 gives 20 segments and radius 100
// gives 40. The limits take over below radius 4 and above 576, and a negative radius counts as
// zero.
int circleSegments(float pixelRadius) {
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(pixelRadius, 0.0f)) * 4)), 8,
                      96);
}

std::vector<Point> circleOutline(Point centre, float radius, int segments) {
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    return out;
}

std::vector<Point> roundedRectOutline(const Bounds& b, float radius, int segmentsPerCorner) {
    // The point count depends on the segments alone and not on the radius, so two outlines made
    // with the same segment count can be paired by fillRing even when their radii differ.
    const float r = std::clamp(radius, 0.0f, std::min(b.width(), b.height()) / 2);
    const int n = std::max(1, segmentsPerCorner);
    // Corner centres, clockwise from top-left (y down), each with its start angle.
    const Point centres[] = {{b.xMin + r, b.yMin + r},
                             {b.xMax - r, b.yMin + r},
                             {b.xMax - r, b.yMax - r},
                             {b.xMin + r, b.yMax - r}};
    // With y down, pi points left and 1.5 pi points up. For a box at (0,0) with r = 10, the first
    // corner therefore runs from (0,10) to (10,0).
    const float starts[] = {kPi, 1.5f * kPi, 0, 0.5f * kPi};
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(4 * (n + 1)));
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= n; ++i) {
            const float t = starts[c] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({centres[c].x + r * std::cos(t), centres[c].y + r * std::sin(t)});
        }
    }
    return out;
}

void fillConvex(Triangles& out, const std::vector<Point>& outline, Color color) {
    if (outline.size() < 3) {
        return;
    }
    // The mean of the vertices lies inside any convex outline, so the fan's triangles don't
    // overlap. A concave outline has to go through fillPolygon.
    Point centre{};
    for (const Point& p : outline) {
        centre.x += p.x;
        centre.y += p.y;
    }
    centre.x /= static_cast<float>(outline.size());
    centre.y /= static_cast<float>(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        out.push_back(vertex(centre, color));
        out.push_back(vertex(outline[i], color));
        out.push_back(vertex(outline[(i + 1) % outline.size()], color));
    }
}

void fillRing(Triangles& out, const std::vector<Point>& outer, const std::vector<Point>& inner,
              Color color) {
    // Points are paired by index, so both outlines must start at the same side and run the same
    // way. Surplus points of the longer one are ignored.
    const std::size_t n = std::min(outer.size(), inner.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        out.push_back(vertex(outer[i], color));
        out.push_back(vertex(outer[j], color));
        out.push_back(vertex(inner[j], color));
        out.push_back(vertex(outer[i], color));
        out.push_back(vertex(inner[j], color));
        out.push_back(vertex(inner[i], color));
    }
}

void fillRect(Triangles& out, const Bounds& b, Color color) {
    const Point tl{b.xMin, b.yMin}, tr{b.xMax, b.yMin}, br{b.xMax, b.yMax}, bl{b.xMin, b.yMax};
    for (Point p : {tl, tr, br, tl, br, bl}) {
        out.push_back(vertex(p, color));
    }
}

std::vector<std::array<int, 3>> triangulate(const std::vector<Point>& polygon) {
    std::vector<std::array<int, 3>> out;
    const int n = static_cast<int>(polygon.size());
    if (n < 3) {
        return out;
    }
    std::vector<int> idx(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        idx[static_cast<std::size_t>(i)] = i;
    }
    // Work counter-clockwise in the maths sense (positive area).
    if (signedArea(polygon) < 0) {
        std::reverse(idx.begin(), idx.end());
    }
    int guard = 0;
    // Each pass that goes on has removed one vertex, so n - 3 passes are enough and the guard is
    // just an upper limit.
    while (idx.size() > 3 && guard < 2 * n * n) {
        ++guard;
        bool clipped = false;
        const std::size_t m = idx.size();
        for (std::size_t i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m];
            const int ib = idx[i];
            const int ic = idx[(i + 1) % m];
            const Point a = polygon[static_cast<std::size_t>(ia)];
            const Point b = polygon[static_cast<std::size_t>(ib)];
            const Point c = polygon[static_cast<std::size_t>(ic)];
            const float turn = cross(a, b, c);
            if (turn <= 0) {
                if (turn == 0) {  // collinear: the middle point adds nothing
                    idx.erase(idx.begin() + static_cast<long>(i));
                    clipped = true;
                    break;
                }
                continue;  // reflex
            }
            bool ear = true;
            // An ear may be cut off only if no other remaining vertex lies in it or on its edge;
            // otherwise the triangle would cover ground outside the polygon.
            for (int k : idx) {
                if (k != ia && k != ib && k != ic &&
                    inTriangle(polygon[static_cast<std::size_t>(k)], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (ear) {
                out.push_back({ia, ib, ic});
                idx.erase(idx.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
        }
        if (!clipped) {
            break;  // self-intersecting outline: fan what is left
        }
    }
    // Normally three vertices are left and this adds the last triangle. A convex pentagon gives
    // two ears and this one, n - 2 in all; each collinear point dropped makes it one fewer.
    for (std::size_t i = 1; i + 1 < idx.size(); ++i) {
        out.push_back({idx[0], idx[i], idx[i + 1]});
    }
    return out;
}

void fillPolygon(Triangles& out, const std::vector<Point>& polygon, Color color) {
    for (const auto& t : triangulate(polygon)) {
        for (int k : t) {
            out.push_back(vertex(polygon[static_cast<std::size_t>(k)], color));
        }
    }
}

void strokePolyline(Triangles& out, const std::vector<Point>& points, bool closed, float width,
                    Color color, int jointSegments) {
    if (points.size() < 2 || width <= 0) {
        return;
    }
    const float h = width / 2;
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % points.size()];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float len = std::hypot(dx, dy);
        // Repeated points have no direction, and dividing by their length would fail.
        if (len <= 0) {
            continue;
        }
        // The segment's normal, scaled to half the width. From (0,0) to (10,0) with width 4 it is
        // (0,2), so the quad spans y from -2 to 2.
        const float nx = -dy / len * h;
        const float ny = dx / len * h;
        const Point a1{a.x + nx, a.y + ny}, a2{a.x - nx, a.y - ny};
        const Point b1{b.x + nx, b.y + ny}, b2{b.x - nx, b.y - ny};
        for (Point p : {a1, b1, b2, a1, b2, a2}) {
            out.push_back(vertex(p, color));
        }
    }
    // An open line gets no disc at its two ends, while a closed one has a joint at every point.
    // Fewer than three joint segments turns the joints off, as no disc can be made from them.
    const std::size_t first = closed ? 0 : 1;
    const std::size_t last = closed ? points.size() : points.size() - 1;
    for (std::size_t i = first; i < last && jointSegments >= 3; ++i) {
        fillConvex(out, circleOutline(points[i], h, jointSegments), color);
    }
}

Triangles clipToBands(const Triangles& in, float on, float off, float phase) {
    Triangles out;
    const float period = on + off;
    if (on <= 0 || period <= 0) {
        return out;
    }
    for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
        const float lo = std::min({in[t].p.x, in[t + 1].p.x, in[t + 2].p.x});
        const float hi = std::max({in[t].p.x, in[t + 1].p.x, in[t + 2].p.x});
        // The range of bands the triangle can reach; floor keeps this right left of the phase too.
        // With on = 10, off = 5, phase = 0 and x from 12 to 32, k runs from 0 to 2: band 0 to 10
        // yields nothing, 15 to 25 is kept whole and 30 to 40 is kept up to 32.
        const long first = static_cast<long>(std::floor((lo - phase) / period));
        const long last = static_cast<long>(std::floor((hi - phase) / period));
        for (long k = first; k <= last; ++k) {
            const float a = phase + static_cast<float>(k) * period;
            std::vector<Vertex> poly{in[t], in[t + 1], in[t + 2]};
            poly = clipX(clipX(poly, a, true), a + on, false);
            // Two cuts turn a triangle into a convex polygon of at most five vertices, which a fan
            // from its first vertex covers. An empty result adds nothing.
            for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
                out.push_back(poly[0]);
                out.push_back(poly[i]);
                out.push_back(poly[i + 1]);
            }
        }
    }
    return out;
}

void mapTexture(Triangles& tris, const Bounds& area, const Bounds& uvArea) {
    // An area without width or height divides by 1 instead of zero.
    const float w = area.width() != 0 ? area.width() : 1;
    const float h = area.height() != 0 ? area.height() : 1;
    for (Vertex& v : tris) {
        const float s = (v.p.x - area.xMin) / w;
        const float t = (v.p.y - area.yMin) / h;
        // Nothing is clamped, so a vertex outside the area gets a coordinate outside uvArea. At a
        // quarter of the area's width, a u range of 0.5 to 1 gives 0.625.
        v.uv = {uvArea.xMin + s * uvArea.width(), uvArea.yMin + t * uvArea.height()};
    }
}

GradientDirection gradientDirection(const std::string& name) {
    // The comparison is case-sensitive, so "Up" falls through to Down.
    if (name == "up") {
        return GradientDirection::Up;
    }
    if (name == "right") {
        return GradientDirection::Right;
    }
    if (name == "left") {
        return GradientDirection::Left;
    }
    return GradientDirection::Down;
}

void applyGradient(Triangles& tris, const Bounds& area, Color from, Color to,
                   GradientDirection direction) {
    for (Vertex& v : tris) {
        float t = 0;
        switch (direction) {
            case GradientDirection::Down:
                // A flat area has no length to measure along and takes the start colour
                // throughout.
                t = area.height() != 0 ? (v.p.y - area.yMin) / area.height() : 0;
                break;
            case GradientDirection::Up:
                t = area.height() != 0 ? (area.yMax - v.p.y) / area.height() : 0;
                break;
            case GradientDirection::Right:
                t = area.width() != 0 ? (v.p.x - area.xMin) / area.width() : 0;
                break;
            case GradientDirection::Left:
                t = area.width() != 0 ? (area.xMax - v.p.x) / area.width() : 0;
                break;
        }
        // Vertices beyond the area, such as those of a stroke around it, take the nearest end
        // colour.
        t = std::clamp(t, 0.0f, 1.0f);
        // The vertex's old red, green and blue are replaced and only its alpha counts. With alpha
        // 0.5 and a gradient from alpha 1 to 0, the result at t = 0.25 is 0.75 * 0.5 = 0.375.
        const float a = v.color.a;
        v.color = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                   from.b + (to.b - from.b) * t, (from.a + (to.a - from.a) * t) * a};
    }
}

}  // namespace platform::render
