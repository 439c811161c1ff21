// Private memory (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup) of the app's binary in
// headless runs, one process per run, watched from outside every millisecond:
// - the floor: `tamberlo --headless --frames 300` on a scene name that builds nothing, so the
//   process has SDL (dummy video driver), SDL_ttf with the font map read, the simulated audio
//   layer, the word data and the player database up, and nothing of ours on screen;
// - each of the ten scenes over 300 frames (`peak`), and the same run with its last frame
//   captured (`capture`: the software renderer's textures and the 1920x1080 frame).
// The `dirty_` counters hold Private_Dirty alone: clean private pages are library pages that no
// other process maps at that moment, so they move with whatever else runs on the machine.
// TAMBERLO_MEMORY_BINARY names another build of the binary to measure (an earlier one, say).
// Target: `peak` at most twice the floor for every scene. (The level map's target in a window,
// at most 80 MB at 1280x720, needs a display and is measured by hand.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kFrames = 300;

struct Memory {
    double privateBytes = 0;  // Private_Clean + Private_Dirty
    double dirtyBytes = 0;    // Private_Dirty alone
    void raise(const Memory& m) {
        privateBytes = std::max(privateBytes, m.privateBytes);
        dirtyBytes = std::max(dirtyBytes, m.dirtyBytes);
    }
};

// The memory of a live process; nullopt once it is gone.
std::optional<Memory> memoryOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    if (!in) {
        return std::nullopt;
    }
    auto kb = [](const std::string& line) {
        std::istringstream fields(line.substr(line.find(':') + 1));
        double value = 0;
        fields >> value;
        return value * 1024;
    };
    Memory m;
    bool seen = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("Private_Clean:")) {
            m.privateBytes += kb(line);
            seen = true;
        } else if (line.starts_with("Private_Dirty:")) {
            m.privateBytes += kb(line);
            m.dirtyBytes += kb(line);
        }
    }
    return seen ? std::optional<Memory>(m) : std::nullopt;
}

// The highest memory of one headless run of the binary; nullopt when it could not be run or did
// not end well.
std::optional<Memory> peakOfRun(const std::string& scene, bool capture) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tamberlo-bench-memory-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const char* other = std::getenv("TAMBERLO_MEMORY_BINARY");
    const std::string binary = other != nullptr ? other : TAMBERLO_BINARY_DIR "/tamberlo";
    const std::string shot = (dir / "shot.png").string();
    const std::string data = dir.string();
    const std::string frames = std::to_string(kFrames);
    std::vector<const char*> argv{binary.c_str(), "--headless",  "--frames", frames.c_str(),
                                  "--scene",      scene.c_str(), "--seed",   "1",
                                  "--data-dir",   data.c_str()};
    if (capture) {
        argv.push_back("--screenshot");
        argv.push_back(shot.c_str());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr,
                                     const_cast<char* const*>(argv.data()), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    Memory peak;
    int status = 0;
    if (started) {
        // A child that has ended but not been waited for has no memory left to read.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (const auto now = memoryOf(pid)) {
                peak.raise(*now);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::filesystem::remove_all(dir);
    if (!started || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return peak;
}

void BM_HeadlessPrivateMemory(benchmark::State& state, const std::string& scene) {
    std::optional<Memory> floor;
    std::optional<Memory> run;
    std::optional<Memory> capture;
    for (auto _ : state) {
        floor = peakOfRun("scenes.none", false);
        run = peakOfRun(scene, false);
        capture = peakOfRun(scene, true);
    }
    if (!floor || !run || !capture) {
        state.SkipWithError("the binary did not run to its end");
        return;
    }
    using benchmark::Counter;
    auto bytes = [](double value) { return Counter(value, Counter::kDefaults, Counter::kIs1024); };
    state.counters["floor"] = bytes(floor->privateBytes);
    state.counters["peak"] = bytes(run->privateBytes);
    state.counters["capture"] = bytes(capture->privateBytes);
    state.counters["peak_x_floor"] = run->privateBytes / floor->privateBytes;
    state.counters["capture_x_floor"] = capture->privateBytes / floor->privateBytes;
    state.counters["dirty_floor"] = bytes(floor->dirtyBytes);
    state.counters["dirty_peak"] = bytes(run->dirtyBytes);
    state.counters["dirty_x_floor"] = run->dirtyBytes / floor->dirtyBytes;
}

}  // namespace

#define TAMBERLO_SCENE_MEMORY(NAME, SCENE)                                \
    BENCHMARK_CAPTURE(BM_HeadlessPrivateMemory, NAME, std::string(SCENE)) \
        ->Iterations(1)                                                   \
        ->Unit(benchmark::kMillisecond)

TAMBERLO_SCENE_MEMORY(Logo, "scenes.logo");
TAMBERLO_SCENE_MEMORY(Intro, "scenes.intro");
TAMBERLO_SCENE_MEMORY(LevelMap, "scenes.menu");
TAMBERLO_SCENE_MEMORY(LetterIntro, "scenes.letterintro");
TAMBERLO_SCENE_MEMORY(Game1, "scenes.game1");
TAMBERLO_SCENE_MEMORY(Game2, "scenes.game2");
TAMBERLO_SCENE_MEMORY(Game3, "scenes.game3");
TAMBERLO_SCENE_MEMORY(Game4, "scenes.game4");
TAMBERLO_SCENE_MEMORY(Game5, "scenes.game5");
TAMBERLO_SCENE_MEMORY(Game6, "scenes.game6");
