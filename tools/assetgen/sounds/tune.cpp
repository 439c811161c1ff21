/*
 * Turns a JSON recipe into a Tune with note times in beats and pitches in Hz. parseTune passes the
 * recipe to parseTuneChecked, which checks its shape and has parseNotes append each track's notes;
 * parseNotes in turn relies on parseBeats and pitchFrequency. The first problem ends the parse
 * with a message in `error`, and no partial tune is returned. Instrument names are checked against
 * the synthesiser's own table.
 */
#include "assetgen/sounds/tune.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "assetgen/sounds/synth.hpp"

namespace assetgen::snd {

namespace {

std::optional<double> parseBeats(const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        // The whole text must be a number, so "2x" is refused. The test is written as !(v > 0) so
        // that NaN fails as well, and the upper limit also stops infinity.
        if (used != text.size() || !(v > 0) || v > 1000) {
            return std::nullopt;
        }
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool parseNotes(const std::string& text, Track& track, std::string& error) {
    std::istringstream in(text);
    std::string token;
    // Starts where the track ends so far, so a further call appends. On failure the track may
    // already hold some of the notes, and the caller drops it.
    double beat = track.lengthBeats;
    while (in >> token) {
        if (token == "|") {
            continue;
        }
        NoteEvent note;
        note.startBeat = beat;
        std::string pitches = token;
        if (const auto slash = token.find('/'); slash != std::string::npos) {
            pitches = token.substr(0, slash);
            const auto beats = parseBeats(token.substr(slash + 1));
            if (!beats) {
                error = "bad length in \"" + token + "\"";
                return false;
            }
            note.beats = *beats;
        }
        if (pitches != "r") {
            std::size_t from = 0;
            // The "<=" lets an empty last piece through to pitchFrequency, which refuses it: "C4+"
            // and "/2" are errors, not shorter chords.
            while (from <= pitches.size()) {
                const auto plus = std::min(pitches.find('+', from), pitches.size());
                const auto f = pitchFrequency(pitches.substr(from, plus - from));
                if (!f) {
                    error = "bad pitch in \"" + token + "\"";
                    return false;
                }
                note.frequencies.push_back(*f);
                from = plus + 1;
            }
        }
        // A rest moves the time on but is not stored, so every stored note has at least one pitch.
        beat += note.beats;
        if (!note.frequencies.empty()) {
            track.notes.push_back(std::move(note));
        }
    }
    // Includes rests at the end, so a loop keeps its closing silence.
    track.lengthBeats = beat;
    return true;
}

}  // namespace

double Tune::lengthBeats() const {
    double longest = 0;
    for (const auto& t : tracks) {
        // The longest track decides; shorter ones are silent for the remainder.
        longest = std::max(longest, t.lengthBeats);
    }
    return longest;
}

Tune Tune::transposed(int semitones) const {
    Tune out = *this;
    // Twelve semitones double the frequency; 3 semitones up take 440 Hz to about 523.25 Hz.
    const double factor = std::pow(2.0, semitones / 12.0);
    for (auto& t : out.tracks) {
        for (auto& n : t.notes) {
            for (auto& f : n.frequencies) {
                f *= factor;
            }
        }
    }
    return out;
}

std::optional<double> pitchFrequency(const std::string& name) {
    // Semitones above the C of the same octave; octave numbers change at C, so A is 9, not 0.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = kSteps[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        // May drop below the octave: Cb4 gives -1 and comes out as the pitch of B3.
        --semitone;
        ++i;
    }
    // Exactly one octave digit must be left. For "C#" the length test fails first, so nothing is
    // read past the name.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
        return std::nullopt;
    }
    // A4 gives (4 + 1) * 12 + 9 = 69 and so 440 Hz; C4 gives 60, about 261.63 Hz.
    const int midi = (name[i] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

std::optional<Tune> parseTuneChecked(const nlohmann::json& recipe, std::string& error);

}  // namespace

std::optional<Tune> parseTune(const nlohmann::json& recipe, std::string& error) {
    try {
        // A value of the wrong type, such as a tempo written as a string, makes the JSON library
        // throw; here that becomes an ordinary error message.
        return parseTuneChecked(recipe, error);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

namespace {

std::optional<Tune> parseTuneChecked(const nlohmann::json& recipe, std::string& error) {
    if (!recipe.is_object()) {
        error = "a tune is a map";
        return std::nullopt;
    }
    Tune tune;
    tune.tempo = recipe.value("tempo", 120.0);
    tune.loop = recipe.value("loop", false);
    if (!(tune.tempo >= 20 && tune.tempo <= 400)) {
        error = "tempo must be from 20 to 400";
        return std::nullopt;
    }
    const auto tracks = recipe.find("tracks");
    if (tracks == recipe.end() || !tracks->is_array() || tracks->empty()) {
        error = "a tune needs a list of tracks";
        return std::nullopt;
    }
    for (const auto& t : *tracks) {
        // Presence is tested before each lookup, because reading a missing key of a constant JSON
        // object is undefined.
        if (!t.is_object() || !t.contains("instrument") || !t["instrument"].is_string() ||
            !t.contains("notes") || !t["notes"].is_string()) {
            error = "a track needs an instrument and notes";
            return std::nullopt;
        }
        Track track;
        track.instrument = t["instrument"].get<std::string>();
        if (!isInstrument(track.instrument)) {
            error = "unknown instrument \"" + track.instrument + "\"";
            return std::nullopt;
        }
        track.gain = t.value("gain", 1.0);
        const int repeat = t.value("repeat", 1);
        if (repeat < 1 || repeat > 64) {
            error = "repeat must be from 1 to 64";
            return std::nullopt;
        }
        // Each pass goes on from the last one's end: four beats with a repeat of 2 start at beats
        // 0 and 4.
        for (int r = 0; r < repeat; ++r) {
            if (!parseNotes(t["notes"].get<std::string>(), track, error)) {
                return std::nullopt;
            }
        }
        tune.tracks.push_back(std::move(track));
    }
    // Reached when no track holds a note or a rest; rests alone do give a tune a length.
    if (tune.lengthBeats() <= 0) {
        error = "the tune is empty";
        return std::nullopt;
    }
    return tune;
}

}  // namespace

}  // namespace assetgen::snd
