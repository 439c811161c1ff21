// The keyboard router of the text fields: at most one field has the keyboard focus. The engine
// feeds it typed text (UTF-8, as the window delivers it) and the editing keys, and keeps the
// platform's text input on while isActive() holds. Fields are held weakly: a field that dies or
// leaves the stage simply stops being focused.
#pragma once

#include <memory>
#include <string_view>

namespace platform {

class TextField;

class TextInput {
  public:
    // Gives the field the keyboard: the field focused before gets "ended", this one "began".
    // Focusing the focused field again does nothing.
    void focus(const std::shared_ptr<TextField>& field);
    // Takes the keyboard away; the focused field gets "ended".
    void clear();

    // Typed text for the focused field; returns whether a field took it.
    bool sendText(std::string_view utf8);
    // "backspace" removes the last character, "return" (or "enter", "keypad enter") submits,
    // "escape" (or "back", the name the back key carries) cancels and takes the keyboard away.
    // Returns whether a field consumed the key; other keys, or no focused field, pass on.
    bool sendKey(std::string_view name);

    // A live field on the stage has the keyboard.
    bool isActive() const;
    std::shared_ptr<TextField> focused() const;

  private:
    std::weak_ptr<TextField> focused_;
};

}  // namespace platform
