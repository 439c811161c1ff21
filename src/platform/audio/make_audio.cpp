/*
 * Chooses the back end and hands the caller a usable object in either case, since create() reports
 * failure as null plus a reason, which goes into the log line.
 */
#include "platform/audio/audio.hpp"
#include "platform/audio/openal_audio.hpp"
#include "platform/audio/simulated_audio.hpp"
#include "platform/core/log.hpp"

namespace platform {

std::unique_ptr<Audio> makeAudio(bool simulated) {
    if (simulated) {
        return std::make_unique<SimulatedAudio>();
    }
    std::string whyNot;
    if (std::unique_ptr<OpenAlAudio> audio = OpenAlAudio::create(whyNot)) {
        return audio;
    }
    logLine("Audio: " + whyNot + "; sound is off");
    return std::make_unique<SimulatedAudio>();
}

}  // namespace platform
