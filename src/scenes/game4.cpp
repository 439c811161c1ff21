/*
 * Repeated runGame calls step a state machine: letters become cards in the deck, the deck fills
 * empty slots, and a finished pass sends the cards off before the next pass starts or the game
 * ends. Drops arrive separately through dropCard, which judges a card against its hover target and
 * moves the whole pile on a match. The back of each vector is the top card, and a card's cardbin
 * has to name the vector that holds it, because drops and arrival callbacks look piles up through
 * it. The lists change at once, while the images follow by timed transitions.
 */
#include "scenes/game4.hpp"

#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/transforms.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {
// pile() returns a reference, so a bin out of range needs an empty vector that outlives the call.
const std::vector<FlipCardPtr> kNoPile;
}  // namespace

Game4Scene::Game4Scene(SceneContext& context) : GameScene(context, gameRules(4)) {
    Globals& g = globals();
    const std::vector<std::string>& letters = g.letters(g.g_currentwordset);
    for (int copy = 0; copy < kCopies; ++copy) {
        unusedletters_.insert(unusedletters_.end(), letters.begin(), letters.end());
    }
    // buildDeck() empties unusedletters_, so this copy is what refills it for the second pass.
    // With 3 letters both lists start with 18 entries.
    validletters_ = unusedletters_;
    // The palette is drawn once here, so both passes share it. The range needs at least one
    // palette, since size() - 1 would wrap around on an empty list.
    std::uniform_int_distribution<std::size_t> pick(0, cardPalettes().size() - 1);
    chosenmap_ = cardPalettes()[pick(g.rng)];
}

const std::vector<FlipCardPtr>& Game4Scene::pile(int bin) const {
    if (bin == kDeck) {
        return deck_;
    }
    if (bin < 1 || bin > kSlots) {
        return kNoPile;
    }
    return piles_[static_cast<std::size_t>(bin)];
}

// Writable counterpart of pile(). A bin that is neither the deck nor a slot is clamped into the
// array, so 0 gives slot 1 and 12 gives slot 8: a wrong number would change a real pile rather
// than hit an empty one.
std::vector<FlipCardPtr>& Game4Scene::pileRef(int bin) {
    return bin == kDeck ? deck_ : piles_[static_cast<std::size_t>(std::clamp(bin, 1, kSlots))];
}

// Slots form two rows of four in the lower two thirds of the screen; the deck and any unknown bin
// sit at the top centre. On 800 by 600, slot 6 has column 5 % 4 = 1, so x = 3 * 800 / 8 = 300 and
// y = 5 * 600 / 6 = 500.
platform::Point Game4Scene::slotCentre(int bin) const {
    const Globals& g = globals();
    if (bin < 1 || bin > kSlots) {
        return {static_cast<float>(g.Width_ / 2), static_cast<float>(g.Height_ / 6)};
    }
    const int column = (bin - 1) % 4;
    const double row = bin <= 4 ? g.Height_ / 2 : 5 * g.Height_ / 6;
    return {static_cast<float>((2 * column + 1) * g.Width_ / 8), static_cast<float>(row)};
}

FlipCardPtr Game4Scene::pileUnder(const FlipCard& card, float x, float y) const {
    const Globals& g = globals();
    // The hit area is the slot's cell less a gap of 10. On 800 by 600 both halves are 95 while
    // neighbouring centres lie 200 apart, so one point can match no more than one slot, and a
    // point in the gap matches none.
    const double halfWidth = (g.Width_ / 4 - 10) / 2;
    const double halfHeight = (g.Height_ / 3 - 10) / 2;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::vector<FlipCardPtr>& cards = pile(slot);
        // The card's own slot is skipped, so holding it over its home gives null and the drop
        // becomes a plain return.
        if (slot == card.cardbin || cards.empty()) {
            continue;
        }
        const platform::Point centre = slotCentre(slot);
        if (std::abs(x - centre.x) < halfWidth && std::abs(y - centre.y) < halfHeight) {
            return cards.back();
        }
    }
    return nullptr;
}

void Game4Scene::restoreShades(const FlipCard& card) {
    for (const FlipCardPtr& member : pile(card.cardbin)) {
        member->image->setFillColor(member->shade(member->cardstack));
    }
}

