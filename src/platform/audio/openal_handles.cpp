/*
 * Owns the default OpenAL device and one context on it, shared by the back end and its clips and
 * closed when the last of them lets go.
 */
#include "platform/audio/openal_handles.hpp"

#include "platform/core/quiet_stderr.hpp"

namespace platform {

std::shared_ptr<AlSystem> AlSystem::open(std::string& whyNot) {
    ALCdevice* device = nullptr;
    {
        // Without a sound device the sound libraries print pages of probing errors; the caller
        // logs one line of its own.
        const QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (device == nullptr) {
        whyNot = "no OpenAL device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        // The context may exist and still fail to become current. It has to be destroyed before
        // the device, which cannot be closed while it has contexts.
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        whyNot = "no OpenAL context could be made";
        return nullptr;
    }
    return std::make_shared<AlSystem>(Key{}, device, context);
}

AlSystem::~AlSystem() {
    // A context must not be current when it is destroyed. If another one is current, it is left in
    // place.
    if (alcGetCurrentContext() == context_) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AlSystem::makeCurrent() const {
    if (alcGetCurrentContext() != context_) {
        alcMakeContextCurrent(context_);
    }
}

std::string AlSystem::deviceName() const {
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "";
}

}  // namespace platform
