// Triangle geometry of the display objects in their local coordinates: fans for convex outlines,
// ear clipping for other polygons, stroked polylines, and the band clipping of the stripes effect.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/geometry.hpp"

namespace platform::render {

struct Vertex {
    Point p;
    Color color;
    Point uv;
};

// Three vertices per triangle.
using Triangles = std::vector<Vertex>;

// Segments for a full circle of this radius in pixels: smooth at any size, cheap when small.
int circleSegments(float pixelRadius);

std::vector<Point> circleOutline(Point centre, float radius, int segments);
// Clockwise from the top-left corner; radius is clamped to half the shorter side.
std::vector<Point> roundedRectOutline(const Bounds& b, float radius, int segmentsPerCorner);

// Fills a convex outline as a fan around its centroid.
void fillConvex(Triangles& out, const std::vector<Point>& outline, Color color);
// Fills the band between two closed outlines of the same vertex count.
void fillRing(Triangles& out, const std::vector<Point>& outer, const std::vector<Point>& inner,
              Color color);
void fillRect(Triangles& out, const Bounds& b, Color color);

// Ear clipping of a simple polygon (either winding): indices of its triangles.
std::vector<std::array<int, 3>> triangulate(const std::vector<Point>& polygon);
void fillPolygon(Triangles& out, const std::vector<Point>& polygon, Color color);

// A polyline of the given width, one quad per segment, with round joints between segments
// (butt ends when open).
void strokePolyline(Triangles& out, const std::vector<Point>& points, bool closed, float width,
                    Color color, int jointSegments);

// Keeps the parts of the triangles that lie in bands [phase + k·(on+off), … + on) along x.
Triangles clipToBands(const Triangles& in, float on, float off, float phase);

// Sets each vertex's texture coordinate from its position in `area`, mapped onto `uvArea`.
void mapTexture(Triangles& tris, const Bounds& area, const Bounds& uvArea);

enum class GradientDirection { Down, Up, Right, Left };
// "down" (from at the top, to at the bottom), "up", "left", "right"; anything else is "down".
GradientDirection gradientDirection(const std::string& name);

// Colours each vertex along a linear gradient over `area`, keeping the vertex's alpha as a factor.
void applyGradient(Triangles& tris, const Bounds& area, Color from, Color to,
                   GradientDirection direction);

}  // namespace platform::render
