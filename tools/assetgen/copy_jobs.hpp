// Authored files that go into the pack as they are (word data, stage files, letter paths, texts):
// every file under the sources folder outside the folders that the generator's parts read as
// sources of their own. Stage files authored under stages/ go to scenes/stages/, where the app
// reads them.
#pragma once

#include <filesystem>
#include <string>

#include "assetgen/job.hpp"

namespace assetgen {

void addCopyJobs(const Context& ctx, JobList& jobs);

// A job that copies the file `from` to the pack path `output`; a failure's log line says `why`
// the file is needed.
Job copyJob(const std::filesystem::path& output, const std::filesystem::path& from,
            const std::string& why);

}  // namespace assetgen
