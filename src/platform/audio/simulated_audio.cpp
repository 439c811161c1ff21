#include "platform/audio/simulated_audio.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_file.hpp"

namespace platform {
namespace {

// Frame times are sums of 1000/60; an end that falls on a frame boundary belongs to that frame.
constexpr double kEpsilonMs = 1e-6;

// A stream remembers where its decoder stands between plays, as a real stream does.
class SimulatedClip final : public AudioClip {
  public:
    using AudioClip::AudioClip;
    double streamPosMs = 0;
};

ClipHandle load(const std::string& path, ClipKind kind) {
    const std::optional<SoundFile> file = SoundFile::open(path);
    if (!file) {
        return nullptr;
    }
    return std::make_shared<SimulatedClip>(path, kind, file->lengthMs());
}

}  // namespace

SimulatedAudio::~SimulatedAudio() {
    stopAllVoicesSilently();
}

ClipHandle SimulatedAudio::loadSound(const std::string& path) {
    return load(path, ClipKind::Sound);
}

ClipHandle SimulatedAudio::loadStream(const std::string& path) {
    return load(path, ClipKind::Stream);
}

bool SimulatedAudio::ownsClip(const AudioClip& clip) const {
    return dynamic_cast<const SimulatedClip*>(&clip) != nullptr;
}

bool SimulatedAudio::startVoice(int channel, const VoiceStart& start) {
    Voice& v = voice(channel);
    v.clip = start.clip;
    v.loopsLeft = start.loops;
    v.pitch = start.pitch;
    v.passMs = 0;
    if (start.clip->isStream()) {
        auto& stream = static_cast<SimulatedClip&>(*start.clip);
        // A stream that has played to its end starts again from the beginning.
        if (stream.streamPosMs >= stream.lengthMs()) {
            stream.streamPosMs = 0;
        }
        v.passMs = stream.streamPosMs;
    }
    return true;
}

void SimulatedAudio::stopVoice(int channel) {
    Voice& v = voice(channel);
    if (v.clip && v.clip->isStream()) {
        static_cast<SimulatedClip&>(*v.clip).streamPosMs = std::min(v.passMs, v.clip->lengthMs());
    }
    v = Voice{};
}

void SimulatedAudio::setVoicePitch(int channel, double pitch) {
    voice(channel).pitch = pitch;
}

bool SimulatedAudio::advanceVoice(int channel, double deltaMs) {
    Voice& v = voice(channel);
    const double length = v.clip->lengthMs();
    if (length <= 0) {
        return true;  // nothing to play, however often it loops
    }
    v.passMs += deltaMs * v.pitch;
    if (v.passMs + kEpsilonMs < length) {
        return false;
    }
    if (v.loopsLeft < 0) {
        v.passMs = std::fmod(v.passMs, length);
        return false;
    }
    const double passesDone = std::floor((v.passMs + kEpsilonMs) / length);
    if (passesDone > v.loopsLeft) {
        v.passMs = length;
        return true;
    }
    v.loopsLeft -= static_cast<int>(passesDone);
    v.passMs = std::max(v.passMs - passesDone * length, 0.0);
    return false;
}

void SimulatedAudio::rewindStream(const ClipHandle& stream, int playingOn) {
    static_cast<SimulatedClip&>(*stream).streamPosMs = 0;
    if (playingOn != 0) {
        voice(playingOn).passMs = 0;
    }
}

}  // namespace platform
