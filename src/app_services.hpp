// What the app passes around in place of globals: the engine, the global state and the player
// database, plus the holds of the global pause. Made once at start-up; everything it refers to
// outlives every scene.
#pragma once

#include <memory>
#include <vector>

#include "platform/time/transitions.hpp"

namespace platform {
class Engine;
}

namespace app {

struct Globals;
class Sqlclass;
class SheetRegistry;

struct AppServices {
    platform::Engine& engine;
    Globals& globals;
    Sqlclass& database;
    // The transition holds taken by toggleGlobalPause(true), released by toggleGlobalPause(false).
    std::vector<platform::PauseId> pauseHolds;
    // The pack's sprite-sheet descriptors, read once a run (a rejected one stays rejected) and
    // shared by every scene and piece; made on first use.
    std::shared_ptr<SheetRegistry> sheetCache;
    SheetRegistry& sheets();
};

}  // namespace app
