/*
 * Carries a game from its instructions splash through play to the saved result, leaving the step
 * machine to the derived scene. load prepares the bins and either shows the splash or calls
 * afterFlash at once; afterFlash starts play a single time, and gameOver turns the score into
 * stars and stores them. The rules table holds as data what differs between games, such as bins,
 * thresholds and backdrop. Steps of the start that may retire the scene are followed by a check of
 * retired() before more is loaded.
 */
#include "scenes/game_frame.hpp"

#include <nlohmann/json.hpp>

#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/transforms.hpp"
#include "platform/core/log.hpp"
#include "scenes/loader.hpp"
#include "sqlclass.hpp"

namespace app {

int starsFor(int score, double divisor, const StarThresholds& thresholds) {
    // Written as a negated test so that a NaN divisor is turned away too.
    if (!(divisor > 0)) {
        return 0;
    }
    const double ratio = static_cast<double>(score) / divisor;
    int stars = 0;
    // The tests run upwards and a later one replaces the result. With thresholds 0.7, 0.8 and
    // 0.95, 17 of 20 is 0.85 and earns 2 stars, while exactly 0.8 earns 1. A table out of order
    // would break this.
    if (ratio > thresholds.one) {
        stars = 1;
    }
    if (ratio > thresholds.two) {
        stars = 2;
    }
    if (ratio > thresholds.three) {
        stars = 3;
    }
    return stars;
}

// A game without a playStage here keeps its firstStage when play starts; one without a divisor
// leaves it at 0 and has to override divisor() to earn stars.
GameRules gameRules(int number) {
    GameRules rules;
    rules.number = number;
    switch (number) {
        case 2:
            rules.bins = {"cards"};
            rules.thresholds = {0.5, 0.75, 0.9};
            rules.divisor = 8;
            rules.backdrop = "images/backgrounds/menu.jpg";
            break;
        case 3:
            rules.firstStage = 0;
            rules.bins = {"midpoints", "lines", "guidelines", "tracelines"};
            rules.thresholds = {0.6, 0.75, 0.9};
            break;
        case 4:
            rules.playStage = 0;
            rules.bins = {"cards"};
            rules.thresholds = {0.65, 0.8, 0.95};
            rules.divisor = 40;
            rules.backdrop = "images/backgrounds/bgpcoral.jpg";
            break;
        case 5:
            rules.playStage = 0;
            rules.bins = {"cards", "bubbles", "words"};
            rules.thresholds = {0.7, 0.9, 0.95};
            rules.backdrop = "images/backgrounds/bgpaleweed.jpg";
            break;
        case 6:
            rules.playStage = 0;
            rules.bins = {"bubbles", "words", "letterspaces"};
            rules.thresholds = {0.7, 0.8, 0.95};
            rules.backdrop = "images/backgrounds/bgbeach1.jpg";
            break;
        default:  // game 1: its scenery is its own
            rules.playStage = 0;
            rules.bins = {"letter", "path"};
            rules.thresholds = {0.66, 0.8, 0.9};
            rules.divisor = 15;
            rules.reviewDivisor = 20;
            break;
    }
    return rules;
}

GameScene::GameScene(SceneContext& context, GameRules rules)
    : Scene(context, FrameStep::Game), rules_(std::move(rules)) {
    // `rules` has been moved from by now, so the body reads rules_.
    stage = rules_.firstStage;
    makeObjects("game" + std::to_string(rules_.number));
}

Globals& GameScene::globals() const {
    return services().globals;
}

Sounds* GameScene::gameSounds() const {
    return dynamic_cast<Sounds*>(&sounds());
}

// More than one current letter selects the review divisor where the table has one: game 1 is then
// measured against 20 instead of 15.
double GameScene::divisor() const {
    if (rules_.reviewDivisor && globals().g_currentletters.size() > 1) {
        return *rules_.reviewDivisor;
    }
    return rules_.divisor;
}

std::string GameScene::instructions() const {
    return "instructionsgame" + std::to_string(rules_.number) + ".mp3";
}

void GameScene::load() {
    for (const std::string& bin : rules_.bins) {
        bins().makeBin(bin);
    }
    registerRuntime();
    registerCollision();
    Globals& g = globals();
    const std::string n = std::to_string(rules_.number);
    const std::string clip = instructions();
    // The qualified call gives the frame's default clip even when the game overrides
    // instructions(). A game with its own clip is also tracked by clip name, so a clip not yet
    // shown brings the splash back although the game's number is already marked.
    const bool own = clip == GameScene::instructions();
    if (g.g_spashscreen[rules_.number] && (own || g.instructionsShown_.count(clip) > 0)) {
        afterFlash();
        return;
    }
    g.g_spashscreen[rules_.number] = true;
    if (!own) {
        g.instructionsShown_.insert(clip);
    }
    const InstancePtr splash = loadPiece(
        "spash_background", g.Width_ / 2, g.Height_ / 2,
        {{"imagepath", "images/backgrounds/instructionsgame" + n + ".jpg"}, {"soundeffect", clip}});
    // A null splash counts as a failure just while the scene is live; a retired scene must not
    // start play.
    if (!splash && !retired()) {
        // Nothing would ever end the pause: play without the instructions.
        platform::logLine("Game " + n + " starts without its instructions");
        afterFlash();
    }
}

void GameScene::afterFlash() {
    if (playStarted_ || retired()) {
        return;
    }
    // Set before anything else runs, so a second call during the start returns at once.
    playStarted_ = true;
    unpause();
    beforeControls();
    if (retired()) {
        return;
    }
    loadPiece("game_back", 0, 0);
    loadPiece("help_button", 0, 0, {{"soundeffect", instructions()}});
    startPlay();
    if (retired()) {
        return;
    }
    if (Sounds* sounds = gameSounds()) {
        sounds->playMusic("windswept.mp3");
    }
}

void GameScene::startPlay() {
    if (rules_.playStage) {
        stage = *rules_.playStage;
    }
    if (!rules_.backdrop.empty()) {
        loadBackdrop(rules_.backdrop);
    }
}

void GameScene::gameOver() {
    Bins& registry = bins();
    // Both bins are emptied before the panel loads, so that no actor or pending creation is left
    // over from play.
    for (const char* bin : {"actors", "prepaire"}) {
        registry.forEach(bin,
                         [&registry](const InstancePtr& member) { registry.removeItem(member); });
    }
    const int earned = stars();
    Globals& g = globals();
    loadPiece("gameover", g.Width_ / 2, g.Height_ / 2,
              {{"game", rules_.number}, {"stars", earned}});
    // The panel is shown with or without a player; a player record is needed just for saving.
    if (g.g_loadedplayer.player) {
        services().database.saveLevelResult(g.g_loadedplayer.player->id, g.g_currentwordset,
                                            g.g_currentletters, rules_.number, earned);
    } else {
        platform::logLine("No player loaded: the result of game " + std::to_string(rules_.number) +
                          " is not saved");
    }
    gameover = 2;
}

namespace {
// Prototypes win over function factories of the same name. A null list ends in the same logged
// null as an unknown name, so callers need one check.
InstancePtr loadFrom(const ObjectList* list, SceneContext& context, std::string_view factory,
                     double x, double y, const Options& options) {
    const PrototypePtr prototype = list ? list->find(factory) : nullptr;
    if (prototype) {
        return context.transforms().loadInstance(*prototype, x, y, options);
    }
    // The earlier screens' lists hold function-style factories.
    if (const FunctionFactory function = list ? list->findFunction(factory) : FunctionFactory()) {
        return context.transforms().loadInstance(function, x, y, options);
    }
    platform::logLine("No factory " + std::string(factory) + " in scene " + context.scenename());
    return nullptr;
}
}  // namespace

InstancePtr GameScene::loadPiece(std::string_view factory, double x, double y,
                                 const Options& options) {
    return loadFrom(objects() ? objects()->background.get() : nullptr, parent(), factory, x, y,
                    options);
}

InstancePtr GameScene::loadActor(std::string_view factory, double x, double y,
                                 const Options& options) {
    return loadFrom(objects() ? objects()->actors.get() : nullptr, parent(), factory, x, y,
                    options);
}

InstancePtr GameScene::loadPiece(std::string_view factory, double x, double y) {
    return loadPiece(factory, x, y, Options::object());
}

InstancePtr GameScene::loadActor(std::string_view factory, double x, double y) {
    return loadActor(factory, x, y, Options::object());
}

InstancePtr GameScene::loadBackdrop(const std::string& imagepath) {
    const Globals& g = globals();
    return loadPiece("background", g.Width_ / 2, g.Height_ / 2, {{"imagepath", imagepath}});
}

}  // namespace app
