// Runs the generator's jobs: skips the ones whose output is up to date, runs the rest on a pool
// of threads, and writes every output under a temporary name first so that an interrupted or
// failed job never leaves a half-written file in the pack.
#pragma once

#include <filesystem>
#include <string>

#include "assetgen/job.hpp"

namespace assetgen {

struct RunOptions {
    int threads = 1;
    // Outputs older than this time are remade (the generator binary's time).
    std::filesystem::file_time_type generatorTime = std::filesystem::file_time_type::min();
};

struct RunSummary {
    int total = 0;
    int made = 0;
    int upToDate = 0;
    int failed = 0;
    double seconds = 0;
    bool ok() const { return failed == 0; }
};

// True when the output exists and is at least as new as every input and the generator.
// A missing input makes the job run (its make reports the problem).
bool isUpToDate(const Job& job, const std::filesystem::path& outputPath,
                std::filesystem::file_time_type generatorTime);

// An output path is usable when it is relative, not empty and never climbs out of the pack.
bool isSafeOutputPath(const std::filesystem::path& output);

// The temporary name an output is written under: beside it, keeping its extension, because some
// writers choose the format by the extension.
std::filesystem::path temporaryPath(const std::filesystem::path& outputPath, std::size_t slot);

RunSummary runJobs(const Context& ctx, const JobList& jobs, const RunOptions& options);

std::string summaryLine(const RunSummary& summary);

}  // namespace assetgen
