/*
 * Turns sound files into OpenAL buffers of 16-bit samples. load() decodes a whole sound at once,
 * while open() only sets up empty buffers that fill() loads chunk by chunk during playback. fill()
 * and rewind() share the file position and atEnd_: a read that yields nothing sets the flag, a
 * rewind clears it. Both kinds of clip share ownership of the AlSystem, so its context outlives
 * their buffers.
 */
#include "platform/audio/openal_clips.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/log.hpp"

namespace platform {
namespace {

ALenum formatFor(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

bool upload(ALuint buffer, int channels, const std::vector<int16_t>& pcm, int rate) {
    alGetError();
    // OpenAL wants the size in bytes, while pcm.size() counts samples: 11025 stereo frames are
    // 22050 samples and 44100 bytes.
    alBufferData(buffer, formatFor(channels), pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), rate);
    return alGetError() == AL_NO_ERROR;
}

}  // namespace

std::shared_ptr<AlSoundClip> AlSoundClip::load(const std::shared_ptr<AlSystem>& system,
                                               const std::string& path) {
    std::optional<SoundFile> file = SoundFile::open(path);
    if (!file) {
        return nullptr;
    }
    system->makeCurrent();
    std::vector<int16_t> pcm;
    int64_t frames = 0;
    const int64_t chunk = file->sampleRate();
    // Each read appends up to one second of frames to pcm; 0 ends the loop.
    while (const int64_t got = file->read(pcm, chunk)) {
        frames += got;
    }
    // Without frames this stays a null buffer with id 0, which startVoice() takes as nothing to
    // hear.
    AlBuffer buffer;
    if (frames > 0) {
        buffer = AlBuffer::generate();
        if (!buffer || !upload(buffer.id(), file->outputChannels(), pcm, file->sampleRate())) {
            logLine("Audio: cannot make a buffer for \"" + path + "\"");
            return nullptr;
        }
    }
    // Based on the frames really decoded: 66150 frames at 44100 Hz give 1500 ms.
    const double lengthMs = static_cast<double>(frames) * 1000.0 / file->sampleRate();
    return std::make_shared<AlSoundClip>(Key{}, path, lengthMs, system, std::move(buffer));
}

AlSoundClip::AlSoundClip(Key, const std::string& path, double lengthMs,
                         std::shared_ptr<AlSystem> system, AlBuffer buffer)
    : AudioClip(path, ClipKind::Sound, lengthMs),
      system_(std::move(system)),
      buffer_(std::move(buffer)) {}

AlSoundClip::~AlSoundClip() {
    // buffer_ is freed after this body and needs its context current. A caller's handle may keep
    // the clip alive longer than the audio service.
    system_->makeCurrent();
}

std::shared_ptr<AlStreamClip> AlStreamClip::open(const std::shared_ptr<AlSystem>& system,
                                                 const std::string& path) {
    std::optional<SoundFile> file = SoundFile::open(path);
    if (!file) {
        return nullptr;
    }
    system->makeCurrent();
    std::array<AlBuffer, kBufferCount> buffers;
    for (AlBuffer& b : buffers) {
        b = AlBuffer::generate();
        if (!b) {
            logLine("Audio: cannot make stream buffers for \"" + path + "\"");
            return nullptr;
        }
    }
    return std::make_shared<AlStreamClip>(Key{}, path, system, std::move(*file),
                                          std::move(buffers));
}

AlStreamClip::AlStreamClip(Key, const std::string& path, std::shared_ptr<AlSystem> system,
                           SoundFile file, std::array<AlBuffer, kBufferCount> buffers)
    : AudioClip(path, ClipKind::Stream, file.lengthMs()),
      system_(std::move(system)),
      file_(std::move(file)),
      buffers_(std::move(buffers)) {}

AlStreamClip::~AlStreamClip() {
    system_->makeCurrent();
}

bool AlStreamClip::fill(ALuint buffer, int& loopsLeft) {
    // At 44100 Hz a chunk is 11025 frames. The lower bound of 1 matters for rates under 4, where a
    // request for 0 frames would look like the end of the file.
    const int64_t chunk = std::max(file_.sampleRate() / kChunksPerSecond, 1);
    pcm_.clear();
    // Only a read that yields nothing marks the end, so a short last chunk is still played.
    if (!atEnd_ && file_.read(pcm_, chunk) == 0) {
        atEnd_ = true;
    }
    // Wraps within the same call, so a loop leaves no gap in the queue. A count of 2 drops to 1,
    // -1 is never counted down, and at 0 atEnd_ stays set, which makes the next startVoice()
    // rewind.
    if (atEnd_ && loopsLeft != 0) {
        rewind();
        if (loopsLeft > 0) {
            --loopsLeft;
        }
        if (file_.read(pcm_, chunk) == 0) {
            atEnd_ = true;  // an empty file loops on nothing
        }
    }
    if (atEnd_ || pcm_.empty()) {
        return false;
    }
    return upload(buffer, file_.outputChannels(), pcm_, file_.sampleRate());
}

void AlStreamClip::rewind() {
    if (!file_.rewind()) {
        logLine("Audio: cannot rewind \"" + path() + "\"");
    }
    atEnd_ = false;
}

}  // namespace platform
