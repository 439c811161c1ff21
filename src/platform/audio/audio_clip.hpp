// A loaded clip: a sound decoded in full, or a stream decoded in chunks while it plays (music).
// Clips are shared: the caller keeps its handle, and a channel keeps the clip alive while it plays.
#pragma once

#include <memory>
#include <string>

namespace platform {

enum class ClipKind { Sound, Stream };

class AudioClip {
  public:
    AudioClip(std::string path, ClipKind kind, double lengthMs)
        : path_(std::move(path)), kind_(kind), lengthMs_(lengthMs) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    ClipKind kind() const { return kind_; }
    bool isStream() const { return kind_ == ClipKind::Stream; }
    // Length of one pass in milliseconds, as decoded from the file.
    double lengthMs() const { return lengthMs_; }

  private:
    std::string path_;
    ClipKind kind_;
    double lengthMs_;
};

// Null when the file could not be loaded.
using ClipHandle = std::shared_ptr<AudioClip>;

}  // namespace platform
