// What the name dialog needs of a scene's on-screen keyboard, and how it finds one: a scene that
// offers a keyboard implements KeyboardHost. A scene without one still shows the dialog; its text
// then keeps the value it was opened with.
#pragma once

#include <memory>

#include "platform/display/display_object.hpp"
#include "platform/display/text.hpp"

namespace app {

class Scene;

class InputKeyboard {
  public:
    virtual ~InputKeyboard() = default;
    // A completed touch on `target` starts editing `text` with the keyboard shown.
    virtual void registerInput(const platform::DisplayObjectPtr& target,
                               const std::shared_ptr<platform::Text>& text) = 0;
    // Writes the edited text back without the caret and slides the keyboard out.
    virtual void hide() = 0;
};

class KeyboardHost {
  public:
    virtual ~KeyboardHost() = default;
    // Null while the scene has no keyboard.
    virtual InputKeyboard* keyboard() = 0;
};

// The scene's keyboard, or null.
InputKeyboard* keyboardOf(Scene* scene);

}  // namespace app
