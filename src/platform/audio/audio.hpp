// The audio service: 32 numbered channels, channel 1 reserved for music. Clips are played with a
// loop count, a play duration and a fade-in; each channel keeps its own volume and pitch.
// Completion handlers run on the main thread, inside update() or inside the stop that ends the
// channel; they must capture weak_ptrs or ids, never a raw pointer that can dangle. Destroying
// the service runs no handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace platform {

// completed is true when the clip ended by itself (or its play duration ran out), false when the
// channel was stopped.
using CompletionHandler = std::function<void(int channel, bool completed)>;

struct PlayOptions {
    int channel = 0;     // 0: the first free channel from 2 up
    int loops = 0;       // extra passes: 0 plays once, -1 for ever
    int durationMs = 0;  // 0: the whole clip (with its loops); else stop after this time
    int fadeInMs = 0;
    CompletionHandler onComplete;
};

class Audio {
  public:
    static constexpr int kChannelCount = 32;
    static constexpr int kMusicChannel = 1;

    Audio() = default;
    virtual ~Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // A missing or unreadable file gives a null handle and one log line.
    [[nodiscard]] virtual ClipHandle loadSound(const std::string& path) = 0;
    [[nodiscard]] virtual ClipHandle loadStream(const std::string& path) = 0;
    // Length of one pass, rounded to whole milliseconds; 0 for a null handle.
    static int durationMs(const ClipHandle& clip);
    // Puts a stream back to its start, also while it plays.
    virtual void rewind(const ClipHandle& stream) = 0;

    // Returns the channel used, or 0 when nothing plays (null clip, no free channel, bad channel).
    // A busy channel that is asked for is stopped first. A stream plays on one channel at a time:
    // playing it again moves it to the new channel.
    virtual int play(const ClipHandle& clip, PlayOptions options) = 0;
    // 0 stops every channel. The completion handler runs with completed = false.
    virtual void stop(int channel) = 0;
    // Pause holds every channel playing at that moment; resume continues them.
    virtual void pause() = 0;
    virtual void resume() = 0;

    // Volume (0..1) and pitch (0.25..4) belong to the channel and outlast the clips played on it.
    // Values outside are clamped; NaN is ignored.
    // Channel 0 sets every channel; volume(0) is the mean of all channels.
    virtual void setVolume(int channel, double volume) = 0;
    virtual double volume(int channel) const = 0;
    virtual void setPitch(int channel, double pitch) = 0;
    virtual double pitch(int channel) const = 0;
    // The gain heard now: the volume, scaled down while a fade-in runs.
    virtual double currentGain(int channel) const = 0;

    virtual bool isChannelActive(int channel) const = 0;
    // The first free channel from 2 up, or 0.
    virtual int freeChannel() const = 0;
    // The clip playing (or paused) on the channel; null when the channel is free.
    virtual ClipHandle clipOn(int channel) const = 0;
    // Drops the completion handlers of one channel (0: all) without running them.
    virtual void clearCallbacks(int channel = 0) = 0;

    // Called once a frame with the frame clock: refills streams, ends finished channels, fades in.
    virtual void update(double nowMs) = 0;

    // True for the back end that plays nothing (headless runs, tests, no sound device).
    virtual bool isSimulated() const = 0;
};

// The simulated back end when asked for, else OpenAL; falls back to the simulated one with one
// log line when no OpenAL device or context can be opened.
std::unique_ptr<Audio> makeAudio(bool simulated);

}  // namespace platform
