/*
 * Points descriptor 2 at /dev/null on construction and back at a saved duplicate on destruction.
 * If the open or the dup fails, output stays visible and the destructor does nothing.
 */
#include "platform/core/quiet_stderr.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0) {
        return;
    }
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0) {
        ::dup2(sink, STDERR_FILENO);
    }
    ::close(sink);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) {
        return;
    }
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace platform
