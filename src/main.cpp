// Entry point: reads the command line, opens the engine and runs the app.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/command_line.hpp"
#include "platform/engine/engine.hpp"
#include "platform/files/files.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = platform::parseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "tamberlo: %s\n%s\n", error.c_str(), platform::usage().c_str());
        return 2;
    }
    if (cl->help) {
        std::printf("%s\n", platform::usage().c_str());
        return 0;
    }
    platform::EngineConfig config;
    config.headless = cl->headless;
    config.windowWidth = cl->windowWidth;
    config.windowHeight = cl->windowHeight;
    if (cl->headless && !cl->windowGiven) {
        config.windowWidth = 1920;
        config.windowHeight = 1080;
    }
    config.assets = cl->assets.empty() ? std::filesystem::path(TAMBERLO_DEFAULT_ASSET_DIR)
                                       : std::filesystem::path(cl->assets);
    config.documents = cl->dataDir.empty() ? platform::Files::defaultDocumentsDir()
                                           : std::filesystem::path(cl->dataDir);
    auto engine = platform::Engine::create(config, error);
    if (!engine) {
        std::fprintf(stderr,
                     "tamberlo: cannot open a window (%s); use --headless to run without one\n",
                     error.c_str());
        return 1;
    }
    return engine->run(cl->frames, cl->screenshot);
}
