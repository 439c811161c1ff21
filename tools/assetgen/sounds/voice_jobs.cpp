/*
 * Creates one job per voice key and speaker, and holds the steps that such a job runs.
 * addVoiceJobs only queues VoiceJob objects; the speaking happens when a job is called with its
 * output path. The call opens a workspace, lets speak choose a route by the kind of key, and
 * encodes the tidied clip. Steps hand their results on as wav files in that workspace, and the
 * first one that fails ends the job with false.
 */
#include "assetgen/sounds/voice_jobs.hpp"

#include <algorithm>

#include "assetgen/log.hpp"
#include "assetgen/sounds/pipeline.hpp"

namespace fs = std::filesystem;

namespace assetgen::snd {

namespace {

// Pause between a letter's sound and its mnemonic word.
constexpr double kMnemonicGap = 0.3;
// A stop's burst alone is this short.
constexpr double kShortestSound = 0.015;

// The text the engine reads for a word key: "_" and "-" are read as blanks.
std::string spokenText(const std::string& word) {
    std::string text = word;
    std::replace(text.begin(), text.end(), '_', ' ');
    std::replace(text.begin(), text.end(), '-', ' ');
    return text;
}

// Holds its own key and voice and a share of the table, so it can run after addVoiceJobs has
// returned. The table may be null, which only the word route tolerates.
struct VoiceJob {
    VoiceKey key;
    Voice voice;
    std::shared_ptr<const PhonemeTable> table;
    fs::path scratch;
    std::string name;

    // Must not be called without a table; speak checks that first. The result still needs tidying
    // by the caller, even when it was joined from tidied parts.
    bool speakLetterSound(const Workspace& ws, const fs::path& wav) const {
        const Phones* p = table->sound(key.letter);
        if (p == nullptr) {
            logLine(name + ": the phoneme table has no sound for \"" + key.letter + "\"");
            return false;
        }
        if (p->join.empty()) {
            return speakSound(ws, *p, wav);
        }
        // Each part made and levelled on its own, then one after the other.
        fs::path whole;
        for (std::size_t i = 0; i < p->join.size(); ++i) {
            const Phones* part = table->sound(p->join[i]);
            // A part may not be a joined sound itself, so joining goes one level deep and a table
            // entry cannot lead back to itself.
            if (part == nullptr || !part->join.empty()) {
                logLine(name + ": \"" + p->join[i] + "\" is no plain sound of the table");
                return false;
            }
            const fs::path raw = ws.file("part" + std::to_string(i) + "raw.wav");
            const fs::path tidied = ws.file("part" + std::to_string(i) + ".wav");
            if (!speakSound(ws, *part, raw) || !tidy(ws, raw, tidied, kShortestSound)) {
                return false;
            }
            // The first part has nothing before it to be joined to.
            if (whole.empty()) {
                whole = tidied;
                continue;
            }
            // Every join writes a new file, so it never overwrites the one it reads. Three parts
            // give joined1 from parts 0 and 1, then joined2 from joined1 and part 2.
            const fs::path joined = ws.file("joined" + std::to_string(i) + ".wav");
            if (!joinWithGap(ws, whole, 0.0, tidied, joined)) {
                return false;
            }
            whole = joined;
        }
        std::error_code ec;
        // The last result has a name that depends on the number of parts, so it is copied to where
        // the caller looks for it.
        fs::copy_file(whole, wav, fs::copy_options::overwrite_existing, ec);
        return !ec;
    }

    bool speakSound(const Workspace& ws, const Phones& sound, const fs::path& wav) const {
        const Phones* p = &sound;
        // The pauses give the engine silence on both sides, which tidy trims off later. They do
        // not count towards `keep`.
        const std::string phones = "pau " + p->phones + " pau";
        const auto filter = p->filter.find(voice.flite);
        // Filters are listed by flite voice, so one speaker's sound can be corrected without
        // touching the other's. Only a filtered sound needs the intermediate file; otherwise the
        // engine writes straight to `wav`.
        const fs::path spoken = filter == p->filter.end() ? wav : ws.file("unfiltered.wav");
        const bool made = p->keep > 0
                              ? speakPhonesCut(ws, voice.flite, phones, p->stretch, p->keep, spoken)
                              : speakPhones(ws, voice.flite, phones, p->stretch, spoken);
        return made && (filter == p->filter.end() || applyEffects(ws, spoken, wav, filter->second));
    }

    bool speakWord(const Workspace& ws, const std::string& word, const fs::path& wav) const {
        if (table) {
            // A respelling in the table takes precedence over the engine's own reading of the
            // text.
            if (const Phones* p = table->respelling(word)) {
                return speakPhones(ws, voice.flite, "pau " + p->phones + " pau", p->stretch, wav);
            }
        }
        return speakText(ws, voice.flite, spokenText(word), wav);
    }

    // The spoken sound of the key, tidied, in `out`.
    bool speak(const Workspace& ws, const fs::path& out) const {
        const fs::path raw = ws.file("raw.wav");
        // Words are dealt with before the table check, because they can be spoken from their text
        // alone.
        if (key.kind == KeyKind::Word) {
            return speakWord(ws, key.word, raw) && tidy(ws, raw, out);
        }
        if (!table) {
            logLine(name + ": no phoneme table");
            return false;
        }
        switch (key.kind) {
            case KeyKind::Letter:
                // The lower limit lets a very short sound through that the default of 0.05 s would
                // reject as silent.
                return speakLetterSound(ws, raw) && tidy(ws, raw, out, kShortestSound);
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
                // Letter sound and word are trimmed and levelled separately, so the gap is not
                // lengthened by leftover silence and a quiet sound is not lost beside the word.
                // Each step needs the file made by the one before, and the chain stops at the
                // first failure.
                return speakLetterSound(ws, raw) && tidy(ws, raw, sound, kShortestSound) &&
                       speakWord(ws, key.word, rawWord) && tidy(ws, rawWord, word) &&
                       joinWithGap(ws, sound, kMnemonicGap, word, out);
            }
            // Already handled above; listed so that the switch covers every kind.
            case KeyKind::Word:
                break;
        }
        return false;
    }

    bool operator()(const fs::path& output) const {
        // Must outlive the encoding, since its end deletes clean.wav along with the folder.
        const Workspace ws(scratch, name);
        const fs::path clean = ws.file("clean.wav");
        return ws.ok() && speak(ws, clean) && encodeMp3(ws, clean, output);
    }
};

}  // namespace

fs::path voicePath(int voice, const std::string& key) {
    // Voice 1 and key "cat" give soundfiles/words1/cat.mp3.
    return fs::path("soundfiles") / ("words" + std::to_string(voice)) / (key + ".mp3");
}

void addVoiceJobs(const Context& ctx, const VoiceKeys& keys,
                  std::shared_ptr<const PhonemeTable> table, const fs::path& tableFile,
                  JobList& jobs) {
    for (const auto& key : keys.keys) {
        // A word depends on nothing but the generator, unless the table respells it.
        const bool readsTable =
            key.kind != KeyKind::Word || (table && table->respelling(key.word) != nullptr);
        // The table is listed as an input only for clips that read it, so a change to it does not
        // concern plain words.
        std::vector<fs::path> inputs;
        if (readsTable) {
            inputs.push_back(tableFile);
        }
        for (const auto& voice : voices()) {
            const fs::path output = voicePath(voice.number, key.key);
            // The output path also serves as the job's name, which opens its log lines.
            jobs.push_back(Job{output, inputs,
                               VoiceJob{key, voice, table, ctx.scratch, output.generic_string()}});
        }
    }
}

}  // namespace assetgen::snd
