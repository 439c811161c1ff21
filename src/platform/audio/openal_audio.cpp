/*
 * Plays each channel on its own OpenAL source. startVoice() fills the source, advanceVoice() tops
 * it up on each update and reports the end, and stopVoice() empties it. Streams cycle through a
 * few refilled buffers, sounds with a finite loop count are queued once per pass, and endless
 * sounds use OpenAL's own looping. OpenAL calls act on the current context, so the hooks make it
 * current before they touch a source, and the private helpers rely on that.
 */
#include "platform/audio/openal_audio.hpp"

#include <utility>

namespace platform {
namespace {

ALint sourceInt(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::create(std::string& whyNot) {
    std::shared_ptr<AlSystem> system = AlSystem::open(whyNot);
    if (!system) {
        return nullptr;
    }
    auto audio = std::make_unique<OpenAlAudio>(Key{}, std::move(system));
    for (Voice& v : audio->voices_) {
        v.source = AlSource::generate();
        if (!v.source) {
            whyNot = "not enough OpenAL sources";
            return nullptr;
        }
        // Plain stereo playback: no distance attenuation, no panning.
        alSourcei(v.source.id(), AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source.id(), AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(v.source.id(), AL_ROLLOFF_FACTOR, 0.0f);
    }
    return audio;
}

OpenAlAudio::OpenAlAudio(Key, std::shared_ptr<AlSystem> system) : system_(std::move(system)) {}

OpenAlAudio::~OpenAlAudio() {
    // The sources are freed as members after this body, so the context must be current even when
    // no channel is playing.
    system_->makeCurrent();
    stopAllVoicesSilently();
}

ClipHandle OpenAlAudio::loadSound(const std::string& path) {
    return AlSoundClip::load(system_, path);
}

ClipHandle OpenAlAudio::loadStream(const std::string& path) {
    return AlStreamClip::open(system_, path);
}

// Buffers are only usable with the system they were made on, hence the comparison. This check is
// also what makes the static casts in startVoice() and rewindStream() valid.
bool OpenAlAudio::ownsClip(const AudioClip& clip) const {
    if (const auto* sound = dynamic_cast<const AlSoundClip*>(&clip)) {
        return sound->system() == system_.get();
    }
    if (const auto* stream = dynamic_cast<const AlStreamClip*>(&clip)) {
        return stream->system() == system_.get();
    }
    return false;
}

void OpenAlAudio::clearQueue(Voice& v) {
    // The stop must come first: OpenAL refuses to change AL_BUFFER on a playing or paused source.
    // Setting it to 0 then detaches the whole queue, which frees the buffers for refilling.
    alSourceStop(v.source.id());
    alSourcei(v.source.id(), AL_BUFFER, 0);
    alSourcei(v.source.id(), AL_LOOPING, AL_FALSE);
}

// Queues the same buffer again for each pass. With loops = 4 there are 5 passes: the start queues
// 3 and leaves 2 in passesToQueue.
void OpenAlAudio::queueSoundPasses(Voice& v, int maxPasses) {
    const ALuint buffer = v.sound->buffer();
    for (; maxPasses > 0 && v.passesToQueue > 0; --maxPasses, --v.passesToQueue) {
        alSourceQueueBuffers(v.source.id(), 1, &buffer);
    }
}

// Expects an empty queue, since OpenAL does not let a queued buffer be filled. Up to 4
// quarter-second chunks go in, about one second of sound at pitch 1; a short file queues fewer.
bool OpenAlAudio::startStream(Voice& v) {
    int queued = 0;
    for (int i = 0; i < AlStreamClip::kBufferCount; ++i) {
        const ALuint buffer = v.stream->buffer(i);
        if (!v.stream->fill(buffer, v.loopsLeft)) {
            break;
        }
        alSourceQueueBuffers(v.source.id(), 1, &buffer);
        ++queued;
    }
    if (queued == 0) {
        // Nothing left to play still counts as a successful start: the next advanceVoice() ends
        // the voice, so the completion handler runs from update() as for other clips.
        v.empty = true;
        return true;
    }
    alSourcePlay(v.source.id());
    return alGetError() == AL_NO_ERROR;
}

void OpenAlAudio::refillStream(Voice& v) {
    for (ALint processed = sourceInt(v.source.id(), AL_BUFFERS_PROCESSED); processed > 0;
         --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(v.source.id(), 1, &buffer);
        // A buffer that gets no data stays out of the queue. At the end of the file the queue thus
        // drains until the source stops, which advanceVoice() detects.
        if (buffer != 0 && v.stream->fill(buffer, v.loopsLeft)) {
            alSourceQueueBuffers(v.source.id(), 1, &buffer);
        }
    }
}

bool OpenAlAudio::startVoice(int channel, const VoiceStart& start) {
    Voice& v = voice(channel);
    system_->makeCurrent();
    // Clears an error left by an earlier call, which the check after alSourcePlay() would
    // otherwise take for a failed start.
    alGetError();
    clearQueue(v);
    v.sound.reset();
    v.stream.reset();
    v.empty = false;
    v.passesToQueue = 0;
    v.loopsLeft = start.loops;
    const ALuint source = v.source.id();
    alSourcef(source, AL_GAIN, static_cast<float>(start.gain));
    alSourcef(source, AL_PITCH, static_cast<float>(start.pitch));
    if (start.clip->isStream()) {
        // A stream that was stopped midway is not rewound here; it goes on with the next chunk it
        // has not decoded.
        v.stream = std::static_pointer_cast<AlStreamClip>(start.clip);
        // A stream that has played to its end starts again from the beginning.
        if (v.stream->atEnd()) {
            v.stream->rewind();
        }
        return startStream(v);
    }
    v.sound = std::static_pointer_cast<AlSoundClip>(start.clip);
    if (v.sound->buffer() == 0) {
        v.empty = true;
        return true;
    }
    if (start.loops < 0) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(v.sound->buffer()));
        alSourcei(source, AL_LOOPING, AL_TRUE);
    } else {
        // loops counts the extra passes, so loops = 0 still needs one.
        v.passesToQueue = start.loops + 1;
        queueSoundPasses(v, kQueuedPasses);
    }
    alSourcePlay(source);
    return alGetError() == AL_NO_ERROR;
}

void OpenAlAudio::stopVoice(int channel) {
    Voice& v = voice(channel);
    if (!v.source) {
        return;
    }
    system_->makeCurrent();
    clearQueue(v);
    // The clip may go only after clearQueue(): OpenAL does not delete a buffer that is still
    // attached to a source.
    v.sound.reset();
    v.stream.reset();
    v.empty = false;
    v.passesToQueue = 0;
    v.loopsLeft = 0;
}

void OpenAlAudio::pauseVoice(int channel, bool paused) {
    Voice& v = voice(channel);
    if (v.empty) {
        return;
    }
    system_->makeCurrent();
    const ALint state = sourceInt(v.source.id(), AL_SOURCE_STATE);
    if (paused && state == AL_PLAYING) {
        alSourcePause(v.source.id());
    } else if (!paused && state == AL_PAUSED) {
        // A source that ended while paused stays stopped; playing it would start it over.
        alSourcePlay(v.source.id());
    }
}

void OpenAlAudio::setVoiceGain(int channel, double gain) {
    system_->makeCurrent();
    alSourcef(voice(channel).source.id(), AL_GAIN, static_cast<float>(gain));
}

void OpenAlAudio::setVoicePitch(int channel, double pitch) {
    system_->makeCurrent();
    alSourcef(voice(channel).source.id(), AL_PITCH, static_cast<float>(pitch));
}

bool OpenAlAudio::advanceVoice(int channel, double /*deltaMs*/) {
    Voice& v = voice(channel);
    if (v.empty) {
        return true;
    }
    system_->makeCurrent();
    const ALuint source = v.source.id();
    if (sourceInt(source, AL_SOURCE_STATE) == AL_STOPPED) {
        // Everything queued was heard: the clip is over, or the queue ran dry between frames.
        if (v.stream) {
            clearQueue(v);
            // startStream() sets empty when the file has no more to give, which is the real end.
            // If it finds more chunks, the queue had only run dry and the voice plays on.
            return !startStream(v) || v.empty;
        }
        if (v.passesToQueue > 0) {
            clearQueue(v);
            queueSoundPasses(v, kQueuedPasses);
            alSourcePlay(source);
            return false;
        }
        return true;
    }
    if (v.stream) {
        refillStream(v);
    } else if (v.passesToQueue > 0) {
        const ALint processed = sourceInt(source, AL_BUFFERS_PROCESSED);
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
        }
        // One new pass goes in for each pass heard, so the queue stays at kQueuedPasses until
        // passesToQueue reaches 0.
        queueSoundPasses(v, processed);
    }
    return false;
}

void OpenAlAudio::rewindStream(const ClipHandle& stream, int playingOn) {
    auto& clip = static_cast<AlStreamClip&>(*stream);
    if (playingOn == 0) {
        clip.rewind();
        return;
    }
    Voice& v = voice(playingOn);
    system_->makeCurrent();
    // Emptying the queue drops the chunks decoded ahead and frees the buffers that startStream()
    // fills again. loopsLeft is kept, so a rewind does not give back loops already used.
    clearQueue(v);
    clip.rewind();
    startStream(v);
}

}  // namespace platform
