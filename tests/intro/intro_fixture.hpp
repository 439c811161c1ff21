// The intro over the app's real start-up, scenes and asset pack, headless: a fresh documents
// directory, the simulated clock, and touches and keys as the window delivers them. The level
// map is a stand-in that only ends the loader's pause.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/actors/intro.hpp"
#include "objects/actors/parents/pop_change.hpp"
#include "platform/core/log.hpp"
#include "platform/widgets/button.hpp"
#include "scenes/intro.hpp"
#include "scenes/loader.hpp"
#include "startup.hpp"

namespace app::test {

using platform::Point;
using platform::TouchPhase;

// Stands in for the level map: it only ends the loader's pause.
class MenuStub : public Scene {
  public:
    using Scene::Scene;
    void load() override { unpause(); }
};

// A frame as the window shows it, read back from the PNG the engine writes.
class Shot {
  public:
    explicit Shot(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool valid() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // The colour at a point given in window pixels.
    std::array<int, 3> pixel(int x, int y) const {
        const auto* px = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {px[0], px[1], px[2]};
    }

  private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

class IntroTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("tamberlo-intro-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "docs");
        log.clear();
        previous = platform::setLogSink([this](std::string_view l) { log.emplace_back(l); });
        platform::EngineConfig config;
        config.headless = true;
        config.windowWidth = windowWidth;
        config.windowHeight = windowHeight;
        config.assets = TAMBERLO_DEFAULT_ASSET_DIR;
        config.documents = dir / "docs";
        engine = std::make_unique<platform::Engine>(config);
        StartOptions options;
        options.firstScene = firstScene;
        options.seed = 1;
        options.registerScenes = [](SceneRegistry& scenes) {
            registerShippedScenes(scenes);
            scenes.add<MenuStub>("scenes.menu");
        };
        app = std::make_unique<App>(*engine, options);
    }
    void TearDown() override {
        app.reset();
        engine.reset();
        platform::setLogSink(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Adds players after the default one and builds the intro afresh.
    void withPlayers(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            app->database().addPlayer(name);
        }
        app->director().changeScene("scenes.intro");
    }
    IntroScene* intro() const {
        SceneContext* context = app->director().module();
        return context ? dynamic_cast<IntroScene*>(context->scene()) : nullptr;
    }
    Bins& bins() const { return app->director().module()->bins(); }
    void advance(double ms) {
        const double end = engine->clock().now() + ms;
        while (engine->clock().now() < end - 1e-9) {
            engine->frame(false);
        }
    }
    void touch(TouchPhase phase, Point p) { engine->touch(phase, p.x, p.y); }
    void tap(Point p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }
    void drag(Point from, Point to) {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= 4; ++i) {
            const float f = static_cast<float>(i) / 4;
            touch(TouchPhase::Moved, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        touch(TouchPhase::Ended, to);
    }
    static Point centre(const platform::DisplayObject& object) {
        const auto b = object.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // The signs in row order.
    std::vector<std::shared_ptr<PlayerSign>> signs() const {
        std::vector<std::shared_ptr<PlayerSign>> out;
        for (const auto& [id, instance] : bins().bin("players")) {
            out.push_back(std::dynamic_pointer_cast<PlayerSign>(instance));
        }
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a->image->x < b->image->x; });
        return out;
    }
    std::shared_ptr<StageObject> stageImage(const char* id) const {
        const auto& images = bins().instancenames("image");
        const auto found = images.find(id);
        return found == images.end() ? nullptr
                                     : std::dynamic_pointer_cast<StageObject>(found->second);
    }
    std::shared_ptr<StageObject> figure(const char* id) const {
        const auto& spines = bins().bin("spines");
        const auto found = spines.find(id);
        return found == spines.end() ? nullptr
                                     : std::dynamic_pointer_cast<StageObject>(found->second);
    }
    // A point on the parents' button clear of the back slider above it.
    Point parentsButton() const {
        const auto b = stageImage("obj_22")->image->contentBounds();
        return {b.xMin + 20, b.yMax - 20};
    }
    bool logged(std::string_view text) const {
        return std::any_of(log.begin(), log.end(),
                           [text](const std::string& l) { return l.find(text) != l.npos; });
    }
    // The frame drawn now, as the window would show it.
    Shot shot() {
        const auto file = dir / "shot.png";
        EXPECT_TRUE(engine->saveScreenshot(file));
        return Shot(file);
    }
    // The back key as the window delivers it.
    void back() {
        engine->key("back", "down");
        engine->key("back", "up");
    }
    // Taps the parents' button and passes the gate with five taps on its OK button.
    void openParents() {
        tap(parentsButton());
        const auto& gates = bins().instancenames("parentlock");
        ASSERT_EQ(gates.size(), 1u);
        const Point ok = centre(*gates.begin()->second->subimages.at(1));
        for (int i = 0; i < 5; ++i) {
            tap(ok);
        }
        ASSERT_NE(intro()->parentbar(), nullptr);
    }
    // The open name dialog, or null.
    std::shared_ptr<PopChange> dialog() const {
        const auto& popups = bins().instancenames("popup");
        return popups.empty() ? nullptr
                              : std::dynamic_pointer_cast<PopChange>(popups.rbegin()->second);
    }
    // Taps a button of the open dialog ("approveButton", "denyButton").
    void pressDialog(const char* id) {
        const auto open = dialog();
        ASSERT_NE(open, nullptr);
        for (const auto& sub : open->subimages) {
            if (auto button = std::dynamic_pointer_cast<platform::Button>(sub);
                button && button->id() == id) {
                tap(centre(*button));
                return;
            }
        }
        ADD_FAILURE() << "no " << id;
    }
    // Taps the dialog's field, waits for the keyboard and types on its keys ('<' backspace).
    void typeInDialog(const std::string& letters) {
        const auto open = dialog();
        ASSERT_NE(open, nullptr);
        ASSERT_NE(open->inputBox, nullptr);
        const auto box = open->inputBox->contentBounds();
        tap({box.xMax - 10, (box.yMin + box.yMax) / 2});  // the caret goes to the end
        advance(300);
        const auto& keyboard = intro()->onScreenKeyboard();
        ASSERT_TRUE(keyboard->isShown());
        for (const char c : letters) {
            const auto key = keyboard->getKey(std::string(1, c));
            ASSERT_NE(key, nullptr) << c;
            tap(centre(*key));
        }
    }
    // The panel the open parents' bar shows, or null.
    InstancePtr panel() const {
        const auto bar = intro()->parentbar();
        return bar && !bar->attached.empty() ? bar->attached.front() : nullptr;
    }
    // The buttons of the players panel with that widget id, row by row.
    std::vector<std::shared_ptr<platform::Button>> rowButtons(const char* id) const {
        std::vector<std::shared_ptr<platform::Button>> found;
        if (const auto shown = panel()) {
            for (const auto& sub : shown->subimages) {
                if (auto button = std::dynamic_pointer_cast<platform::Button>(sub);
                    button && button->id() == id) {
                    found.push_back(button);
                }
            }
        }
        return found;
    }
    std::vector<std::string> rowLabels() const {
        std::vector<std::string> out;
        for (const auto& button : rowButtons("playerButton")) {
            out.push_back(button->label());
        }
        return out;
    }
    std::vector<std::string> signNames() const {
        std::vector<std::string> out;
        for (const auto& sign : signs()) {
            out.push_back(sign->label->text());
        }
        return out;
    }
    // True when a touch at p would be offered to the object (or one of its children) first;
    // `anywhere`: offered at all, frontmost or behind others.
    bool frontmostAt(const platform::DisplayObject& object, Point p, bool anywhere = false) const {
        for (const auto& candidate : engine->touches().hitCandidates(p)) {
            for (const platform::DisplayObject* o = candidate.get(); o; o = o->parent()) {
                if (o == &object) {
                    return true;
                }
            }
            if (!anywhere) {
                return false;
            }
        }
        return false;
    }
    std::optional<PlayerId> loadedId() const {
        const auto& player = app->globals().g_loadedplayer.player;
        return player ? std::optional<PlayerId>(player->id) : std::nullopt;
    }

    // What the next SetUp starts with.
    int windowWidth = 1920;
    int windowHeight = 1080;
    std::string firstScene = "scenes.intro";

    std::filesystem::path dir;
    std::vector<std::string> log;
    platform::LogSink previous;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<App> app;
};

}  // namespace app::test
