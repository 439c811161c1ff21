/*
 * Maps a release value to an action with strict bounds: exactly 70 and exactly 10 both give None,
 * whatever the scene.
 */
#include "objects/background/back_route.hpp"

namespace app {

BackAction routeBackRelease(double value, std::string_view sceneName) {
    if (value > 70) {
        if (sceneName == "scenes.intro") {
            return BackAction::QuitQuestion;
        }
        if (sceneName == "scenes.menu") {
            return BackAction::ToIntro;
        }
        return BackAction::ToMenu;
    }
    return value < 10 ? BackAction::Hint : BackAction::None;
}

}  // namespace app
