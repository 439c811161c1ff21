// Resolves a path that comes from data against its root, refusing what would leave the root.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// root / relative, or nothing when relative is empty, absolute, or has a ".." component.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& root,
                                                   std::string_view relative);

}  // namespace platform
