/*
 * Turns JSON recipes into jobs that each make one sound file. addEffectJobs and addMusicJobs walk
 * their maps and pass each entry to addRecipeJob, which parses it while the job list is being
 * built. A bad recipe becomes a job that fails with the reason, and a good one becomes an
 * EffectJob. When the runner calls that, the kind of recipe selects sox, speech or the tune
 * renderer; the resulting WAV is the output itself or is encoded to MP3.
 */
#include "assetgen/sounds/effect_jobs.hpp"

#include <cmath>
#include <sstream>
#include <variant>

#include "assetgen/log.hpp"
#include "assetgen/sounds/audio_file.hpp"
#include "assetgen/sounds/pipeline.hpp"
#include "assetgen/sounds/process.hpp"
#include "assetgen/sounds/synth.hpp"
#include "assetgen/sounds/tune.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace assetgen::snd {

namespace {

constexpr int kEffectRate = 44100;

// The effect chain split into words, each passed to sox as an argument of its own.
struct SoxRecipe {
    std::vector<std::string> effects;
};
// Every voice speaks the same text, the recordings are mixed, and the effects in after are applied
// to the mix.
struct SayRecipe {
    std::string text;
    std::vector<std::string> voices;
    std::vector<std::string> after;
};
struct TuneRecipe {
    Tune tune;
};

// Exactly one kind is held. Speech makes no use of level, and kbps matters only for an MP3 output.
struct Recipe {
    std::variant<SoxRecipe, SayRecipe, TuneRecipe> kind;
    double level = -1;  // dBFS of the loudest sample
    int kbps = 64;
};

// On failure returns nullopt with the reason in error. The keys are tried in the order sox, say,
// tune, and the first one present decides, so a recipe with both "sox" and "tune" is a sox recipe.
std::optional<Recipe> parseRecipe(const json& r, std::string& error) {
    try {
        if (!r.is_object()) {
            error = "a recipe is a map";
            return std::nullopt;
        }
        Recipe recipe;
        recipe.level = r.value("level", -1.0);
        recipe.kbps = r.value("kbps", 64);
        // 0 dBFS is full scale, so a higher level could only clip.
        if (recipe.level > 0 || recipe.level < -30) {
            error = "level must be from -30 to 0 dBFS";
            return std::nullopt;
        }
        if (recipe.kbps < 8 || recipe.kbps > 320) {
            error = "kbps must be from 8 to 320";
            return std::nullopt;
        }
        if (r.contains("sox")) {
            SoxRecipe sox{splitWords(r["sox"].get<std::string>())};
            if (sox.effects.empty() || !isPlainEffectChain(sox.effects)) {
                error = "\"sox\" must be a chain of effects, naming no file";
                return std::nullopt;
            }
            recipe.kind = std::move(sox);
        } else if (r.contains("say")) {
            SayRecipe say{r["say"].get<std::string>(), {}, splitWords(r.value("after", ""))};
            if (!isPlainEffectChain(say.after)) {
                error = "\"after\" must be a chain of effects, naming no file";
                return std::nullopt;
            }
            // The default applies only when the key is absent. An explicit empty list gets past
            // the loop and is refused by the test after it.
            say.voices = r.value("voices", std::vector<std::string>{"slt"});
            for (const auto& v : say.voices) {
                // flite takes a path or a URL as a voice too: only installed voices by name.
                if (v.empty() || v.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") !=
                                     std::string::npos) {
                    // "slt" passes, while "Slt" fails on its capital and "a/b" on the slash.
                    error = "\"" + v + "\" is not a voice name";
                    return std::nullopt;
                }
            }
            if (say.voices.empty() || say.text.empty()) {
                error = "a spoken effect needs a text and a voice";
                return std::nullopt;
            }
            recipe.kind = std::move(say);
        } else if (r.contains("tune")) {
            // parseTune receives the same error string, so no message is set here.
            auto tune = parseTune(r["tune"], error);
            if (!tune) {
                return std::nullopt;
            }
            recipe.kind = TuneRecipe{std::move(*tune)};
        } else {
            error = "a recipe needs \"sox\", \"say\" or \"tune\"";
            return std::nullopt;
        }
        return recipe;
    } catch (const json::exception& e) {
        // A value of the wrong type, such as "level": "loud", throws inside the JSON library and
        // ends up here as an ordinary recipe error.
        error = e.what();
        return std::nullopt;
    }
}

// The stream writes -1 as "-1" and -2.5 as "-2.5", where std::to_string would pad them to six
// decimals.
std::string levelText(double level) {
    std::ostringstream s;
    s << level;
    return s.str();
}

// The make function of a job. It runs later, possibly on another thread, so it owns its recipe and
// names instead of referring to the JSON they came from.
struct EffectJob {
    Recipe recipe;
    fs::path scratch;
    std::string name;

