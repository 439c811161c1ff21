#include "platform/input/touch_dispatcher.hpp"

#include "platform/display/group.hpp"

namespace platform {
namespace {

bool isGroup(const DisplayObject& o) {
    return o.kind() == ObjectKind::Group || o.kind() == ObjectKind::Container;
}

// Walks the children of `group` front to back, appending objects with handlers that the point
// hits. `wanted`: an enclosing group has a handler and needs to know whether anything of it is
// hit. Returns whether the point hits anything of the group's children.
bool collect(const Group& group, Point p, bool wanted, std::vector<DisplayObjectPtr>& out) {
    bool anyHit = false;
    const auto& children = group.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const DisplayObjectPtr& child = *it;
        if (!child->isVisible || (child->alpha <= 0 && !child->isHitTestable)) {
            continue;  // a hidden group hides all it holds
        }
        const bool handler = static_cast<bool>(child->onTouch);
        if (isGroup(*child)) {
            const auto& sub = static_cast<const Group&>(*child);
            bool hit = false;
            if (child->kind() == ObjectKind::Container) {
                if (!child->hitTest(p)) {
                    continue;  // clipped away, children included
                }
                hit = true;
            }
            hit = collect(sub, p, wanted || handler, out) || hit;
            if (hit && handler) {
                out.push_back(child);
            }
            anyHit = anyHit || hit;
        } else if (handler || wanted) {
            if (child->hitTest(p)) {
                anyHit = true;
                if (handler) {
                    out.push_back(child);
                }
            }
        }
    }
    return anyHit;
}

// Still in the stage's tree with itself and every group above it shown.
bool shownOnStage(const DisplayObject& o) {
    const DisplayObject* p = &o;
    for (; p->parent() != nullptr; p = p->parent()) {
        if (!p->isVisible) {
            return false;
        }
    }
    const auto* root = dynamic_cast<const Group*>(p);
    return root != nullptr && root->isStageRoot() && root->isVisible;
}

}  // namespace

std::vector<DisplayObjectPtr> TouchDispatcher::hitCandidates(Point p) const {
    std::vector<DisplayObjectPtr> out;
    const Group& root = *stage_.root();
    if (root.isVisible) {
        collect(root, p, false, out);
    }
    return out;
}

bool TouchDispatcher::deliver(const DisplayObjectPtr& object, TouchEvent& event) const {
    // Copies: the handler may replace itself, or its object may leave the tree, while it runs;
    // `object` keeps the object alive for the length of the call.
    const TouchHandler handler = object->onTouch;
    if (!handler) {
        return false;
    }
    event.target = object.get();
    const bool handled = handler(event);
    event.target = nullptr;
    return handled;
}

bool TouchDispatcher::dispatch(TouchPhase phase, float x, float y, int touchId, double timeMs) {
    if (phase == TouchPhase::Began || starts_.find(touchId) == starts_.end()) {
        starts_[touchId] = {x, y};
    }
    const Point start = starts_[touchId];
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        starts_.erase(touchId);
    }
    TouchEvent event;
    event.phase = phase;
    event.x = x;
    event.y = y;
    event.xStart = start.x;
    event.yStart = start.y;
    event.id = touchId;
    event.time = timeMs;

    if (phase != TouchPhase::Began) {
        // Focus ends with the object's place in the tree (Stage::focus gives null then).
        if (DisplayObjectPtr focused = stage_.focus(touchId)) {
            return deliver(focused, event);
        }
    }
    for (const DisplayObjectPtr& candidate : hitCandidates({x, y})) {
        // An earlier handler may have removed or hidden the objects behind it.
        if (!shownOnStage(*candidate)) {
            continue;
        }
        if (deliver(candidate, event)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