// Stage 0 falls through to 1, so the first cards are dealt in the same call. Stage 1 then repeats
// on later calls, which is how a slot emptied by a merge gets its next card.
void Game4Scene::runGame() {
    switch (stage) {
        case 0:
            buildDeck();
            stage = 1;
            [[fallthrough]];
        case 1:
            deal();
            // The stuck test runs after deal() and needs full slots: an empty slot with cards left
            // in the deck can still bring a match.
            if (deck_.empty()) {
                stage = 2;
            } else if (slotsFull() && !matchLeft()) {
                // Eight different letters in eight slots: no move is right, so the pass ends
                // rather than never.
                stage = 3;
            }
            break;
        case 2:
            if (!matchLeft()) {
                stage = 3;
            }
            break;
        case 3:
            flyOff();
            stage = 4;
            break;
        case 4:
            // The wait looks at the "cards" bin and not at piles_ or deck_, because flyOff()
            // empties those lists while the images are still flying.
            if (bins().binsize("cards") > 0) {
                break;
            }
            if (!capital_) {
                // The flag changes before the stage returns to 0, so the second deck is built with
                // capital() already true.
                capital_ = true;
                unusedletters_ = validletters_;
                for (auto& slot : piles_) {
                    slot.clear();
                }
                deck_.clear();
                stage = 0;
            } else {
                gameover = 1;
            }
            break;
        default:
            break;
    }
}

// Draws letters at random without putting them back, which shuffles the deck as it is built and
// leaves unusedletters_ empty.
void Game4Scene::buildDeck() {
    const platform::Point at = slotCentre(kDeck);
    Rng& rng = globals().rng;
    while (!unusedletters_.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, unusedletters_.size() - 1);
        const auto drawn = unusedletters_.begin() + static_cast<std::ptrdiff_t>(pick(rng));
        // The letter is copied because the erase below invalidates the iterator it comes from.
        const std::string letter = *drawn;
        unusedletters_.erase(drawn);
        auto card = std::dynamic_pointer_cast<FlipCard>(
            loadActor("flipcard", at.x, at.y, {{"text", letter}}));
        // The letter is already used up here, so a card that fails to load makes the deck one
        // shorter and the loop still ends.
        if (!card) {
            continue;
        }
        card->cardbin = kDeck;
        deck_.push_back(card);
    }
}

// Gives each empty slot the top card of the deck until the slots or the deck run out. The slot
// counts as taken at once, so a later call does not deal into it again while the card is still in
// the air.
void Game4Scene::deal() {
    platform::Transitions& transitions = engineOf(parent()).transitions();
    int k = 0;
    for (int slot = 1; slot <= kSlots && !deck_.empty(); ++slot) {
        std::vector<FlipCardPtr>& cards = pileRef(slot);
        if (!cards.empty()) {
            continue;
        }
        FlipCardPtr card = deck_.back();
        deck_.pop_back();
        cards.push_back(card);
        card->cardbin = slot;
        const platform::Point centre = slotCentre(slot);
        // This is the card's home, to which dropCard() and wrongDrop() put it back.
        card->currentx = centre.x;
        card->currenty = centre.y;
        card->toTop(parent());
        // k counts the cards dealt in this call, not the slots: eight cards start at 300, 600 and
        // so on up to 2400 ms, while a single refill starts after 300 ms wherever its slot is.
        ++k;
        const std::weak_ptr<FlipCard> weakCard = card;
        const std::weak_ptr<Scene> weakScene = weak_from_this();
        transitions.to(card->image,
                       {.x = centre.x,
                        .y = centre.y,
                        .time = 600,
                        .delay = k * 300.0,
                        .onComplete = [weakCard, weakScene](const platform::DisplayObjectPtr&) {
                            const auto arrived = weakCard.lock();
                            const auto scene =
                                std::dynamic_pointer_cast<Game4Scene>(weakScene.lock());
                            if (!arrived || !scene) {
                                return;
                            }
                            arrived->flip = true;
                            const auto& cards = scene->pile(arrived->cardbin);
                            // A pile may have been merged onto this slot during the flight, so the
                            // card is unlocked only if it is still on top. From stage 3 on it
                            // stays locked because the cards are leaving.
                            if (!cards.empty() && cards.back() == arrived && scene->stage < 3) {
                                arrived->notouch = false;
                            }
                        }});
    }
}

