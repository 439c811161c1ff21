/*
 * Runs the real director and a headless engine on two scripted scenes, alpha and beta, so that
 * tests can read what happened from a journal. Scenes and boxes first log each call and then run
 * the hook the test has set for it; scene hooks are kept by scene name, box hooks are shared by
 * all boxes. The constructor registers scenes and object lists that point back to the harness, so
 * it has to outlive the director. Scripts are read while a scene is built and loaded, so they must
 * be set before changeScene is called. Time passes when a test asks for frames.
 */
#include "harness.hpp"

#include <nlohmann/json.hpp>

#include "../support/engine_steps.hpp"
#include "platform/core/log.hpp"

namespace app::test {

// The step variant is handed to the base class here, so changing it in the script later has no
// effect on a scene already built. A scene without a script gets a default entry on this first
// lookup.
TestScene::TestScene(SceneContext& context, Harness& harness, std::string name)
    : Scene(context, harness.scripts[name].step),
      harness(harness),
      name(name),
      label(name.substr(name.find('.') + 1)) {
    makeObjects("test");
    harness.log(label + " new");
    if (auto& hook = harness.scripts[this->name].onNew) {
        hook(*this);
    }
}

void TestScene::load() {
    registerRuntime();
    registerCollision();
    harness.log(label + " load");
    // The hook is copied before the call, here and in the methods below, so it may replace or
    // clear its own entry in the script while it runs.
    if (auto hook = harness.scripts[name].onLoad) {
        hook(*this);
    }
    // Comes after the hook, which may have ended this scene. The pause flag is global, so a
    // retired scene must not lift a pause that now belongs to its successor.
    if (harness.scripts[name].unpause && !retired()) {
        unpause();
    }
}

void TestScene::runGame() {
    ++runGames;
    harness.log(label + " runGame");
    if (auto hook = harness.scripts[name].onRunGame) {
        hook(*this);
    }
}

void TestScene::gameOver() {
    harness.log(label + " gameOver");
    if (auto hook = harness.scripts[name].onGameOver) {
        hook(*this);
    }
}

void TestScene::clean() {
    harness.log(label + " clean");
    if (auto hook = harness.scripts[name].onClean) {
        // Runs before the base class clears the scene, so the hook still finds the contents in
        // place.
        hook(*this);
    }
    Scene::clean();
}

PrototypePtr TestScene::box() const {
    return objects()->actors->find("box");
}

InstancePtr TestScene::makeBox(double x, double y, Options options) {
    return transforms().loadInstance(*box(), x, y, options);
}

void Box::logic() {
    harness.log("logic " + id);
    if (harness.onLogic) {
        harness.onLogic(*this);
    }
}

void Box::collide(const InstancePtr& other) {
    harness.log("collide " + id + " " + other->id);
    if (harness.onCollide) {
        harness.onCollide(*this, other);
    }
}

InstancePtr BoxPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                               const Options& options) const {
    auto box = std::make_shared<Box>(seed, option<std::string>(options, "name", name), harness,
                                     option<bool>(options, "collides", false));
    platform::Display& display = scene.services().engine.display();
    const auto w = static_cast<float>(option<double>(options, "width", 10));
    const auto h = static_cast<float>(option<double>(options, "height", 10));
    box->image = display.newRect(nullptr, static_cast<float>(seed.startx),
                                 static_cast<float>(seed.starty), w, h);
    for (int i = 0; i < option<int>(options, "subimages", 0); ++i) {
        box->subimages.push_back(display.newRect(nullptr, static_cast<float>(seed.startx),
                                                 static_cast<float>(seed.starty), w, h));
    }
    if (option<bool>(options, "tappable", false)) {
        // Box owns image and image owns listener, so a strong pointer here would keep the box
        // alive for good.
        std::weak_ptr<Instance> weak = box;
        Harness* h2 = &harness;
        box->image->onTouch = [weak, h2](const platform::TouchEvent& event) {
            // The lock holds the box for the length of the call, so onTap may switch scenes and
            // still read the box afterwards.
            const auto self = std::static_pointer_cast<Box>(weak.lock());
            if (self && event.phase == platform::TouchPhase::Ended && h2->onTap) {
                h2->onTap(*self);
            }
            return true;
        };
    }
    Bins& bins = scene.bins();
    // Bins named in the options replace the default bin instead of adding to it. A box that should
    // be in "actors" and "spines" has to list both.
    Options binNames = options.is_object() && options.contains("bins")
                           ? options["bins"]
                           : Options::array({defaultBin});
    for (const auto& bin : binNames) {
        bins.addToBin(bin.get<std::string>(), box);
    }
    const std::string level = option<std::string>(options, "displaylevel", "displaylevel3");
    bins.addToDisplayLevel(level, *box);
    bins.addToDisplayLevel(level, *box, true);
    return box;
}

