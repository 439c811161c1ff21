/*
 * Checks a relative path twice: first as text, component by component, then as the place where it
 * resolves on disk. The text pass builds the joined path and refuses at the first bad component,
 * before the file system is consulted. The second pass resolves both root and joined path, so that
 * links in either are followed before they are compared. Each refusal goes through one helper that
 * logs it with the path escaped.
 */
#include "platform/core/confined_path.hpp"

#include <cstdio>
#include <system_error>

#include "platform/core/log.hpp"

namespace platform {
namespace {

std::nullopt_t refuse(std::string_view relative, std::string_view why) {
    logLine("Refusing path \"" + printablePath(relative) + "\": " + std::string(why));
    return std::nullopt;
}

// Whether `path` lies at or under `root`; both are absolute and free of "." and "..".
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    // Compared by whole components, as a plain text prefix would accept /data/pack2 under
    // /data/pack.
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) {
            continue;  // a trailing separator of the root
        }
        if (p == path.end() || *p != *r) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string printablePath(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // The backslash is escaped too, so an escape in the log can't be confused with the same
        // characters in the name. The unsigned type keeps UTF-8 bytes, 0x80 and up, from counting
        // as control characters.
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::filesystem::path> confinedPath(const std::filesystem::path& root,
                                                  std::string_view relative) {
    if (relative.find('\0') != std::string_view::npos) {
        return refuse(relative, "it holds a NUL character");
    }
    if (relative.find('\\') != std::string_view::npos) {
        return refuse(relative, "it holds a backslash");
    }
    if (!relative.empty() && relative.front() == '/') {
        return refuse(relative, "it is absolute");
    }
    std::string_view rest = relative;
    if (!rest.empty() && rest.back() == '/') {
        rest.remove_suffix(1);
    }
    std::filesystem::path joined = root;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // The second test catches a slash still left at the end: "a//" loses one above, and "a/"
        // then yields "a" with nothing after it.
        if (part.empty() || (slash != std::string_view::npos && rest.empty())) {
            return refuse(relative, "it has an empty component");
        }
        if (part == "..") {
            return refuse(relative, "it leads to a parent folder");
        }
        if (part == ".") {
            continue;
        }
        // Appending a path that has a root of its own could replace what was joined so far,
        // dropping the root directory.
        std::filesystem::path component{std::string(part)};
        if (component.has_root_name() || component.has_root_directory()) {
            return refuse(relative, "it is absolute");
        }
        joined /= component;
    }

    // Links inside the root may lead anywhere: what counts is where the path resolves.
    std::error_code ec;
    // The weak form accepts a path whose last parts don't exist yet, so a file about to be created
    // can be checked.
    std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
    if (ec) {
        return refuse(relative, "its root cannot be resolved (" + ec.message() + ")");
    }
    std::filesystem::path real = std::filesystem::weakly_canonical(joined, ec);
    if (ec) {
        return refuse(relative, "it cannot be resolved (" + ec.message() + ")");
    }
    if (!isWithin(real, realRoot)) {
        return refuse(relative, "it resolves outside its root");
    }
    // The caller gets the path as joined, with its links unresolved.
    return joined;
}

}  // namespace platform
