// The word keys the app can ask the voice folders for, gathered from the lesson content
// (data/words.json): picture words, stage words, filled-in sub-words, letters (their sounds),
// the letters' names ("letter" + L + L) and the mnemonic sounds (L + "-" + word).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace assetgen::snd {

enum class KeyKind { Word, Letter, LetterName, Mnemonic };

struct VoiceKey {
    KeyKind kind = KeyKind::Word;
    std::string key;     // the file name without ".mp3"
    std::string letter;  // Letter, LetterName, Mnemonic: the letter
    std::string word;    // Word: the word; Mnemonic: the mnemonic word
};

struct VoiceKeys {
    std::vector<VoiceKey> keys;        // unique by key, sorted by key
    std::vector<std::string> refused;  // keys that cannot be file names, with the reason
};

// A key is used as a file name: only a-z, 0-9, blank, "_" and "-", and not empty.
bool isSafeKey(std::string_view key);

// The word with its first "_" replaced by the grapheme.
std::string fillGap(const std::string& pattern, const std::string& grapheme);

// Entries of the wrong form are refused with a reason and the rest is gathered. A key that is a
// letter (of g_letterlist, of the alphabet, or a character of a stage word, which game 6 sounds
// out) is spoken as the letter's sound, whatever else names it.
VoiceKeys gatherVoiceKeys(const nlohmann::json& words);

}  // namespace assetgen::snd
