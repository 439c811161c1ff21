/*
 * Sends a touch to the midpoint of an object's bounds and builds the two setups, which differ in
 * label, probe path and scene but share one stars column.
 */
#include "old_scenes_harness.hpp"

namespace app::test {

void tapObject(platform::Engine& engine, const platform::DisplayObject& object) {
    // The bounds are read at the moment of the tap, so a moving object is hit where it now stands.
    const platform::Bounds box = object.contentBounds();
    test_support::tap(engine, (box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
}

test_support::GameSetup oldMapSetup() {
    return {.label = "oldmap",
            .probe = "images/menu/reviewicons.png",
            .sceneName = Menu20170712Scene::kName,
            .starsColumn = "game_1"};
}

test_support::GameSetup oldGame1Setup() {
    return {.label = "oldgame1",
            .probe = "images/spines/stella.json",
            .sceneName = "scenes.oldgame1",
            .starsColumn = "game_1"};
}

}  // namespace app::test
