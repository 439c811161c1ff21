/*
 * Screens the job list, then lets a group of threads work through it. Each worker takes the next
 * index from a shared atomic counter and passes that job to runOne, which compares file times,
 * makes the file under a temporary name and renames it onto the target. The outcome counters are
 * atomic too, while the table of runnable jobs is filled before the first thread starts and only
 * read afterwards. The threads are joined before the counters are copied into the summary.
 */
#include "assetgen/runner.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <set>
#include <thread>
#include <vector>

#include "assetgen/log.hpp"

namespace fs = std::filesystem;

namespace assetgen {

bool isUpToDate(const Job& job, const fs::path& outputPath, fs::file_time_type generatorTime) {
    std::error_code ec;
    const auto outTime = fs::last_write_time(outputPath, ec);
    if (ec) {
        return false;
    }
    // Equal times count as up to date, here and for the inputs below.
    if (outTime < generatorTime) {
        return false;
    }
    for (const auto& input : job.inputs) {
        const auto inTime = fs::last_write_time(input, ec);
        if (ec || inTime > outTime) {
            return false;
        }
    }
    return true;
}

bool isSafeOutputPath(const fs::path& output) {
    if (output.empty() || output.is_absolute() || output.has_root_name() ||
        output.has_root_directory()) {
        return false;
    }
    // Whole components are compared, so "a..b" passes, while "x/../y" is refused even though it
    // would stay inside the pack.
    for (const auto& part : output) {
        if (part == "..") {
            return false;
        }
    }
    // This turns down paths that name a folder, such as "images/" or "images/.".
    return output.has_filename() && output.filename() != ".";
}

// Slot 7 turns "images/boat.png" into "images/boat.partial-7.png". runJobs passes the job's index
// as the slot, so two jobs in one run never share a temporary file.
fs::path temporaryPath(const fs::path& outputPath, std::size_t slot) {
    fs::path tmp = outputPath;
    tmp.replace_filename(outputPath.stem().string() + ".partial-" + std::to_string(slot) +
                         outputPath.extension().string());
    return tmp;
}

namespace {

enum class Outcome { Made, UpToDate, Failed };

Outcome runOne(const Context& ctx, const Job& job, std::size_t slot, const RunOptions& options) {
    const fs::path target = ctx.out / job.output;
    if (isUpToDate(job, target, options.generatorTime)) {
        return Outcome::UpToDate;
    }
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        logLine(job.output.string() + ": cannot create its folder: " + ec.message());
        return Outcome::Failed;
    }
    const fs::path tmp = temporaryPath(target, slot);
    bool made = false;
    try {
        // An empty make function counts as a failure; calling it would throw.
        made = job.make && job.make(tmp);
    } catch (const std::exception& e) {
        logLine(job.output.string() + ": " + e.what());
        made = false;
    }
    if (made && !fs::is_regular_file(tmp, ec)) {
        logLine(job.output.string() + ": the job wrote nothing");
        made = false;
    }
    if (made) {
        // The temporary file lies in the target's folder, so this is a rename within one
        // directory, and an older output stays in place until the new one is complete.
        fs::rename(tmp, target, ec);
        if (ec) {
            logLine(job.output.string() + ": cannot move into place: " + ec.message());
            made = false;
        }
    }
    if (!made) {
        fs::remove(tmp, ec);
        logLine(job.output.string() + ": FAILED");
        return Outcome::Failed;
    }
    return Outcome::Made;
}

}  // namespace

RunSummary runJobs(const Context& ctx, const JobList& jobs, const RunOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    RunSummary summary;
    summary.total = static_cast<int>(jobs.size());

    // Jobs that would write outside the pack or twice to one file are refused up front.
    std::vector<bool> runnable(jobs.size(), true);
    std::set<fs::path> seen;
    int refused = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // Normalising makes "a/./b.png" and "a/b.png" count as one file. The first job for a file
        // keeps it, and later ones are refused.
        const fs::path norm = jobs[i].output.lexically_normal();
        if (!isSafeOutputPath(jobs[i].output)) {
            logLine("refusing output path \"" + jobs[i].output.string() + "\"");
            runnable[i] = false;
        } else if (!seen.insert(norm).second) {
            logLine(jobs[i].output.string() + ": made by more than one job");
            runnable[i] = false;
        }
        if (!runnable[i]) {
            ++refused;
        }
    }

    std::atomic<std::size_t> next{0};
    std::atomic<int> made{0};
    std::atomic<int> upToDate{0};
    // Starting from the refused jobs makes the three counters add up to the total, since workers
    // skip those jobs without counting them.
    std::atomic<int> failed{refused};
    auto worker = [&]() {
        // The atomic increment gives each index to exactly one worker, so no lock is needed.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            if (!runnable[i]) {
                continue;
            }
            switch (runOne(ctx, jobs[i], i, options)) {
                case Outcome::Made:
                    ++made;
                    break;
                case Outcome::UpToDate:
                    ++upToDate;
                    break;
                case Outcome::Failed:
                    ++failed;
                    break;
            }
        }
    };
    // Eight threads asked for three jobs become three: two in the pool plus the calling thread. An
    // empty list still gives one, which finds no index and returns.
    const int threads = std::max(1, std::min<int>(options.threads, static_cast<int>(jobs.size())));
    {
        // The jthread destructors join at the end of this block, so the counters read below are
        // final.
        std::vector<std::jthread> pool;
        for (int t = 1; t < threads; ++t) {
            pool.emplace_back(worker);
        }
        worker();
    }
    summary.made = made;
    summary.upToDate = upToDate;
    summary.failed = failed;
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return summary;
}

std::string summaryLine(const RunSummary& s) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%d jobs: %d made, %d up to date, %d failed (%.1f s)", s.total,
                  s.made, s.upToDate, s.failed, s.seconds);
    return buf;
}

}  // namespace assetgen
