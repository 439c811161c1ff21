/*
 * Reads assets and documents below two root folders fixed at construction, and replaces a document
 * by way of a temporary file. The public calls pair a root with a relative path and hand both to
 * shared helpers or to confinedPath, whose refusal comes back as false, nullopt or an empty list.
 * Writing goes through a fixed sequence: confine, create folders, confine again, write beside the
 * target, flush, close, rename.
 */
#include "platform/files/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/confined_path.hpp"
#include "platform/core/file_io.hpp"
#include "platform/core/json_text.hpp"
#include "platform/core/log.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "tamberlo";

// The checks both roots share: the path is confined first, so nothing outside is even looked at.
bool existsUnder(const fs::path& root, std::string_view path) {
    auto full = confinedPath(root, path);
    std::error_code ec;
    // The error_code overload turns a failed lookup, such as a folder that may not be searched,
    // into false instead of an exception.
    return full && fs::exists(*full, ec);
}

std::optional<std::string> readUnder(const fs::path& root, std::string_view path) {
    auto full = confinedPath(root, path);
    return full ? readFile(*full) : std::nullopt;
}

// A POSIX file descriptor, closed when it goes.
class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // The source is left with -1, so its destructor does not close the descriptor that moved here.
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd& operator=(UniqueFd&&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, reporting whether the close (which may flush) succeeded.
    bool close() {
        int fd = fd_;
        // Cleared before closing, even if the close fails: the number may be reused by another
        // open, and the destructor must not close that one.
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Loops because write may accept just part of the text: if 4096 of 10000 bytes go out, the next
// pass offers the other 5904. A call interrupted by a signal is tried again; on another error
// errno is left for the caller to report.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Opens a fresh temporary file beside `target`; an invalid descriptor when none can be made.
UniqueFd openTemporary(const fs::path& target, fs::path& tmp) {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        tmp = target.parent_path() / ("." + target.filename().string() + suffix);
        // O_EXCL makes the open fail if the name is taken, even by a link, so an existing file is
        // not overwritten. For "save.json" the name looks like ".save.json.1a2b3c4d.tmp".
        UniqueFd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        // Only a name clash is worth another random suffix; other errors would meet the next name
        // too.
        if (fd.valid() || errno != EEXIST) {
            return fd;
        }
    }
    return UniqueFd(-1);
}

}  // namespace

Files::Files(fs::path resourceRoot, fs::path documentsDir) {
    std::error_code ec;
    // Made absolute once, so a later change of working directory does not move the roots. If that
    // fails, the path is kept as given.
    resourceRoot_ = fs::absolute(resourceRoot, ec);
    if (ec) {
        resourceRoot_ = std::move(resourceRoot);
    }
    documentsDir_ = fs::absolute(documentsDir, ec);
    if (ec) {
        documentsDir_ = std::move(documentsDir);
    }
}

fs::path Files::defaultDocumentsDir(const char* xdgDataHome, const char* home) {
    // A relative or empty XDG_DATA_HOME is passed over in favour of HOME; with HOME=/home/user the
    // result is /home/user/.local/share/tamberlo. Without either, a folder relative to the working
    // directory is used.
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / kAppFolder;
    }
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / kAppFolder;
    }
    return fs::path(kAppFolder);
}

fs::path Files::defaultDocumentsDir() {
    return defaultDocumentsDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool Files::exists(std::string_view path) const {
    return existsUnder(resourceRoot_, path);
}

std::optional<std::string> Files::readText(std::string_view path) const {
    return readUnder(resourceRoot_, path);
}

std::vector<std::string> Files::list(std::string_view folder) const {
    std::vector<std::string> names;
    auto full = confinedPath(resourceRoot_, folder);
    if (!full) {
        return names;
    }
    std::error_code ec;
    // A missing or unreadable folder gives an empty list, and an error midway keeps the names
    // found so far.
    for (fs::directory_iterator it(*full, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// An unreadable file returns nullopt without a log line here; text that does not parse is logged
// with the parser's reason.
std::optional<nlohmann::ordered_json> Files::decodeJson(std::string_view path) const {
    std::optional<std::string> text = readText(path);
    if (!text) {
        return std::nullopt;
    }
    std::string error;
    auto document = parseJson(*text, error);
    if (!document) {
        logLine("Cannot decode JSON file \"" + printablePath(path) + "\": " + error);
    }
    return document;
}

bool Files::documentExists(std::string_view name) const {
    return existsUnder(documentsDir_, name);
}

std::optional<std::string> Files::readDocument(std::string_view name) const {
    return readUnder(documentsDir_, name);
}

std::optional<fs::path> Files::resourcePath(std::string_view path) const {
    return confinedPath(resourceRoot_, path);
}

std::optional<fs::path> Files::documentPath(std::string_view name) const {
    return confinedPath(documentsDir_, name);
}

bool Files::createDocumentsDir() const {
    std::error_code ec;
    fs::create_directories(documentsDir_, ec);
    // create_directories also returns false for a folder that already exists, so failure is judged
    // by ec.
    if (ec) {
        logLine("Cannot create the documents folder \"" + printablePath(documentsDir_.string()) +
                "\": " + ec.message());
        return false;
    }
    return true;
}

bool Files::writeDocumentAtomic(std::string_view name, std::string_view text) {
    auto target = confinedPath(documentsDir_, name);
    if (!target) {
        return false;
    }
    auto fail = [&](const std::string& why) {
        logLine("Cannot write \"" + printablePath(name) + "\": " + why);
        return false;
    };
    // Refuses a name that ends in a slash or resolves to the documents folder itself, as neither
    // names a file to replace.
    if (!target->has_filename() || target->lexically_normal() == documentsDir_.lexically_normal()) {
        return fail("no file name");
    }
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    if (ec) {
        return fail(ec.message());
    }
    // The folders just made may be links leading out; check again now that they exist.
    target = confinedPath(documentsDir_, name);
    if (!target) {
        return false;
    }

    fs::path tmp;
    UniqueFd fd = openTemporary(*target, tmp);
    if (!fd.valid()) {
        return fail(std::strerror(errno));
    }
    // The data must reach the disk before the rename, or a crash could leave the document's name
    // on incomplete contents.
    bool written = writeAll(fd.get(), text) && ::fsync(fd.get()) == 0;
    // Saved at once, because the close below may change errno.
    int writeError = errno;
    // The descriptor is closed whether or not the write worked; a close error counts only if
    // nothing failed earlier, so the first cause is reported.
    if (!fd.close() && written) {
        written = false;
        writeError = errno;
    }
    std::string reason;
    if (written) {
        // The temporary file shares the target's folder, so the rename stays on one file system
        // and replaces the old document in one step.
        fs::rename(tmp, *target, ec);
        if (!ec) {
            return true;
        }
        reason = ec.message();
    } else {
        reason = std::strerror(writeError);
    }
    std::error_code ignored;
    // Reached after a failed write or rename: the old document is still in place and just the
    // temporary file is removed.
    fs::remove(tmp, ignored);
    return fail(reason);
}

}  // namespace platform