    bool makeSox(const Workspace& ws, const SoxRecipe& sox, const fs::path& wav) const {
        // -n stands for no input file, so the effects themselves have to generate the sound. sox
        // applies format options to the file name that follows them and expects effects after the
        // output, which fixes the order of these arguments.
        std::vector<std::string> argv = {
            "sox", "-n", "-r", std::to_string(kEffectRate), "-c", "1", "-b", "16", wav.string()};
        argv.insert(argv.end(), sox.effects.begin(), sox.effects.end());
        // norm goes last so that the level still holds after all the other effects.
        argv.insert(argv.end(), {"norm", levelText(recipe.level)});
        return runProgram(argv, ws.log(), ws.what());
    }

    bool makeSay(const Workspace& ws, const SayRecipe& say, const fs::path& wav) const {
        std::vector<std::string> mixArgs = {"sox"};
        // sox needs at least two inputs to mix, so a single voice goes through without -m.
        if (say.voices.size() > 1) {
            mixArgs.push_back("-m");
        }
        for (std::size_t i = 0; i < say.voices.size(); ++i) {
            const fs::path part = ws.file("voice" + std::to_string(i) + ".wav");
            if (!speakText(ws, say.voices[i], say.text, part)) {
                return false;
            }
            mixArgs.push_back(part.string());
        }
        const fs::path mixed = ws.file("mixed.wav");
        // These options come after the inputs and so describe the output file, not the voices.
        mixArgs.insert(mixArgs.end(),
                       {"-r", std::to_string(kEffectRate), "-c", "1", "-b", "16", mixed.string()});
        mixArgs.insert(mixArgs.end(), say.after.begin(), say.after.end());
        // Spoken effects are speech like the words: at the speech loudness, not a peak level.
        return runProgram(mixArgs, ws.log(), ws.what()) && tidy(ws, mixed, wav);
    }

    bool makeTune(const Workspace& ws, const TuneRecipe& tune, const fs::path& wav) const {
        std::vector<float> samples = renderTune(tune.tune, kEffectRate);
        // The + 1 makes level -1 the neutral setting: 10^0 = 1 leaves the samples as rendered.
        // Level -7 gives 10^(-0.3), about 0.5. Anything pushed past full scale is clipped by
        // writeWav.
        const float gain = static_cast<float>(std::pow(10.0, (recipe.level + 1) / 20.0));
        for (float& s : samples) {
            s *= gain;
        }
        if (!writeWav(wav, samples, kEffectRate)) {
            logLine(ws.what() + ": cannot write the rendered tune");
            return false;
        }
        return true;
    }

