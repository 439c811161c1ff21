/*
 * Turns the parsed lesson data into a sorted list of unique voice keys plus a list of reasons for
 * what was left out. gatherVoiceKeys walks the known sections of the document and feeds a
 * Gatherer, which checks strings on entry and keeps letters, words and mnemonics apart. Conflicts
 * between these groups are settled only in finish, which therefore has to come after the last
 * section. Malformed data never stops the walk below the top level: it becomes a reason and its
 * neighbours are still read.
 */
#include "assetgen/sounds/voice_keys.hpp"

#include <map>
#include <set>

namespace assetgen::snd {

namespace {

using nlohmann::json;

class Gatherer {
  public:
    void letter(const std::string& l) {
        if (check(l, "letter")) {
            letters_.insert(l);
        }
    }
    void word(const std::string& w) {
        if (check(w, "word")) {
            words_.insert(w);
        }
    }
    // Neither half joins the plain letters or words here. A refused letter ends the check, so the
    // word then gives no reason of its own.
    void mnemonic(const std::string& l, const std::string& w) {
        if (check(l, "letter") && check(w, "mnemonic word")) {
            mnemonics_[l] = w;
        }
    }
    void refuse(const std::string& why) { refused_.insert(why); }

    // Later groups overwrite earlier ones under the same key, so the order of the loops is the
    // order of precedence. `taught` must hold checked letters, because nothing here checks them
    // again.
    VoiceKeys finish(const std::set<std::string>& taught) {
        std::map<std::string, VoiceKey> byKey;
        for (const auto& w : words_) {
            // A letter may have been added long after the same string came in as a word, so the
            // test has to wait until here. With "a" in both sets, only the Letter entry remains.
            if (!letters_.contains(w)) {
                byKey[w] = VoiceKey{KeyKind::Word, w, "", w};
            }
        }
        for (const auto& l : letters_) {
            byKey[l] = VoiceKey{KeyKind::Letter, l, l, ""};
        }
        for (const auto& l : taught) {
            // The letter is doubled in full: "a" gives "letteraa" and "sh" gives "lettershsh".
            const std::string key = "letter" + l + l;
            byKey[key] = VoiceKey{KeyKind::LetterName, key, l, ""};
        }
        for (const auto& [l, w] : mnemonics_) {
            const std::string key = l + "-" + w;
            byKey[key] = VoiceKey{KeyKind::Mnemonic, key, l, w};
        }
        VoiceKeys out;
        // The map's order and unique keys provide what VoiceKeys promises for its list.
        for (auto& [key, value] : byKey) {
            out.keys.push_back(std::move(value));
        }
        out.refused.assign(refused_.begin(), refused_.end());
        return out;
    }

  private:
    bool check(const std::string& key, const char* what) {
        if (isSafeKey(key)) {
            return true;
        }
        refused_.insert(std::string(what) + " \"" + key + "\": not a safe file name");
        return false;
    }

