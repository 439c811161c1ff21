/*
 * Turns word keys, effect names and preloaded paths into clips on audio channels and remembers in
 * playing_ what it started where. Words and effects go through playClip, which loads the file on
 * demand; music takes its stream from g_music, and playSound takes its clip from the soundboard
 * that preload fills. Each started clip carries a handler from forgetOnEnd, so entries leave
 * playing_ as clips end, and isPlaying reads what remains to refuse repeats. Once clean has set
 * cleaned_, the play methods return at once.
 */
#include "logic/sounds.hpp"

#include <array>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/confined_path.hpp"
#include "platform/core/log.hpp"

namespace app {
namespace {

constexpr std::string_view kEffectFolder = "soundfiles/effects/";
constexpr std::string_view kMusicFolder = "soundfiles/music/";
// A play duration shorter than this counts as no duration: the whole clip plays.
constexpr int kShortestDurationMs = 10;

std::string joined(std::string_view a, std::string_view b) {
    std::string out(a);
    out += b;
    return out;
}

// Voice 1 first or voice 2 first, both equally likely.
std::array<int, 2> randomVoiceOrder(Rng& rng) {
    // Each call advances the shared generator, so an extra call also shifts whatever is drawn from
    // it later.
    std::bernoulli_distribution secondFirst(0.5);
    return secondFirst(rng) ? std::array<int, 2>{2, 1} : std::array<int, 2>{1, 2};
}

}  // namespace

SoundDetails SoundDetails::fromJson(const nlohmann::ordered_json& record) {
    SoundDetails d;
    if (!record.is_object()) {
        return d;
    }
    // A missing key and a value of the wrong type both give nullopt, so the member keeps its
    // default.
    const auto number = [&](const char* key) -> std::optional<double> {
        const auto it = record.find(key);
        if (it == record.end() || !it->is_number()) {
            return std::nullopt;
        }
        return it->get<double>();
    };
    if (const auto v = number("loops")) {
        // The casts drop the fraction: 2.9 loops become 2.
        d.loops = static_cast<int>(*v);
    }
    if (const auto v = number("duration")) {
        d.duration = static_cast<int>(*v);
    }
    if (const auto v = number("fadein")) {
        d.fadein = static_cast<int>(*v);
    }
    d.volume = number("volume");
    return d;
}

std::shared_ptr<Sounds> Sounds::create(platform::Audio& audio, const platform::Files& files,
                                       Globals& globals) {
    // Key can be made only inside the class, so the constructor can be public for make_shared
    // while outside code still has to use create.
    return std::make_shared<Sounds>(Key{}, audio, files, globals);
}

Sounds::Sounds(Key, platform::Audio& audio, const platform::Files& files, Globals& globals)
    : SceneSounds(audio), files_(files), globals_(globals) {}

std::optional<std::string> Sounds::resolve(std::string_view path) const {
    const auto full = platform::confinedPath(files_.resourceRoot(), path);
    if (!full) {
        return std::nullopt;
    }
    return full->string();
}

bool Sounds::isPlaying(std::string_view path) const {
    for (const auto& [channel, entry] : playing_) {
        if (entry.path == path) {
            return true;
        }
    }
    return false;
}

platform::CompletionHandler Sounds::forgetOnEnd(const platform::ClipHandle& clip) {
    std::weak_ptr<Sounds> weak = weak_from_this();
    // The handler holds the clip weakly, so a waiting handler does not keep it in memory. The
    // entry in playing_ holds it strongly, so lock() succeeds for as long as that entry exists.
    // Example: if clip A ends after clip B was recorded on channel 3, the entry holds B and A's
    // handler leaves it alone.
    std::weak_ptr<platform::AudioClip> weakClip = clip;
    return [weak, weakClip](int channel, bool) {
        const auto self = weak.lock();
        if (!self || self->cleaned_) {
            return;
        }
        const auto it = self->playing_.find(channel);
        // Only the entry this play recorded: the channel may have been taken again since.
        if (it != self->playing_.end() && it->second.clip == weakClip.lock()) {
            self->playing_.erase(it);
        }
    };
}

int Sounds::playClip(const std::string& path, bool repeat) {
    // The test is by path and covers only what this object started; a repeat skips it and may
    // overlap itself.
    if (!repeat && isPlaying(path)) {
        return 0;
    }
    const auto file = resolve(path);
    if (!file) {
        return 0;
    }
    platform::ClipHandle clip = audio_.loadSound(*file);
    if (!clip) {
        return 0;
    }
    const int channel = audio_.play(clip, {.onComplete = forgetOnEnd(clip)});
    if (channel != 0) {
        audio_.setVolume(channel, 1);
        // The entry keeps the clip alive while it sounds and lets its handler recognise it.
        playing_[channel] = Playing{path, clip};
    }
    return platform::Audio::durationMs(clip);
}

int Sounds::sayWord(std::string_view word) {
    if (cleaned_) {
        return 0;
    }
    // The first voice with a file decides, and the loop ends there even if playClip refuses it as
    // still sounding. The order is drawn anew on each call, so the same word said twice can
    // overlap in two voices, whose paths differ.
    for (const int voice : randomVoiceOrder(globals_.rng)) {
        const std::string path = globals_.voicePath(voice, word);
        if (files_.exists(path)) {
            return playClip(path, false);
        }
    }
    return 0;
}

void Sounds::sayOnlyWord(std::string_view path) {
    if (cleaned_) {
        return;
    }
    const std::string full =
        globals_.g_wordsoundpath + std::string(path) + globals_.g_wordextension;
    if (files_.exists(full)) {
        playClip(full, false);
    }
}

int Sounds::playEffect(std::string_view name, bool repeat) {
    if (cleaned_) {
        return 0;
    }
    const std::string path = joined(kEffectFolder, name);
    if (!files_.exists(path)) {
        return 0;
    }
    return playClip(path, repeat);
}

void Sounds::playMusic(std::string_view name) {
    if (cleaned_) {
        return;
    }
    // Set before the still-playing test, so a changed g_musicpitch also reaches music that is
    // already running.
    audio_.setPitch(platform::Audio::kMusicChannel, globals_.g_musicpitch);
    const std::string path = joined(kMusicFolder, name);
    if (isPlaying(path)) {
        return;
    }
    const auto found = globals_.g_music.find(path);
    // Music is not loaded here: its stream must already be in g_music under the full path, folder
    // included. A null stream counts as missing.
    if (found == globals_.g_music.end() || !found->second) {
        platform::logLine("playMusic: no stream opened for " + platform::printablePath(path));
        return;
    }
    const platform::ClipHandle& stream = found->second;
    // The stream in g_music is shared by successive plays, so it may stand anywhere after an
    // earlier one.
    audio_.rewind(stream);
    const int channel = audio_.play(stream, {.channel = platform::Audio::kMusicChannel,
                                             .loops = -1,
                                             .onComplete = forgetOnEnd(stream)});
    if (channel == 0) {
        return;
    }
    // Before a player with settings is loaded, the default volume of a fresh SettingsRow applies.
    const auto& settings = globals_.g_loadedplayer.settings;
    audio_.setVolume(channel, settings ? settings->music_volume : SettingsRow{}.music_volume);
    playing_[channel] = Playing{path, stream};
}

int Sounds::playSound(const std::string& path, const SoundDetails& details, bool wantsLength) {
    if (cleaned_) {
        return 0;
    }
    // Only the soundboard is searched and nothing is loaded, so a path that was not preloaded
    // gives 0. There is no still-playing test: one clip may sound on several channels at once.
    const auto found = soundboard_.find(path);
    const platform::ClipHandle clip = found == soundboard_.end() ? nullptr : found->second;
    if (!clip) {
        return 0;
    }
    // A duration of 9 becomes 0 and 10 stays 10.
    const int duration =
        details.duration && *details.duration >= kShortestDurationMs ? *details.duration : 0;
    const int channel = audio_.play(clip, {.loops = details.loops,
                                           .durationMs = duration,
                                           .fadeInMs = details.fadein,
                                           .onComplete = forgetOnEnd(clip)});
    if (channel != 0) {
        // Percent to a factor: 50 gives 0.5.
        audio_.setVolume(channel, details.volume ? *details.volume / 100 : 1);
        playing_[channel] = Playing{"", clip};
    }
    // Without wantsLength the result is 0 even though the clip may have started, so it does not
    // tell whether anything plays.
    return wantsLength ? platform::Audio::durationMs(clip) : 0;
}

void Sounds::stopAllEffects() {
    // Goes by channel, not by playing_, so effects started elsewhere stop too. The entries of this
    // object leave through their completion handlers.
    for (int channel = platform::Audio::kMusicChannel + 1;
         channel <= platform::Audio::kChannelCount; ++channel) {
        if (audio_.isChannelActive(channel)) {
            audio_.stop(channel);
        }
    }
}

void Sounds::clean() {
    // Stopping runs the completion handlers, which erase from playing_: walk a copy.
    std::map<int, Playing> started;
    started.swap(playing_);
    // Set before the first stop, so the handlers that stopping runs return early. The clips stay
    // alive in the copy meanwhile.
    cleaned_ = true;
    for (const auto& [channel, entry] : started) {
        audio_.stop(channel);
    }
    // Channel 0 means all channels and catches what other code started.
    audio_.stop(0);
    soundboard_.clear();
}

void Sounds::musicVolume(double volume) {
    for (const auto& [channel, entry] : playing_) {
        // Reaches only what sounds now. The next playMusic reads the stored setting again, so a
        // lasting change must be stored there as well.
        if (globals_.g_music.contains(entry.path)) {
            audio_.setVolume(channel, volume);
        }
    }
}

std::optional<int> Sounds::soundLength(std::string_view word, int voice) {
    // Only voice 0 draws from the generator; the other values leave its sequence untouched.
    std::array<int, 2> order = voice == 2   ? std::array<int, 2>{2, 1}
                               : voice == 0 ? randomVoiceOrder(globals_.rng)
                                            : std::array<int, 2>{1, 2};
    for (const int v : order) {
        const std::string path = globals_.voicePath(v, word);
        if (!files_.exists(path)) {
            continue;
        }
        const auto file = resolve(path);
        // The first existing file decides: if it fails to load, the other voice is not tried.
        const platform::ClipHandle clip = file ? audio_.loadSound(*file) : nullptr;
        return platform::Audio::durationMs(clip);
    }
    return std::nullopt;
}

bool Sounds::preload(const std::string& path) {
    const auto file = resolve(path);
    platform::ClipHandle clip = file ? audio_.loadSound(*file) : nullptr;
    if (!clip) {
        return false;
    }
    // The key is the path as given, not the resolved file, so playSound must be called with the
    // same spelling. A second preload replaces the clip, while one already playing lives on
    // through its entry in playing_.
    soundboard_[path] = std::move(clip);
    return true;
}

}  // namespace app