    bool operator()(const fs::path& output) const {
        const Workspace ws(scratch, name);
        if (!ws.ok()) {
            return false;
        }
        // The path given is the runner's temporary name, which keeps the final extension, so this
        // test still sees the requested format.
        const bool asWav = output.extension() == ".wav";
        const fs::path wav = asWav ? output : ws.file("effect.wav");
        // The last branch takes whatever is neither sox nor speech, so a new kind of recipe needs
        // a branch of its own before it.
        const bool made = std::visit(
            [&](const auto& kind) {
                using K = std::decay_t<decltype(kind)>;
                if constexpr (std::is_same_v<K, SoxRecipe>) {
                    return makeSox(ws, kind, wav);
                } else if constexpr (std::is_same_v<K, SayRecipe>) {
                    return makeSay(ws, kind, wav);
                } else {
                    return makeTune(ws, kind, wav);
                }
            },
            recipe.kind);
        return made && (asWav || encodeMp3(ws, wav, output, recipe.kbps));
    }
};

// A recipe names one file of its folder: lower-case letters, digits, blanks, ".", "_", "-".
bool isPlainFileName(const std::string& name) {
    // Refusing a leading dot also rules out "." and "..", which consist of permitted characters.
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// A refused file name only gets a log line and adds no job, whereas a bad recipe adds a failing
// job and so makes the whole run fail. The transposition affects tunes alone; other kinds ignore
// it.
void addRecipeJob(const Context& ctx, const fs::path& folder, const std::string& file,
                  const json& recipe, const fs::path& recipeFile, int transpose, JobList& jobs) {
    if (!isPlainFileName(file)) {
        logLine(recipeFile.filename().string() + ": refusing the file name \"" + file + "\"");
        return;
    }
    const fs::path output = folder / file;
    std::string error;
    auto parsed = parseRecipe(recipe, error);
    if (!parsed) {
        jobs.push_back(
            failingJob(output, "bad recipe in " + recipeFile.filename().string() + ": " + error));
        return;
    }
    if (transpose != 0) {
        if (auto* tune = std::get_if<TuneRecipe>(&parsed->kind)) {
            tune->tune = tune->tune.transposed(transpose);
        }
    }
    // The recipe file is the only input, so editing any recipe in it remakes every output that
    // comes from it.
    jobs.push_back(Job{
        output, {recipeFile}, EffectJob{std::move(*parsed), ctx.scratch, output.generic_string()}});
}

}  // namespace

// The input path is meant not to exist: isUpToDate then returns false even if an output from an
// earlier run is still there, so the reason is logged on every run. The strings are captured by
// value because the job outlives this call.
Job failingJob(const fs::path& output, const std::string& why) {
    const std::string name = output.generic_string();
    return Job{output, {fs::path("/nonexistent") / output}, [name, why](const fs::path&) {
                   logLine(name + ": " + why);
                   return false;
               }};
}

// Entries under "effects" give one file each. An entry under "perStage" gives one MP3 per stage,
// numbered from 1 after its prefix, so "win" with three stages gives win1.mp3 to win3.mp3.
void addEffectJobs(const Context& ctx, const json& recipes, const fs::path& recipeFile, int stages,
                   JobList& jobs) {
    const fs::path folder = fs::path("soundfiles") / "effects";
    if (!recipes.is_object()) {
        logLine("effects: the recipes are not a map");
        return;
    }
    if (const auto it = recipes.find("effects"); it != recipes.end() && it->is_object()) {
        for (const auto& [file, recipe] : it->items()) {
            addRecipeJob(ctx, folder, file, recipe, recipeFile, 0, jobs);
        }
    }
    if (const auto it = recipes.find("perStage"); it != recipes.end() && it->is_object()) {
        for (const auto& [prefix, entry] : it->items()) {
            std::vector<int> steps = {0};
            // Stays an empty object when the entry has no usable recipe; parseRecipe then rejects
            // it for lacking all three keys.
            json recipe = json::object();
            if (entry.is_object()) {
                recipe = entry.value("recipe", json::object());
                if (const auto t = entry.find("transpose"); t != entry.end() && t->is_array()) {
                    steps.clear();
                    for (const auto& v : *t) {
                        // A value that is no integer counts as 0 instead of being dropped, so the
                        // later steps keep their stages.
                        steps.push_back(v.is_number_integer() ? v.get<int>() : 0);
                    }
                }
            }
            // An empty "transpose" array would otherwise make the remainder below divide by zero.
            if (steps.empty()) {
                steps = {0};
            }
            for (int n = 1; n <= stages; ++n) {
                // The steps repeat when there are more stages than steps: [0, 2, 4] over five
                // stages gives 0, 2, 4, 0, 2.
                const int shift = steps[static_cast<std::size_t>(n - 1) % steps.size()];
                addRecipeJob(ctx, folder, prefix + std::to_string(n) + ".mp3", recipe, recipeFile,
                             shift, jobs);
            }
        }
    }
}

// Here the map itself holds file names and recipes, with no grouping level as for effects, and
// nothing is transposed.
void addMusicJobs(const Context& ctx, const json& recipes, const fs::path& recipeFile,
                  JobList& jobs) {
    if (!recipes.is_object()) {
        logLine("music: the recipes are not a map");
        return;
    }
    for (const auto& [file, recipe] : recipes.items()) {
        addRecipeJob(ctx, fs::path("soundfiles") / "music", file, recipe, recipeFile, 0, jobs);
    }
}

}  // namespace assetgen::snd
