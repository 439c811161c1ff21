/*
 * Fits the content area into a window with one uniform scale and tracks which object holds each
 * touch. The focus map keeps weak references, so it does not keep a removed object alive, and a
 * lookup checks that the object still hangs under the root.
 */
#include "platform/display/stage.hpp"

#include <algorithm>

namespace platform {

ScreenMetrics ScreenMetrics::forWindow(int pixelWidth, int pixelHeight, float contentWidth,
                                       float contentHeight) {
    ScreenMetrics m;
    m.contentWidth = contentWidth;
    m.contentHeight = contentHeight;
    m.pixelWidth = std::max(1, pixelWidth);
    m.pixelHeight = std::max(1, pixelHeight);
    if (contentWidth <= 0 || contentHeight <= 0) {
        return m;  // keeps scale 1: nothing sensible to fit
    }
    const float pw = static_cast<float>(m.pixelWidth);
    const float ph = static_cast<float>(m.pixelHeight);
    // The smaller ratio wins so that all content fits: a 1920 × 1200 window gives min(1, 1.11) = 1
    // and an actual height of 1200.
    m.scale = std::min(pw / contentWidth, ph / contentHeight);
    m.actualContentWidth = pw / m.scale;
    m.actualContentHeight = ph / m.scale;
    m.safeWidth = m.actualContentWidth;
    m.safeHeight = m.actualContentHeight;
    return m;
}

Stage::Stage() : root_(std::make_shared<Group>()) {
    root_->stageRoot_ = true;
}

void Stage::setFocus(const DisplayObjectPtr& object, int touchId) {
    if (object) {
        focus_[touchId] = object;
    } else {
        focus_.erase(touchId);
    }
}

void Stage::clearFocus(int touchId) {
    focus_.erase(touchId);
}

DisplayObjectPtr Stage::focus(int touchId) const {
    auto it = focus_.find(touchId);
    if (it == focus_.end()) {
        return nullptr;
    }
    DisplayObjectPtr object = it->second.lock();
    if (!object) {
        return nullptr;
    }
    // A detached object tops out elsewhere than at root_; its entry stays, so adding it back
    // restores the focus.
    const DisplayObject* top = object.get();
    while (top->parent() != nullptr) {
        top = top->parent();
    }
    return top == root_.get() ? object : nullptr;
}

}  // namespace platform
