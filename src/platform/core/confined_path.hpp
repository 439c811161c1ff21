// Turns a relative path that comes from data or input into a path under a root directory, or
// refuses it: absolute paths, "..", empty components, backslashes and NUL characters are
// refused, and so is a path that a symbolic link leads outside the root.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Refusals are logged (one line naming the path and the reason). An empty path, or ".", is the
// root itself; one trailing '/' is allowed.
std::optional<std::filesystem::path> confinedPath(const std::filesystem::path& root,
                                                  std::string_view relative);

// The text with control characters and quotes escaped, fit for one log line.
std::string printablePath(std::string_view text);

}  // namespace platform
