/*
 * Runs the app without a window and drives it frame by frame through scripted games. The
 * constructor builds the engine, then the app on top of it, with scene makers that hand each
 * ScriptedGame a reference back to the harness. A test fills scripts, calls play, ends the splash
 * and runs frames; the game copies its script when built, so a later change does not reach it.
 * Each step takes one answer, and the step after the last one queues a creation and sets gameover
 * to 1. Tests then run frames until it reaches 2.
 */
#include "game_harness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "logic/sounds.hpp"
#include "logic/transforms.hpp"
#include "objects/background/splash.hpp"
#include "platform/core/log.hpp"
#include "scenes/registry.hpp"

namespace app::test {

namespace {
// The level map and the letter introduction: nothing on screen, the pause ended.
class EmptyScene : public Scene {
  public:
    explicit EmptyScene(SceneContext& context) : Scene(context) { makeObjects("menu"); }
    void load() override {
        registerRuntime();
        unpause();
    }
};
}  // namespace

// Right answers come first, so the score climbs and then falls. Neither count may be negative: the
// cast would turn -1 into an enormous length.
std::vector<bool> answers(int right, int wrong) {
    std::vector<bool> list(static_cast<std::size_t>(right), true);
    list.insert(list.end(), static_cast<std::size_t>(wrong), false);
    return list;
}

// The rectangle is made without a parent and gets its place on screen from the display level. The
// bin comes from the prototype, which lets one class make both the actor that the end removes and
// the keeper that stays.
InstancePtr DummyPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                 const Options&) const {
    auto item = std::make_shared<Instance>(seed, name);
    item->image = scene.services().engine.display().newRect(
        nullptr, static_cast<float>(seed.startx), static_cast<float>(seed.starty), 10, 10);
    scene.bins().addToBin(bin, item);
    scene.bins().addToDisplayLevel("displaylevel3", *item);
    return item;
}

ScriptedGame::ScriptedGame(SceneContext& context, GameHarness& harness, int number)
    : GameScene(context, gameRules(number)), harness_(harness) {
    // A game number without a script gets an empty one from the map lookup, and such a game ends
    // on its first step.
    answers = harness_.scripts[number];
}

void ScriptedGame::startPlay() {
    GameScene::startPlay();
    actor = parent().transforms().loadInstance(*dummy_, 100, 500);
    keeper = parent().transforms().loadInstance(DummyPrototype("background"), 200, 500);
}

void ScriptedGame::runGame() {
    // Tests whether a value was recorded, not whether it is zero: stage 0 counts as recorded and
    // is not overwritten by later steps.
    if (!stageAtPlay) {
        stageAtPlay = stage;
    }
    ++runGames;
    // A script of 8 answers takes 8 scoring steps, and the ninth step ends the game.
    if (asked < answers.size()) {
        score += answers[asked++] ? 1 : -1;
        return;
    }
    pending = parent().transforms().prepaireInstance(dummy_, 300, 500);
    gameover = 1;
}

// Games whose rules give 0 count their own rounds, here the length of the script: answers(7, 1)
// gives 8. An empty script gives 0.
double ScriptedGame::divisor() const {
    const double fixed = GameScene::divisor();
    return fixed > 0 ? fixed : static_cast<double>(answers.size());
}

GameHarness::GameHarness() {
    if (!std::filesystem::exists(std::filesystem::path(TAMBERLO_DEFAULT_ASSET_DIR) /
                                 "images/spines/greeny.json")) {
        // Only records the failure and carries on, because gtest's fatal assertions return from
        // the function and cannot be used in a constructor.
        ADD_FAILURE() << "the asset pack is missing under " << TAMBERLO_DEFAULT_ASSET_DIR
                      << ": build the pack before the tests";
    }
    // Set before the engine exists so that start-up lines are caught too. The sink holds this, so
    // the harness must stay at one address.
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
    options.registerScenes = [this](SceneRegistry& registry) {
        registry.add<EmptyScene>("scenes.menu");
        registry.add<EmptyScene>("scenes.letterintro");
        for (int n = 1; n <= 6; ++n) {
            // The number is captured by value, since the loop variable is gone by the time the
            // scene is made.
            registry.add("scenes.game" + std::to_string(n), [this, n](SceneContext& context) {
                return std::make_shared<ScriptedGame>(context, *this, n);
            });
        }
    };
    app = std::make_unique<App>(*engine, options);
}

// The app refers to the engine and must go first. The sink is put back last: until then logLines
// is still alive to take lines from the teardown, and afterwards nothing points at this object.
GameHarness::~GameHarness() {
    app.reset();
    engine.reset();
    platform::setLogSink(previousSink_);
}

// The selection is written before the scene change because the new scene starts from it. The
// change must be complete on return, as the current game is dereferenced at once. Take the new
// reference after each call; the old one belongs to the scene that was left.
ScriptedGame& GameHarness::play(int game, int stage, std::vector<std::string> letters) {
    globals().g_currentwordset = stage;
    globals().g_currentletters = std::move(letters);
    app->director().changeScene("scenes.game" + std::to_string(game));
    return *this->game();
}

// Searches by type because the keeper shares this bin. Without a splash no tap is sent, as it
// would land in the running game.
void GameHarness::skipSplash() {
    bool up = false;
    bins().forEach("background", [&up](const InstancePtr& member) {
        up = up || std::dynamic_pointer_cast<Splash>(member) != nullptr;
    });
    if (up) {
        tap(960, 540);
    }
}

// Stops quietly at the limit or when the current scene is no scripted game, so tests check the
// outcome themselves.
void GameHarness::playToEnd() {
    for (int i = 0; i < 600 && game() && game()->gameover < 2; ++i) {
        frames(1);
    }
}

void GameHarness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine->frame(false);
    }
}

// Rounds up to whole frames. The small subtraction keeps rounding noise from adding one: a
// quotient of 30.0000000001 gives 30 frames, not 31.
void GameHarness::advance(double ms) {
    frames(static_cast<int>(std::ceil(ms / platform::FrameClock::kFrameMs - 1e-9)));
}

void GameHarness::tap(float x, float y) {
    engine->touch(platform::TouchPhase::Began, x, y);
    engine->touch(platform::TouchPhase::Ended, x, y);
}

// Null without a current scene and also when that scene is the empty one, which playToEnd relies
// on to stop.
ScriptedGame* GameHarness::game() const {
    SceneContext* context = app->director().module();
    return context ? dynamic_cast<ScriptedGame*>(context->scene()) : nullptr;
}

// Reads player 1. The result is -1 for a missing row as well as for a row without a value for this
// game, which keeps both apart from a stored 0.
int GameHarness::storedStars(int stage, const std::string& key, int game) const {
    const auto rows = app->database().getResult(
        "select * from game where player_id = ? and letter_list = ? and letter = ?",
        {std::int64_t{1}, std::int64_t{stage}, key});
    if (rows.empty()) {
        return -1;
    }
    return rows.front().value("game_" + std::to_string(game), -1);
}

// Takes a snapshot without clearing anything, so a path may appear in several calls in a row; a
// caller that wants the first time must keep it itself.
std::vector<std::string> GameHarness::effectsPlaying() const {
    std::vector<std::string> paths;
    if (const auto* sounds = dynamic_cast<const Sounds*>(&context().sounds())) {
        for (const auto& [channel, playing] : sounds->playing()) {
            if (channel != platform::Audio::kMusicChannel) {
                paths.push_back(playing.path);
            }
        }
    }
    return paths;
}

}  // namespace app::test
