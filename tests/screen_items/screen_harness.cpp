/*
 * Wires up a small app in which screen pieces can be built and driven without a window. The
 * constructor creates engine, database and services, then a director whose three scene names all
 * produce a PieceScene. Opening a scene runs the PieceScript stored under its name, so a script
 * has to be in place before open is called. After that, make looks a piece up in the current
 * scene's background list, and time passes by running engine frames.
 */
#include "screen_harness.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>

#include "../support/engine_steps.hpp"
#include "logic/transforms.hpp"
#include "objects/background/background_list.hpp"
#include "platform/core/log.hpp"

namespace app::test {

namespace {
// Writes a solid white, fully opaque picture, so the tests can depend on its size but not on its
// content. Missing parent directories are created first, and the surface must be freed here
// because saving doesn't take it over.
void writePng(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}
}  // namespace

PieceScene::PieceScene(SceneContext& context, PieceHarness& harness, std::string name)
    : Scene(context, FrameStep::Screen), harness(harness), name(std::move(name)) {
    // The record is built in the constructor because an onLoad script may call PieceHarness::make,
    // which already reads the scene's objects.
    makeObjects("menu");
}

void PieceScene::load() {
    registerRuntime();
    // Indexing the map adds a default script for a name without one, so such a scene simply
    // unpauses. Working on a copy keeps the running callback intact even if it changes the map.
    const PieceScript script = harness.scripts[name];
    if (script.onLoad) {
        script.onLoad(*this);
    }
    // The callback may have caused this scene to be retired, and a retired scene must not lift the
    // pause.
    if (script.unpause && !retired()) {
        unpause();
    }
}

// Counts the call and lifts the pause, which lets the splash tests tell from g_paused as well as
// from the counter whether it ran.
void PieceScene::afterFlash() {
    ++harness.afterFlashes[name];
    unpause();
}

void PieceHarness::writePack() {
    const auto assets = dir / "assets";
    writePng(assets / "images/explosion/star1.png", 20, 20);
    writePng(assets / "images/navigation/parent_lock.png", 400, 300);
    writePng(assets / "images/navigation/ok_button.png", 200, 100);
    writePng(assets / "images/images/help.png", 100, 100);
    writePng(assets / "images/backgrounds/splash.png", 192, 108);
    writePng(assets / "images/backgrounds/wide.png", 400, 100);
    writePng(assets / "images/mask/screenmask.png", 16, 9);
    // The slider sheet: five 40 × 40 frames in a row.
    writePng(assets / "images/navigation/slider.png", 200, 40);
    std::ofstream(assets / "images/navigation/slider.sheet.json") << R"({
      "texture": "images/navigation/slider.png", "sheetContentWidth": 200,
      "sheetContentHeight": 40, "frames": [
        {"name": "slidebutton", "x": 0, "y": 0, "width": 40, "height": 40},
        {"name": "sliderempty", "x": 40, "y": 0, "width": 40, "height": 40},
        {"name": "sliderfull", "x": 80, "y": 0, "width": 40, "height": 40},
        {"name": "sliderleft", "x": 120, "y": 0, "width": 40, "height": 40},
        {"name": "sliderright", "x": 160, "y": 0, "width": 40, "height": 40}]})";
}

PieceHarness::PieceHarness() : dir(tempDir_.path()) {
    // Log output is discarded while the harness lives. The earlier sink is kept so that the
    // destructor can put it back.
    previousSink_ = platform::setLogSink([](std::string_view) {});
    platform::EngineConfig config{.headless = true,
                                  .windowWidth = 1920,
                                  .windowHeight = 1080,
                                  .assets = dir / "assets",
                                  .documents = dir};
    engine = std::make_unique<platform::Engine>(config);
    // The engine was given the assets path before the pictures exist. That works because the pack
    // is written before a scene can be opened.
    writePack();
    database = std::make_unique<Sqlclass>(globals);
    (void)database->initiateDatabase(dir / "data.db");
    // Engine and database are dereferenced here, so both must have been created by now.
    services = std::make_unique<AppServices>(AppServices{*engine, globals, *database, {}});

    SceneRegistry scenes;
    for (const char* name : {"scenes.intro", "scenes.menu", "scenes.game1"}) {
        // Capturing name by value copies just a pointer, which stays valid because it points to a
        // string literal. Capturing this is sound because the harness can't be copied or moved.
        scenes.add(name, [this, name](SceneContext& context) {
            return std::make_shared<PieceScene>(context, *this, name);
        });
    }
    ObjectListRegistry lists;
    registerShippedObjectLists(lists);
    registerBackgroundList(lists);
    director = std::make_unique<Director>(*services, std::move(scenes), std::move(lists));
}

PieceHarness::~PieceHarness() {
    // The director goes first because its scenes refer back to this harness and use the engine.
    // The log sink is restored last, so messages from the teardown are still discarded.
    director.reset();
    engine.reset();
    platform::setLogSink(previousSink_);
}

Scene& PieceHarness::open(const std::string& sceneName) {
    director->changeScene(sceneName);
    return *context().scene();
}

// Needs an open scene, since the current one is dereferenced without a check. An unknown factory
// name gives null.
InstancePtr PieceHarness::make(const std::string& factory, double x, double y,
                               const Options& options) {
    const PrototypePtr prototype = context().scene()->objects()->background->find(factory);
    return prototype ? context().transforms().loadInstance(*prototype, x, y, options) : nullptr;
}

void PieceHarness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine->frame(false);
    }
}

void PieceHarness::advance(double ms) {
    frames(test_support::framesFor(ms));
}

void PieceHarness::tap(float x, float y) {
    test_support::tap(*engine, x, y);
}

}  // namespace app::test
