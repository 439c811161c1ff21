/*
 * Reads the JSON table of sounds, names and words into three maps and answers lookups in them.
 * load parses the file and passes the document to fromJson, which sends its sections through
 * readSection and readPhones, so every entry is checked by the same rules. A bad entry costs only
 * itself, while an unreadable file or broken JSON costs the whole table.
 */
#include "assetgen/sounds/phoneme_table.hpp"

#include <fstream>

#include "assetgen/log.hpp"
#include "assetgen/sounds/process.hpp"

namespace assetgen::snd {

namespace {

using nlohmann::json;

// Accepts three forms: a plain string of phones, an object with "join", or an object with "phones"
// and its optional settings. `where` only names the entry in log lines.
std::optional<Phones> readPhones(const json& entry, const std::string& where) {
    Phones p;
    if (entry.is_string()) {
        p.phones = entry.get<std::string>();
    } else if (entry.is_object() && entry.contains("join")) {
        const auto& parts = entry["join"];
        if (!parts.is_array() || parts.size() < 2) {
            logLine("phonemes: " + where + ": join must list two sounds or more");
            return std::nullopt;
        }
        for (const auto& part : parts) {
            if (!part.is_string()) {
                logLine("phonemes: " + where + ": join must list sounds by name");
                return std::nullopt;
            }
            p.join.push_back(part.get<std::string>());
        }
        // Returns before the phone checks below, which would refuse the empty `phones` of a join.
        // Other keys beside "join" are ignored.
        return p;
    } else if (entry.is_object() && entry.contains("phones") && entry["phones"].is_string()) {
        p.phones = entry["phones"].get<std::string>();
        if (const auto s = entry.find("stretch"); s != entry.end()) {
            // The type is tested first because get<double>() throws on a value that is not a
            // number. Zero is refused, 10 is still accepted.
            if (!s->is_number() || s->get<double>() <= 0 || s->get<double>() > 10) {
                logLine("phonemes: " + where + ": stretch must be a number from 0 to 10");
                return std::nullopt;
            }
            p.stretch = s->get<double>();
        }
        if (const auto k = entry.find("keep"); k != entry.end()) {
            // A number written with a decimal point, such as 2.0, is refused too.
            if (!k->is_number_integer() || k->get<int>() < 1) {
                logLine("phonemes: " + where + ": keep must be a whole number above 0");
                return std::nullopt;
            }
            p.keep = k->get<int>();
        }
        if (const auto f = entry.find("filter"); f != entry.end()) {
            if (!f->is_object()) {
                logLine("phonemes: " + where + ": filter must map voices to sox effects");
                return std::nullopt;
            }
            for (const auto& [voice, effects] : f->items()) {
                // A value that is not a string becomes an empty chain, so the one test below turns
                // both away.
                const auto chain = effects.is_string() ? splitWords(effects.get<std::string>())
                                                       : std::vector<std::string>{};
                if (chain.empty() || !isPlainEffectChain(chain)) {
                    logLine("phonemes: " + where + ": the filter of \"" + voice +
                            "\" must be sox effects naming no file");
                    return std::nullopt;
                }
                p.filter[voice] = chain;
            }
        }
    } else {
        logLine("phonemes: " + where + ": expected phones or {\"phones\", \"stretch\"}");
        return std::nullopt;
    }
    if (!isValidPhones(p.phones)) {
        logLine("phonemes: " + where + ": phones \"" + p.phones + "\" are not valid");
        return std::nullopt;
    }
    // With "p aa1" a keep of 2 passes and 3 is refused; the default 0 always passes and means no
    // cut.
    if (p.keep > static_cast<int>(splitWords(p.phones).size())) {
        logLine("phonemes: " + where + ": keep is more than the phones");
        return std::nullopt;
    }
    return p;
}

// Calls `store` once for each entry that passes. A missing section is allowed and stays silent;
// one of the wrong type is logged and skipped.
template <typename Store>
void readSection(const json& doc, const char* section, Store store) {
    const auto it = doc.find(section);
    if (it == doc.end()) {
        return;
    }
    if (!it->is_object()) {
        logLine(std::string("phonemes: \"") + section + "\" is not a map");
        return;
    }
    for (const auto& [key, entry] : it->items()) {
        if (auto p = readPhones(entry, std::string(section) + " \"" + key + "\"")) {
            store(key, std::move(*p));
        }
    }
}

}  // namespace

// Checks the characters only, not whether the engine knows the phone: text that is empty or all
// blanks fails, as do capitals and tabs.
bool isValidPhones(const std::string& phones) {
    bool any = false;
    for (char c : phones) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            any = true;
        } else if (c != ' ') {
            return false;
        }
    }
    return any;
}

PhonemeTable PhonemeTable::fromJson(const json& doc) {
    PhonemeTable t;
    if (!doc.is_object()) {
        logLine("phonemes: the table is not a map");
        return t;
    }
    readSection(doc, "sounds", [&](const std::string& k, Phones p) { t.sounds_[k] = p; });
    // A name keeps its phones alone; stretch, keep and filter are dropped here.
    readSection(doc, "names", [&](const std::string& k, Phones p) { t.names_[k] = p.phones; });
    readSection(doc, "words", [&](const std::string& k, Phones p) { t.words_[k] = p; });
    return t;
}

std::optional<PhonemeTable> PhonemeTable::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        logLine("phonemes: cannot read " + file.string());
        return std::nullopt;
    }
    // With exceptions switched off, broken JSON comes back as a discarded value instead of a
    // throw.
    const json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        logLine("phonemes: " + file.string() + " is not valid JSON");
        return std::nullopt;
    }
    return fromJson(doc);
}

// The pointer leads into the table's own map, so it must not outlive the table; null means no
// entry.
const Phones* PhonemeTable::sound(const std::string& letter) const {
    const auto it = sounds_.find(letter);
    return it == sounds_.end() ? nullptr : &it->second;
}

const Phones* PhonemeTable::respelling(const std::string& word) const {
    const auto it = words_.find(word);
    return it == words_.end() ? nullptr : &it->second;
}

// An entry for the whole grapheme wins over spelling it out. Otherwise, with "a" as "ey1" and "b"
// as "b iy1", "ab" gives "ey1 pau b iy1".
std::optional<std::string> PhonemeTable::name(const std::string& letter) const {
    if (const auto whole = names_.find(letter); whole != names_.end()) {
        return whole->second;
    }
    std::string phones;
    for (char c : letter) {
        const auto it = names_.find(std::string(1, c));
        if (it == names_.end()) {
            return std::nullopt;
        }
        phones += phones.empty() ? it->second : " pau " + it->second;
    }
    // Only an empty `letter` without an entry of its own gets here with nothing collected, unless
    // the table's names are blank.
    if (phones.empty()) {
        return std::nullopt;
    }
    return phones;
}

}  // namespace assetgen::snd
