// Console diagnostics: plain lines on standard output, as the app's developers read them.
// Tests may capture the lines to check what was reported.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Lines longer than this many bytes are cut (between two characters) and say how long they were.
constexpr std::size_t kMaxLogLine = 2000;

// Writes one line to standard output (and to the capture sink when one is set). A line that
// cannot be written (a closed pipe, a full disk) is dropped and the app goes on.
void logLine(std::string_view line);

// Replaces the sink that receives every logged line; an empty function restores stdout only.
// Returns the previous sink so that a test can restore it.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

}  // namespace platform
