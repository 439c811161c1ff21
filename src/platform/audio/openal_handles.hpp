// RAII owners of OpenAL objects. The device and its context live in one AlSystem, shared by
// the back end and by every clip, so buffers are always deleted before their device closes.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>

namespace platform {

class AlSystem {
    struct Key {};

  public:
    // Opens the default device and makes a context current; null with a reason when it cannot.
    static std::shared_ptr<AlSystem> open(std::string& whyNot);
    ~AlSystem();
    AlSystem(const AlSystem&) = delete;
    AlSystem& operator=(const AlSystem&) = delete;

    void makeCurrent() const;
    std::string deviceName() const;

    AlSystem(Key, ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  private:
    ALCdevice* device_;
    ALCcontext* context_;
};

// Move-only owner of one buffer or source name. Create with generate(); 0 means none.
template <void (*Gen)(ALsizei, ALuint*), void (*Del)(ALsizei, const ALuint*)>
class AlName {
  public:
    AlName() = default;
    static AlName generate() {
        AlName n;
        alGetError();
        Gen(1, &n.id_);
        if (alGetError() != AL_NO_ERROR) {
            n.id_ = 0;
        }
        return n;
    }
    ~AlName() { reset(); }
    AlName(AlName&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    AlName& operator=(AlName&& o) noexcept {
        if (this != &o) {
            reset();
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    AlName(const AlName&) = delete;
    AlName& operator=(const AlName&) = delete;

    ALuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

  private:
    void reset() {
        if (id_ != 0) {
            Del(1, &id_);
            id_ = 0;
        }
    }
    ALuint id_ = 0;
};

inline void alGenBuffersFn(ALsizei n, ALuint* ids) {
    alGenBuffers(n, ids);
}
inline void alDeleteBuffersFn(ALsizei n, const ALuint* ids) {
    alDeleteBuffers(n, ids);
}
inline void alGenSourcesFn(ALsizei n, ALuint* ids) {
    alGenSources(n, ids);
}
inline void alDeleteSourcesFn(ALsizei n, const ALuint* ids) {
    alDeleteSources(n, ids);
}

using AlBuffer = AlName<alGenBuffersFn, alDeleteBuffersFn>;
using AlSource = AlName<alGenSourcesFn, alDeleteSourcesFn>;

}  // namespace platform
