/*
 * Implements the upward damage marks, the transform chain and the default bounds and hit test.
 * Changes flag the object and then its ancestors through the parent pointers; the same pointers
 * carry local coordinates up to content coordinates.
 */
#include "platform/display/display_object.hpp"

#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/display/group.hpp"

namespace platform {

DisplayObject::~DisplayObject() = default;

void noteDrawnChange(DisplayObject& owner) {
    owner.markChanged();
}

void DisplayObject::markChanged() {
    // A flagged object's ancestors already know (the renderer clears whole paths at once).
    if (damage_.changed) {
        return;
    }
    damage_.changed = true;
    if (parent_ != nullptr) {
        parent_->markBelow();
    }
}

// Stops at the first group already flagged, relying on the rule that everything above a flagged
// group is flagged too. Clearing the flag on an ancestor alone would break that and lose updates.
void DisplayObject::markBelow() {
    for (DisplayObject* p = this; p != nullptr && !p->damage_.below; p = p->parent_) {
        p->damage_.below = true;
    }
}

unsigned long DisplayObject::nextSerial() {
    static std::atomic<unsigned long> counter{0};
    return ++counter;
}

void DisplayObject::removeSelf() {
    if (parent_ != nullptr) {
        // May destroy this object: nothing touches it afterwards.
        parent_->remove(this);
    }
}

bool DisplayObject::isOnStage() const {
    const DisplayObject* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    // A detached tree ends in an ordinary group or a lone object, and both give false.
    const auto* group = dynamic_cast<const Group*>(top);
    return group != nullptr && group->isStageRoot();
}

Affine DisplayObject::localTransform() const {
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // y points down, so this turns clockwise on screen.
    return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    for (const DisplayObject* p = parent_; p != nullptr; p = p->parent_) {
        // The parent goes on the left, so a point passes through the object's own transform first
        // and the outermost last.
        m = p->localTransform() * m;
    }
    return m;
}

Bounds DisplayObject::localBounds() const {
    const float w = width();
    const float h = height();
    // With width 100, anchor 0.5 gives x from -50 to 50, and anchor 0 gives 0 to 100.
    return {-anchorX_ * w, -anchorY_ * h, (1 - anchorX_) * w, (1 - anchorY_) * h};
}

Bounds transformBounds(const Affine& m, const Bounds& local) {
    const Point corners[] = {{local.xMin, local.yMin},
                             {local.xMax, local.yMin},
                             {local.xMax, local.yMax},
                             {local.xMin, local.yMax}};
    const Point first = m.apply(corners[0]);
    Bounds out{first.x, first.y, first.x, first.y};
    // Rotation or a negative scale can make any corner the extreme one, so all four count.
    for (const Point& c : corners) {
        out.include(m.apply(c));
    }
    return out;
}

Bounds DisplayObject::contentBounds() const {
    return transformBounds(contentTransform(), localBounds());
}

bool DisplayObject::hitTest(Point content) const {
    const Bounds b = localBounds();
    if (b.empty()) {
        return false;
    }
    return b.contains(contentToLocal(content));
}

}  // namespace platform
