// The spelling game ("scenes.game6"): a seagull says a word, a row of letter spaces drops in and
// sounds it out, and the child drags the letter bubbles in order onto the spaces. Each word is
// spelled twice, first with faint hints, then without; twelve words make a game. The score is
// +1 per right match and -1 per wrong one, over the number of spaces made.
//
// Steps (`stage`): 0 start a spelling, 1 wait for every space to be filled, 2 close the word,
// 3 wait for the spaces to leave, then the next spelling or the end.
#pragma once

#include <string>
#include <vector>

#include "objects/actors/game6.hpp"
#include "scenes/game_frame.hpp"
#include "word_data.hpp"

namespace app {

class Game6Scene : public GameScene {
  public:
    static constexpr int kWordCount = 12;

    explicit Game6Scene(SceneContext& context);
    void runGame() override;
    double divisor() const override { return totalletters; }
    void clean() override;

    // A bubble met a letter space that is not yet filled: a right or a wrong match.
    void judge(const BubblePtr& bubble, const LetterSpacePtr& space);
    // Turns the seagull's head toward the dragged bubble.
    void faceSeagull(float x, float y);
    // Sounds out every letter space again (their own numbers).
    void soundOutAll();
    const SeagullPtr& seagull() const { return seagull_; }
    int sayWord(const std::string& word);

    // One chosen word: a plain word, or a sub-word with its grapheme.
    struct Chosen {
        std::string word;  // the plain word or the sub-word's key
        SubWord sub;       // set when issubword
        bool issubword = false;
    };

    std::vector<std::string> words;
    std::vector<SubWord> subwords;
    std::vector<SubWord> unusedsubwords;
    std::vector<std::string> unusedwords;
    std::vector<Chosen> chosenwords;
    bool issubword = false;
    int repeatletter = 0;
    int wordcycles = kWordCount;
    std::vector<std::string> letters;
    int totalletters = 0;

  protected:
    void startPlay() override;

  private:
    void startSpelling();
    bool chooseWord();
    void closeWord();
    void afterWord();

    SeagullPtr seagull_;
};

}  // namespace app
