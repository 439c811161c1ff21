// A scene change between two scenes of 300 instances each: the old scene's clean (instances,
// display objects, bins) and the new scene's build and load. Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"

namespace app {
namespace {

// Switches a director to and fro between two scene names that share one class, and times the
// switches. On each change the new scene makes its object lists, and its load finds the sprite
// prototype there and has the loader place it in a grid. The prototype then builds the display
// objects and enters the sprite in bins and display levels, which gives the next change something
// to clean.
constexpr int kInstances = 300;

class Sprite : public Instance {
  public:
    using Instance::Instance;
};

// A rectangle with one subimage, in two bins and a display level, as game actors are.
class SpritePrototype : public Prototype {
  public:
    // The scene's load looks the prototype up by this name, so the two strings have to agree.
    SpritePrototype() : Prototype("sprite") {}
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        // A name in the options wins; without one the prototype's own name is used.
        auto sprite = std::make_shared<Sprite>(seed, option<std::string>(options, "name", name));
        platform::Display& display = scene.services().engine.display();
        const auto x = static_cast<float>(seed.startx);
        const auto y = static_cast<float>(seed.starty);
        sprite->image = display.newRect(nullptr, x, y, 40, 40);
        sprite->subimages.push_back(display.newRect(nullptr, x, y + 30, 40, 10));
        sprite->image->onTouch = [](const platform::TouchEvent&) { return true; };
        // Both bins are given the same sprite, so a clean meets it more than once.
        scene.bins().addToBin("actors", sprite);
        scene.bins().addToBin("background", sprite);
        scene.bins().addToDisplayLevel("displaylevel3", *sprite);
        scene.bins().addToDisplayLevel("displaylevel4", *sprite, true);
        return sprite;
    }
};

class CrowdScene : public Scene {
  public:
    // The lists are made here because load reads them through objects().
    explicit CrowdScene(SceneContext& context) : Scene(context) { makeObjects("crowd"); }
    void load() override {
        registerRuntime();
        const PrototypePtr sprite = objects()->actors->find("sprite");
        for (int i = 0; i < kInstances; ++i) {
            // Thirty columns by ten rows: instance 31 stands at (60, 100), and the last, 299, at
            // (1740, 900).
            transforms().loadInstance(*sprite, (i % 30) * 60, (i / 30) * 100, {{"name", "sprite"}});
        }
        unpause();
    }
};

void BM_SceneChange(benchmark::State& state) {
    const platform::LogSink previous = platform::setLogSink([](std::string_view) {});
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tamberlo-bench-scenes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block ends the lives of the director, engine and database before their folder
        // is removed and the old log sink is put back. The director is declared last and so goes
        // first, before the services it was given.
        Globals globals;
        Sqlclass database(globals);
        platform::Engine engine(
            platform::EngineConfig{.headless = true, .assets = dir / "assets", .documents = dir});
        AppServices services{engine, globals, database, {}};
        SceneRegistry scenes;
        scenes.add<CrowdScene>("scenes.one");
        scenes.add<CrowdScene>("scenes.two");
        ObjectListRegistry lists;
        // These lists are registered without prototypes, so the crowd list is the one that
        // supplies actors.
        for (const char* name :
             {"objects.actors.parentbar", "objects.buttons.list", "objects.director.play"}) {
            lists.addEmpty(name);
        }
        lists.addEmpty("objects.background.list");
        lists.add("objects.actors.crowd", [](Scene& scene) {
            auto list = std::make_shared<ObjectList>("objects.actors.crowd", scene);
            list->add(std::make_shared<SpritePrototype>());
            return list;
        });
        // Both registries are moved from here, so every scene and list has to be registered before
        // this line.
        Director director(services, std::move(scenes), std::move(lists));
        // This first change is untimed, so that even the first timed one has a full scene to
        // clean.
        director.changeScene("scenes.one");
        // Starting with true sends the first timed change to the scene that is not showing, and
        // the flip below keeps it so.
        bool second = true;
        for (auto _ : state) {
            director.changeScene(second ? "scenes.two" : "scenes.one");
            second = !second;
            // The pause leaves the frame out, so an iteration's time is that of changeScene.
            state.PauseTiming();
            engine.frame(false);  // lets the retired shell go, as the app's next frame does
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(dir);
    platform::setLogSink(previous);
}
BENCHMARK(BM_SceneChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace app
