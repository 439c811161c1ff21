// The asset generator's unit of work: one output file of the pack, the source files it is made
// from, and the function that makes it. The runner skips a job whose output is newer than its
// inputs and the generator itself, and runs the rest in parallel.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Context {
    std::filesystem::path sources;  // the repo's assets/ folder (authored sources)
    std::filesystem::path out;      // the pack being written (build/assets)
    std::filesystem::path scratch;  // temporary files (build/assetgen-tmp)
};

struct Job {
    std::filesystem::path output;               // relative to Context::out
    std::vector<std::filesystem::path> inputs;  // absolute; a change remakes the output
    // Writes the output at the absolute path given; returns false on failure (after a log line).
    std::function<bool(const std::filesystem::path& output)> make;
};

using JobList = std::vector<Job>;

// Each part of the generator appends its jobs.
void addImageJobs(const Context& ctx, JobList& jobs);  // pictures, backgrounds, sheets, figures
void addSoundJobs(const Context& ctx, JobList& jobs);  // voices, effects, music
void addFontJobs(const Context& ctx, JobList& jobs);   // fonts and the font map

}  // namespace assetgen
