// The app's binary under process faults: SIGTERM and SIGINT end a headless run cleanly, a
// closed stdout pipe does not kill it, and a screenshot that cannot be written fails the run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_dir.hpp"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the test's own environment.
extern char** environ;

namespace {

// The binary started with the arguments; stdout goes to `out` when given.
class AppProcess {
  public:
    // The caller keeps ownership of out and closes it itself; a negative value sends stdout to
    // /dev/null.
    explicit AppProcess(std::vector<std::string> args, int out = -1) {
        args.insert(args.begin(), std::string(TAMBERLO_BINARY_DIR) + "/tamberlo");
        std::vector<char*> argv;
        for (auto& a : args) {
            // These pointers lead into the strings of args, so args must not change between here
            // and the spawn. The list ends with a null pointer, as exec requires.
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (out >= 0) {
            posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        }
        // posix_spawn returns 0 on success and an error number otherwise.
        started_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    // A child that was not reaped, say after a time-out or a failed assertion, is killed and then
    // waited for, so no process or zombie outlives the test. After a successful wait the pid may
    // belong to another process, hence the waited_ check.
    ~AppProcess() {
        if (started_ && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return started_; }
    void signal(int sig) const { kill(pid_, sig); }
    // The wait status, or -1 when the process did not end within the time.
    int wait(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            // With WNOHANG the call returns 0 while the child still runs, so the loop sleeps
            // briefly and asks again until the limit.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                waited_ = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    bool started_ = false;
    bool waited_ = false;
};

// The time-out value -1 is ruled out before the macros read the status. Death by a signal does not
// count as an exit, whatever the code.
bool exitedWith(int status, int code) {
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code;
}

class ProcessTest : public ::testing::Test {
  protected:
    test_support::TempDir dir{"process"};
    // Returns a fresh list each time, so tests can append their own options. Data goes below the
    // temporary directory, away from any real user data.
    std::vector<std::string> headless() const {
        return {"--headless", "--data-dir", (dir.path() / "data").string(), "--seed", "1"};
    }
};

TEST_F(ProcessTest, TermAndIntEndAHeadlessRunCleanly) {
    for (const int sig : {SIGTERM, SIGINT}) {
        AppProcess run(headless());
        ASSERT_TRUE(run.started());
        // Gives the app time to start before the signal comes. No frame count is passed, so the
        // run is expected to last until then.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        run.signal(sig);
        const int status = run.wait(std::chrono::seconds(20));
        EXPECT_TRUE(exitedWith(status, 0)) << "signal " << sig << ", status " << status;
    }
}

TEST_F(ProcessTest, AClosedOutputPipeDoesNotEndTheRun) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Closed before the spawn, because a child that inherited the read end would itself count as a
    // reader. With no reader left, a write raises SIGPIPE, which ends a process by default.
    close(fds[0]);  // nobody reads
    auto args = headless();
    args.insert(args.end(), {"--frames", "200"});
    AppProcess run(args, fds[1]);
    close(fds[1]);
    ASSERT_TRUE(run.started());
    const int status = run.wait(std::chrono::seconds(60));
    EXPECT_TRUE(exitedWith(status, 0)) << "status " << status;
}

// On Linux, /dev/full can be opened but refuses writes with "no space left", so the failure comes
// while writing.
TEST_F(ProcessTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    auto args = headless();
    args.insert(args.end(), {"--frames", "2", "--window", "320x180", "--screenshot", "/dev/full"});
    AppProcess run(args);
    ASSERT_TRUE(run.started());
    const int status = run.wait(std::chrono::seconds(60));
    // The run must exit by itself with a nonzero code; a crash would not pass.
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) != 0)
        << "status " << status;

    // The same options with a writable path must succeed, which ties the failure above to the
    // output file.
    auto good = headless();
    const auto shot = dir.path() / "shot.png";
    good.insert(good.end(),
                {"--frames", "2", "--window", "320x180", "--screenshot", shot.string()});
    AppProcess ok(good);
    EXPECT_TRUE(exitedWith(ok.wait(std::chrono::seconds(60)), 0));
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
}

}  // namespace
