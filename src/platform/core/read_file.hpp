// The one way the app reads a whole file: it never throws. A missing file, a folder or anything
// else that is no regular file, and a read that fails all give nullopt and say why.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// `why`, when given, receives the reason of a failure ("it is a folder", the system's error).
std::optional<std::string> readFile(const std::filesystem::path& path,
                                    std::string* why = nullptr) noexcept;

}  // namespace platform
