// Skeletal figures: the parts of each figure's texture, and the skeleton file completed from its
// authored source (attachment sizes taken from the parts' frames, every part checked).
#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "assetgen/images/sheet.hpp"

namespace assetgen::img {

// The authored skeleton with each region attachment's missing `width` and `height` set to its
// part's frame size. Nullopt, with a log line, when the file is malformed or an attachment names
// a part the layout lacks.
std::optional<nlohmann::ordered_json> completeSkeleton(const std::filesystem::path& file,
                                                       const SheetLayout& parts);
std::optional<nlohmann::ordered_json> completeSkeleton(nlohmann::ordered_json skeleton,
                                                       const SheetLayout& parts,
                                                       const std::string& where);

}  // namespace assetgen::img
