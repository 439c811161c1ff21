/*
 * Starts a command-line tool as a child process, waits for it and turns every outcome into a bool
 * plus one log line. runProgram sets up the child's streams through FileActions, spawns it with
 * the caller's arguments and, if the tool fails, quotes the end of its log file through tailOf.
 * The two token helpers keep no state and start nothing.
 */
#include "assetgen/sounds/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "assetgen/log.hpp"

extern char** environ;

namespace assetgen::snd {

namespace {

// The last few hundred characters of a tool's output: enough to say why it failed.
std::string tailOf(const std::filesystem::path& file) {
    // A log that is missing or empty gives an empty string, so the failure line is still written.
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    constexpr std::size_t kKeep = 300;
    if (text.size() > kKeep) {
        text = "..." + text.substr(text.size() - kKeep);
    }
    // Line breaks become blanks so that the failure stays on one log line.
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// Owns the spawn actions so that every early return releases them. Copying is barred because two
// owners would destroy the same actions twice.
class FileActions {
  public:
    FileActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~FileActions() {
        if (ok_) {
            posix_spawn_file_actions_destroy(&actions_);
        }
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    bool ok() const { return ok_; }
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

}  // namespace

bool runProgram(const std::vector<std::string>& argv, const std::filesystem::path& logFile,
                const std::string& what) {
    if (argv.empty()) {
        return false;
    }
    FileActions actions;
    // The child carries these out in order: stdin reads end-of-file at once, stdout is opened on
    // the emptied log, then stderr is made a copy of it. The copy must come after the open, or
    // errors would go to the old stdout.
    if (!actions.ok() ||
        posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0) != 0 ||
        posix_spawn_file_actions_addopen(actions.get(), 1, logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644) != 0 ||
        posix_spawn_file_actions_adddup2(actions.get(), 1, 2) != 0) {
        logLine(what + ": cannot prepare to run " + argv[0]);
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) {
        // Only pointers are stored, so argv's strings must stay unchanged until the spawn; the
        // list ends with a null pointer.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ);
    if (spawned != 0) {
        // The spawn call returns its error number, so errno is not consulted here.
        logLine(what + ": cannot run " + argv[0] + ": " + std::strerror(spawned));
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the child still runs; only other errors give up.
        if (errno != EINTR) {
            logLine(what + ": lost " + argv[0] + ": " + std::strerror(errno));
            return false;
        }
    }
    // A tool killed by a signal has no exit status and counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        logLine(what + ": " + argv[0] + " failed: " + tailOf(logFile));
        return false;
    }
    return true;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

bool isPlainEffectChain(const std::vector<std::string>& tokens) {
    for (const auto& t : tokens) {
        // A dash followed by a digit or a dot is a negative number and passes, as "-3" or "-.5"
        // do; "-n" is refused as an option.
        if (t.find('/') != std::string::npos || t == "noiseprof" || t == "newfile" ||
            t == "restart" || t == ":" ||
            (!t.empty() && t.front() == '-' && t.size() > 1 && !(t[1] >= '0' && t[1] <= '9') &&
             t[1] != '.')) {
            return false;
        }
    }
    return true;
}

}  // namespace assetgen::snd
