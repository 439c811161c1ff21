/*
 * Opens the path once, checks the type on that same descriptor, then reads in 64 KiB pieces until
 * read returns 0. Each failure goes through one local helper that sets the reason.
 */
#include "platform/core/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::optional<std::string> readFile(const std::filesystem::path& path, std::string* why) noexcept {
    auto fail = [why](const char* reason) -> std::optional<std::string> {
        if (why) {
            // Copying the reason can throw too; swallowing that keeps the noexcept promise.
            try {
                *why = reason;
            } catch (...) {
            }
        }
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail(std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return fail(std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return fail("it is a folder");
    }
    if (!S_ISREG(info.st_mode)) {
        return fail("it is not a regular file");
    }
    try {
        std::string text;
        // The size is only a hint: the loop runs to end of file, so a file that grew is still read
        // whole.
        text.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                // A signal interrupted the read before any data arrived, so try again.
                if (errno == EINTR) {
                    continue;
                }
                return fail(std::strerror(errno));
            }
            if (n == 0) {
                return text;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
    } catch (...) {
        return fail("it does not fit in memory");
    }
}

}  // namespace platform
