/*
 * Moves whole files through POSIX descriptors in loops, because one read or write may handle only
 * part of the data. Both functions are noexcept, so whatever can throw inside them, even the
 * copying of a failure reason, is caught. A failure ends in a local helper that fills in the
 * reason, if wanted, and gives the failed result.
 */
#include "platform/core/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::optional<std::string> readFile(const std::filesystem::path& path, std::string* why) noexcept {
    // If storing the reason runs out of memory, the caller still gets nullopt, but without the new
    // text.
    auto fail = [why](const char* reason) -> std::optional<std::string> {
        if (why) {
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
    // Closes the descriptor on every way out below, exceptions included.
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
        // The size is only a hint for the allocation; the loop reads until the end, even if the
        // file has grown since.
        text.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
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

bool writeFile(const std::filesystem::path& path, std::string_view bytes,
               std::string* why) noexcept {
    auto fail = [why](int error) {
        if (why) {
            try {
                *why = std::strerror(error);
            } catch (...) {
            }
        }
        return false;
    };
    // The old contents are gone from here on, so a later failure leaves an empty or partial file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail(errno);
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Kept before close(), which may change errno. A write that takes nothing sets no
            // error, so it is reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return fail(error);
        }
        // If 4 of 10 bytes were taken, the next round offers the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Some file systems report a full disk only when the file is closed.
    if (::close(fd) != 0) {
        return fail(errno);
    }
    return true;
}

}  // namespace platform
