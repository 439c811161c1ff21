/*
 * Builds a button from child display objects and turns raw touches into press, move and release
 * calls. create() constructs the object, then build() adds the looks and label and routes touches
 * to handleTouch(). That method keeps pressed_ and the stage's focus in step and reports through
 * call(), which checks after the handler whether the press still stands. Handlers can disable the
 * button or give its touch away, so later steps depend on pressed_ rather than on what was true
 * before the call.
 */
#include "platform/widgets/button.hpp"

#include <algorithm>

#include "platform/display/display.hpp"
#include "platform/display/stage.hpp"
#include "platform/widgets/widget_calls.hpp"

namespace platform {

std::shared_ptr<Button> Button::create(const WidgetServices& services, ButtonDef def) {
    auto button = std::make_shared<Button>(Key{}, services, def);
    button->onPress = std::move(def.onPress);
    button->onRelease = std::move(def.onRelease);
    button->onEvent = std::move(def.onEvent);
    // Building waits until a shared_ptr owns the button, as shared_from_this() does not work
    // inside a constructor.
    button->build(def);
    return button;
}

// Public so that make_shared can reach it, but only the class itself can make a Key, so other code
// has to use create().
Button::Button(Key, const WidgetServices& services, const ButtonDef& def)
    : services_(services),
      id_(def.id),
      enabled_(def.isEnabled),
      fill_{def.fillDefault, def.fillOver},
      stroke_{def.strokeDefault, def.strokeOver},
      labelColor_{def.labelDefault, def.labelOver} {
    x = def.x;
    y = def.y;
}

void Button::build(const ButtonDef& def) {
    Display& display = *services_.display;
    const bool image = !def.defaultFile.empty() || def.sheet;
    if (image) {
        auto make = [&](const std::string& file, int frame) -> std::shared_ptr<Image> {
            // A sheet wins over file names when both are given.
            if (def.sheet) {
                auto sheetImage = std::make_shared<Image>(def.sheet, frame);
                insert(sheetImage);
                return sheetImage;
            }
            return display.newImage(this, file);
        };
        auto normal = make(def.defaultFile, def.defaultFrame);
        // Without an over picture of its own, the button shows the default one in both states.
        auto over = make(def.overFile.empty() ? def.defaultFile : def.overFile,
                         def.overFrame > 0 ? def.overFrame : def.defaultFrame);
        // The default picture sets any size not given, and the over picture is stretched to match,
        // so the button does not change size when pressed.
        width_ = def.width > 0 ? def.width : normal->width();
        height_ = def.height > 0 ? def.height : normal->height();
        for (const auto& look : {normal, over}) {
            if (look->picture()) {
                look->setWidth(width_);
                look->setHeight(height_);
            }
        }
        defaultLook_ = normal;
        overLook_ = over;
        // Takes touches on its whole box, whatever the pictures' transparency.
        auto area = display.newRect(this, 0, 0, width_, height_);
        area->alpha = 0;
        area->isHitTestable = true;
    } else {
        width_ = def.width;
        height_ = def.height;
        switch (def.shape) {
            case ButtonShape::Rect:
                shape_ = display.newRect(this, 0, 0, width_, height_);
                break;
            case ButtonShape::RoundedRect:
                shape_ = display.newRoundedRect(this, 0, 0, width_, height_, def.cornerRadius);
                break;
            case ButtonShape::Circle:
                // The smaller side decides: 80 by 40 gives a radius of 20, while width() still
                // reports 80.
                shape_ = display.newCircle(this, 0, 0, std::min(width_, height_) / 2);
                break;
        }
        shape_->strokeWidth = def.strokeWidth;
    }
    label_ = display.newText(this, def.label, 0, 0, def.font, def.fontSize);

    routeTouches(*this, &Button::handleTouch);
    // Comes last because it uses label_ and either shape_ or both looks, which must exist by now.
    showPressed(false);
}

void Button::setLabel(const std::string& text) {
    label_->setText(text);
}

const std::string& Button::label() const {
    return label_->text();
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Drops the press at once but leaves the stage's focus alone; handleTouch() clears that at the
    // touch's next event. Clearing pressed_ is also how call() learns that a handler disabled the
    // button.
    if (!enabled && pressed_) {
        pressed_ = false;
        showPressed(false);
    }
}

void Button::showPressed(bool over) {
    over_ = over;
    const int i = over ? 1 : 0;
    if (shape_) {
        shape_->setFillColor(fill_[i]);
        shape_->strokeColor = stroke_[i];
    } else {
        defaultLook_->isVisible = !over;
        overLook_->isVisible = over;
    }
    label_->setFillColor(labelColor_[i]);
}

bool Button::call(const ButtonHandler& handler, ButtonPhase phase, const TouchEvent& e,
                  bool within) {
    if (handler) {
        ButtonEvent event;
        event.phase = phase;
        event.touch = e;
        event.isWithinBounds = within;
        event.target = this;
        callListener(*this, handler, event);
    }
    if (!pressed_) {
        return false;  // disabled by the handler
    }
    if (phase == ButtonPhase::Began || phase == ButtonPhase::Moved) {
        // Checked only for these two phases: by the time a touch ends, handleTouch() has already
        // cleared the focus, and the test would always fail.
        if (services_.stage->focus(e.id).get() != this) {
            pressed_ = false;  // the touch was handed away
            showPressed(false);
            return false;
        }
    }
    return true;
}

bool Button::handleTouch(const TouchEvent& e) {
    Stage& stage = *services_.stage;
    if (!enabled_) {
        // Lets go of a touch that began while the button was enabled, so its focus does not stay
        // here.
        if (pressed_ || stage.focus(e.id).get() == this) {
            pressed_ = false;
            showPressed(false);
            stage.clearFocus(e.id);
        }
        return false;
    }
    const bool within = contentBounds().contains({e.x, e.y});
    switch (e.phase) {
        case TouchPhase::Began:
            // Press and focus are set before the handlers because call() tests both afterwards. If
            // onEvent disables the button or hands the touch away, onPress is skipped.
            pressed_ = true;
            stage.setFocus(shared_from_this(), e.id);
            showPressed(true);
            if (call(onEvent, ButtonPhase::Began, e, within)) {
                call(onPress, ButtonPhase::Began, e, within);
            }
            return true;
        case TouchPhase::Moved:
            // The press was dropped earlier in this touch; the event is still consumed, but no
            // handler hears it.
            if (!pressed_) {
                return true;
            }
            // Leaving the button changes only its look. The press goes on, and coming back shows
            // the over look again.
            showPressed(within);
            call(onEvent, ButtonPhase::Moved, e, within);
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (!pressed_) {
                return true;
            }
            stage.clearFocus(e.id);
            showPressed(false);
            const bool ended = e.phase == TouchPhase::Ended;
            // Copied before onEvent runs, so replacing onRelease in there takes effect from the
            // next touch. It stays empty for a cancelled touch or one that ends outside, which
            // only onEvent hears.
            const ButtonHandler release = ended && within ? onRelease : ButtonHandler{};
            // Pressed until the handlers have run, so that call() sees an enabled button.
            call(onEvent, ended ? ButtonPhase::Ended : ButtonPhase::Cancelled, e, within);
            // False when onEvent disabled the button, in which case onRelease is not called.
            const bool stillPressed = pressed_;
            if (stillPressed && release) {
                call(release, ButtonPhase::Ended, e, within);
            }
            pressed_ = false;
            return true;
        }
    }
    return true;
}

}  // namespace platform
