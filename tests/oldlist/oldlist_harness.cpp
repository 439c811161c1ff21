/*
 * Sets up a headless app around the earlier screen list, with a temporary database, a default
 * player and the word data. The order in the constructor matters: the services refer to the
 * engine, globals and database, and the director is built on the services. open() has to run
 * before list() or make(), because both work on the current scene.
 */
#include "oldlist_harness.hpp"

#include "../support/engine_steps.hpp"
#include "logic/transforms.hpp"
#include "objects/loader.hpp"
#include "word_data.hpp"

namespace app::test {

OldScene::OldScene(SceneContext& context) : Scene(context, FrameStep::Screen) {
    // Comes first because it creates the objects record whose background entry the next line
    // fills.
    makeObjects("menu");
    objects()->background = makeOldlist(*this);
}

void OldScene::load() {
    registerRuntime();
    unpause();
}

OldHarness::OldHarness(const std::filesystem::path& assets) : dir(tempDir_.path()) {
    // Silences the log for the harness's lifetime; the old sink is kept for the destructor to
    // restore.
    previousSink_ = platform::setLogSink([](std::string_view) {});
    platform::EngineConfig config{.headless = true,
                                  .windowWidth = 1920,
                                  .windowHeight = 1080,
                                  .assets = assets,
                                  .documents = dir};
    engine = std::make_unique<platform::Engine>(config);
    database = std::make_unique<Sqlclass>(globals);
    (void)database->initiateDatabase(dir / "data.db");
    database->tableCheck();
    database->defaultPlayer();
    globals.setContent(loadWordData(engine->files()));
    services = std::make_unique<AppServices>(AppServices{*engine, globals, *database, {}});

    SceneRegistry scenes;
    for (const char* name : {"scenes.menu", "scenes.game1", "scenes.game3"}) {
        // Every name gives the same scene class, so tests tell the scenes apart by name alone.
        scenes.add(name, [](SceneContext& context) { return std::make_shared<OldScene>(context); });
    }
    ObjectListRegistry lists;
    registerShippedObjectLists(lists);
    director = std::make_unique<Director>(*services, std::move(scenes), std::move(lists));
}

OldHarness::~OldHarness() {
    // The director goes first, while the engine its scene uses still exists. The log sink is
    // restored last, so messages from the shutdown are swallowed too.
    director.reset();
    engine.reset();
    platform::setLogSink(previousSink_);
}

Scene& OldHarness::open(const std::string& sceneName) {
    director->changeScene(sceneName);
    return *context().scene();
}

Oldlist& OldHarness::list() const {
    return static_cast<Oldlist&>(*context().scene()->objects()->background);
}

InstancePtr OldHarness::make(const std::string& factory, double x, double y,
                             const Options& options) {
    const FunctionFactory function = list().findFunction(factory);
    // An unknown factory name gives null, which makeAs passes on, so tests assert the result
    // before using it.
    return function ? context().transforms().loadInstance(function, x, y, options) : nullptr;
}

void OldHarness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine->frame(false);
    }
}

void OldHarness::advance(double ms) {
    frames(test_support::framesFor(ms));
}

void OldHarness::tap(float x, float y) {
    test_support::tap(*engine, x, y);
}

}  // namespace app::test
