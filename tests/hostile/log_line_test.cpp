// A log line made from hostile data (a 300,000-character frame name) is cut to a sane length,
// never inside a character.
#include <gtest/gtest.h>

#include <string>

#include "../support/log_capture.hpp"
#include "platform/core/log.hpp"

namespace platform {
namespace {

TEST(LogLine, AHugeLineIsCutAtASaneLength) {
    test_support::LogCapture log;
    logLine("Sheet frame \"" + std::string(300000, 'x') + "\" is unknown");
    logLine("Word " + std::string(5000, '\xc3') + "\xa9");  // broken UTF-8 stays bytes
    std::string accents;
    for (int i = 0; i < 3000; ++i) {
        accents += "\xc3\xa9";  // é
    }
    logLine(accents);
    logLine("a short line stays whole");
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_LE(log.lines[0].size(), kMaxLogLine + 64);
    EXPECT_EQ(log.lines[0].rfind("Sheet frame \"xxxx", 0), 0u);
    EXPECT_NE(log.lines[0].find("300025 bytes"), std::string::npos) << log.lines[0].substr(2000);
    EXPECT_LE(log.lines[1].size(), kMaxLogLine + 64);
    // The cut falls between two characters.
    const std::string kept = log.lines[2].substr(0, log.lines[2].find(" [cut"));
    EXPECT_EQ(kept.size() % 2, 0u);
    EXPECT_EQ(kept.substr(kept.size() - 2), "\xc3\xa9");
    EXPECT_EQ(log.lines[3], "a short line stays whole");
}

}  // namespace
}  // namespace platform
