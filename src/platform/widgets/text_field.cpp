/*
 * Shows a text in a box, with a placeholder and a caret, and reports edits to a listener. A tap
 * hands the field to textInput, while focused_ changes in gainFocus and loseFocus. type and
 * backspace change the end of text_, then call refresh and emit, so the event carries the text
 * already shown. setText refreshes without an event. refresh uses the objects that build makes, so
 * build must come first.
 */
#include "platform/widgets/text_field.hpp"

#include <algorithm>

#include "platform/display/display.hpp"
#include "platform/display/stage.hpp"
#include "platform/widgets/text_input.hpp"
#include "platform/widgets/utf8.hpp"
#include "platform/widgets/widget_calls.hpp"

namespace platform {
namespace {
constexpr float kCaretWidth = 3;
}

std::shared_ptr<TextField> TextField::create(const WidgetServices& services, TextFieldDef def) {
    // The constructor takes its def by value and moves from that copy, so build still finds this
    // one whole.
    auto field = std::make_shared<TextField>(Key{}, services, def);
    field->build(def);
    return field;
}

// padding_ is derived from height_ and width_, so both must be declared before it. A box 300 by 50
// gets min(10, 75) = 10; the limit of a quarter of the width leaves at least half of it for the
// text.
TextField::TextField(Key, const WidgetServices& services, TextFieldDef def)
    : services_(services),
      id_(std::move(def.id)),
      text_(std::move(def.text)),
      placeholder_(std::move(def.placeholder)),
      numeric_(def.isNumeric),
      width_(std::max(def.width, 1.0f)),
      height_(std::max(def.height, 1.0f)),
      padding_(std::min(height_ * 0.2f, width_ / 4)) {
    x = def.x;
    y = def.y;
    listener = std::move(def.listener);
}

void TextField::build(const TextFieldDef& def) {
    Display& display = *services_.display;
    auto box = display.newRect(this, 0, 0, width_, height_);
    box->setFillColor(def.backgroundColor);
    box->strokeColor = def.borderColor;
    box->strokeWidth = def.borderWidth;

    clip_ = display.newContainer(this, width_ - 2 * padding_, height_);
    const float size = def.fontSize > 0 ? def.fontSize : height_ * 0.6f;
    textObject_ = display.newText(clip_.get(), text_, 0, 0, def.font, size);
    textObject_->setAnchor(0, 0.5f);
    textObject_->setFillColor(def.textColor);
    placeholderObject_ = display.newText(clip_.get(), placeholder_, 0, 0, def.font, size);
    placeholderObject_->setAnchor(0, 0.5f);
    placeholderObject_->setFillColor(def.placeholderColor);
    caret_ = display.newRect(clip_.get(), 0, 0, kCaretWidth, size);
    caret_->setFillColor(def.textColor);

    routeTouches(*this, &TextField::handleTouch);
    box->isHitTestable = true;
    refresh();
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    refresh();
}

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    placeholderObject_->setText(placeholder_);
    refresh();
}

void TextField::setFont(const std::string& font, float size) {
    textObject_->setFont(font, size);
    placeholderObject_->setFont(font, size);
    caret_->setHeight(size);
    refresh();
}

void TextField::refresh() {
    // Must come first, since the width measured below depends on it.
    textObject_->setText(text_);
    const float clipWidth = clip_->width();
    const float left = -clipWidth / 2;
    // A text longer than the box shows its end, where the caret is.
    const float textWidth = textObject_->width();
    // In a clip 280 wide, a text of 100 needs no shift. A text of 400 gives 280 - 400 - 3 = -123,
    // so it ends at 137 and the caret fills the last 3 units up to the edge at 140.
    const float shift = std::min(0.0f, clipWidth - textWidth - kCaretWidth);
    textObject_->x = left + shift;
    placeholderObject_->x = left;
    placeholderObject_->isVisible = text_.empty();
    caret_->x = left + shift + textWidth + kCaretWidth / 2;
    caret_->isVisible = focused_;
}

bool TextField::handleTouch(const TouchEvent& e) {
    Stage& stage = *services_.stage;
    switch (e.phase) {
        case TouchPhase::Began:
            pressed_ = true;
            stage.setFocus(shared_from_this(), e.id);
            break;
        case TouchPhase::Moved:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            const bool tap =
                pressed_ && e.phase == TouchPhase::Ended && contentBounds().contains({e.x, e.y});
            pressed_ = false;
            stage.clearFocus(e.id);
            // The press and the stage focus are given up before the handover. Without a textInput
            // the tap has no further effect.
            if (tap && services_.textInput != nullptr) {
                services_.textInput->focus(std::static_pointer_cast<TextField>(shared_from_this()));
            }
            break;
        }
    }
    return true;
}

void TextField::emit(TextFieldPhase phase, std::string newCharacters) {
    if (!listener) {
        return;
    }
    TextFieldEvent event;
    event.phase = phase;
    event.text = text_;
    event.newCharacters = std::move(newCharacters);
    event.target = this;
    callListener(*this, listener, event);
}

void TextField::gainFocus() {
    focused_ = true;
    refresh();
    emit(TextFieldPhase::Began);
}

// The caller's phase tells the listener how the editing ended; the caret is already hidden by
// then.
void TextField::loseFocus(TextFieldPhase phase) {
    focused_ = false;
    refresh();
    emit(phase);
}

void TextField::type(std::string_view utf8) {
    std::string accepted = utf8::filterTyped(utf8, numeric_);
    // Input of which the filter accepts nothing ends here, without an event.
    if (accepted.empty()) {
        return;
    }
    text_ += accepted;
    refresh();
    emit(TextFieldPhase::Editing, std::move(accepted));
}

void TextField::backspace() {
    // With nothing to remove, popBack is not called and the listener hears of no edit.
    if (text_.empty()) {
        return;
    }
    utf8::popBack(text_);
    refresh();
    emit(TextFieldPhase::Editing);
}

// Only tells the listener; the text and the focused state stay as they are.
void TextField::submit() {
    emit(TextFieldPhase::Submitted);
}

}  // namespace platform
