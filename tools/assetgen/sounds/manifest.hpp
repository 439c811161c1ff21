// The authored list of every effect and music file the app can ask for
// (assets/sounds/manifest.txt: one pack path a line, "#" starts a comment). The generator checks
// that each is made; the pack tests check that each exists.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetgen::snd {

std::vector<std::string> parseManifest(const std::string& text);
std::optional<std::vector<std::string>> readManifest(const std::filesystem::path& file);

}  // namespace assetgen::snd
