// Channel bookkeeping shared by the audio back ends: which clip plays where, loops, play
// durations, fade-ins, per-channel volume and pitch, pause, and running completion handlers
// safely (a handler may play, stop or clear anything). A back end supplies the voices.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/audio/audio.hpp"

namespace platform {

class ChannelAudio : public Audio {
  public:
    void rewind(const ClipHandle& stream) override;
    int play(const ClipHandle& clip, PlayOptions options) override;
    void stop(int channel) override;
    void pause() override;
    void resume() override;
    void setVolume(int channel, double volume) override;
    double volume(int channel) const override;
    void setPitch(int channel, double pitch) override;
    double pitch(int channel) const override;
    double currentGain(int channel) const override;
    bool isChannelActive(int channel) const override;
    int freeChannel() const override;
    ClipHandle clipOn(int channel) const override;
    void clearCallbacks(int channel = 0) override;
    void update(double nowMs) override;

    static constexpr double kMinPitch = 0.25;
    static constexpr double kMaxPitch = 4.0;

  protected:
    // What a back end needs to start a voice.
    struct VoiceStart {
        const ClipHandle& clip;
        int loops;  // -1 for ever
        double gain;
        double pitch;
    };

    // Each hook gets a channel 1..kChannelCount.
    virtual bool ownsClip(const AudioClip& clip) const = 0;
    virtual bool startVoice(int channel, const VoiceStart& start) = 0;
    virtual void stopVoice(int channel) = 0;
    virtual void pauseVoice(int channel, bool paused) = 0;
    virtual void setVoiceGain(int channel, double gain) = 0;
    virtual void setVoicePitch(int channel, double pitch) = 0;
    // Advances the voice by deltaMs of the frame clock; true when it has ended by itself.
    virtual bool advanceVoice(int channel, double deltaMs) = 0;
    // playingOn is the channel the stream plays on, or 0.
    virtual void rewindStream(const ClipHandle& stream, int playingOn) = 0;

    // For a back end's destructor: frees every channel without running handlers.
    void stopAllVoicesSilently();

  private:
    struct Channel {
        ClipHandle clip;  // null while the channel is free
        int durationMs = 0;
        int fadeInMs = 0;
        double elapsedMs = 0;
        bool paused = false;
        double volume = 1;
        double pitch = 1;
        unsigned callbackEpoch = 0;  // bumped by clearCallbacks
        CompletionHandler onComplete;
    };
    struct Ended {
        int channel;
        unsigned epoch;
        CompletionHandler handler;
    };

    static bool valid(int channel) { return channel >= 1 && channel <= kChannelCount; }
    Channel& at(int channel) { return channels_[static_cast<size_t>(channel - 1)]; }
    const Channel& at(int channel) const { return channels_[static_cast<size_t>(channel - 1)]; }
    static double gainOf(const Channel& c);
    int channelPlaying(const AudioClip& clip) const;
    // Frees the channel and hands back its handler, to run once the state is consistent.
    Ended release(int channel);
    void runHandlers(std::vector<Ended>& ended, bool completed);

    std::array<Channel, kChannelCount> channels_{};
    std::optional<double> lastNowMs_;
};

}  // namespace platform
