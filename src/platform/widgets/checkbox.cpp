/*
 * Builds a two-state switch and turns a completed press into a flip of that state. Both images
 * exist from the start, and setState shows one and hides the other. Touches land on an invisible
 * rectangle and reach handleTouch, which calls setState and then the listener. setState
 * dereferences both images, so build must have run before it.
 */
#include "platform/widgets/checkbox.hpp"

#include "platform/display/display.hpp"
#include "platform/display/stage.hpp"
#include "platform/widgets/widget_calls.hpp"

namespace platform {

std::shared_ptr<Checkbox> Checkbox::create(const WidgetServices& services, CheckboxDef def) {
    auto box = std::make_shared<Checkbox>(Key{}, services, def);
    box->onPress = std::move(def.onPress);
    // Runs after make_shared, because shared_from_this has no owner to return while the
    // constructor is still running.
    box->build(def);
    return box;
}

Checkbox::Checkbox(Key, const WidgetServices& services, const CheckboxDef& def)
    : services_(services), id_(def.id), on_(def.initialSwitchState) {
    x = def.x;
    y = def.y;
}

void Checkbox::build(const CheckboxDef& def) {
    SheetFrame frame = def.sheet ? def.sheet->frame(def.offFrame) : SheetFrame{};
    width_ = def.width > 0 ? def.width : static_cast<float>(frame.width);
    height_ = def.height > 0 ? def.height : static_cast<float>(frame.height);
    Display& display = *services_.display;
    if (def.sheet) {
        offImage_ = display.newImageRect(this, def.sheet, def.offFrame, width_, height_);
        // Takes the off frame's size too, so the switch keeps its size when it flips.
        onImage_ = display.newImageRect(this, def.sheet, def.onFrame, width_, height_);
    } else {
        // Empty images take the place of the frames, so setState needs no null checks.
        offImage_ = std::make_shared<Image>(nullptr);
        onImage_ = std::make_shared<Image>(nullptr);
        insert(offImage_);
        insert(onImage_);
    }
    // Takes touches on its whole box, whatever the frames' transparency.
    auto area = display.newRect(this, 0, 0, width_, height_);
    area->alpha = 0;
    area->isHitTestable = true;

    routeTouches(*this, &Checkbox::handleTouch);
    setState(on_);
}

void Checkbox::setState(bool on) {
    on_ = on;
    offImage_->isVisible = !on;
    onImage_->isVisible = on;
}

bool Checkbox::handleTouch(const TouchEvent& e) {
    Stage& stage = *services_.stage;
    switch (e.phase) {
        case TouchPhase::Began:
            pressed_ = true;
            stage.setFocus(shared_from_this(), e.id);
            return true;
        case TouchPhase::Moved:
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            break;
    }
    const bool press =
        pressed_ && e.phase == TouchPhase::Ended && contentBounds().contains({e.x, e.y});
    pressed_ = false;
    stage.clearFocus(e.id);
    // The press is closed and the focus given back before this point, and the state flips before
    // the call, so the listener runs on a finished change.
    if (press) {
        setState(!on_);
        if (onPress) {
            CheckboxEvent event;
            event.isOn = on_;
            event.target = this;
            callListener(*this, onPress, event);
        }
    }
    return true;
}

}  // namespace platform