// Comparing the bottom cards is enough, since merges join equal letters and a pile therefore holds
// a single one. With the deck empty, false means that no right move remains.
bool Game4Scene::matchLeft() const {
    for (int a = 1; a <= kSlots; ++a) {
        for (int b = a + 1; b <= kSlots; ++b) {
            const auto& first = pile(a);
            const auto& second = pile(b);
            if (!first.empty() && !second.empty() && first.front()->text == second.front()->text) {
                return true;
            }
        }
    }
    return false;
}

bool Game4Scene::slotsFull() const {
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (pile(slot).empty()) {
            return false;
        }
    }
    return true;
}

// Sends the cards away pile by pile, bottom card first, with c as the place in the launch order. A
// first pile of 6 starts at 210 to 1260 ms; c is then 7, plus 4 for the pause, so the next pile
// starts at 2310 ms.
void Game4Scene::flyOff() {
    const Globals& g = globals();
    Rng& rng = globals().rng;
    std::uniform_int_distribution<int> extra(1, 100);
    platform::Transitions& transitions = engineOf(parent()).transitions();
    const auto flyX = static_cast<float>(g.Width_ / 2);
    const auto flyY = static_cast<float>(0.3 * g.Height_);
    const auto dropY = static_cast<float>(1.1 * g.Height_);
    const std::weak_ptr<SceneContext> weakContext = parent().weak_from_this();
    const std::weak_ptr<Scene> weakScene = weak_from_this();
    int c = 1;
    auto launch = [&](const FlipCardPtr& card) {
        // No card takes touches once the pass is over: every card must leave.
        card->notouch = true;
        // A deal or merge move still running would pull the image against the flight.
        transitions.cancelObject(card->image.get());
        const double d = 150 + extra(rng);
        const std::weak_ptr<FlipCard> weakCard = card;
        transitions.to(
            card->image,
            {.x = flyX,
             .y = flyY,
             .time = d,
             .delay = c * 210.0,
             .onStart =
                 [weakCard, weakContext](const platform::DisplayObjectPtr&) {
                     const auto flying = weakCard.lock();
                     const auto context = weakContext.lock();
                     if (flying && context) {
                         // Raised when its own flight starts and not at launch, so a later card
                         // passes in front of the earlier ones.
                         flying->toTop(*context);
                     }
                 },
             .onComplete =
                 [weakCard, weakContext, weakScene,
                  dropY](const platform::DisplayObjectPtr& object) {
                     const auto flying = weakCard.lock();
                     const auto context = weakContext.lock();
                     const auto scene = std::dynamic_pointer_cast<Game4Scene>(weakScene.lock());
                     if (!flying || !context || !object) {
                         return;
                     }
                     // The bursts need the scene, but the drop and the removal go on without it as
                     // long as the context lives.
                     if (scene) {
                         scene->bursts(object->x, object->y, {3, 2.2, 2.5, 1.5});
                     }
                     engineOf(*context).transitions().to(
                         object,
                         {.y = dropY,
                          .time = 300,
                          .onComplete = [weakCard, weakContext](const platform::DisplayObjectPtr&) {
                              removeThrough(weakContext, weakCard);
                          }});
                 }});
        ++c;
    };
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::vector<FlipCardPtr> cards = pile(slot);
        if (cards.empty()) {
            continue;
        }
        for (const FlipCardPtr& card : cards) {
            launch(card);
        }
        c += 4;
    }
    // Only when the pass ended with cards left in the deck: they leave together, last.
    const int deckStart = c;
    for (auto it = deck_.rbegin(); it != deck_.rend(); ++it) {
        // launch() advances c, so it is set back before each deck card to give them the same
        // delay.
        c = deckStart;
        launch(*it);
    }
    for (auto& slot : piles_) {
        slot.clear();
    }
    deck_.clear();
}

void Game4Scene::bursts(float x, float y, const std::array<double, 4>& sizes) {
    for (const double size : sizes) {
        loadPiece("starexplode1", x, y, {{"size", size}});
    }
}

