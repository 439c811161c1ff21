// The authored table of how letters sound (assets/sounds/phonemes.json): each letter's sound as
// phones of the speech engine, the names of the single letters, and respellings for words the
// engine's own rules say wrongly.
//   {"sounds": {"s": {"phones": "s", "stretch": 2.4, "filter": {"rms": "highpass 4500"}},
//               "p": {"phones": "p aa1", "keep": 1}, "x": {"join": ["k", "s"]}, ...},
//    "names": {"a": "ey1", ...},
//    "words": {"yoyo": "y ow1 y ow"}}
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen::snd {

struct Phones {
    std::string phones;  // blank-separated, without the surrounding pauses
    double stretch = 1;  // longer phones for sounds that are held ("sss", "mmm")
    // When above 0, only the first `keep` phones are heard: the sound is cut where the engine
    // ends the keep-th phone. A stop is spoken before a vowel, so that its burst and aspiration
    // come out as in speech, and the vowel is dropped.
    int keep = 0;
    // Per speech-engine voice, sox effects that correct this sound in that voice (a voice whose
    // "s" leans towards "sh" gets its hiss lifted).
    std::map<std::string, std::vector<std::string>> filter;
    // When not empty, the sound is these other sounds of the table one after the other, each
    // made and levelled on its own ("x" is "k" then "s": the weak burst is not drowned).
    std::vector<std::string> join;
};

class PhonemeTable {
  public:
    // Entries of the wrong form are logged and left out.
    static PhonemeTable fromJson(const nlohmann::json& doc);
    // nullopt (after a log line) when the file is missing or is not JSON.
    static std::optional<PhonemeTable> load(const std::filesystem::path& file);

    const Phones* sound(const std::string& letter) const;
    const Phones* respelling(const std::string& word) const;
    // The name of a letter; a grapheme of several letters is named letter by letter with a short
    // pause between. nullopt when a letter has no name in the table.
    std::optional<std::string> name(const std::string& letter) const;

  private:
    std::map<std::string, Phones> sounds_;
    std::map<std::string, std::string> names_;
    std::map<std::string, Phones> words_;
};

// Phones are lower-case phone names and stress digits separated by blanks.
bool isValidPhones(const std::string& phones);

}  // namespace assetgen::snd
