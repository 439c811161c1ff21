#include "game1_harness.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "objects/background/splash.hpp"
#include "scenes/registry.hpp"

namespace app::test {

namespace {
class EmptyScene : public Scene {
  public:
    explicit EmptyScene(SceneContext& context) : Scene(context) { makeObjects("menu"); }
    void load() override {
        registerRuntime();
        unpause();
    }
};
}  // namespace

Game1Harness::Game1Harness() {
    if (!std::filesystem::exists(std::filesystem::path(TAMBERLO_DEFAULT_ASSET_DIR) /
                                 "images/spines/boat.json")) {
        ADD_FAILURE() << "the asset pack is missing under " << TAMBERLO_DEFAULT_ASSET_DIR;
    }
    previousSink_ =
        platform::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    platform::EngineConfig config;
    config.headless = true;
    config.windowWidth = 1920;
    config.windowHeight = 1080;
    config.assets = TAMBERLO_DEFAULT_ASSET_DIR;
    config.documents = dir.path();
    engine = std::make_unique<platform::Engine>(config);
    StartOptions options;
    options.firstScene = "scenes.menu";
    options.seed = 11;
    options.registerScenes = [](SceneRegistry& registry) {
        registry.add<EmptyScene>("scenes.menu");
        registry.add<EmptyScene>("scenes.letterintro");
        registry.add<Game1Scene>("scenes.game1");
    };
    app = std::make_unique<App>(*engine, options);
}

Game1Harness::~Game1Harness() {
    app.reset();
    engine.reset();
    platform::setLogSink(previousSink_);
}

Game1Scene& Game1Harness::play(int stage, std::vector<std::string> letters) {
    globals().g_currentwordset = stage;
    globals().g_currentletters = std::move(letters);
    app->director().changeScene("scenes.game1");
    bool splash = false;
    bins().forEach("background", [&splash](const InstancePtr& member) {
        splash = splash || std::dynamic_pointer_cast<Splash>(member) != nullptr;
    });
    if (splash) {
        engine->touch(platform::TouchPhase::Began, 960, 540);
        engine->touch(platform::TouchPhase::Ended, 960, 540);
    }
    return *game();
}

void Game1Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine->frame(false);
    }
}

std::vector<std::shared_ptr<Game1Letter>> Game1Harness::liveLetters() const {
    std::vector<std::shared_ptr<Game1Letter>> letters;
    bins().forEach("letter", [&letters](const InstancePtr& member) {
        const auto letter = std::dynamic_pointer_cast<Game1Letter>(member);
        if (letter && !letter->removetimer && letter->image && letter->image->onTouch) {
            letters.push_back(letter);
        }
    });
    return letters;
}

void Game1Harness::tap(const std::shared_ptr<Game1Letter>& letter) {
    const platform::TouchHandler handler = letter->image->onTouch;
    platform::TouchEvent event;
    event.x = letter->image->x;
    event.y = letter->image->y;
    event.target = letter->image.get();
    event.phase = platform::TouchPhase::Began;
    handler(event);
    event.phase = platform::TouchPhase::Ended;
    handler(event);
}

bool Game1Harness::playToEnd(const Chooser& chooser) {
    for (int i = 0; i < 30000 && game() && game()->gameover < 2; ++i) {
        if (const auto letter = chooser(*this)) {
            tap(letter);
        }
        frames(1);
    }
    return game() && game()->gameover == 2;
}

Game1Scene* Game1Harness::game() const {
    SceneContext* context = app->director().module();
    return context ? dynamic_cast<Game1Scene*>(context->scene()) : nullptr;
}

int Game1Harness::storedStars(int stage, const std::string& key) const {
    const auto rows = app->database().getResult(
        "select * from game where player_id = ? and letter_list = ? and letter = ?",
        {std::int64_t{1}, std::int64_t{stage}, key});
    return rows.empty() ? -1 : rows.front().value("game_1", -1);
}

}  // namespace app::test
