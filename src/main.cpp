// Entry point: reads the command line and runs the app.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/command_line.hpp"
#include "startup.hpp"

int main(int argc, char** argv) {
    // The program name in argv[0] is skipped.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = platform::parseCommandLine(args, error);
    // Bad arguments print to stderr and exit with status 2, while requested help goes to stdout
    // with status 0.
    if (!cl) {
        std::fprintf(stderr, "tamberlo: %s\n%s\n", error.c_str(), platform::usage().c_str());
        return 2;
    }
    if (cl->help) {
        std::printf("%s\n", platform::usage().c_str());
        return 0;
    }
    return app::runApp(*cl);
}
