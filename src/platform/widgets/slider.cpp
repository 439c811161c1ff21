/*
 * Maps a whole value from 0 to 100 onto a track centred on x = 0, and back again. A touch becomes
 * a local x, valueAt turns that into a value, and setValue stores it and calls layout, which
 * places the handle and stretches the fill. The handle's place is derived from value_, so it moves
 * in whole steps. dragging_ and touchId_ tie moves and the release to the touch that began the
 * drag.
 */
#include "platform/widgets/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/display.hpp"
#include "platform/display/stage.hpp"
#include "platform/widgets/widget_calls.hpp"

namespace platform {

std::shared_ptr<Slider> Slider::create(const WidgetServices& services, SliderDef def) {
    auto slider = std::make_shared<Slider>(Key{}, services, def);
    slider->listener = std::move(def.listener);
    slider->build(def);
    return slider;
}

// The minimum width of 1 keeps valueAt from dividing by zero. Caps of at most half the width keep
// the inner track from going negative, which the clamp in layout relies on.
Slider::Slider(Key, const WidgetServices& services, const SliderDef& def)
    : services_(services),
      id_(def.id),
      width_(std::max(def.width, 1.0f)),
      height_(0),
      frameWidth_(std::clamp(def.frameWidth, 0.0f, std::max(def.width, 1.0f) / 2)),
      handleWidth_(0),
      value_(std::clamp(def.value, 0, 100)) {
    x = def.x;
    y = def.y;
}

void Slider::build(const SliderDef& def) {
    Display& display = *services_.display;
    // With no sizes given, the handle is 40 by 40, the track 20 high and the touch area 40 high.
    handleWidth_ = def.handleWidth > 0 ? def.handleWidth : (def.height > 0 ? def.height : 40);
    const float handleHeight = def.handleHeight > 0 ? def.handleHeight : handleWidth_;
    const float trackHeight = def.frameHeight > 0 ? def.frameHeight : handleHeight / 2;
    height_ = def.height > 0 ? def.height : std::max(handleHeight, trackHeight);

    // The touch area: the track's length plus the handle's overhang at both ends.
    auto area = display.newRect(this, 0, 0, width_ + handleWidth_, height_);
    area->alpha = 0;
    area->isHitTestable = true;

    const float left = -width_ / 2;
    const float inner = width_ - 2 * frameWidth_;
    auto piece = [&](int frame, float px, float w, float h) {
        auto image = display.newImageRect(this, def.sheet, frame, w, h);
        // Anchored at the left edge, so layout can widen the fill to the right without moving its
        // start.
        image->setAnchor(0, 0.5f);
        image->x = px;
        return image;
    };
    if (!def.sheet) {
        // Bad content: the slider still works, it only shows nothing.
        handle_ = std::make_shared<Image>(nullptr);
        fill_ = std::make_shared<Image>(nullptr);
        insert(fill_);
        insert(handle_);
    } else {
        piece(def.leftFrame, left, frameWidth_, trackHeight);
        piece(def.middleFrame, left + frameWidth_, inner, trackHeight);
        fill_ = piece(def.fillFrame, left + frameWidth_, 0, trackHeight);
        piece(def.rightFrame, left + width_ - frameWidth_, frameWidth_, trackHeight);
        handle_ =
            display.newImageRect(this, def.sheet, def.handleFrame, handleWidth_, handleHeight);
    }

    routeTouches(*this, &Slider::handleTouch);
    layout();
}

float Slider::handleX() const {
    return -width_ / 2 + width_ * static_cast<float>(value_) / 100.0f;
}

void Slider::setValue(int value) {
    value_ = std::clamp(value, 0, 100);
    layout();
}

void Slider::layout() {
    const float hx = handleX();
    handle_->x = hx;
    const float start = -width_ / 2 + frameWidth_;
    const float inner = width_ - 2 * frameWidth_;
    // Width 200, caps of 10 and value 25 put the handle at -50 and the start at -90, so the fill
    // is 40 wide. At value 0 the handle lies left of the start, and the clamp turns -10 into 0.
    const float w = std::clamp(hx - start, 0.0f, inner);
    fill_->setWidth(w);
    fill_->isVisible = w > 0;
}

int Slider::valueAt(float localX) const {
    const float fraction = (localX + width_ / 2) / width_;
    // On a track of 200, a local x of -50 gives 0.25 and so 25; a touch beyond either end gives 0
    // or 100.
    return std::clamp(static_cast<int>(std::lround(fraction * 100.0f)), 0, 100);
}

bool Slider::handleTouch(const TouchEvent& e) {
    const float localX = contentToLocal({e.x, e.y}).x;
    SliderPhase phase = SliderPhase::Began;
    switch (e.phase) {
        case TouchPhase::Began:
            services_.stage->setFocus(shared_from_this(), e.id);
            dragging_ = true;
            touchId_ = e.id;
            // With a handle 40 wide at -50 and a touch at -40, the offset is 10; subtracting it
            // keeps the value at 25 instead of jumping to 30.
            grabOffset_ = std::abs(localX - handleX()) <= handleWidth_ / 2 ? localX - handleX() : 0;
            break;
        case TouchPhase::Moved:
            if (!dragging_ || e.id != touchId_) {
                return true;
            }
            phase = SliderPhase::Moved;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!dragging_ || e.id != touchId_) {
                return true;
            }
            dragging_ = false;
            services_.stage->clearFocus(e.id);
            phase = SliderPhase::Ended;
            break;
    }
    // A cancelled touch keeps the value of the last move, though the listener still gets Ended.
    if (e.phase != TouchPhase::Cancelled) {
        setValue(valueAt(localX - grabOffset_));
    }
    if (listener) {
        SliderEvent event;
        event.phase = phase;
        event.value = value_;
        event.target = this;
        callListener(*this, listener, event);
    }
    return true;
}

}  // namespace platform
