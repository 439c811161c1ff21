// Private memory (Private_Clean + Private_Dirty of /proc/PID/smaps_rollup) of the app's binary in
// headless runs, one process per run, watched from outside every millisecond:
// - the floor: `tamberlo --headless --frames 300` on a scene name that builds nothing, so the
//   process has SDL (dummy video driver), SDL_ttf with the font map read, the simulated audio
//   layer, the word data and the player database up, and nothing of ours on screen;
// - each of the ten scenes over 300 frames (`peak`), and the same run with its last frame
//   captured (`capture`: the software renderer's textures and the 1920x1080 frame).
// TAMBERLO_MEMORY_BINARY names another build of the binary to measure (an earlier one, say).
// Targets: `peak` at most twice the floor for every scene; the level map in a 1280x720 window,
// which this cannot run, at most 80 MB (see README).
#include <benchmark/benchmark.h>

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

// Private bytes of a live process; nullopt once it is gone.
std::optional<double> privateBytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    if (!in) {
        return std::nullopt;
    }
    std::string line;
    double kb = 0;
    bool seen = false;
    while (std::getline(in, line)) {
        if (line.starts_with("Private_Clean:") || line.starts_with("Private_Dirty:")) {
            std::istringstream fields(line.substr(line.find(':') + 1));
            double value = 0;
            fields >> value;
            kb += value;
            seen = true;
        }
    }
    return seen ? std::optional<double>(kb * 1024) : std::nullopt;
}

// The highest private memory of one headless run of the binary; 0 when it could not be run or
// did not end well.
double peakOfRun(const std::string& scene, bool capture) {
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
    double peak = 0;
    int status = 0;
    if (started) {
        // A child that has ended but not been waited for has no memory left to read.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (const auto now = privateBytes(pid); now && *now > peak) {
                peak = *now;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::filesystem::remove_all(dir);
    return started && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peak : 0;
}

void BM_HeadlessPrivateMemory(benchmark::State& state, const std::string& scene) {
    double floor = 0;
    double peak = 0;
    double capture = 0;
    for (auto _ : state) {
        floor = peakOfRun("scenes.none", false);
        peak = peakOfRun(scene, false);
        capture = peakOfRun(scene, true);
    }
    if (floor == 0 || peak == 0 || capture == 0) {
        state.SkipWithError("the binary did not run to its end");
        return;
    }
    using benchmark::Counter;
    state.counters["floor"] = Counter(floor, Counter::kDefaults, Counter::kIs1024);
    state.counters["peak"] = Counter(peak, Counter::kDefaults, Counter::kIs1024);
    state.counters["capture"] = Counter(capture, Counter::kDefaults, Counter::kIs1024);
    state.counters["peak_x_floor"] = peak / floor;
    state.counters["capture_x_floor"] = capture / floor;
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
