/*
 * Plays a sound-matching round as a chain of stages: a fish swims in, a box with the target letter
 * appears at its mouth, picture cards are laid out, and dropping a right card on the box feeds the
 * fish, which then swims off. Timed steps and the player's drop set `stage`, and runGame turns
 * each value into one handler call, so control runs 1, 2, 3, 4, 5 and back to 1 until the cycles
 * are used up. The handlers share `box`, `wally` and the word pools; the pools carry over from one
 * fish to the next, while box and fish are made anew. Delayed callbacks hold scene and actors
 * weakly and do nothing once these are gone.
 */
#include "scenes/game2.hpp"

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/spine.hpp"
#include "logic/transforms.hpp"
#include "logic/tweens.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

constexpr platform::Color kGreen{0.5f, 1, 0.5f, 1};
constexpr platform::Color kGrey{0.9f, 0.9f, 0.9f, 1};
constexpr double kFlashMs = 500;
// Where the box stands from the fish, in units of the fish's scale: its left edge at the open
// mouth, below the eyes, so that the whole letter shows in front of the fish.
constexpr double kBoxOffsetX = 330;
constexpr double kBoxOffsetY = 140;

bool hasKey(const PictureEntry& entry, const std::string& key) {
    return entry.find(key) != entry.end();
}

}  // namespace

// Sorts the picture table into right words and distractors, in an order that matters:
// `correctwords` first, then `anywhere`, then `words`, since isDistractor reads the first two. For
// the sound "sh", a listed "ship" is right; "fish", even if listed for "sh", then becomes a
// distractor because it does not begin with it. With no current letter nothing is listed, and both
// lists stay empty.
Game2Scene::Game2Scene(SceneContext& context) : GameScene(context, gameRules(2)) {
    const Globals& g = globals();
    if (!g.g_currentletters.empty()) {
        currentletter = g.g_currentletters.front();
    }
    currentletterlength = utf8Length(currentletter);
    // A word is right when it is listed for the sound and begins with it; for a sound that no
    // picture word begins with (ck), when it is listed for it and carries it anywhere.
    const auto listed = [this](const std::string& word, const PictureEntry& entry) {
        return !currentletter.empty() && hasKey(entry, currentletter) &&
               word.find(currentletter) != std::string::npos;
    };
    for (const auto& [word, entry] : g.g_imagesublists) {
        if (listed(word, entry) && word.compare(0, currentletter.size(), currentletter) == 0) {
            correctwords.push_back(word);
        }
    }
    // Set between the two passes: the second adds words only when the first found none, so the
    // looser rule never mixes with the strict one.
    anywhere = correctwords.empty();
    for (const auto& [word, entry] : g.g_imagesublists) {
        if (anywhere && listed(word, entry)) {
            correctwords.push_back(word);
        }
    }
    for (const auto& [word, entry] : g.g_imagesublists) {
        if (isDistractor(word)) {
            words.push_back(word);
        }
    }
    // A working copy that drawCards uses up; `correctwords` itself must stay whole because
    // isCorrect judges dropped cards by it.
    unusedcorrectwords = correctwords;
    if (correctwords.empty()) {
        platform::logLine("Fish game: no picture carries \"" + currentletter +
                          "\"; the game ends without play");
    }
}

std::string Game2Scene::instructions() const {
    return anywhere ? std::string(kInstructionsAnywhere) : GameScene::instructions();
}

bool Game2Scene::isCorrect(const std::string& word) const {
    return in_array(word, correctwords);
}

bool Game2Scene::isDistractor(const std::string& word) const {
    // Where a word anywhere can be right, no word that carries the sound is offered as wrong.
    return !isCorrect(word) && !(anywhere && word.find(currentletter) != std::string::npos);
}

// Runs the action after a delay by means of a transition without an object; a negative delay
// counts as zero. The action is dropped if by then the scene is gone, retired or over, so it may
// use the scene it is handed without checking that again. Actors still need their own check, which
// is why callers capture them weakly.
void Game2Scene::after(double ms, Action action) {
    const std::weak_ptr<Scene> weak = weak_from_this();
    services().engine.transitions().to(
        nullptr,
        {.time = std::max(ms, 0.0),
         .onComplete = [weak, action = std::move(action)](const platform::DisplayObjectPtr&) {
             const auto self = std::static_pointer_cast<Game2Scene>(weak.lock());
             if (self && !self->retired() && self->gameover == 0) {
                 action(*self);
             }
         }});
}

