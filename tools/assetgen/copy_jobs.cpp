/*
 * Walks the sources folder and queues one copy job for each regular file that is neither hidden
 * nor in a folder read by a generator part. addCopyJobs only plans, mapping source paths to pack
 * paths; the copying happens when the function stored by copyJob runs. File system errors are
 * logged, not thrown.
 */
#include "assetgen/copy_jobs.hpp"

#include <array>
#include <string_view>
#include <system_error>

#include "assetgen/log.hpp"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Top-level source folders that are read by a generator part rather than copied.
constexpr std::array<std::string_view, 6> kSourceFolders = {"images",   "sheets", "spines",
                                                            "manifest", "sounds", "fonts"};

// Compares only the first path part, so images/a.png matches and stages/images/a.png does not. The
// path must not be empty, since its first part is read unchecked.
bool isSourceFolder(const fs::path& relative) {
    const std::string top = relative.begin()->string();
    for (auto name : kSourceFolders) {
        if (top == name) {
            return true;
        }
    }
    return false;
}

// One dotted part anywhere hides the file, as in data/.cache/a.json.
bool isHidden(const fs::path& relative) {
    for (const auto& part : relative) {
        if (!part.empty() && part.string().front() == '.') {
            return true;
        }
    }
    return false;
}

}  // namespace

void addCopyJobs(const Context& ctx, JobList& jobs) {
    std::error_code ec;
    if (!fs::is_directory(ctx.sources, ec)) {
        logLine("no sources folder " + ctx.sources.string());
        return;
    }
    fs::recursive_directory_iterator it(ctx.sources, ec), end;
    // increment sets ec afresh, so an error from is_regular_file skips only that entry. An error
    // from increment ends the walk, and the jobs queued so far stay.
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        const fs::path source = it->path();
        const fs::path relative = source.lexically_relative(ctx.sources);
        if (relative.empty() || isSourceFolder(relative) || isHidden(relative)) {
            continue;
        }
        // Stage files are read by the app from scenes/stages/, particle files from images/.
        const std::string top = relative.begin()->string();
        const fs::path packPath = top == "stages"      ? fs::path("scenes") / relative
                                  : top == "particles" ? fs::path("images") / relative
                                                       : relative;
        jobs.push_back(copyJob(packPath, source, "an authored source"));
    }
    if (ec) {
        logLine("cannot list " + ctx.sources.string() + ": " + ec.message());
    }
}

Job copyJob(const fs::path& output, const fs::path& from, const std::string& why) {
    // from and why are captured by value because the job outlives this call. The copy goes to the
    // path passed in as to, whose folder must already exist, since copy_file creates none.
    return Job{output, {from}, [from, why](const fs::path& to) {
                   std::error_code ec;
                   fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
                   if (ec) {
                       logLine("cannot copy " + from.string() + " (" + why + "): " + ec.message());
                       return false;
                   }
                   return true;
               }};
}

}  // namespace assetgen
