/*
 * Tracks what each channel plays and drives the back end's voices through the virtual hooks. A
 * channel is busy exactly while its clip pointer is set: play() sets it once the voice has
 * started, release() clears it. stop() and update() first release the channels that end and
 * collect their handlers, then run these, so a handler finds consistent state and may call back
 * into the object. Volume, pitch and the callback epoch stay with the channel from clip to clip.
 * Elapsed time moves only in update(), which is what play durations and fades are measured by.
 */
#include "platform/audio/channel_audio.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.hpp"

namespace platform {
namespace {
// Frame times are sums of 1000/60; a limit that falls on a frame boundary belongs to that frame.
constexpr double kFrameEpsilonMs = 1e-6;

// The first and last channel a setting reaches: channel 0 stands for all of them.
std::pair<int, int> channelsOf(int channel) {
    // 0 gives {1, 32} and 5 gives {5, 5}. Other numbers pass through unchecked, so callers must
    // reject invalid channels first.
    return channel == 0 ? std::pair{1, Audio::kChannelCount} : std::pair{channel, channel};
}
}  // namespace

int Audio::durationMs(const ClipHandle& clip) {
    return clip ? static_cast<int>(std::lround(clip->lengthMs())) : 0;
}

double ChannelAudio::gainOf(const Channel& c) {
    if (c.fadeInMs <= 0) {
        return c.volume;
    }
    // The fade is linear: volume 0.8 at 250 ms of a 1000 ms fade gives 0.2. The clamp holds the
    // result at the full volume once the fade time is over.
    return c.volume * std::clamp(c.elapsedMs / c.fadeInMs, 0.0, 1.0);
}

// Compares addresses, so two loads of the same file are different clips. If a sound plays on
// several channels, the lowest one is returned.
int ChannelAudio::channelPlaying(const AudioClip& clip) const {
    for (int ch = 1; ch <= kChannelCount; ++ch) {
        if (at(ch).clip.get() == &clip) {
            return ch;
        }
    }
    return 0;
}

ChannelAudio::Ended ChannelAudio::release(int channel) {
    Channel& c = at(channel);
    stopVoice(channel);
    // The epoch travels with the handler, so runHandlers() can tell whether clearCallbacks() was
    // called after the release.
    Ended ended{channel, c.callbackEpoch, std::move(c.onComplete)};
    // A moved-from std::function is in an unspecified state; only the assignment makes it surely
    // empty.
    c.onComplete = nullptr;
    c.clip.reset();
    c.durationMs = 0;
    c.fadeInMs = 0;
    c.elapsedMs = 0;
    c.paused = false;
    return ended;
}

// The list belongs to the calling stop() or update(). A handler that calls stop() starts a nested
// run over a list of its own and leaves this loop undisturbed.
void ChannelAudio::runHandlers(std::vector<Ended>& ended, bool completed) {
    for (Ended& e : ended) {
        // A handler that ran before may have cleared the callbacks of this channel.
        if (e.handler && at(e.channel).callbackEpoch == e.epoch) {
            e.handler(e.channel, completed);
        }
    }
}

void ChannelAudio::rewind(const ClipHandle& stream) {
    if (!stream || !stream->isStream() || !ownsClip(*stream)) {
        return;
    }
    rewindStream(stream, channelPlaying(*stream));
}

int ChannelAudio::play(const ClipHandle& clipRef, PlayOptions options) {
    // The handlers of stopped channels may drop the caller's handle; hold the clip here.
    const ClipHandle clip = clipRef;
    if (!clip) {
        return 0;
    }
    if (!ownsClip(*clip)) {
        logLine("Audio: clip \"" + clip->path() + "\" belongs to another audio back end");
        return 0;
    }
    int ch = options.channel;
    if (ch == 0) {
        ch = freeChannel();
        if (ch == 0) {
            return 0;
        }
    } else if (!valid(ch)) {
        logLine("Audio: no channel " + std::to_string(ch));
        return 0;
    }
    if (clip->isStream()) {
        // A stream has a single file position and a single set of buffers, so it cannot feed two
        // channels at once.
        if (const int other = channelPlaying(*clip); other != 0 && other != ch) {
            stop(other);
        }
    }
    if (isChannelActive(ch)) {
        stop(ch);
        // stop() has just run the old clip's handler, which may have started something on this
        // very channel. That newer clip keeps the channel and this call gives up.
        if (isChannelActive(ch)) {
            logLine("Audio: channel " + std::to_string(ch) + " was taken by a completion handler");
            return 0;
        }
    }
    Channel& c = at(ch);
    c.durationMs = std::max(options.durationMs, 0);
    c.fadeInMs = std::max(options.fadeInMs, 0);
    c.elapsedMs = 0;
    c.paused = false;
    // With a fade-in, gainOf() yields 0 here because elapsedMs was just reset, so the voice does
    // not begin with a loud frame. Loop counts below -1 are treated as -1.
    const VoiceStart start{
        .clip = clip, .loops = std::max(options.loops, -1), .gain = gainOf(c), .pitch = c.pitch};
    if (!startVoice(ch, start)) {
        // The clip is not stored yet, so the channel stays free; this only clears what the failed
        // start left in the voice. The new handler is dropped without running.
        stopVoice(ch);
        logLine("Audio: cannot play \"" + clip->path() + "\"");
        return 0;
    }
    c.clip = clip;
    c.onComplete = std::move(options.onComplete);
    return ch;
}

void ChannelAudio::stop(int channel) {
    std::vector<Ended> ended;
    if (channel == 0) {
        // Every channel is released before the first handler runs, so a clip that a handler starts
        // is not stopped by this same loop.
        for (int ch = 1; ch <= kChannelCount; ++ch) {
            if (at(ch).clip) {
                ended.push_back(release(ch));
            }
        }
    } else if (valid(channel) && at(channel).clip) {
        ended.push_back(release(channel));
    }
    runHandlers(ended, false);
}

// Discarding the result of release() destroys the handler unrun. The call must come from the
// derived destructor, since stopVoice() is virtual and the back end is already gone when the base
// destructor runs.
void ChannelAudio::stopAllVoicesSilently() {
    for (int ch = 1; ch <= kChannelCount; ++ch) {
        if (at(ch).clip) {
            release(ch);
        }
    }
}

void ChannelAudio::pause() {
    for (int ch = 1; ch <= kChannelCount; ++ch) {
        Channel& c = at(ch);
        if (c.clip && !c.paused) {
            c.paused = true;
            pauseVoice(ch, true);
        }
    }
}

void ChannelAudio::resume() {
    for (int ch = 1; ch <= kChannelCount; ++ch) {
        Channel& c = at(ch);
        if (c.clip && c.paused) {
            c.paused = false;
            pauseVoice(ch, false);
        }
    }
}

void ChannelAudio::setVolume(int channel, double volume) {
    // NaN has to be caught before std::clamp, which would let it through because every comparison
    // with it is false.
    if (std::isnan(volume) || (channel != 0 && !valid(channel))) {
        return;
    }
    volume = std::clamp(volume, 0.0, 1.0);
    const auto [first, last] = channelsOf(channel);
    for (int ch = first; ch <= last; ++ch) {
        Channel& c = at(ch);
        c.volume = volume;
        if (c.clip) {
            // Uses gainOf() rather than the bare volume, so a change during a fade-in keeps the
            // fade's progress.
            setVoiceGain(ch, gainOf(c));
        }
    }
}

double ChannelAudio::volume(int channel) const {
    if (channel == 0) {
        double sum = 0;
        for (const Channel& c : channels_) {
            sum += c.volume;
        }
        return sum / kChannelCount;
    }
    return valid(channel) ? at(channel).volume : 0.0;
}

void ChannelAudio::setPitch(int channel, double pitch) {
    if (std::isnan(pitch) || (channel != 0 && !valid(channel))) {
        return;
    }
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    const auto [first, last] = channelsOf(channel);
    for (int ch = first; ch <= last; ++ch) {
        Channel& c = at(ch);
        c.pitch = pitch;
        if (c.clip) {
            setVoicePitch(ch, pitch);
        }
    }
}

double ChannelAudio::pitch(int channel) const {
    return valid(channel) ? at(channel).pitch : 1.0;
}

double ChannelAudio::currentGain(int channel) const {
    return valid(channel) && at(channel).clip ? gainOf(at(channel)) : 0.0;
}

bool ChannelAudio::isChannelActive(int channel) const {
    return valid(channel) && at(channel).clip != nullptr;
}

int ChannelAudio::freeChannel() const {
    for (int ch = kMusicChannel + 1; ch <= kChannelCount; ++ch) {
        if (!at(ch).clip) {
            return ch;
        }
    }
    return 0;
}

ClipHandle ChannelAudio::clipOn(int channel) const {
    return valid(channel) ? at(channel).clip : nullptr;
}

void ChannelAudio::clearCallbacks(int channel) {
    for (int ch = 1; ch <= kChannelCount; ++ch) {
        if (channel == 0 || channel == ch) {
            Channel& c = at(ch);
            c.onComplete = nullptr;
            // Setting onComplete to null cannot reach a handler already moved into an Ended list;
            // the new epoch makes runHandlers() skip that one too.
            ++c.callbackEpoch;
        }
    }
}

void ChannelAudio::update(double nowMs) {
    // The first call has no earlier time to compare with and counts as 0 ms, as does a clock that
    // steps back.
    const double delta = lastNowMs_ ? std::max(nowMs - *lastNowMs_, 0.0) : 0.0;
    lastNowMs_ = nowMs;
    std::vector<Ended> ended;
    for (int ch = 1; ch <= kChannelCount; ++ch) {
        Channel& c = at(ch);
        if (!c.clip || c.paused) {
            continue;
        }
        c.elapsedMs += delta;
        bool done = advanceVoice(ch, delta);
        if (c.durationMs > 0 && c.elapsedMs + kFrameEpsilonMs >= c.durationMs) {
            done = true;
        }
        if (done) {
            ended.push_back(release(ch));
        } else if (c.fadeInMs > 0 && c.elapsedMs <= c.fadeInMs + delta) {
            // The condition reaches one frame past the fade so that the full volume gets set. With
            // a 100 ms fade and 16 ms frames, 96 ms gives 0.96 of the volume; at 112 ms the test
            // 112 <= 116 still holds and sets all of it; at 128 ms the calls end.
            setVoiceGain(ch, gainOf(c));
        }
    }
    runHandlers(ended, true);
}

}  // namespace platform
