/*
 * Pauses and resumes transitions and physics together, and closes the open overlay.
 */
#include "platform_helpers.hpp"

#include "globals.hpp"
#include "logic/bins.hpp"
#include "platform/engine/engine.hpp"

namespace app {

void toggleGlobalPause(AppServices& services, bool pause) {
    platform::Engine& engine = services.engine;
    if (pause) {
        // Each pause call adds a hold of its own: after two calls the list has two entries, and a
        // single resume releases both.
        services.pauseHolds.push_back(engine.transitions().pauseAll());
        engine.physics().pause();
        services.globals.g_paused = true;
        return;
    }
    services.globals.g_paused = false;
    for (const platform::PauseId hold : services.pauseHolds) {
        engine.transitions().resumeAll(hold);
    }
    services.pauseHolds.clear();
    engine.physics().start();
}

void removeSubEvents(Globals& globals, Bins& bins) {
    // Locked for the whole function, so the overlay outlives its removal from the bins.
    std::shared_ptr<Instance> overlay = globals.g_sightinstance.lock();
    if (!overlay) {
        return;
    }
    bins.removeItem(overlay);
    globals.g_sightinstance.reset();
    globals.g_sightlist = false;
}

}  // namespace app
