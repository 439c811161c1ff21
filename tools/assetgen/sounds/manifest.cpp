/*
 * Turns manifest text into a list of pack paths: readManifest loads the whole file and hands it to
 * parseManifest, which keeps the order and any duplicates.
 */
#include "assetgen/sounds/manifest.hpp"

#include <fstream>
#include <sstream>

namespace assetgen::snd {

std::vector<std::string> parseManifest(const std::string& text) {
    std::vector<std::string> paths;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Cut before trimming, so "a.mp3 # note" also loses the blank left before the hash.
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        // Names may hold blanks ("hip hip hooray.mp3"): only the ends are trimmed.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        const auto last = line.find_last_not_of(" \t\r");
        paths.push_back(line.substr(first, last - first + 1));
    }
    return paths;
}

// nullopt means the file could not be opened; an empty file gives an empty list.
std::optional<std::vector<std::string>> readManifest(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream all;
    all << in.rdbuf();
    return parseManifest(all.str());
}

}  // namespace assetgen::snd
