// Vector shapes: rectangles, rounded rectangles, circles, polylines and polygons.
#pragma once

#include <vector>

#include "platform/display/display_object.hpp"

namespace platform {

class RectShape : public DisplayObject {
  public:
    RectShape(float w, float h) : DisplayObject(ObjectKind::Rect), width_(w), height_(h) {}
    float width() const override { return width_; }
    float height() const override { return height_; }
    void setWidth(float w) override {
        width_ = w;
        markChanged();
    }
    void setHeight(float h) override {
        height_ = h;
        markChanged();
    }

  protected:
    RectShape(ObjectKind k, float w, float h) : DisplayObject(k), width_(w), height_(h) {}
    float width_;
    float height_;
};

class RoundedRect : public RectShape {
  public:
    RoundedRect(float w, float h, float radius)
        : RectShape(ObjectKind::RoundedRect, w, h), radius(this, radius) {}
    Tracked<float> radius;
};

class Circle : public DisplayObject {
  public:
    explicit Circle(float radius) : DisplayObject(ObjectKind::Circle), radius(this, radius) {}
    float width() const override { return 2 * radius; }
    float height() const override { return 2 * radius; }
    void setWidth(float w) override { radius = w / 2; }
    void setHeight(float h) override { radius = h / 2; }
    bool hitTest(Point content) const override;
    Tracked<float> radius;
};

// An open polyline through points in local coordinates; drawn with the stroke colour and width
// (1 unit by default), butt-ended. Anchors do not apply to lines.
class Line : public DisplayObject {
  public:
    explicit Line(std::vector<Point> points)
        : DisplayObject(ObjectKind::Line), points_(std::move(points)) {
        anchorX_ = 0;
        anchorY_ = 0;
        strokeWidth = 1;
    }
    void append(Point p) {
        points_.push_back(p);
        markChanged();
    }
    const std::vector<Point>& points() const { return points_; }
    float width() const override;
    float height() const override;
    Bounds localBounds() const override;

  private:
    std::vector<Point> points_;
};

// A closed polygon, convex or not. The vertices are shifted so that the centre of their bounds is
// the local origin: x, y place that centre (anchors 0.5).
class Polygon : public DisplayObject {
  public:
    explicit Polygon(std::vector<Point> vertices);
    const std::vector<Point>& vertices() const { return vertices_; }
    float width() const override;
    float height() const override;
    Bounds localBounds() const override;
    bool hitTest(Point content) const override;
    // Where the vertices lie in local coordinates once the anchors are applied.
    Point anchorOffset() const;

  private:
    std::vector<Point> vertices_;
};

}  // namespace platform
