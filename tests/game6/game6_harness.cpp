#include "game6_harness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

Game6Harness::Game6Harness() {
    if (!std::filesystem::exists(std::filesystem::path(TAMBERLO_DEFAULT_ASSET_DIR) /
                                 "images/spines/seagull.json")) {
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
        registry.add<Game6Scene>("scenes.game6");
    };
    app = std::make_unique<App>(*engine, options);
}

Game6Harness::~Game6Harness() {
    app.reset();
    engine.reset();
    platform::setLogSink(previousSink_);
}

Game6Scene& Game6Harness::play(int stage, std::vector<std::string> letters) {
    globals().g_currentwordset = stage;
    globals().g_currentletters = std::move(letters);
    app->director().changeScene("scenes.game6");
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

void Game6Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine->frame(false);
    }
}

std::vector<LetterSpacePtr> Game6Harness::spaces() const {
    std::vector<LetterSpacePtr> found;
    bins().forEach("letterspaces", [&found](const InstancePtr& member) {
        if (auto space = std::dynamic_pointer_cast<LetterSpace>(member)) {
            found.push_back(space);
        }
    });
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a->spacenumber < b->spacenumber; });
    return found;
}

std::vector<BubblePtr> Game6Harness::bubbles() const {
    std::vector<BubblePtr> found;
    bins().forEach("bubbles", [&found](const InstancePtr& member) {
        if (auto bubble = std::dynamic_pointer_cast<Bubble>(member)) {
            found.push_back(bubble);
        }
    });
    return found;
}

LetterSpacePtr Game6Harness::nextSpace() const {
    for (const LetterSpacePtr& space : spaces()) {
        if (!space->toggled) {
            return engine->physics().hasBody(*space->image) ? space : nullptr;
        }
    }
    return nullptr;
}

void Game6Harness::drop(const BubblePtr& bubble, const LetterSpacePtr& space) {
    bubble->image->x = space->image->x;
    bubble->image->y = space->image->y;
    frames(1);
}

bool Game6Harness::playToEnd(bool blunder) {
    std::string blundered;  // the space (word and number) already given its wrong bubble
    for (int i = 0; i < 40000 && game() && game()->gameover < 2; ++i) {
        const LetterSpacePtr space = game()->stage == 1 ? nextSpace() : nullptr;
        if (!space) {
            frames(1);
            continue;
        }
        const std::string key = space->id;
        BubblePtr right;
        BubblePtr wrong;
        for (const BubblePtr& bubble : bubbles()) {
            if (bubble->errortimer != -1) {
                continue;
            }
            (bubble->text == space->text ? right : wrong) = bubble;
        }
        if (blunder && wrong && blundered != key) {
            blundered = key;
            ++wrongDrops;
            drop(wrong, space);
        } else if (right) {
            ++rightDrops;
            drop(right, space);
        } else {
            frames(1);
        }
    }
    return game() && game()->gameover == 2;
}

Game6Scene* Game6Harness::game() const {
    SceneContext* context = app->director().module();
    return context ? dynamic_cast<Game6Scene*>(context->scene()) : nullptr;
}

int Game6Harness::storedStars(int stage, const std::string& key) const {
    const auto rows = app->database().getResult(
        "select * from game where player_id = ? and letter_list = ? and letter = ?",
        {std::int64_t{1}, std::int64_t{stage}, key});
    return rows.empty() ? -1 : rows.front().value("game_6", -1);
}

}  // namespace app::test
