// Test helper: collects the log lines written while it lives, then gives the sink back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

namespace test_support {

class LogCapture {
  public:
    LogCapture()
        : previous_(platform::setLogSink([this](std::string_view l) { lines.emplace_back(l); })) {}
    ~LogCapture() { platform::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether any line holds `text`.
    bool contains(std::string_view text) const {
        for (const auto& l : lines) {
            if (l.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;

  private:
    platform::LogSink previous_;
};

}  // namespace test_support