    std::set<std::string> letters_;
    std::set<std::string> words_;
    std::map<std::string, std::string> mnemonics_;
    // A set, so the same reason found many times is reported once, and the reasons come out
    // sorted.
    std::set<std::string> refused_;
};

// Calls `each` for every string of a list of string lists; anything else is refused.
template <typename Each>
void forEachInStages(const json& doc, const char* name, Gatherer& g, Each each) {
    const auto it = doc.find(name);
    // A missing list counts as empty and leaves no reason.
    if (it == doc.end()) {
        return;
    }
    if (!it->is_array()) {
        g.refuse(std::string(name) + ": not a list");
        return;
    }
    for (const auto& stage : *it) {
        if (!stage.is_array()) {
            g.refuse(std::string(name) + ": a stage is not a list");
            continue;
        }
        for (const auto& entry : stage) {
            if (entry.is_string()) {
                each(entry.get<std::string>());
            } else {
                g.refuse(std::string(name) + ": an entry is not a text");
            }
        }
    }
}

// {grapheme: pattern, ...}: each pattern with its gap filled is a word.
void filledWords(const json& subs, const std::string& where, Gatherer& g) {
    if (!subs.is_object()) {
        g.refuse(where + ": not a map");
        return;
    }
    for (const auto& [grapheme, pattern] : subs.items()) {
        if (!pattern.is_string()) {
            g.refuse(where + ": pattern of \"" + grapheme + "\" is not a text");
            continue;
        }
        // The gap is filled before the check, so an unusable grapheme is refused as part of the
        // finished word.
        g.word(fillGap(pattern.get<std::string>(), grapheme));
    }
}

}  // namespace

// Capitals, dots, slashes and the bytes of non-ASCII characters all fall outside the ranges, so
// one of them refuses the whole key.
bool isSafeKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    for (char c : key) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// "c_t" with "a" gives "cat"; a pattern without a gap comes back unchanged.
std::string fillGap(const std::string& pattern, const std::string& grapheme) {
    std::string word = pattern;
    if (const auto gap = word.find('_'); gap != std::string::npos) {
        word.replace(gap, 1, grapheme);
    }
    return word;
}

VoiceKeys gatherVoiceKeys(const json& words) {
    Gatherer g;
    if (!words.is_object()) {
        g.refuse("the word data is not a map");
        // Not even the alphabet is gathered in this case: the result has no keys and one reason.
        return g.finish({});
    }
    // The alphabet: game 1 draws distractor letters from it.
    for (char c = 'a'; c <= 'z'; ++c) {
        g.letter(std::string(1, c));
    }
    std::set<std::string> taught;
    forEachInStages(words, "g_letterlist", g, [&](const std::string& l) {
        g.letter(l);
        // letter() does not tell whether it accepted the string, so the check is repeated before
        // it can become a letter name. Alphabet letters that are absent from this list get a sound
        // but no name.
        if (isSafeKey(l)) {
            taught.insert(l);
        }
    });
    forEachInStages(words, "g_wordlist", g, [&](const std::string& w) {
        g.word(w);
        // Game 6 sounds out a plain word character by character.
        for (char c : w) {
            g.letter(std::string(1, c));
        }
    });
    if (const auto it = words.find("g_imagesublists"); it != words.end()) {
        if (it->is_object()) {
            for (const auto& [word, subs] : it->items()) {
                // The picture word counts even if its entry is refused below.
                g.word(word);
                if (!subs.is_object()) {
                    g.refuse("g_imagesublists: entry of \"" + word + "\" is not a map");
                }
            }
        } else {
            g.refuse("g_imagesublists: not a map");
        }
    }
    // Three levels deep: stage, then word, then a map of grapheme to pattern. A bad stage is
    // skipped alone, and a word is kept even when its patterns are refused.
    if (const auto it = words.find("g_sublist"); it != words.end()) {
        if (it->is_object()) {
            for (const auto& [stage, entries] : it->items()) {
                if (!entries.is_object()) {
                    g.refuse("g_sublist: stage " + stage + " is not a map");
                    continue;
                }
                for (const auto& [key, subs] : entries.items()) {
                    g.word(key);
                    filledWords(subs, "g_sublist " + stage + " \"" + key + "\"", g);
                }
            }
        } else {
            g.refuse("g_sublist: not a map");
        }
    }
    if (const auto it = words.find("g_keyletterimages"); it != words.end()) {
        if (it->is_object()) {
            for (const auto& [letter, word] : it->items()) {
                if (word.is_string()) {
                    g.mnemonic(letter, word.get<std::string>());
                } else {
                    g.refuse("g_keyletterimages: word of \"" + letter + "\" is not a text");
                }
            }
        } else {
            g.refuse("g_keyletterimages: not a map");
        }
    }
    return g.finish(taught);
}

}  // namespace assetgen::snd
