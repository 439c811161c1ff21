// The missing-letter game ("scenes.game5"): each round shows a picture and its word with one
// letter left out; the child drags the tile of that letter from the stage's tiles onto the
// picture card. A one-letter level plays eight rounds of its letter, a review level one round
// per letter. A right drop scores 1 and closes the round; a wrong drop onto the card costs 1
// (unlimited); a drop elsewhere costs nothing.
//
// Stages: 0 starts a round, 1 waits for the right drop, 2 closes the round, 3 waits for the
// close to end, 4 goes on to the next round or ends the game. Drops are judged in every stage.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/actors/game5.hpp"
#include "scenes/game_frame.hpp"

namespace app {

class Game5Scene : public GameScene {
  public:
    enum Stage : int { kStart = 0, kWait = 1, kClose = 2, kClosing = 3, kNext = 4 };
    static constexpr std::size_t kSingleRounds = 8;

    explicit Game5Scene(SceneContext& context);
    void runGame() override;
    double divisor() const override { return totalletters; }
    void clean() override;

    // Judges one released tile against the card.
    void judgeDrop(const std::shared_ptr<Game5Tile>& tile);

    std::vector<std::string> letters;
    std::vector<std::string> unusedletters;
    int totalletters = 0;
    std::vector<std::string> chosenletters;
    std::map<std::string, std::string> usedpictures;
    std::shared_ptr<Game5Card> box;
    std::shared_ptr<Game5Word> imageword;

  private:
    void startRound();
    void closeRound();
    void right(const std::shared_ptr<Game5Tile>& tile);
    void wrong(const std::shared_ptr<Game5Tile>& tile);
    // The picture words with an entry for the letter, skipping those shown with it unless
    // `all`.
    std::vector<std::string> candidates(const std::string& letter, bool all) const;
    void after(double ms, std::function<void(Game5Scene&)> action);
};

}  // namespace app
