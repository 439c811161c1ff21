// Whole files in and out, never throwing. Reading: a missing file, a folder or anything else
// that is no regular file, and a read that fails all give nullopt and say why. Writing: every
// byte is checked down to the close, so a full disk is a failure, not a short file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// `why`, when given, receives the reason of a failure ("it is a folder", the system's error).
std::optional<std::string> readFile(const std::filesystem::path& path,
                                    std::string* why = nullptr) noexcept;

// Creates or replaces the file with `bytes`; false, with `why`, when any of it failed.
bool writeFile(const std::filesystem::path& path, std::string_view bytes,
               std::string* why = nullptr) noexcept;

}  // namespace platform