void Game2Scene::say(const std::string& word) {
    if (Sounds* sounds = gameSounds()) {
        sounds->sayWord(word);
    }
}

void Game2Scene::effect(const char* name) {
    if (Sounds* sounds = gameSounds()) {
        sounds->playEffect(name);
    }
}

// The talk animation is set first and the idle one queued behind it, so the fish falls back to
// idling without a timer here.
void Game2Scene::fishTalk() {
    if (wally && wally->figure) {
        wally->figure->setAnimation2("motalk", false);
        wally->figure->addAnimation2("moidletalk", true);
    }
}

// Clears `stage` before calling a handler, so that further calls do nothing until a callback or a
// drop sets the next value. Without that the same step would start again on the next call.
void Game2Scene::runGame() {
    switch (stage) {
        case 1:
            stage = 0;
            // Ends the game before a fish is made; this also keeps drawCards from drawing out of
            // an empty pool of right words.
            if (correctwords.empty()) {
                gameover = 1;
                return;
            }
            fishArrives();
            break;
        case 2:
            stage = 0;
            sayLetter();
            break;
        case 3:
            stage = 0;
            layOutCards();
            break;
        case 4:
            stage = 0;
            feed();
            break;
        case 5:
            // Counts the fish just finished. With `maxcycle` at 3 and `cycle` at 0, the first two
            // fish lead back to stage 1 and the third ends the game.
            cycle += 1;
            if (cycle < maxcycle) {
                stage = 1;
            } else {
                stage = 0;
                gameover = 1;
            }
            break;
        default:
            break;
    }
}

void Game2Scene::fishArrives() {
    const Globals& g = globals();
    // The scale follows the screen height: at 768 it is 0.51 * 768 / 600 = 0.6528, rounded to
    // 0.65. The box's offset and side are derived from the same value, so box and fish keep their
    // proportions.
    const double s = app::round(0.51 * g.Height_ / 600, 2);
    wally = std::dynamic_pointer_cast<Game2Fish>(
        loadActor("wally", -300, 0.28 * g.Height_,
                  {{"config",
                    {{"skeleton", "images/spines/greeny.json"},
                     {"atlaspath", "images/spines/greeny.atlas"},
                     {"imagepath", "images/spines/greeny.png"},
                     {"scale", s}}}}));
    if (!wally || !wally->figure || !wally->image) {
        platform::logLine("Fish game: the fish could not be made");
        gameover = 1;
        return;
    }
    wally->figure->setAnimation("swim", true);
    wally->figure->setAnimation2("idletalk", true);
    const std::weak_ptr<Scene> weak = weak_from_this();
    // This transition does not go through after(), so its callback makes the same checks itself.
    // The box is created only on arrival, from the fish's final position, and before stage 2 is
    // set, because sayLetter reads it.
    services().engine.transitions().to(
        wally->image, {.x = static_cast<float>(0.45 * g.Width_),
                       .time = 1500,
                       .onComplete = [weak, s](const platform::DisplayObjectPtr& fish) {
                           const auto self = std::static_pointer_cast<Game2Scene>(weak.lock());
                           if (!self || self->retired() || self->gameover != 0 || !fish) {
                               return;
                           }
                           // At a height of 768 and a scale of 0.65 the side is 0.3 * 768 * 0.65,
                           // about 150.
                           const double side = 0.3 * self->globals().Height_ * s;
                           self->box = std::dynamic_pointer_cast<Game2Box>(self->loadActor(
                               "box", fish->x + kBoxOffsetX * s, fish->y + kBoxOffsetY * s,
                               {{"text", self->currentletter}, {"width", side}, {"height", side}}));
                           self->stage = 2;
                       }});
    // Timed against the 1500 ms swim: the mouth starts to open 300 ms before the fish stops and
    // the box appears.
    after(1200, [](Game2Scene& self) {
        if (self.wally && self.wally->figure) {
            self.wally->figure->setAnimation("mouthopen", false);
            self.wally->figure->addAnimation("moidle", true);
            self.wally->figure->setAnimation2("moidletalk", true);
        }
    });
}

