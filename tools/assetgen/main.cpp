// assetgen: writes the app's asset pack from the authored sources.
//   assetgen --sources DIR --out DIR --scratch DIR [--jobs N]
// Prints one summary line and exits non-zero when any job failed.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "assetgen/copy_jobs.hpp"
#include "assetgen/job.hpp"
#include "assetgen/log.hpp"
#include "assetgen/runner.hpp"

namespace fs = std::filesystem;

namespace {

// A jobs value of 0 means no usable count was given; parse replaces it before returning.
struct Arguments {
    assetgen::Context ctx;
    int jobs = 0;
    bool valid = true;
};

// Keeps going after a bad argument, so one run reports them all. An option given last without its
// value also ends up in the unknown branch. A repeated option takes its later value.
Arguments parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--sources" && hasValue) {
            args.ctx.sources = fs::absolute(argv[++i]);
        } else if (arg == "--out" && hasValue) {
            args.ctx.out = fs::absolute(argv[++i]);
        } else if (arg == "--scratch" && hasValue) {
            args.ctx.scratch = fs::absolute(argv[++i]);
        } else if (arg == "--jobs" && hasValue) {
            args.jobs = std::atoi(argv[++i]);
        } else {
            assetgen::logLine("unknown argument \"" + std::string(arg) + "\"");
            args.valid = false;
        }
    }
    if (args.ctx.sources.empty() || args.ctx.out.empty()) {
        args.valid = false;
    }
    if (args.ctx.scratch.empty()) {
        // An output folder /repo/build/assets gives /repo/build/assetgen-tmp, so --scratch may be
        // left out.
        args.ctx.scratch = args.ctx.out.parent_path() / "assetgen-tmp";
    }
    // atoi gives 0 for text that is no number, so "--jobs abc" also uses the core count.
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of one.
    if (args.jobs <= 0) {
        args.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    return args;
}

// The generator's own time: a rebuilt generator remakes everything it draws.
fs::file_time_type generatorTime(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        self = argv0;
    }
    const auto time = fs::last_write_time(self, ec);
    // With the earliest possible time no output counts as older than the generator, so an
    // unreadable time forces no remakes.
    return ec ? fs::file_time_type::min() : time;
}

// Turns an exception from one part into a log line and false. Jobs appended before the throw stay
// in the list and still run.
template <typename Add>
bool gather(const char* what, Add add) {
    try {
        add();
        return true;
    } catch (const std::exception& e) {
        assetgen::logLine(std::string(what) + ": " + e.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = parse(argc, argv);
    if (!args.valid) {
        assetgen::logLine("usage: assetgen --sources DIR --out DIR --scratch DIR [--jobs N]");
        return 2;
    }
    std::error_code ec;
    // Errors are not checked here; runOne creates each output's folder again and reports a failure
    // there.
    fs::create_directories(args.ctx.out, ec);
    fs::create_directories(args.ctx.scratch, ec);

    assetgen::JobList jobs;
    bool gathered = true;
    // The &= operator, unlike &&, still calls the later parts after one has failed. What was
    // gathered is then run, and the exit code is 1 all the same.
    gathered &= gather("copies", [&] { assetgen::addCopyJobs(args.ctx, jobs); });
    gathered &= gather("images", [&] { assetgen::addImageJobs(args.ctx, jobs); });
    gathered &= gather("sounds", [&] { assetgen::addSoundJobs(args.ctx, jobs); });
    gathered &= gather("fonts", [&] { assetgen::addFontJobs(args.ctx, jobs); });

    assetgen::RunOptions options;
    options.threads = args.jobs;
    options.generatorTime = generatorTime(argv[0]);
    const assetgen::RunSummary summary = assetgen::runJobs(args.ctx, jobs, options);
    std::printf("assetgen: %s\n", assetgen::summaryLine(summary).c_str());
    return summary.ok() && gathered ? 0 : 1;
}
