#include "platform/engine/quit_signals.hpp"

#include <SDL.h>

#include <csignal>

namespace platform {
namespace {

// Written by the signal handler: process-wide by nature, as signals are.
volatile std::sig_atomic_t quitRequested = 0;

extern "C" void onQuitSignal(int) {
    quitRequested = 1;
}

}  // namespace

void installQuitSignals() {
    // SDL would install its own handlers for these two at start; ours serve every mode.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction quit {};
    quit.sa_handler = onQuitSignal;
    sigemptyset(&quit.sa_mask);
    sigaction(SIGTERM, &quit, nullptr);
    sigaction(SIGINT, &quit, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

bool quitSignalled() {
    return quitRequested != 0;
}

}  // namespace platform
