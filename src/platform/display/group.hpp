// Groups hold children in drawing order (first drawn first); containers also clip to a rectangle.
#pragma once

#include <vector>

#include "platform/display/display_object.hpp"

namespace platform {

class Group : public DisplayObject {
  public:
    Group() : DisplayObject(ObjectKind::Group) {}
    ~Group() override;

    // Appends the child on top, taking it from its previous parent (also from this group).
    // Virtual so that a widget can take what is inserted into an inner group of its own.
    virtual void insert(const DisplayObjectPtr& child);
    // Inserts at position index (0 = bottom), clamped to the child count.
    virtual void insert(std::size_t index, const DisplayObjectPtr& child);
    // Removes the child if it is one; returns whether it was.
    bool remove(const DisplayObject* child);
    void removeAll();

    std::size_t numChildren() const { return children_.size(); }
    const DisplayObjectPtr& child(std::size_t i) const { return children_[i]; }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    // Position of a child in the drawing order, or -1.
    long indexOf(const DisplayObject* child) const;
    void toFront(const DisplayObject* child);
    void toBack(const DisplayObject* child);

    Bounds localBounds() const override { return {}; }
    Bounds contentBounds() const override;
    bool hitTest(Point) const override { return false; }

    // Whether this group is a Stage's root, the top of what is drawn.
    bool isStageRoot() const { return stageRoot_; }

  protected:
    friend class Stage;
    explicit Group(ObjectKind kind) : DisplayObject(kind) {}
    // Damage bookkeeping of the child list.
    void noteInserted(DisplayObject& child);
    void noteRemoved(DisplayObject& child);
    std::vector<DisplayObjectPtr> children_;
    bool stageRoot_ = false;
};

// A group that clips its children to width × height around its anchor point.
class Container : public Group {
  public:
    Container(float w, float h) : Group(ObjectKind::Container), width_(w), height_(h) {}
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
    Bounds localBounds() const override;
    Bounds contentBounds() const override;
    // A container takes touches on its own rectangle.
    bool hitTest(Point content) const override { return DisplayObject::hitTest(content); }

  private:
    float width_;
    float height_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace platform
