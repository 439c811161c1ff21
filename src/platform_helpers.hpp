// Global helpers that act on the platform: the global pause and closing the open overlay.
// (Per-scene code is made fresh for every scene, so nothing needs unloading between scenes.)
#pragma once

#include "app_services.hpp"

namespace app {

class Bins;

// true: holds every transition running now and the physics world, and sets g_paused; a
// transition started while the pause is on runs. false: clears g_paused and releases what the
// earlier calls held. Audio and timers run on either way.
void toggleGlobalPause(AppServices& services, bool pause);

// Removes the open overlay (g_sightinstance) with its attached panel through the bins of the
// scene it was opened in, then clears the overlay registration. Nothing when none is open.
void removeSubEvents(Globals& globals, Bins& bins);

}  // namespace app
