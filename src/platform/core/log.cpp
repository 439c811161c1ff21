#include "platform/core/log.hpp"

#include <cstdio>
#include <utility>

namespace platform {
namespace {
LogSink& sink() {
    static LogSink s;  // diagnostics sink; written only by tests
    return s;
}
}  // namespace

void logLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (sink()) {
        sink()(line);
    }
}

LogSink setLogSink(LogSink s) {
    return std::exchange(sink(), std::move(s));
}

}  // namespace platform
