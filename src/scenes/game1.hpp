// Letter fishing ("scenes.game1"): for each target letter a boat sails in, the letter swims in
// and is tapped, then the view sinks a step at a time through choices of two to five letters
// while the letter's sound is said; every right tap leaves a star. After the fifth a picture of
// a word beginning with the letter is reeled up past the stars into the boat. A one-letter level
// plays the letter three times (as stored, in capitals, in small letters with capitals mixed
// in); a review level plays each letter once.
//
// Timed steps run on time-only transitions holding the scene weakly; the last sets the next
// `stage`, which runGame picks up (a stage of -1 waits).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "objects/actors/game1.hpp"
#include "scenes/game_frame.hpp"

namespace app {

class Game1Scene : public GameScene {
  public:
    enum Stage : int {
        kWait = -1,
        kNewTarget = 0,
        kReel = 15,
        kLanding = 16,
        kLeave = 6,
        kNext = 7,
        kPicture = 5,
    };

    explicit Game1Scene(SceneContext& context);
    void runGame() override;
    void clean() override;

    // Moves display levels 2 to 7 together to the vertical position.
    void moveScreen(double y, double ms, double delay = 0);
    // Ends the step's letters: no more judging; they shrink and remove themselves.
    void clearLetters();

    double heightgap = 0;
    std::vector<std::string> unusedletters;
    std::vector<std::string> chosenletters;
    std::string soundletter;
    std::vector<std::string> allletters;
    bool isreview = false;
    int capital = 0;
    int alternate = 0;
    int error = 0;
    // Step index (5 for the lone letter ... 1 for five choices) -> its star.
    std::map<int, InstancePtr> starpath;
    std::optional<std::string> endword;
    std::shared_ptr<Game1Boat> play;
    std::shared_ptr<Game1Item> imageobject;
    std::shared_ptr<Game1Curve> pathobject;
    std::vector<float> linepoints;
    InstancePtr lineimage;
    int lastdelta = 0;
    InstancePtr wave1, wave2, background;

  protected:
    void startPlay() override;

  private:
    using Action = std::function<void(Game1Scene&)>;
    void after(double ms, Action action);
    int say(const std::string& word);
    void effect(const char* name);

    void judge();
    void right(const std::shared_ptr<Game1Letter>& letter);
    void wrong(const std::shared_ptr<Game1Letter>& letter);
    void stepMachine();

    void newTarget();
    void choices();
    std::vector<std::string> distractors(std::size_t count, bool distinct);
    void pictureAndLine();
    void reel();
    void landing();
    void leave();
    void next();

    void wave(const InstancePtr& strip, float dx, float dy, double ms);
    std::shared_ptr<Game1Letter> loadLetter(const std::string& text, double x, double y);
    void reloadLine();
};

}  // namespace app
