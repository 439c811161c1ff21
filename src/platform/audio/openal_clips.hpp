// Clips of the OpenAL back end: a sound decoded into one buffer, and a stream that decodes its
// file chunk by chunk into a small ring of buffers while it plays.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/openal_handles.hpp"
#include "platform/audio/sound_file.hpp"

namespace platform {

class AlSoundClip final : public AudioClip {
    struct Key {};

  public:
    static std::shared_ptr<AlSoundClip> load(const std::shared_ptr<AlSystem>& system,
                                             const std::string& path);
    AlSoundClip(Key, const std::string& path, double lengthMs, std::shared_ptr<AlSystem> system,
                AlBuffer buffer);
    ~AlSoundClip() override;

    // 0 for a file without frames.
    ALuint buffer() const { return buffer_.id(); }
    const AlSystem* system() const { return system_.get(); }

  private:
    std::shared_ptr<AlSystem> system_;  // declared first: outlives the buffer
    AlBuffer buffer_;
};

class AlStreamClip final : public AudioClip {
    struct Key {};

  public:
    static constexpr int kBufferCount = 4;
    static constexpr int kChunksPerSecond = 4;

    static std::shared_ptr<AlStreamClip> open(const std::shared_ptr<AlSystem>& system,
                                              const std::string& path);
    AlStreamClip(Key, const std::string& path, std::shared_ptr<AlSystem> system, SoundFile file,
                 std::array<AlBuffer, kBufferCount> buffers);
    ~AlStreamClip() override;

    ALuint buffer(int i) const { return buffers_[static_cast<size_t>(i)].id(); }
    const AlSystem* system() const { return system_.get(); }
    // Decodes the next chunk into the buffer, going back to the start while loopsLeft allows
    // (-1: for ever; counted down). False when the file has no more to give.
    bool fill(ALuint buffer, int& loopsLeft);
    void rewind();
    bool atEnd() const { return atEnd_; }

  private:
    std::shared_ptr<AlSystem> system_;
    SoundFile file_;
    std::array<AlBuffer, kBufferCount> buffers_;
    std::vector<int16_t> pcm_;
    bool atEnd_ = false;
};

}  // namespace platform
