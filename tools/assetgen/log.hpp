// The generator's diagnostics: one whole line at a time on standard error, safe to call from any
// worker thread (a single write per line keeps lines from interleaving).
#pragma once

#include <string_view>

namespace assetgen {

void logLine(std::string_view line);

}  // namespace assetgen
