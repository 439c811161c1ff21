#include "game2_harness.hpp"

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

void send(const platform::DisplayObjectPtr& picture, platform::TouchPhase phase, float x, float y) {
    platform::TouchEvent event;
    event.x = x;
    event.y = y;
    event.target = picture.get();
    event.phase = phase;
    const platform::TouchHandler handler = picture->onTouch;
    handler(event);
}
}  // namespace

Game2Harness::Game2Harness() {
    if (!std::filesystem::exists(std::filesystem::path(TAMBERLO_DEFAULT_ASSET_DIR) /
                                 "images/spines/greeny.json")) {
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
    options.seed = 7;
    options.registerScenes = [](SceneRegistry& registry) {
        registry.add<EmptyScene>("scenes.menu");
        registry.add<EmptyScene>("scenes.letterintro");
        registry.add<Game2Scene>("scenes.game2");
    };
    app = std::make_unique<App>(*engine, options);
}

Game2Harness::~Game2Harness() {
    app.reset();
    engine.reset();
    platform::setLogSink(previousSink_);
}

Game2Scene& Game2Harness::play(int stage, std::vector<std::string> letters) {
    globals().g_currentwordset = stage;
    globals().g_currentletters = std::move(letters);
    app->director().changeScene("scenes.game2");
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

void Game2Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine->frame(false);
    }
}

std::vector<std::shared_ptr<Game2Card>> Game2Harness::cards() const {
    std::vector<std::shared_ptr<Game2Card>> found;
    bins().forEach("cards", [&found](const InstancePtr& member) {
        if (const auto card = std::dynamic_pointer_cast<Game2Card>(member)) {
            found.push_back(card);
        }
    });
    return found;
}

void Game2Harness::drag(const std::shared_ptr<Game2Card>& card, float x, float y) {
    const platform::DisplayObjectPtr picture = card->image;
    const float x0 = picture->x;
    const float y0 = picture->y;
    send(picture, platform::TouchPhase::Began, x0, y0);
    for (int step = 1; step <= 4; ++step) {
        const float f = static_cast<float>(step) / 4;
        send(picture, platform::TouchPhase::Moved, x0 + f * (x - x0), y0 + f * (y - y0));
    }
    send(picture, platform::TouchPhase::Ended, x, y);
}

void Game2Harness::tap(const std::shared_ptr<Game2Card>& card, float dx) {
    const platform::DisplayObjectPtr picture = card->image;
    const float x0 = picture->x;
    const float y0 = picture->y;
    send(picture, platform::TouchPhase::Began, x0, y0);
    send(picture, platform::TouchPhase::Moved, x0 + dx, y0);
    send(picture, platform::TouchPhase::Ended, x0 + dx, y0);
}

platform::Point Game2Harness::boxCentre() const {
    const platform::Bounds b = game()->box->image->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

bool Game2Harness::playToEnd(const std::function<void(Game2Harness&)>& act) {
    for (int i = 0; i < 30000 && game() && game()->gameover < 2; ++i) {
        act(*this);
        frames(1);
    }
    return game() && game()->gameover == 2;
}

Game2Scene* Game2Harness::game() const {
    SceneContext* context = app->director().module();
    return context ? dynamic_cast<Game2Scene*>(context->scene()) : nullptr;
}

int Game2Harness::storedStars(int stage, const std::string& key) const {
    const auto rows = app->database().getResult(
        "select * from game where player_id = ? and letter_list = ? and letter = ?",
        {std::int64_t{1}, std::int64_t{stage}, key});
    return rows.empty() ? -1 : rows.front().value("game_2", -1);
}

}  // namespace app::test
