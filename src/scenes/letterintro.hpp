// The letter introduction ("scenes.letterintro"), between the level map and a game: shows and
// says the current letter (with its capital, mnemonic and two picture words), a digraph alone, or
// the four letters of a review column one after the other; then changes to the chosen game, or
// back to the level map when only the introduction was asked for. A tap anywhere skips the rest.
//
// Every step is a chain of time-only transitions started from the step's beginning; the last one
// sets the next `stage`, which runGame picks up one frame later. Callbacks hold the scene weakly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/actors/letterintro.hpp"
#include "scenes/scene.hpp"

namespace app {

class LetterIntroScene : public Scene {
  public:
    // Says a word key and gives its length in ms, 0 when nothing new plays.
    using Speaker = std::function<int(const std::string& word)>;
    enum class Case { Single, Digraph, Review };
    // The steps as `stage` numbers them; 1 runs in load, 0 waits.
    enum Step : int {
        kWait = 0,
        kFirst = 1,
        kMnemonic = 2,
        kPicture1 = 3,
        kPicture2 = 4,
        kReview2 = 5,
        kReview3 = 6,
        kReview4 = 7,
    };

    // Without a speaker the scene's sounds object says the words.
    explicit LetterIntroScene(SceneContext& context, Speaker speaker = {});
    void load() override;
    void runGame() override;
    void gameOver() override;
    void clean() override;

    // Makes the two top items sing at once after `ms`.
    void letterDance(double ms = 200);

    Case introCase() const { return case_; }
    // The picture words still to choose from.
    const std::vector<std::string>& imagelists() const { return imagelists_; }
    const std::shared_ptr<IntroItem>& letter() const { return letter_; }
    const std::shared_ptr<IntroItem>& cletter() const { return cletter_; }
    // The review column's further letters, 2 to 4.
    const std::shared_ptr<IntroItem>& reviewLetter(int n) const;
    const std::shared_ptr<IntroItem>& image1() const { return image1_; }
    const std::shared_ptr<IntroItem>& image2() const { return image2_; }
    const std::shared_ptr<IntroItem>& image3() const { return image3_; }

  private:
    using Action = std::function<void(LetterIntroScene&)>;

    // Runs the action after `ms` (below 0 counts as 0) on a transition that animates nothing.
    void after(double ms, Action action);
    int say(const std::string& word);
    // Sings and turns green now, light grey after `ms`.
    void highlight(std::vector<std::shared_ptr<IntroItem>> items, double ms);
    std::vector<std::shared_ptr<IntroItem>> topItems() const;
    // Gives back the colours of a picture and makes it sing.
    void introduce(const std::shared_ptr<IntroItem>& item);

    void buildBackgrounds();
    void buildLayout();
    std::shared_ptr<IntroItem> make(const char* factory, double fx, double fy, Options options);
    std::string drawPicture();

    void startStep(int step);
    void firstStep();
    void mnemonicStep();
    void pictureStep(const std::shared_ptr<IntroItem>& picture, double tail, int next);
    void reviewStep(int index);
    void finish() { gameover = 1; }

    Speaker speaker_;
    Case case_ = Case::Single;
    std::string L_;
    std::vector<std::string> reviewLetters_;
    std::vector<std::string> imagelists_;
    std::shared_ptr<IntroItem> letter_, cletter_, letter2_, letter3_, letter4_;
    std::shared_ptr<IntroItem> image1_, image2_, image3_;
    bool leaving_ = false;
};

}  // namespace app
