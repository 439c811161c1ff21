// The sounds object of a scene: spoken words in two voices, effects, the looping music on
// channel 1 and the clips a stage timeline preloads. One is made per scene; its clean() at the
// scene change stops everything it (or anyone) started, so no sound outlives its scene.
//
// Lengths are whole milliseconds; 0 means that nothing new plays. Completion handlers hold the
// object weakly and do nothing once it is gone or cleaned.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "globals.hpp"
#include "logic/scene_parts.hpp"
#include "platform/audio/audio.hpp"
#include "platform/files/files.hpp"

namespace app {

// How a preloaded clip plays: the sound details of a stage entry.
struct SoundDetails {
    int loops = 0;                 // extra passes: 0 once, -1 for ever
    std::optional<int> duration;   // ms to play; below 10 counts as absent
    int fadein = 0;                // ms
    std::optional<double> volume;  // percent; absent plays at full volume

    // Reads the members above from a stage file's record; wrong types are ignored.
    static SoundDetails fromJson(const nlohmann::ordered_json& record);
};

class Sounds : public SceneSounds, public std::enable_shared_from_this<Sounds> {
  public:
    // What this object started on one channel. The path is empty for playSound.
    struct Playing {
        std::string path;
        platform::ClipHandle clip;
    };

    // The services must outlive the object (the engine and the globals live for the run).
    static std::shared_ptr<Sounds> create(platform::Audio& audio, const platform::Files& files,
                                          Globals& globals);
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    // Speaks the word key in a voice drawn from the seeded generator, falling back to the other
    // voice when the drawn one lacks the file. 0 when neither voice has it or when the chosen
    // voice's file is still sounding here.
    int sayWord(std::string_view word);
    // Plays "soundfiles/effects/" + name; 0 when the file is missing or, unless `repeat`, still
    // sounding here.
    int playEffect(std::string_view name, bool repeat = false);
    // Sets the music pitch from g_musicpitch, then starts "soundfiles/music/" + name from its
    // beginning on channel 1, looping, at the stored music volume, unless it already plays here.
    void playMusic(std::string_view name);
    // Plays a clip preloaded under `path`. Returns its length only when asked for.
    int playSound(const std::string& path, const SoundDetails& details = {},
                  bool wantsLength = false);
    // Stops every channel but the music's.
    void stopAllEffects();
    // Stops every channel (the music's too), forgets what played and releases the preloaded
    // clips. From then on completions do nothing and nothing more plays: a late callback of the
    // old scene must not sound into the next one.
    void clean() override;

    // Sets the volume of the channels here playing one of the music streams.
    void musicVolume(double volume);
    // The length of the word's clip: voice 2 tries folder 2 first, voice 0 a random order, any
    // other folder 1 first. nullopt when neither folder has the file, 0 when it cannot be
    // decoded.
    std::optional<int> soundLength(std::string_view word, int voice = 0);
    // Plays g_wordsoundpath + path + g_wordextension (the caller gives the voice digit, "/" and
    // the word) under sayWord's still-sounding rule.
    void sayOnlyWord(std::string_view path);

    // The timeline player's preload: loads the resource file into the soundboard. False (and
    // nothing stored) when it cannot be loaded.
    bool preload(const std::string& path);
    const std::map<std::string, platform::ClipHandle, std::less<>>& soundboard() const {
        return soundboard_;
    }
    const std::map<int, Playing>& playing() const { return playing_; }

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    // Through create(): completion handlers need the object to be shared.
    Sounds(Key, platform::Audio& audio, const platform::Files& files, Globals& globals);

  private:
    // Steps 3 to 5 shared by words and effects: `path` is a resource path known to exist.
    int playClip(const std::string& path, bool repeat);
    bool isPlaying(std::string_view path) const;
    // The file under the resource root, or nullopt (logged) when the path leaves it.
    std::optional<std::string> resolve(std::string_view path) const;
    // A handler that forgets the channel's entry when the clip it recorded ends or is stopped.
    platform::CompletionHandler forgetOnEnd(const platform::ClipHandle& clip);

    const platform::Files& files_;
    Globals& globals_;
    std::map<std::string, platform::ClipHandle, std::less<>> soundboard_;
    std::map<int, Playing> playing_;
    bool cleaned_ = false;
};

}  // namespace app