// Says the letter one second after the box appears, with the box green for the length of the
// flash. The end of the flash opens the box to touch and moves on to the cards; stage 3 is set
// even if the box has gone, so the round cannot stall here.
void Game2Scene::sayLetter() {
    after(1000, [](Game2Scene& self) {
        const auto shown = self.box;
        if (shown && shown->letter) {
            singAnimate(self.services().engine.transitions(), shown->letterTarget());
        }
        self.say(self.currentletter);
        self.fishTalk();
        if (shown && shown->image) {
            shown->image->setFillColor(kGreen);
        }
        const std::weak_ptr<Game2Box> weakBox = shown;
        self.after(kFlashMs, [weakBox](Game2Scene& later) {
            if (const auto box = weakBox.lock(); box && box->image) {
                box->image->setFillColor(kGrey);
                box->notouch = false;
            }
            later.stage = 3;
        });
    });
}

// Draws without replacement, so a word does not come up again until its pool is refilled. The pool
// must not be empty: size() - 1 would wrap round to a huge upper bound. The word is copied out
// before erase invalidates the iterator.
std::string Game2Scene::drawWord(std::vector<std::string>& pool) {
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    const auto at = pool.begin() + static_cast<std::ptrdiff_t>(pick(globals().rng));
    std::string word = *at;
    pool.erase(at);
    return word;
}

// Picks one right word and fills up with distractors. Right words are used up before any repeats:
// with two of them, the first two fish get different ones and the third starts the pool again.
std::vector<std::string> Game2Scene::drawCards() {
    if (unusedcorrectwords.empty()) {
        unusedcorrectwords = correctwords;
    }
    std::vector<std::string> chosen{drawWord(unusedcorrectwords)};
    for (int i = 1; i < kCards; ++i) {
        if (words.empty()) {
            // A small picture table: start the distractors again, without this fish's cards.
            for (const auto& [word, entry] : globals().g_imagesublists) {
                // Words already chosen are left out of the refill, so one set of cards cannot show
                // the same picture twice.
                if (isDistractor(word) && !in_array(word, chosen)) {
                    words.push_back(word);
                }
            }
            // Goes on with fewer cards; the right word was drawn first, so the set can still be
            // solved.
            if (words.empty()) {
                platform::logLine("Fish game: too few pictures for four cards");
                break;
            }
        }
        chosen.push_back(drawWord(words));
    }
    // The right word stands first until here, so without the shuffle it would always be the
    // leftmost card.
    shuffleTable(chosen, globals().rng);
    return chosen;
}

// Spreads the cards over four equal columns and introduces them one second apart. At a width of
// 1024 the centres are 128, 384, 640 and 896; the first card is named at 1000 ms and can be
// touched once its flash ends at 1500 ms, while later ones still wait.
void Game2Scene::layOutCards() {
    const Globals& g = globals();
    const std::vector<std::string> chosen = drawCards();
    platform::Transitions& transitions = services().engine.transitions();
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const double x = g.Width_ / 8 + static_cast<double>(k) * g.Width_ / 4;
        const auto card = std::dynamic_pointer_cast<Game2Card>(loadActor(
            "image", x, 0.75 * g.Height_,
            {{"name", chosen[k]}, {"maxwidth", g.Width_ / 6}, {"maxheight", g.Width_ / 6}}));
        if (!card) {
            continue;
        }
        const std::weak_ptr<Game2Card> weakCard = card;
        after(1000.0 * static_cast<double>(k + 1), [weakCard, &transitions](Game2Scene& self) {
            const auto named = weakCard.lock();
            // A right card may be dropped before all have been named. feed marks every card as
            // leaving, so the pending introductions fall silent.
            if (!named || named->leaving) {
                return;
            }
            singAnimate(transitions, named->pictureTarget());
            self.say(named->text);
            self.fishTalk();
            named->frame->setFillColor(kGreen);
            self.after(kFlashMs, [weakCard](Game2Scene&) {
                if (const auto c = weakCard.lock()) {
                    c->frame->setFillColor(kGrey);
                    // Takes over `leaving` instead of plain false: a card fed or sent away during
                    // its flash must stay locked.
                    c->notouch = c->leaving;
                }
            });
        });
    }
}

