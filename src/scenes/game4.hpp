// The card-stacking game ("scenes.game4"): six cards of every letter of the stage are dealt
// into eight slots; the child drags the top card of a pile onto a pile of the same letter and
// the whole pile moves there. Freed slots are refilled from the deck; when the deck is empty
// and no two slots match, the piles fly off. A second pass does the same in upper case.
//
// Steps (`stage`): 0 build the deck, 1 deal and refill, 2 wait for the last match, 3 start the
// flight, 4 wait for every card to be gone. Callbacks hold the cards and the context weakly.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "objects/actors/game4.hpp"
#include "scenes/game_frame.hpp"

namespace app {

class Game4Scene : public GameScene {
  public:
    static constexpr int kSlots = 8;
    static constexpr int kDeck = 10;
    static constexpr int kCopies = 6;

    explicit Game4Scene(SceneContext& context);
    void runGame() override;
    void clean() override;

    bool capital() const { return capital_; }
    const CardPalette& chosenmap() const { return chosenmap_; }
    // Slot 1 to 8 (bottom card first) or the deck 10 (top card last); empty for any other.
    const std::vector<FlipCardPtr>& pile(int bin) const;
    platform::Point slotCentre(int bin) const;
    // The top card of a slot's pile under the centre of a dragged card, or null.
    FlipCardPtr pileUnder(const FlipCard& card, float x, float y) const;
    // The dragged card is released at (x, y): a merge, a wrong drop or a plain return.
    void dropCard(const FlipCardPtr& card, float x, float y);
    // Every card of the card's pile gets back the shade of its own height.
    void restoreShades(const FlipCard& card);
    const std::vector<std::string>& unusedletters() const { return unusedletters_; }

  private:
    std::vector<FlipCardPtr>& pileRef(int bin);
    void buildDeck();
    void deal();
    bool matchLeft() const;
    bool slotsFull() const;
    void flyOff();
    void rightMerge(const FlipCardPtr& card, float x, float y);
    void wrongDrop(const FlipCardPtr& card);
    void bursts(float x, float y, const std::array<double, 4>& sizes);

    bool capital_ = false;
    std::vector<std::string> unusedletters_;
    std::vector<std::string> validletters_;
    std::array<std::vector<FlipCardPtr>, kSlots + 1> piles_;  // index 0 unused
    std::vector<FlipCardPtr> deck_;
    CardPalette chosenmap_{};
};

}  // namespace app
