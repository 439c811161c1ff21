/*
 * Turns the manifest's text into a list of paths, keeping their order and any duplicates; parsing
 * is separate from reading, so it also works on a plain string.
 */
#include "assetgen/images/manifest.hpp"

#include <fstream>
#include <sstream>

#include "assetgen/log.hpp"

namespace assetgen::img {

std::vector<std::string> parseManifest(const std::string& text) {
    std::vector<std::string> paths;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Cut before trimming, so "a.png  # big" gives "a.png" and a line with only a comment
        // counts as blank.
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        // "\r" is trimmed for files with Windows line ends.
        const auto begin = line.find_first_not_of(" \t\r");
        if (begin == std::string::npos) {
            continue;
        }
        const auto end = line.find_last_not_of(" \t\r");
        paths.push_back(line.substr(begin, end - begin + 1));
    }
    return paths;
}

std::vector<std::string> readManifest(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        logLine(file.string() + ": missing; nothing checked against it");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseManifest(text.str());
}

}  // namespace assetgen::img
