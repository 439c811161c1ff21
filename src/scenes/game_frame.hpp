// The frame the six game scenes ("scenes.game1" to "scenes.game6") share: their own bins, the
// instructions splash shown once per run, the start of play, the frame step with its two-phase
// end (the step machine sets gameover 1; gameOver turns the score into stars, shows the results
// panel "gameover", saves the result and sets 2) and the clean-up.
//
// A game derives from GameScene and passes its rules (gameRules(N) for the shipped table):
//   - runGame():        the step machine, keyed by `stage`; sets gameover = 1 when play ends and
//                       adds 1 to `score` for a right answer, subtracts 1 for a wrong one.
//   - startPlay():      the game's own start when play begins (after the back slider and the
//                       help button, before the music). The base sets `stage` to the rules'
//                       playStage and loads the rules' backdrop; an override calls it where the
//                       game wants that done.
//   - beforeControls(): what comes before the back slider at play start (game 3's guide lines).
//   - divisor():        what the score is divided by; override it when the rules give none
//                       (games 3, 5 and 6 count their rounds or strokes).
//   - clean():          release what the game made itself, then call GameScene::clean().
// load, afterFlash and gameOver are the frame's own and are not overridden. The game's own
// fields and actors live in the derived class; its factories come from its actor set "game<N>".
//
//   class Game2Scene : public GameScene {
//     public:
//       explicit Game2Scene(SceneContext& context) : GameScene(context, gameRules(2)) {}
//       void runGame() override;
//   };
//   registry.add<Game2Scene>("scenes.game2");   // in src/scenes/registry.cpp
#pragma once

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/instance.hpp"
#include "scenes/scene.hpp"

namespace app {

class Sounds;

// Stars: 1 when the ratio is above `one`, 2 above `two`, 3 above `three` (all strict).
struct StarThresholds {
    double one = 0;
    double two = 0;
    double three = 0;
};

// score / divisor as a real number against the thresholds. A divisor of 0 or less (a game that
// had no rounds) gives 0 stars.
int starsFor(int score, double divisor, const StarThresholds& thresholds);

struct GameRules {
    int number = 1;                 // N of "scenes.game<N>", 1 to 6
    int firstStage = 1;             // `stage` when the scene is made
    std::optional<int> playStage;   // `stage` set by the base startPlay
    std::vector<std::string> bins;  // the game's own bins, made first in load
    StarThresholds thresholds;
    double divisor = 0;                   // 0: the game computes it (override divisor())
    std::optional<double> reviewDivisor;  // divisor when the current letters hold several
    std::string backdrop;                 // loaded by the base startPlay; empty loads none
};

// The rules of shipped game `number` (1 to 6); any other number gives the rules of game 1 with
// that number.
GameRules gameRules(int number);

class GameScene : public Scene {
  public:
    GameScene(SceneContext& context, GameRules rules);

    // Makes the game's bins, registers the frame step and the collision listener, then shows
    // the instructions splash (first visit in this run) or starts play at once.
    void load() override;
    // Starts play: ends the pause, beforeControls, back slider, help button, startPlay, music.
    // Runs once per scene.
    void afterFlash() override;
    // Removes the actors and pending creations, shows the results panel with the stars, saves
    // the result and sets gameover to 2.
    void gameOver() override;

    int number() const { return rules_.number; }
    const GameRules& rules() const { return rules_; }
    virtual double divisor() const;
    // The stars the current score earns.
    int stars() const { return starsFor(score, divisor(), rules_.thresholds); }
    bool playStarted() const { return playStarted_; }
    // The instructions clip of the splash and the help button ("instructionsgame<N>.mp3").
    virtual std::string instructions() const;

  protected:
    virtual void beforeControls() {}
    virtual void startPlay();

    // The screen piece `factory` (background list) or the game's actor `factory` (actor set),
    // made through loadInstance; null (logged) when the list has no such factory.
    InstancePtr loadPiece(std::string_view factory, double x, double y, const Options& options);
    InstancePtr loadPiece(std::string_view factory, double x, double y);
    InstancePtr loadActor(std::string_view factory, double x, double y, const Options& options);
    InstancePtr loadActor(std::string_view factory, double x, double y);
    // The `background` piece covering the screen with the picture.
    InstancePtr loadBackdrop(const std::string& imagepath);
    // The scene's full sounds object (words, effects, music); null only in a bare test context.
    Sounds* gameSounds() const;
    Globals& globals() const;

  private:
    GameRules rules_;
    bool playStarted_ = false;
};

// Draws elements of the list uniformly at random until one is not in `exclude`, and returns it.
// nullopt when every element is excluded (or the list is empty), where the draws would never end.
template <class T>
std::optional<T> getItem(const std::vector<T>& list, const std::vector<T>& exclude, Rng& rng) {
    const bool any = std::any_of(list.begin(), list.end(),
                                 [&exclude](const T& item) { return !in_array(item, exclude); });
    if (!any) {
        return std::nullopt;
    }
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    for (;;) {
        const T& item = list[pick(rng)];
        if (!in_array(item, exclude)) {
            return item;
        }
    }
}

}  // namespace app
