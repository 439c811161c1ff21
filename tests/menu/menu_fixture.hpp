// A headless run of the app for level-map tests: the real asset pack, a temporary documents
// directory, the real level map and empty stand-ins for the screens it leads to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/engine_steps.hpp"
#include "../support/temp_dir.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/menu.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "scenes/loader.hpp"
#include "scenes/menu.hpp"
#include "startup.hpp"

namespace app::test {

// Shows nothing and ends the loader's pause.
class StandInScene : public Scene {
  public:
    explicit StandInScene(SceneContext& context) : Scene(context) {}
    // A scene change leaves the loader paused until the new scene ends the pause itself, so even
    // an empty scene has to do this.
    void load() override {
        registerRuntime();
        unpause();
    }
};

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::EngineConfig config;
        config.headless = true;
        config.windowWidth = 1920;
        config.windowHeight = 1080;
        config.assets = TAMBERLO_DEFAULT_ASSET_DIR;
        config.documents = tempDir_.path();
        // The engine comes first because the app is built on it and refers to it until TearDown.
        engine_ = std::make_unique<platform::Engine>(config);
        StartOptions options;
        // The app starts in an empty scene. The map is built only when a test calls openMap, which
        // leaves time to change the database before that.
        options.firstScene = "scenes.intro";
        // A fixed seed makes the random choices the same in each run.
        options.seed = 1;
        options.registerScenes = [](SceneRegistry& registry) {
            registry.add<MenuScene>("scenes.menu");
            // The scenes the map can lead to in these tests. After a tap, sceneName tells which
            // one was opened.
            for (const char* name : {"scenes.intro", "scenes.letterintro", "scenes.game1"}) {
                registry.add<StandInScene>(name);
            }
        };
        app_ = std::make_unique<App>(*engine_, options);
        // The play-structure question has its own tests.
        globals().firstPlay_ = false;
    }
    void TearDown() override {
        // The reverse of SetUp: the app refers to the engine and must go first.
        app_.reset();
        engine_.reset();
    }

    Globals& globals() { return app_->globals(); }
    Sqlclass& db() { return app_->database(); }
    // Falls back to id 1 while no player is loaded.
    PlayerId player() {
        const auto& loaded = globals().g_loadedplayer.player;
        return loaded ? loaded->id : 1;
    }
    const std::string& sceneName() { return globals().g_scenename; }

    // Stores stars for the current player and reloads it, as a finished game would.
    void saveStars(int stage, const std::string& key, int game, int stars) {
        db().saveLevelResult(player(), stage, std::string_view(key), game, stars);
        // Saving changes the database only. The reload brings the new stars into the globals that
        // player() also reads.
        db().loadPlayer(player());
    }

    // The scene is read straight after changeScene, so the change must be complete when that call
    // returns. The reference is good only while the map stays the current scene.
    MenuScene& openMap() {
        app_->director().changeScene("scenes.menu");
        auto* map = dynamic_cast<MenuScene*>(app_->director().module()->scene());
        EXPECT_NE(map, nullptr);
        return *map;
    }
    // Null as soon as another scene is current, because the cast then fails.
    MenuScene* map() { return dynamic_cast<MenuScene*>(app_->director().module()->scene()); }
    // These belong to the current module, so fetch them again after a scene change.
    Bins& bins() { return app_->director().module()->bins(); }

    template <class T>
    std::vector<std::shared_ptr<T>> pieces(const char* bin = "actors") {
        // Collects the bin's instances that are of type T, in the bin's order, and passes over the
        // others. The result shares ownership, so a piece stays valid while a test holds it.
        std::vector<std::shared_ptr<T>> out;
        for (const auto& [id, instance] : bins().bin(bin)) {
            if (auto piece = std::dynamic_pointer_cast<T>(instance)) {
                out.push_back(piece);
            }
        }
        return out;
    }
    // An icon's text is a list of letters, so levelKey turns it into the key form before the
    // comparison. Stage, key and game must all match, and the result is null when no icon does.
    std::shared_ptr<GameSelect> icon(int stage, const std::string& key, int game) {
        for (const auto& i : pieces<GameSelect>()) {
            if (i->stage == stage && Sqlclass::levelKey(i->text) == key && i->game == game) {
                return i;
            }
        }
        return nullptr;
    }
    // Found like an icon but without a game, since a header stands for a whole column. Null when
    // there is none.
    std::shared_ptr<MenuHeader> header(int stage, const std::string& key) {
        for (const auto& h : pieces<MenuHeader>()) {
            if (h->stage == stage && Sqlclass::levelKey(h->text) == key) {
                return h;
            }
        }
        return nullptr;
    }

    // The time is turned into a whole number of engine frames, so it is not kept to the exact
    // millisecond.
    void advance(double ms) {
        for (int i = test_support::framesFor(ms); i > 0; --i) {
            engine_->frame(false);
        }
    }
    // Where a piece is on screen now.
    static platform::Point centreOf(const Instance& piece) {
        // The bounds follow scrolling and movement, so take the centre again after either of them.
        const auto b = piece.image->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void press(platform::Point p) { engine_->touch(platform::TouchPhase::Began, p.x, p.y); }
    void moveTo(platform::Point p) { engine_->touch(platform::TouchPhase::Moved, p.x, p.y); }
    void release(platform::Point p) { engine_->touch(platform::TouchPhase::Ended, p.x, p.y); }
    // Both touches arrive with no frame between them, so the finger neither moves nor rests.
    void tap(platform::Point p) {
        press(p);
        release(p);
    }

    // Members are destroyed in reverse order, so the directory outlives the engine and the app
    // that use it.
    test_support::TempDir tempDir_{"menu"};
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<App> app_;
};

}  // namespace app::test
