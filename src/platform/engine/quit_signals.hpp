// Process signals of a desktop run: SIGTERM and SIGINT ask the frame loop to end (in a window
// and headless alike); SIGPIPE is ignored, so a closed output pipe only fails the write.
#pragma once

namespace platform {

// Installs the handlers; call once, before SDL starts, from the process's entry point.
void installQuitSignals();
// Whether SIGTERM or SIGINT arrived since installQuitSignals.
bool quitSignalled();

}  // namespace platform
