// The audio back end that is heard: OpenAL Soft with a pool of one source per channel. Sounds
// play from one buffer (queued once per pass); streams are refilled from their file on update().
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/audio/channel_audio.hpp"
#include "platform/audio/openal_clips.hpp"
#include "platform/audio/openal_handles.hpp"

namespace platform {

class OpenAlAudio final : public ChannelAudio {
    struct Key {};

  public:
    // Null, with the reason, when no device, context or sources can be had.
    static std::unique_ptr<OpenAlAudio> create(std::string& whyNot);
    OpenAlAudio(Key, std::shared_ptr<AlSystem> system);
    ~OpenAlAudio() override;

    ClipHandle loadSound(const std::string& path) override;
    ClipHandle loadStream(const std::string& path) override;
    bool isSimulated() const override { return false; }
    std::string deviceName() const { return system_->deviceName(); }

  private:
    // Passes of a sound kept queued ahead, so a pass never waits for the next frame.
    static constexpr int kQueuedPasses = 3;

    struct Voice {
        AlSource source;
        std::shared_ptr<AlSoundClip> sound;
        std::shared_ptr<AlStreamClip> stream;
        int loopsLeft = 0;      // streams: wraps still to decode; -1 for ever
        int passesToQueue = 0;  // sounds with a finite loop count: passes not yet queued
        bool empty = false;     // nothing to hear: ends at the next update
    };

    bool ownsClip(const AudioClip& clip) const override;
    bool startVoice(int channel, const VoiceStart& start) override;
    void stopVoice(int channel) override;
    void pauseVoice(int channel, bool paused) override;
    void setVoiceGain(int channel, double gain) override;
    void setVoicePitch(int channel, double pitch) override;
    bool advanceVoice(int channel, double deltaMs) override;
    void rewindStream(const ClipHandle& stream, int playingOn) override;

    Voice& voice(int channel) { return voices_[static_cast<size_t>(channel - 1)]; }
    void clearQueue(Voice& v);
    bool startStream(Voice& v);
    void refillStream(Voice& v);
    void queueSoundPasses(Voice& v, int maxPasses);

    std::shared_ptr<AlSystem> system_;  // declared first: outlives the sources
    std::array<Voice, kChannelCount> voices_{};
};

}  // namespace platform
