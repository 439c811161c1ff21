// The app's command line:
//   tamberlo [--headless] [--frames N] [--screenshot FILE] [--scene NAME] [--data-dir DIR]
//            [--assets DIR] [--window WxH] [--seed N] [--check-assets]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CommandLine {
    bool headless = false;
    int frames = -1;  // -1 = until the app asks to exit
    std::string screenshot;
    std::string scene;    // empty = the app's first scene
    std::string dataDir;  // empty = the default documents directory
    std::string assets;   // empty = the built pack
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;  // --window was on the command line
    std::optional<std::uint64_t> seed;
    bool checkAssets = false;
    bool help = false;
};

// Parses the arguments after the program name. On a bad argument returns nullopt and sets error.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

// One-paragraph usage text.
std::string usage();

}  // namespace platform