void Game2Scene::flashCard(const std::shared_ptr<Game2Card>& card) {
    card->notouch = true;
    singAnimate(services().engine.transitions(), card->pictureTarget());
    card->frame->setFillColor(kGreen);
    const std::weak_ptr<Game2Card> weakCard = card;
    after(kFlashMs, [weakCard](Game2Scene&) {
        if (const auto c = weakCard.lock()) {
            c->frame->setFillColor(kGrey);
            c->notouch = c->leaving;
        }
    });
}

// The lock can be lifted without a condition at the end, because releaseBox starts a flash only on
// an unlocked box. If feed removes the box meanwhile, the weak pointer leaves nothing to reset.
void Game2Scene::flashBox(const std::shared_ptr<Game2Box>& shown) {
    shown->notouch = true;
    if (shown->letter) {
        singAnimate(services().engine.transitions(), shown->letterTarget());
    }
    shown->image->setFillColor(kGreen);
    const std::weak_ptr<Game2Box> weakBox = shown;
    after(kFlashMs, [weakBox](Game2Scene&) {
        if (const auto b = weakBox.lock(); b && b->image) {
            b->image->setFillColor(kGrey);
            b->notouch = false;
        }
    });
}

// A tap on the box repeats its sound. Taps during a flash are ignored, so flashes do not overlap.
void Game2Scene::releaseBox(const std::shared_ptr<Game2Box>& shown) {
    if (!shown || shown->notouch || !shown->image) {
        return;
    }
    say(shown->text);
    fishTalk();
    flashBox(shown);
}

// Handles the end of a touch on a card. A tap only names it. After a drag the point x, y decides,
// not the card's own outline: outside the box, or exactly on its edge, the card goes home at no
// cost; inside, a wrong word also costs a point and a right one is fed.
void Game2Scene::releaseCard(const std::shared_ptr<Game2Card>& card, bool tap, float x, float y) {
    if (!card || !card->image || !card->frame || card->leaving) {
        return;
    }
    const platform::DisplayObjectPtr picture = card->image;
    const platform::DisplayObjectPtr frame = card->frame;
    if (tap) {
        say(card->text);
        fishTalk();
        flashCard(card);
        return;
    }
    // Frame and picture are separate display objects and must be moved together.
    const auto home = [&] {
        frame->x = picture->x = static_cast<float>(card->startx);
        frame->y = picture->y = static_cast<float>(card->starty);
    };
    if (!box || !box->image) {
        home();
        return;
    }
    const platform::Bounds target = box->image->contentBounds();
    const bool inside = target.xMin < x && x < target.xMax && target.yMin < y && y < target.yMax;
    if (!inside) {
        home();
        return;
    }
    if (!isCorrect(card->text)) {
        home();
        effect("boing1.wav");
        score -= 1;
        if (objects() && objects()->background) {
            if (const PrototypePtr cross = objects()->background->find("cross")) {
                // The cross is sized to the picture and put at the card's starting place, where
                // the card has just been returned.
                const double size = picture->contentBounds().height();
                parent().transforms().prepaireInstance(cross, card->startx, card->starty,
                                                       {{"size", size}});
            }
        }
        return;
    }
    effect("bubbleburst2.wav");
    const float frameWidth = frame->contentBounds().width();
    if (frameWidth > 0) {
        // Multiplies the present scale so that the frame becomes as wide as the box: a box of 150
        // and a frame of 200 give 0.75. Both axes take the same factor, which keeps the
        // proportions; the check above avoids dividing by zero.
        const auto factor = static_cast<float>(app::round(target.width() / frameWidth, 6));
        frame->xScale *= factor;
        frame->yScale *= factor;
    }
    const float cx = (target.xMin + target.xMax) / 2;
    const float cy = (target.yMin + target.yMax) / 2;
    frame->x = cx;
    frame->y = cy;
    // Measured again after scaling, since the picture's offset is a tenth of the new size: 15 each
    // way for a frame 150 by 150.
    const platform::Bounds fed = frame->contentBounds();
    picture->x = cx + fed.width() / 10;
    picture->y = cy + fed.height() / 10;
    // `success` tells feed which card was eaten, and `leaving` makes releaseCard refuse it from
    // now on. Stage 4 hands over to feed at the next runGame.
    card->success = true;
    card->leaving = true;
    card->notouch = true;
    stage = 4;
    score += 1;
}

void Game2Scene::bursts(float x, float y, int count) {
    for (int i = 0; i < count; ++i) {
        loadPiece("starexplode2", x, y);
    }
}

