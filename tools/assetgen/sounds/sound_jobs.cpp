// addSoundJobs: voices of every word key, effects, stage jingles and music, and the check that
// every file of the sound manifest is made.
#include <fstream>
#include <set>

#include "assetgen/job.hpp"
#include "assetgen/log.hpp"
#include "assetgen/sounds/effect_jobs.hpp"
#include "assetgen/sounds/manifest.hpp"
#include "assetgen/sounds/voice_jobs.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace assetgen {

namespace {

// Gives nullopt after logging why, so callers can skip what depends on the file and carry on with
// the rest.
std::optional<json> readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        logLine("sounds: cannot read " + file.string());
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
    // tested before use.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        logLine("sounds: " + file.string() + " is not valid JSON");
        return std::nullopt;
    }
    return doc;
}

// Counts the entries of "g_letterlist"; a missing key or a value that is not an array counts as 0.
int stageCount(const json& words) {
    const auto it = words.find("g_letterlist");
    return it != words.end() && it->is_array() ? static_cast<int>(it->size()) : 0;
}

}  // namespace

void addSoundJobs(const Context& ctx, JobList& jobs) {
    const fs::path sounds = ctx.sources / "sounds";
    const fs::path wordsFile = ctx.sources / "data" / "words.json";
    const fs::path phonemesFile = sounds / "phonemes.json";
    // The list may already hold other jobs, so the manifest check below looks only at those added
    // from here on.
    const std::size_t first = jobs.size();

    const auto words = readJson(wordsFile);
    if (words) {
        const snd::VoiceKeys keys = snd::gatherVoiceKeys(*words);
        for (const auto& why : keys.refused) {
            logLine("words.json: refused " + why);
        }
        // Shared because the voice jobs keep using the table after this function returns. It stays
        // null when loading fails: plain words can still be spoken, while letter sounds, letter
        // names and mnemonics fail in their own jobs.
        std::shared_ptr<const snd::PhonemeTable> table;
        if (auto loaded = snd::PhonemeTable::load(phonemesFile)) {
            table = std::make_shared<const snd::PhonemeTable>(std::move(*loaded));
        }
        snd::addVoiceJobs(ctx, keys, table, phonemesFile, jobs);
    } else {
        // Stands for the voices that could not be listed, so that the run fails.
        jobs.push_back(snd::failingJob("soundfiles/words1", "no word data, no voices"));
    }
    // An unreadable recipe file adds no jobs here, but any of its sounds listed in the manifest
    // then turn up as failing jobs below. Without word data the stage count is 0.
    if (const auto effects = readJson(sounds / "effects.json")) {
        snd::addEffectJobs(ctx, *effects, sounds / "effects.json", words ? stageCount(*words) : 0,
                           jobs);
    }
    if (const auto music = readJson(sounds / "music.json")) {
        snd::addMusicJobs(ctx, *music, sounds / "music.json", jobs);
    }

    std::set<fs::path> made;
    for (std::size_t i = first; i < jobs.size(); ++i) {
        // Both sides of the comparison are normalised, so "a/./b.mp3" in one matches "a/b.mp3" in
        // the other.
        made.insert(jobs[i].output.lexically_normal());
    }
    const auto manifest = snd::readManifest(sounds / "manifest.txt");
    if (!manifest) {
        logLine("sounds: cannot read " + (sounds / "manifest.txt").string());
        return;
    }
    for (const auto& path : *manifest) {
        // A listed file without a job becomes a job that fails, so the gap shows up in the run
        // itself.
        if (!made.contains(fs::path(path).lexically_normal())) {
            jobs.push_back(snd::failingJob(path,
                                           "listed in sounds/manifest.txt, but no recipe "
                                           "makes it"));
        }
    }
}

}  // namespace assetgen