Harness::Harness(const std::string& testName)
    : tempDir_("scenes-" + testName), dir(tempDir_.path()) {
    // Installed before the database and the engine are created, so their start-up lines are
    // collected too. The previous sink is kept for the destructor to put back.
    previousSink_ =
        platform::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    database = std::make_unique<Sqlclass>(globals);
    (void)database->initiateDatabase(dir / "data.db");
    platform::EngineConfig config{.headless = true,
                                  .windowWidth = 1920,
                                  .windowHeight = 1080,
                                  .assets = dir / "assets",
                                  .documents = dir};
    engine = std::make_unique<platform::Engine>(config);
    // Holds references to engine, globals and database, so these have to exist first and must not
    // be replaced while the services are in use.
    services = std::make_unique<AppServices>(AppServices{*engine, globals, *database, {}});

    SceneRegistry scenes;
    for (const char* name : {"scenes.alpha", "scenes.beta"}) {
        // Both names build the same class; the name decides which script and which journal label
        // the scene uses.
        scenes.add(name, [this, name](SceneContext& context) {
            return std::make_shared<TestScene>(context, *this, name);
        });
    }
    ObjectListRegistry lists;
    for (const char* name :
         {"objects.actors.parentbar", "objects.buttons.list", "objects.director.play"}) {
        lists.addEmpty(name);
    }
    lists.add("objects.actors.test", [this](Scene& scene) {
        auto list = std::make_shared<ObjectList>("objects.actors.test", scene);
        list->add(std::make_shared<BoxPrototype>("box", *this));
        return list;
    });
    // Supplies the "plainbackground" that the side bars are made from. Its default bin is
    // "background", which keeps the bars out of "actors" and their counts.
    lists.add("objects.background.list", [this](Scene& scene) {
        auto list = std::make_shared<ObjectList>("objects.background.list", scene);
        list->add(std::make_shared<BoxPrototype>("plainbackground", *this, "background"));
        return list;
    });
    director = std::make_unique<Director>(*services, std::move(scenes), std::move(lists));
}

// The director goes first because its scenes use the engine's timers and display objects. The log
// sink writes into this harness and is put back last, so that lines logged during the teardown
// still have a place to go.
Harness::~Harness() {
    director.reset();
    engine.reset();
    platform::setLogSink(previousSink_);
}

void Harness::advance(double ms) {
    const int frames = test_support::framesFor(ms);
    for (int i = 0; i < frames; ++i) {
        frame();
    }
}

void Harness::tap(float x, float y) {
    test_support::tap(*engine, x, y);
}

// Spreads the moves evenly: from x 0 to 100 in 4 steps they land on 25, 50, 75 and 100, so the
// last move is already at the end point where the touch is lifted. No frames run in between, and
// with 0 steps there is no move at all.
void Harness::drag(float x0, float y0, float x1, float y1, int steps) {
    engine->touch(platform::TouchPhase::Began, x0, y0);
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        engine->touch(platform::TouchPhase::Moved, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f);
    }
    engine->touch(platform::TouchPhase::Ended, x1, y1);
}

TestScene* Harness::scene() const {
    SceneContext* context = director->module();
    // The cast relies on the registry above building nothing but TestScenes. Null comes back while
    // no scene has been started.
    return context ? static_cast<TestScene*>(context->scene()) : nullptr;
}

}  // namespace app::test
