/*
 * Joins a relative path to a root after tests on its text alone: nothing is looked up on disk, so
 * the result may name a file that does not exist.
 */
#include "platform/display/resource_path.hpp"

#include <string>

namespace platform {

std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& root,
                                                   std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::filesystem::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        return std::nullopt;
    }
    for (const auto& part : rel) {
        // Compares whole components, so a name like a..b passes.
        if (part == "..") {
            return std::nullopt;
        }
    }
    return root / rel;
}

}  // namespace platform
