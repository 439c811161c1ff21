// A headless harness for scene tests: fresh globals, a temporary documents directory, a headless
// engine on the simulated clock, a director over two small test scenes and a test object list,
// and a journal of what the scenes and instances did.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/temp_dir.hpp"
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

namespace app::test {

class Harness;

// What a test scene does at each step of its protocol; empty hooks do nothing.
struct SceneScript {
    FrameStep step = FrameStep::Screen;
    bool unpause = true;  // ends the loader's pause in load
    std::function<void(class TestScene&)> onNew, onLoad, onRunGame, onGameOver, onClean;
};

class TestScene : public Scene {
  public:
    TestScene(SceneContext& context, Harness& harness, std::string name);
    void load() override;
    void runGame() override;
    void gameOver() override;
    void clean() override;
    PrototypePtr box() const;
    InstancePtr makeBox(double x, double y, Options options = Options::object());

    Harness& harness;
    std::string name;
    std::string label;  // the name without "scenes.", as the journal shows it
    int runGames = 0;
};

// A test instance: journals its logic and collisions; hooks set by the test run after.
class Box : public Instance {
  public:
    Box(const InstanceSeed& seed, std::string name, Harness& harness, bool collides)
        : Instance(seed, std::move(name)), harness(harness), collides(collides) {}
    void logic() override;
    bool hasCollide() const override { return collides; }
    void collide(const InstancePtr& other) override;
    Harness& harness;
    bool collides;
};

// Options: "bins" (list, default [defaultBin]), "displaylevel" (default "displaylevel3"), "width"
// and "height" (default 10), "collides", "tappable", "subimages" (count of extra rectangles).
class BoxPrototype : public Prototype {
  public:
    BoxPrototype(std::string name, Harness& harness, std::string defaultBin = "actors")
        : Prototype(std::move(name)), harness(harness), defaultBin(std::move(defaultBin)) {}
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
    Harness& harness;
    std::string defaultBin;
};

class Harness {
  public:
    explicit Harness(const std::string& testName);
    ~Harness();

    // Frames for at least `ms` of simulated time.
    void advance(double ms);
    void frame() { engine->frame(false); }
    void tap(float x, float y);
    void drag(float x0, float y0, float x1, float y1, int steps = 4);

    TestScene* scene() const;
    Bins& bins() const { return director->module()->bins(); }
    void log(std::string line) { journal.push_back(std::move(line)); }

  private:
    test_support::TempDir tempDir_;  // first: removed once everything else has gone

  public:
    std::filesystem::path dir;
    Globals globals;
    std::unique_ptr<Sqlclass> database;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<AppServices> services;
    std::map<std::string, SceneScript> scripts;  // by scene name
    std::vector<std::string> journal;
    std::vector<std::string> logLines;
    std::function<void(Box&)> onLogic;
    std::function<void(Box&, const InstancePtr&)> onCollide;
    std::function<void(Box&)> onTap;
    std::unique_ptr<Director> director;  // last: it cleans its scene before the rest goes

  private:
    platform::LogSink previousSink_;
};

}  // namespace app::test
