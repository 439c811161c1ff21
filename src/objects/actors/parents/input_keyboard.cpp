/*
 * Finds a scene's keyboard by casting across to KeyboardHost; a null scene gives null.
 */
#include "objects/actors/parents/input_keyboard.hpp"

#include "scenes/scene.hpp"

namespace app {

InputKeyboard* keyboardOf(Scene* scene) {
    auto* host = dynamic_cast<KeyboardHost*>(scene);
    return host ? host->keyboard() : nullptr;
}

}  // namespace app
