/*
 * Decides which text field has the keyboard and passes typed text and editing keys to it. The
 * functions share one weak reference, focused_; focused() accepts it only while the field is alive
 * and on the stage, and the two send functions forget it when that test fails.
 */
#include "platform/widgets/text_input.hpp"

#include "platform/widgets/text_field.hpp"

namespace platform {

void TextInput::focus(const std::shared_ptr<TextField>& field) {
    std::shared_ptr<TextField> previous = focused_.lock();
    if (previous == field) {
        return;
    }
    // The router's state is settled before any listener runs, so listeners may refocus.
    focused_ = field;
    if (previous) {
        previous->loseFocus(TextFieldPhase::Ended);
    }
    // The previous field's listener may have moved or cleared the focus; gaining it here
    // regardless would leave this field believing it has a keyboard that the router gave
    // elsewhere.
    if (field && focused_.lock() == field) {
        field->gainFocus();
    }
}

void TextInput::clear() {
    std::shared_ptr<TextField> previous = focused_.lock();
    focused_.reset();
    if (previous) {
        previous->loseFocus(TextFieldPhase::Ended);
    }
}

std::shared_ptr<TextField> TextInput::focused() const {
    std::shared_ptr<TextField> field = focused_.lock();
    return field && field->isOnStage() ? field : nullptr;
}

bool TextInput::isActive() const {
    return focused() != nullptr;
}

bool TextInput::sendText(std::string_view utf8) {
    std::shared_ptr<TextField> field = focused();
    if (!field) {
        focused_.reset();
        return false;
    }
    field->type(utf8);
    return true;
}

bool TextInput::sendKey(std::string_view name) {
    std::shared_ptr<TextField> field = focused();
    if (!field) {
        focused_.reset();
        return false;
    }
    if (name == "backspace") {
        field->backspace();
    } else if (name == "return" || name == "enter" || name == "keypad enter") {
        field->submit();
    } else if (name == "escape" || name == "back") {
        // Cleared before the field is told, so a listener that refocuses on cancel is not undone.
        focused_.reset();
        field->loseFocus(TextFieldPhase::Cancelled);
    } else {
        return false;
    }
    return true;
}

}  // namespace platform
