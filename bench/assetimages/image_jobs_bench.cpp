// Drawing one picture word, building the letter sheet, and every image job of the pack on eight
// threads into a fresh folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "assetgen/images/art.hpp"
#include "assetgen/images/canvas.hpp"
#include "assetgen/images/fonts.hpp"
#include "assetgen/images/sheet.hpp"
#include "assetgen/images/words.hpp"
#include "assetgen/job.hpp"
#include "assetgen/runner.hpp"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Three benchmarks time ever larger parts of the image work: one word picture painted and saved,
// the letter sheet built in memory, and the full job list run. Fonts, layout and job list are
// prepared before the timing loops, so reading them is not in the figures. The first and last
// benchmarks write into folders named with a random number, to keep runs apart, and remove them
// afterwards.
fs::path freshFolder() {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() / ("assetgen-bench-" + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

void BM_PictureWord(benchmark::State& state) {
    const auto fonts = img::Fonts::open();
    const fs::path dir = freshFolder();
    const std::string apple = img::utf8FromHex("1F34E");
    for (auto _ : state) {
        // The canvas is made anew on each pass, so the time covers creating it, painting and
        // saving.
        img::Canvas canvas(400, 400);
        img::paintWordPicture(canvas.cr(), 400, 400, *fonts, "apple", apple);
        benchmark::DoNotOptimize(canvas.save(dir / "apple.png"));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PictureWord)->Unit(benchmark::kMillisecond);

void BM_LetterSheet(benchmark::State& state) {
    const auto fonts = img::Fonts::open();
    const auto layout =
        img::readLayout(fs::path(TAMBERLO_SOURCE_DIR) / "assets" / "sheets" / "letters.json");
    // The layout is dereferenced below, so a failed read has to leave before that.
    if (!layout) {
        state.SkipWithError("no letter layout");
        return;
    }
    const auto paint = img::framePainter(layout->drawer);
    for (auto _ : state) {
        auto sheet = img::buildSheet(*layout, paint, *fonts);
        benchmark::DoNotOptimize(sheet.frames.data());
    }
}
BENCHMARK(BM_LetterSheet)->Unit(benchmark::kMillisecond);

void BM_AllImageJobs(benchmark::State& state) {
    Context ctx;
    ctx.sources = fs::path(TAMBERLO_SOURCE_DIR) / "assets";
    JobList jobs;
    addImageJobs(ctx, jobs);
    RunOptions options;
    options.threads = 8;
    for (auto _ : state) {
        // Making and removing the folder both happen inside the timed loop, so they are part of
        // each iteration's time.
        ctx.out = freshFolder();
        const RunSummary s = runJobs(ctx, jobs, options);
        state.counters["jobs"] = s.made;
        if (!s.ok()) {
            state.SkipWithError("image jobs failed");
        }
        fs::remove_all(ctx.out);
    }
}
BENCHMARK(BM_AllImageJobs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
