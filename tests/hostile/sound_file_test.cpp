// A sound file that cannot be decoded is reported with what the decoder said about that file,
// never as a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "platform/audio/sound_file.hpp"

namespace platform {
namespace {

TEST(SoundFileErrors, EachFileSaysWhatIsWrongWithIt) {
    test_support::TempDir dir{"sounds"};
    const auto corrupt = dir.path() / "word.mp3";
    // The length 10 is needed because the literal contains zero bytes: built from the pointer
    // alone, the string would end after four characters.
    std::ofstream(corrupt, std::ios::binary)
        << std::string("ID3\x03\x00\x00\x00\x00\x00\x10", 10) << std::string(2000, '\x5a');
    const auto folder = dir.path() / "folder.mp3";
    std::filesystem::create_directories(folder);
    // Each case pairs a path with a piece of the reason its log line must contain, so one general
    // message for all three would fail.
    const struct {
        std::filesystem::path file;
        const char* says;
    } cases[] = {
        {corrupt, "Format not recognised"},
        {dir.path() / "missing.mp3", "No such file"},
        {folder, "folder"},
    };
    for (const auto& c : cases) {
        // A new capture per case lets the check for exactly one line count this file alone.
        test_support::LogCapture log;
        EXPECT_FALSE(SoundFile::open(c.file.string()));
        ASSERT_EQ(log.lines.size(), 1u) << c.file;
        EXPECT_NE(log.lines[0].find(c.file.string()), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
        // This file is there, so its line must not blame a missing one.
        if (c.file == corrupt) {
            EXPECT_EQ(log.lines[0].find("does not exist"), std::string::npos) << log.lines[0];
        }
    }
}

}  // namespace
}  // namespace platform
