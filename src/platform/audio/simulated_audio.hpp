// The audio back end that plays nothing: clips have the real lengths of their files, and
// channels end on the frame clock given to update(). Used headless, in tests and when no sound
// device can be opened.
#pragma once

#include <array>

#include "platform/audio/channel_audio.hpp"

namespace platform {

class SimulatedAudio final : public ChannelAudio {
  public:
    SimulatedAudio() = default;
    ~SimulatedAudio() override;

    ClipHandle loadSound(const std::string& path) override;
    ClipHandle loadStream(const std::string& path) override;
    bool isSimulated() const override { return true; }

  private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double passMs = 0;  // position within the current pass, in clip time
        int loopsLeft = 0;  // -1 for ever
        double pitch = 1;
    };

    bool ownsClip(const AudioClip& clip) const override;
    bool startVoice(int channel, const VoiceStart& start) override;
    void stopVoice(int channel) override;
    void pauseVoice(int, bool) override {}
    void setVoiceGain(int, double) override {}
    void setVoicePitch(int channel, double pitch) override;
    bool advanceVoice(int channel, double deltaMs) override;
    void rewindStream(const ClipHandle& stream, int playingOn) override;

    Voice& voice(int channel) { return voices_[static_cast<size_t>(channel - 1)]; }

    std::array<Voice, kChannelCount> voices_{};
};

}  // namespace platform
