// Reading the generated pack in tests: JSON files and picture sizes straight from the file
// headers, so that the tests need no image library.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace packtest {

inline std::filesystem::path packRoot() {
    return TAMBERLO_DEFAULT_ASSET_DIR;
}
inline std::filesystem::path sourceRoot() {
    return std::filesystem::path(TAMBERLO_SOURCE_DIR) / "assets";
}

std::optional<nlohmann::ordered_json> readJson(const std::filesystem::path& file);
std::string readText(const std::filesystem::path& file);

struct PictureSize {
    int width = 0;
    int height = 0;
};
// Width and height of a PNG or baseline/progressive JPEG; nullopt when the file is neither.
std::optional<PictureSize> pictureSize(const std::filesystem::path& file);

}  // namespace packtest
