#include "assetgen/sounds/voice_jobs.hpp"

#include <algorithm>

#include "assetgen/log.hpp"
#include "assetgen/sounds/pipeline.hpp"

namespace fs = std::filesystem;

namespace assetgen::snd {

namespace {

// Pause between a letter's sound and its mnemonic word.
constexpr double kMnemonicGap = 0.3;

// The text the engine reads for a word key: "_" and "-" are read as blanks.
std::string spokenText(const std::string& word) {
    std::string text = word;
    std::replace(text.begin(), text.end(), '_', ' ');
    std::replace(text.begin(), text.end(), '-', ' ');
    return text;
}

struct VoiceJob {
    VoiceKey key;
    Voice voice;
    std::shared_ptr<const PhonemeTable> table;
    fs::path scratch;
    std::string name;

    bool speakLetterSound(const Workspace& ws, const fs::path& wav) const {
        const Phones* p = table->sound(key.letter);
        if (p == nullptr) {
            logLine(name + ": the phoneme table has no sound for \"" + key.letter + "\"");
            return false;
        }
        return speakPhones(ws, voice.flite, "pau " + p->phones + " pau", p->stretch, wav);
    }

    bool speakWord(const Workspace& ws, const std::string& word, const fs::path& wav) const {
        if (table) {
            if (const Phones* p = table->respelling(word)) {
                return speakPhones(ws, voice.flite, "pau " + p->phones + " pau", p->stretch, wav);
            }
        }
        return speakText(ws, voice.flite, spokenText(word), wav);
    }

    // The spoken sound of the key, tidied, in `out`.
    bool speak(const Workspace& ws, const fs::path& out) const {
        const fs::path raw = ws.file("raw.wav");
        if (key.kind == KeyKind::Word) {
            return speakWord(ws, key.word, raw) && tidy(ws, raw, out);
        }
        if (!table) {
            logLine(name + ": no phoneme table");
            return false;
        }
        switch (key.kind) {
            case KeyKind::Letter:
                return speakLetterSound(ws, raw) && tidy(ws, raw, out);
            case KeyKind::LetterName: {
                const auto phones = table->name(key.letter);
                if (!phones) {
                    logLine(name + ": the phoneme table cannot name \"" + key.letter + "\"");
                    return false;
                }
                return speakPhones(ws, voice.flite, "pau " + *phones + " pau", 1.0, raw) &&
                       tidy(ws, raw, out);
            }
            case KeyKind::Mnemonic: {
                const fs::path sound = ws.file("sound.wav");
                const fs::path word = ws.file("word.wav");
                const fs::path rawWord = ws.file("rawword.wav");
                return speakLetterSound(ws, raw) && tidy(ws, raw, sound) &&
                       speakWord(ws, key.word, rawWord) && tidy(ws, rawWord, word) &&
                       joinWithGap(ws, sound, kMnemonicGap, word, out);
            }
            case KeyKind::Word:
                break;
        }
        return false;
    }

    bool operator()(const fs::path& output) const {
        const Workspace ws(scratch, name);
        const fs::path clean = ws.file("clean.wav");
        return ws.ok() && speak(ws, clean) && encodeMp3(ws, clean, output);
    }
};

}  // namespace

fs::path voicePath(int voice, const std::string& key) {
    return fs::path("soundfiles") / ("words" + std::to_string(voice)) / (key + ".mp3");
}

void addVoiceJobs(const Context& ctx, const VoiceKeys& keys,
                  std::shared_ptr<const PhonemeTable> table, const fs::path& tableFile,
                  JobList& jobs) {
    for (const auto& key : keys.keys) {
        // A word depends on nothing but the generator, unless the table respells it.
        const bool readsTable =
            key.kind != KeyKind::Word || (table && table->respelling(key.word) != nullptr);
        std::vector<fs::path> inputs;
        if (readsTable) {
            inputs.push_back(tableFile);
        }
        for (const auto& voice : voices()) {
            const fs::path output = voicePath(voice.number, key.key);
            jobs.push_back(Job{output, inputs,
                               VoiceJob{key, voice, table, ctx.scratch, output.generic_string()}});
        }
    }
}

}  // namespace assetgen::snd
