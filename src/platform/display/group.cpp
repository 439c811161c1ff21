/*
 * Keeps three things in step on each change of the child list: the owning vector, the child's back
 * pointer and the damage record that tells the renderer what to redraw. Removal adds the area
 * where the child was last drawn to the group's record, and insertion flags the child and the
 * groups above it.
 */
#include "platform/display/group.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/log.hpp"

namespace platform {

// Children held elsewhere outlive the group, so their back pointers must not dangle.
Group::~Group() {
    for (const auto& c : children_) {
        c->parent_ = nullptr;
    }
}

void Group::noteRemoved(DisplayObject& child) {
    DamageRecord& r = child.damage_;
    // A child that was never drawn left no pixels to repaint. Otherwise its area is merged into
    // those of children removed earlier.
    if (r.hasDrawn) {
        if (damage_.hasRemoved) {
            damage_.removed.include({r.drawn.xMin, r.drawn.yMin});
            damage_.removed.include({r.drawn.xMax, r.drawn.yMax});
        } else {
            damage_.removed = r.drawn;
            damage_.hasRemoved = true;
        }
        markBelow();
    }
    // Wherever it goes next, it is drawn there as new.
    r.hasDrawn = false;
    r.changed = true;
}

// Sets the flag directly because markChanged returns early for a child already flagged, as
// noteRemoved leaves it, and the new ancestors would then hear nothing.
void Group::noteInserted(DisplayObject& child) {
    child.damage_.changed = true;
    markBelow();
}

void Group::insert(const DisplayObjectPtr& child) {
    insert(children_.size(), child);
}

void Group::insert(std::size_t index, const DisplayObjectPtr& child) {
    if (!child) {
        return;
    }
    // A group inside itself would make a cycle that owns itself.
    for (const DisplayObject* p = this; p != nullptr; p = p->parent_) {
        if (p == child.get()) {
            logLine("Display: refused to insert a group into itself or its own descendant");
            return;
        }
    }
    // `child` may refer to an element of the old parent's list: hold it before removing it.
    DisplayObjectPtr keep = child;
    if (keep->parent_ != nullptr) {
        keep->parent_->remove(keep.get());
    }
    // Clamped only after the removal, which may have shortened this very list. With A, B, C,
    // inserting A at 3 first leaves B, C, so the index becomes 2 and the result is B, C, A.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), keep);
    keep->parent_ = this;
    noteInserted(*keep);
}

bool Group::remove(const DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const DisplayObjectPtr& c) { return c.get() == child; });
    if (it == children_.end()) {
        return false;
    }
    DisplayObjectPtr keep = std::move(*it);
    children_.erase(it);
    keep->parent_ = nullptr;
    noteRemoved(*keep);
    return true;  // `keep` may release the child here
}

void Group::removeAll() {
    std::vector<DisplayObjectPtr> gone;
    // The list is empty before any child is released, and `gone` keeps the children alive while
    // their records are read.
    gone.swap(children_);
    for (const auto& c : gone) {
        c->parent_ = nullptr;
        noteRemoved(*c);
    }
}

long Group::indexOf(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

void Group::toFront(const DisplayObject* child) {
    const long i = indexOf(child);
    if (i >= 0) {
        auto it = children_.begin() + i;
        // Moves one child and keeps the order of the rest: with A, B, C, D and i = 1 the result is
        // A, C, D, B.
        std::rotate(it, it + 1, children_.end());
        noteInserted(*children_.back());
    }
}

void Group::toBack(const DisplayObject* child) {
    const long i = indexOf(child);
    if (i >= 0) {
        auto it = children_.begin() + i;
        std::rotate(children_.begin(), it, it + 1);
        noteInserted(*children_.front());
    }
}

Bounds Group::contentBounds() const {
    bool any = false;
    Bounds out;
    for (const auto& c : children_) {
        const Bounds b = c->contentBounds();
        // Both sizes must be zero to skip, so a flat horizontal line still counts.
        if (b.width() <= 0 && b.height() <= 0) {
            continue;  // empty children (missing images, empty groups) add nothing
        }
        if (!any) {
            out = b;
            any = true;
        } else {
            out.include({b.xMin, b.yMin});
            out.include({b.xMax, b.yMax});
        }
    }
    if (!any) {
        const Point origin = localToContent({0, 0});
        return {origin.x, origin.y, origin.x, origin.y};
    }
    return out;
}

Bounds Container::localBounds() const {
    return DisplayObject::localBounds();
}

// Children are clipped to the rectangle, so those reaching outside do not widen the bounds.
Bounds Container::contentBounds() const {
    return transformBounds(contentTransform(), localBounds());
}

}  // namespace platform
