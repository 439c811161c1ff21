// Where the back slider leads when it is let go: the routing by release value and current scene.
#pragma once

#include <string_view>

namespace app {

enum class BackAction {
    None,          // springs back without a word
    Hint,          // the handle was tapped, not slid: tell the child how to go back
    QuitQuestion,  // the intro screen asks whether to quit
    ToIntro,
    ToMenu
};

// The slider's value (0 to 100) on release and the current scene name (g_scenename).
BackAction routeBackRelease(double value, std::string_view sceneName);

}  // namespace app
