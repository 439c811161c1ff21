// The earlier letter game ("scenes.oldgame1"): a star character says a letter and the child taps
// it, first alone, then among two, three, four and five letters. A one-letter level plays three
// phases (small letters, capitals, the two mixed), a review each of its letters once in small
// letters. A right tap scores 1 and a wrong one -1; a wrong tap sets the same step up again
// once its letters have left. It runs on the earlier screen pieces (sidebar, countdown badge,
// results panel) and its own actor list; the game frame gives it the splash, the end and the save.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/actors/oldgame1.hpp"
#include "scenes/game_frame.hpp"

namespace app {

class OldProgressBar;

class OldGame1Scene : public GameScene {
  public:
    explicit OldGame1Scene(SceneContext& context);
    // The sidebar, the badge, the sky, the character and the music; stage 0.
    void afterFlash() override;
    void runGame() override;
    void clean() override;

    // Ends the step's letters: no more judging; they run off and remove themselves.
    void clearLetters();

    std::vector<std::string> unusedletters;
    std::vector<std::string> chosenletters;
    std::string soundletter;
    std::vector<std::string> allletters;
    int isreview = 0;
    int capital = 0;
    int alternate = 0;
    int error = 0;
    std::shared_ptr<OldStar> play;
    std::shared_ptr<OldProgressBar> progressbar;

  private:
    using Action = std::function<void(OldGame1Scene&)>;
    void after(double ms, Action action);
    void say(const std::string& word);
    void effect(const char* name);
    void bursts(int count, float x, float y);

    void judge();
    void right(OldLetter& letter);
    void wrong(OldLetter& letter);
    void stepMachine();
    void newTarget();
    void choices();
    void next();
    std::shared_ptr<OldLetter> runIn(const std::string& text, double x);

    bool started_ = false;
};

}  // namespace app
