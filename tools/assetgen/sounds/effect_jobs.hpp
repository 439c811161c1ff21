// Effects and music from their recipes (assets/sounds/effects.json and music.json): sox
// syntheses, spoken effects (the games' instructions, the cheer) and tunes (star chimes, the
// jingles of every stage, the two music loops). A ".wav" name is written as wav, any other as mp3.
//   effects.json: {"effects": {"<file>": <recipe>, ...},
//                  "perStage": {"<prefix>": {"recipe": <recipe>, "transpose": [0, 2, ...]}}}
//   music.json:   {"<file>": <recipe>, ...}
//   <recipe>: {"sox": "synth 0.3 sine 880 ...", "level": -1}
//           | {"say": "text", "voices": ["slt"], "after": "sox effects", "level": -1}
//           | {"tune": {...see tune.hpp...}, "level": -1}
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "assetgen/job.hpp"

namespace assetgen::snd {

// Appends one job per effect; "perStage" recipes make "<prefix><N>.mp3" for N = 1..stages,
// transposed by the N-th entry of their list (cyclically). Malformed recipes become jobs that
// fail with a log line.
void addEffectJobs(const Context& ctx, const nlohmann::json& recipes,
                   const std::filesystem::path& recipeFile, int stages, JobList& jobs);

// Appends one job per music file under soundfiles/music/.
void addMusicJobs(const Context& ctx, const nlohmann::json& recipes,
                  const std::filesystem::path& recipeFile, JobList& jobs);

// A job that only reports a problem; it runs (and fails) on every run.
Job failingJob(const std::filesystem::path& output, const std::string& why);

}  // namespace assetgen::snd
