// The image manifest: every image path the app can ask for, one per line (blank lines and text
// after "#" ignored). The generator checks that it makes each one; the tests check the pack.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::img {

std::vector<std::string> readManifest(const std::filesystem::path& file);
std::vector<std::string> parseManifest(const std::string& text);

}  // namespace assetgen::img
