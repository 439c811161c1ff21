// Stand-ins for the parts of the generator that may not be built in yet: the sound and font
// parts define these for real, and their definitions take precedence at link time.
#include "assetgen/job.hpp"

namespace assetgen {

[[gnu::weak]] void addSoundJobs(const Context&, JobList&) {}
[[gnu::weak]] void addFontJobs(const Context&, JobList&) {}

}  // namespace assetgen
