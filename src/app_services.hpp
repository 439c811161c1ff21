// What the app passes around in place of globals: the engine, the global state and the player
// database, plus the holds of the global pause. Made once at start-up; everything it refers to
// outlives every scene.
#pragma once

#include <vector>

#include "platform/time/transitions.hpp"

namespace platform {
class Engine;
}

namespace app {

struct Globals;
class Sqlclass;

struct AppServices {
    platform::Engine& engine;
    Globals& globals;
    Sqlclass& database;
    // The transition holds taken by toggleGlobalPause(true), released by toggleGlobalPause(false).
    std::vector<platform::PauseId> pauseHolds;
};

}  // namespace app
