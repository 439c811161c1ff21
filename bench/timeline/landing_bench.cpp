// Loading and building the stage "phonics_landing" from the asset pack: reading and decoding the
// file, the sheet records, every entry's object (pictures, sprite, figures) and unloading it
// again. Target: under 30 ms a load. Decoding the pictures is most of it; the second benchmark
// keeps them decoded to show the rest.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "logic/director.hpp"
#include "objects/list_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/registry.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"

namespace {

class BenchScene : public app::Scene {
  public:
    explicit BenchScene(app::SceneContext& context) : Scene(context) { makeObjects("intro"); }
    void load() override { unpause(); }
};

// warm: the stage's pictures stay decoded between loads, which leaves the player's own work.
void loadLanding(benchmark::State& state, bool warm) {
    const std::filesystem::path pack = TAMBERLO_DEFAULT_ASSET_DIR;
    if (!std::filesystem::exists(pack / "scenes/stages/phonics_landing.json")) {
        state.SkipWithError("no asset pack with scenes/stages/phonics_landing.json");
        return;
    }
    const auto previous = platform::setLogSink([](std::string_view) {});
    const auto documents = std::filesystem::temp_directory_path() / "tamberlo-bench-timeline";
    app::Globals globals;
    auto engine = std::make_unique<platform::Engine>(
        platform::EngineConfig{.headless = true, .assets = pack, .documents = documents});
    app::Sqlclass database(globals);
    app::AppServices services{*engine, globals, database, {}};
    app::SceneRegistry scenes;
    scenes.add<BenchScene>("bench.stage");
    app::ObjectListRegistry lists;
    app::registerShippedObjectLists(lists);
    auto director = std::make_unique<app::Director>(services, std::move(scenes), std::move(lists));
    director->changeScene("bench.stage");
    auto& scene = dynamic_cast<BenchScene&>(*director->module()->scene());
    std::vector<platform::PicturePtr> held;
    if (warm) {
        const auto player = app::TimelinePlayer::create(scene);
        player->load("phonics_landing");
        for (const auto& [id, entry] : player->leveldata) {
            held.push_back(engine->display().pictures().load(entry.setupdata.path));
        }
        player->unload();
        player->clean();
    }
    std::size_t objects = 0;
    // A fresh player each time, as the intro makes one: nothing is cached between loads but
    // the pictures the store still holds (none, once the stage is unloaded).
    for (auto _ : state) {
        const auto player = app::TimelinePlayer::create(scene);
        player->load("phonics_landing");
        objects = player->leveldata.size();
        state.PauseTiming();
        player->unload();
        player->clean();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(objects);
    director.reset();
    engine.reset();
    platform::setLogSink(previous);
}
void LoadLanding(benchmark::State& state) {
    loadLanding(state, false);
}
void LoadLandingWarmPictures(benchmark::State& state) {
    loadLanding(state, true);
}
BENCHMARK(LoadLanding)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLandingWarmPictures)->Unit(benchmark::kMillisecond);

}  // namespace
