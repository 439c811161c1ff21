// Tunes of the sound part (music loops, star chimes, stage jingles) as authored in
// assets/sounds/*.json:
//   {"tempo": 96, "loop": true,
//    "tracks": [{"instrument": "pad", "gain": 0.3, "repeat": 2,
//                "notes": "C4+E4+G4/4 | A3+C4+E4/2 r/2"}]}
// A note is one or more pitches joined by "+" (C4, F#3, Bb5), then "/" and its length in beats
// (1 when left out); "r" is a rest; "|" only marks bars for the reader.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen::snd {

struct NoteEvent {
    double startBeat = 0;
    double beats = 1;
    std::vector<double> frequencies;  // Hz; empty for a rest
};

struct Track {
    std::string instrument;
    double gain = 1;
    std::vector<NoteEvent> notes;
    double lengthBeats = 0;
};

struct Tune {
    double tempo = 120;  // beats per minute
    bool loop = false;   // a loop's end joins its start without a seam
    std::vector<Track> tracks;

    double lengthBeats() const;
    double lengthSeconds() const { return lengthBeats() * 60.0 / tempo; }
    // Every pitch moved by `semitones`.
    Tune transposed(int semitones) const;
};

// Hz of a pitch name such as "A4" (440), "C#5" or "Bb3"; nullopt when it is not one.
std::optional<double> pitchFrequency(const std::string& name);

// nullopt with `error` set when the recipe is malformed (unknown instrument included).
std::optional<Tune> parseTune(const nlohmann::json& recipe, std::string& error);

}  // namespace assetgen::snd