// Ends in one of three ways: an equal letter scores 1, a different one costs 1, and no target puts
// the card back home with the score unchanged.
void Game4Scene::dropCard(const FlipCardPtr& card, float x, float y) {
    auto target = card->hover.lock();
    if (target && target->cardbin == card->cardbin) {
        // Another touch merged the pile under it into this one meanwhile: nothing to judge.
        target->outline(static_cast<float>(0.005 * globals().Height_), 0.2f);
        target.reset();
    }
    if (target && target->text == card->text) {
        rightMerge(card, x, y);
        return;
    }
    if (target) {
        wrongDrop(card);
        return;
    }
    card->hover.reset();
    card->image->x = card->currentx;
    card->image->y = card->currenty;
}

// Needs a live hover card in another slot: it is used without a test, and dropCard() has checked
// both. The order inside the moved pile is kept, so A1, A2 dropped on A3 gives A3, A1, A2 with the
// dragged card still on top.
void Game4Scene::rightMerge(const FlipCardPtr& card, float x, float y) {
    const auto hover = card->hover.lock();
    const int from = card->cardbin;
    const int to = hover->cardbin;
    const Globals& g = globals();
    score += 1;
    if (objects() && objects()->background) {
        for (const double size : {3.0, 2.5, 2.2, 1.5}) {
            if (const PrototypePtr burst = objects()->background->find("starexplode1")) {
                parent().transforms().prepaireInstance(burst, x, y, {{"size", size}});
            }
        }
    }
    // Taking the list over empties the old slot at once, so the next deal() can refill it.
    std::vector<FlipCardPtr> source = std::move(pileRef(from));
    pileRef(from).clear();
    std::vector<FlipCardPtr>& target = pileRef(to);
    const platform::Point centre = slotCentre(to);
    platform::Transitions& transitions = engineOf(parent()).transitions();
    const std::size_t n = source.size();
    for (std::size_t k = 1; k <= n; ++k) {
        const FlipCardPtr& moving = source[k - 1];
        target.push_back(moving);
        moving->notouch = true;
        moving->cardbin = to;
        moving->toTop(parent());
        moving->currentx = centre.x;
        moving->currenty = centre.y;
        transitions.cancelObject(moving->image.get());
        // The top card leaves first: with three cards the delays are 100, 50 and 0 ms from bottom
        // to top.
        transitions.to(
            moving->image,
            {.x = centre.x, .y = centre.y, .time = 300, .delay = static_cast<double>(n - k) * 50});
    }
    // The former top of the target is covered now, so the whole pile is locked before its new top
    // is released.
    for (const FlipCardPtr& member : target) {
        member->notouch = true;
    }
    const FlipCardPtr& top = target.back();
    top->notouch = false;
    // Only the new top takes the new height. The cards below keep their own cardstack, from which
    // restoreShades() repaints them.
    top->cardstack = static_cast<int>(target.size());
    top->image->setFillColor(top->shade(top->cardstack));
    hover->outline(static_cast<float>(0.008 * g.Height_), 0.2f);
    card->hover.reset();
    if (Sounds* sounds = gameSounds()) {
        sounds->sayWord(card->text);
    }
}

void Game4Scene::wrongDrop(const FlipCardPtr& card) {
    const Globals& g = globals();
    if (const auto hover = card->hover.lock()) {
        hover->outline(static_cast<float>(0.005 * g.Height_), 0.2f);
    }
    card->hover.reset();
    score -= 1;
    if (Sounds* sounds = gameSounds()) {
        sounds->playEffect("boing1.wav");
    }
    if (objects() && objects()->background) {
        if (const PrototypePtr cross = objects()->background->find("cross")) {
            // The scale's sign is dropped so that a mirrored card still gives a positive size. The
            // cross appears at the card's home, not where it was released.
            const double size = card->image->height() * std::abs(card->image->yScale);
            parent().transforms().prepaireInstance(cross, card->currentx, card->currenty,
                                                   {{"size", size}});
        }
    }
    card->image->x = card->currentx;
    card->image->y = card->currenty;
}

void Game4Scene::clean() {
    for (auto& slot : piles_) {
        slot.clear();
    }
    deck_.clear();
    GameScene::clean();
}

}  // namespace app
