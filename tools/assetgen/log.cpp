/*
 * Adds the program's prefix and the newline, so callers pass the bare text.
 */
#include "assetgen/log.hpp"

#include <cstdio>
#include <string>

namespace assetgen {

void logLine(std::string_view line) {
    std::string text = "assetgen: ";
    text += line;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace assetgen
