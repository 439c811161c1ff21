// Shared helpers of the audio tests: captured log lines, a frame clock, unique temp dirs.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"

namespace audio_test {

class LogCapture {
  public:
    LogCapture()
        : previous_(platform::setLogSink([this](std::string_view l) { lines.emplace_back(l); })) {}
    ~LogCapture() { platform::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

  private:
    platform::LogSink previous_;
};

// The engine's simulated clock: frame n is at n * 1000 / 60 ms.
class FrameClock {
  public:
    explicit FrameClock(platform::Audio& audio) : audio_(audio) { audio_.update(0); }
    double now() const { return frame_ * 1000.0 / 60.0; }
    void step() {
        ++frame_;
        audio_.update(now());
    }
    // Steps frames until the clock has reached ms.
    void advanceTo(double ms) {
        while (now() + 1e-9 < ms) {
            step();
        }
    }
    void advanceBy(double ms) { advanceTo(now() + ms); }

  private:
    platform::Audio& audio_;
    long frame_ = 0;
};

// A fresh directory that no parallel test shares; removed with the object.
class TempDir {
  public:
    TempDir()
        : path_(std::filesystem::temp_directory_path() /
                ("tamberlo-audio-" + std::to_string(::getpid()) + "-" +
                 std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace audio_test
