// The fish-feeding game ("scenes.game2"): a fish swims in with the current letter in a box at
// its mouth, four pictures are laid out and named, and the child drags into the box the one
// whose word begins with the letter's sound; the fish eats it and swims off. Eight fish make
// a game; a right drop scores 1, a wrong one costs 1. For a sound that no picture word begins
// with (ck), the right pictures are those that carry it anywhere (duck, sock), and the
// instructions say so.
//
// Steps (`stage`): 1 a fish arrives, 2 the letter is said, 3 the cards are laid out, 4 the fish
// eats, 5 the next fish; 0 waits for a transition or a right drop. Callbacks hold the scene
// and the actors weakly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/actors/game2.hpp"
#include "scenes/game_frame.hpp"

namespace app {

class Game2Scene : public GameScene {
  public:
    static constexpr int kMaxCycle = 8;
    static constexpr int kCards = 4;
    // Spoken instead of the usual instructions when the right pictures only carry the sound.
    static constexpr const char* kInstructionsAnywhere = "instructionsgame2any.mp3";

    explicit Game2Scene(SceneContext& context);
    void runGame() override;
    void clean() override;

    // A card let go at (x, y): a tap when the touch never became a drag.
    void releaseCard(const std::shared_ptr<Game2Card>& card, bool tap, float x, float y);
    // The box let go after a touch.
    void releaseBox(const std::shared_ptr<Game2Box>& box);
    // The fish's talking mouth, once.
    void fishTalk();

    bool isCorrect(const std::string& word) const;
    // A word that may be shown as a wrong picture.
    bool isDistractor(const std::string& word) const;
    std::string instructions() const override;

    std::string currentletter;
    std::size_t currentletterlength = 0;
    std::vector<std::string> correctwords;
    // True when no picture word begins with the sound: the right ones carry it elsewhere.
    bool anywhere = false;
    std::vector<std::string> unusedcorrectwords;
    std::vector<std::string> words;
    int cycle = 0;
    int maxcycle = kMaxCycle;
    std::shared_ptr<Game2Fish> wally;
    std::shared_ptr<Game2Box> box;

  private:
    using Action = std::function<void(Game2Scene&)>;

    // Runs the action after `ms` on a transition that animates nothing.
    void after(double ms, Action action);
    void say(const std::string& word);
    void effect(const char* name);
    std::string drawWord(std::vector<std::string>& pool);
    std::vector<std::string> drawCards();

    void fishArrives();
    void sayLetter();
    void layOutCards();
    void feed();
    void bursts(float x, float y, int count);
    // Green now, light grey again after 500 ms (the thing takes no touches meanwhile).
    void flashCard(const std::shared_ptr<Game2Card>& card);
    void flashBox(const std::shared_ptr<Game2Box>& box);
};

}  // namespace app