// Locks all cards, drops the uneaten ones off the screen, lets the fish cheer and, after two
// seconds, clears the eaten card and sends the fish away. Each path through it ends in stage 5,
// even when the eaten card or the fish is missing.
void Game2Scene::feed() {
    Globals& g = globals();
    std::vector<std::shared_ptr<Game2Card>> cards;
    bins().forEach("cards", [&cards](const InstancePtr& member) {
        if (const auto card = std::dynamic_pointer_cast<Game2Card>(member)) {
            cards.push_back(card);
        }
    });
    platform::Transitions& transitions = services().engine.transitions();
    const std::weak_ptr<SceneContext> weakContext = parent().weak_from_this();
    std::shared_ptr<Game2Card> fed;
    for (const auto& card : cards) {
        card->notouch = true;
        card->leaving = true;
        if (card->success) {
            fed = card;
            continue;
        }
        // Stops transitions still running on the picture and frame, so that they do not compete
        // with the fall.
        transitions.cancelObject(card->image.get());
        transitions.cancelObject(card->frame.get());
        std::uniform_int_distribution<int> time(500, 1500);
        std::uniform_int_distribution<int> shift(-100, 100);
        const double d = time(g.rng);
        const auto x = static_cast<float>(card->image->x + static_cast<float>(shift(g.rng)));
        const auto y = static_cast<float>(g.Height_ + 200);
        transitions.to(card->frame, {.x = x, .y = y, .time = d});
        const std::weak_ptr<Instance> weakCard = card;
        // The picture shares the frame's target but ends 10 ms later, so the card is removed only
        // when both parts are due below the screen edge.
        transitions.to(card->image,
                       {.x = x,
                        .y = y,
                        .time = d + 10,
                        .onComplete = [weakContext, weakCard](const platform::DisplayObjectPtr&) {
                            removeThrough(weakContext, weakCard);
                        }});
    }
    if (!fed) {
        // Nothing was fed (the card went away): the fish leaves all the same.
        platform::logLine("Fish game: the fed card is gone");
    }
    // Kept as plain numbers for both bursts, so the delayed callback needs no display object for
    // the position. The zeros are not used, as both bursts are skipped without a card.
    const float px = fed ? fed->image->x : 0;
    const float py = fed ? fed->image->y : 0;
    if (fed) {
        say(fed->text);
        bursts(px, py, 7);
    }
    if (wally && wally->figure) {
        wally->figure->setAnimation2("mocheer", false);
        wally->figure->addAnimation2("moidletalk", true);
    }
    // The box goes at once while the eaten card stays for two seconds more; the next fish brings
    // its own box.
    if (box) {
        bins().removeItem(box);
        box.reset();
    }
    const std::weak_ptr<Instance> weakFed = fed;
    after(2000, [weakFed, px, py](Game2Scene& self) {
        if (const auto card = weakFed.lock()) {
            self.bursts(px, py, 10);
            self.bins().removeItem(card);
        }
        // Without a fish there is no swim whose end could set the stage, so it is set here.
        if (!self.wally || !self.wally->image) {
            self.wally.reset();
            self.stage = 5;
            return;
        }
        if (self.wally->figure) {
            self.wally->figure->setAnimation("happyswim", true);
            self.wally->figure->setAnimation2("idletalk", true);
        }
        const std::weak_ptr<Scene> weak = self.weak_from_this();
        self.services().engine.transitions().to(
            self.wally->image, {.x = static_cast<float>(1.5 * self.globals().Width_),
                                .time = 1500,
                                .onComplete = [weak](const platform::DisplayObjectPtr&) {
                                    const auto scene =
                                        std::static_pointer_cast<Game2Scene>(weak.lock());
                                    if (!scene || scene->retired() || scene->gameover != 0) {
                                        return;
                                    }
                                    // The old fish must be removed and the pointer cleared before
                                    // stage 5, because the next round stores a new fish in
                                    // `wally`.
                                    if (scene->wally) {
                                        scene->bins().removeItem(scene->wally);
                                        scene->wally.reset();
                                    }
                                    scene->stage = 5;
                                }});
    });
}

// Lets go of the scene's own hold on fish and box before the base class cleans up.
void Game2Scene::clean() {
    wally.reset();
    box.reset();
    GameScene::clean();
}

}  // namespace app
