#include "platform/core/log.hpp"

#include <cstdio>
#include <string>
#include <utility>

namespace platform {
namespace {
LogSink& sink() {
    static LogSink s;  // diagnostics sink; written only by tests
    return s;
}

// The line itself when short enough; else its first kMaxLogLine bytes, backed off to the start
// of a UTF-8 character, and the length it had.
std::string_view cut(std::string_view line, std::string& storage) {
    if (line.size() <= kMaxLogLine) {
        return line;
    }
    std::size_t end = kMaxLogLine;
    // Back over continuation bytes (10xxxxxx) to the lead byte, which goes too; at most three.
    for (int i = 0; i < 4 && end > 0; ++i) {
        const auto c = static_cast<unsigned char>(line[end]);
        if ((c & 0xc0) != 0x80) {
            break;
        }
        --end;
    }
    storage.assign(line.substr(0, end));
    storage += " [cut: the line had " + std::to_string(line.size()) + " bytes]";
    return storage;
}
}  // namespace

void logLine(std::string_view line) {
    std::string storage;
    const std::string_view shown = cut(line, storage);
    // A failed write (a closed pipe with SIGPIPE ignored, a full disk) drops the line.
    if (std::fwrite(shown.data(), 1, shown.size(), stdout) != shown.size() ||
        std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0) {
        std::clearerr(stdout);
    }
    if (sink()) {
        sink()(shown);
    }
}

LogSink setLogSink(LogSink s) {
    return std::exchange(sink(), std::move(s));
}

}  // namespace platform
