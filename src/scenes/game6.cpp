/*
 * Runs the spelling rounds: picks a word, lays out letter spaces and bubbles for it, judges
 * bubbles that meet spaces, and goes on until the word count is used up or no word is left.
 * runGame is a step machine on `stage`: startSpelling leads to the wait for filled spaces,
 * closeWord animates them away, and afterWord starts the next spelling or ends the game. judge
 * works beside it and marks spaces as `toggled`, which is how the machine learns that a word is
 * done. Delayed callbacks hold weak pointers and check them, because the scene may be gone when
 * they fire.
 */
#include "scenes/game6.hpp"

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/steering.hpp"
#include "logic/transforms.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

constexpr std::size_t kShortWord = 5;  // words of fewer characters are spelled
constexpr int kBubbleRow = 4;          // bubbles the row holds at W/5 spacing
constexpr float kOffscreenY = -200;

// Draws one item uniformly, removes it and keeps the order of the rest. The pool must not be
// empty: size() - 1 would wrap round to a huge upper bound.
template <class T>
T takeRandom(std::vector<T>& pool, Rng& rng) {
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    const auto at = pool.begin() + static_cast<std::ptrdiff_t>(pick(rng));
    T item = std::move(*at);
    pool.erase(at);
    return item;
}

}  // namespace

// With exactly one current letter the lists are narrowed to words containing it and sub-words
// filed under it; with none or several, the set's full lists are used.
Game6Scene::Game6Scene(SceneContext& context) : GameScene(context, gameRules(6)) {
    Globals& g = globals();
    const int set = g.g_currentwordset;
    const bool single = g.g_currentletters.size() == 1;
    const std::string current = single ? g.g_currentletters.front() : std::string();
    for (const std::string& word : g.words(set)) {
        if (!single || word.find(current) != std::string::npos) {
            words.push_back(word);
        }
    }
    if (const StageSubList* list = g.subwords(set)) {
        for (const auto& [key, sub] : *list) {
            if (!single || key == current) {
                subwords.push_back(sub);
            }
        }
    }
    unusedsubwords = subwords;
    shuffleTable(unusedsubwords, g.rng);
    std::vector<std::string> shuffled = words;
    shuffleTable(shuffled, g.rng);
    for (const std::string& word : shuffled) {
        if (word.size() < kShortWord && unusedwords.size() < kWordCount) {
            unusedwords.push_back(word);
        }
    }
    // The size is fixed before padding so that repeats are drawn evenly from the words first
    // found. With 5 short words, 7 more are picked from indexes 0 to 4. With none, the pool stays
    // empty, since there is nothing to repeat and the range 0 to found - 1 would wrap.
    const std::size_t found = unusedwords.size();
    if (found > 0) {
        std::uniform_int_distribution<std::size_t> pick(0, found - 1);
        while (unusedwords.size() < kWordCount) {
            unusedwords.push_back(unusedwords[pick(g.rng)]);
        }
    }
    letters = g.letters(set);
}

void Game6Scene::clean() {
    seagull_.reset();
    GameScene::clean();
}

int Game6Scene::sayWord(const std::string& word) {
    Sounds* sounds = gameSounds();
    return sounds ? sounds->sayWord(word) : 0;
}

void Game6Scene::startPlay() {
    const Globals& g = globals();
    seagull_ =
        std::dynamic_pointer_cast<Seagull>(loadActor("seagull", 1.4 * g.Width_, 0.36 * g.Height_,
                                                     {{"config",
                                                       {{"skeleton", "images/spines/seagull.json"},
                                                        {"image", "images/spines/seagull.png"},
                                                        {"atlas", "images/spines/seagull.atlas"},
                                                        {"flipx", true}}}}));
    if (seagull_ && seagull_->image) {
        const std::weak_ptr<Seagull> weakGull = seagull_;
        seagull_->figure->setAnimation("walk", true);
        engineOf(parent()).transitions().to(
            seagull_->image, {.x = static_cast<float>(0.8 * g.Width_),
                              .time = 2000,
                              .onComplete = [weakGull](const platform::DisplayObjectPtr&) {
                                  if (const auto gull = weakGull.lock(); gull && gull->figure) {
                                      gull->figure->setAnimation("idle", true);
                                  }
                              }});
    }
    GameScene::startPlay();  // stage 0 and the beach
}

void Game6Scene::runGame() {
    switch (stage) {
        case 0:
            startSpelling();
            break;
        case 1: {
            // An empty bin must not pass as a finished word: `filled` starts true and nothing
            // would clear it.
            if (bins().binsize("letterspaces") == 0) {
                break;
            }
            bool filled = true;
            bins().forEach("letterspaces", [&filled](const InstancePtr& member) {
                filled = filled && member->toggled;
            });
            if (filled) {
                stage = 2;
            }
            break;
        }
        // closeWord starts delayed animations, so the step moves on at once; staying here would
        // start them again on the next call.
        case 2:
            closeWord();
            stage = 3;
            break;
        case 3:
            if (bins().binsize("letterspaces") == 0) {
                afterWord();
            }
            break;
        default:
            break;
    }
}

// Sub-words come first, as long as more than one is left, then plain words. With 3 sub-words, two
// are drawn before the plain words begin. On false, neither `issubword` nor `chosenwords` has
// changed, and startSpelling ends the game.
bool Game6Scene::chooseWord() {
    Rng& rng = globals().rng;
    Chosen chosen;
    if (unusedsubwords.size() > 1) {
        chosen.sub = takeRandom(unusedsubwords, rng);
        chosen.word = chosen.sub.word();
        chosen.issubword = true;
    } else if (!unusedwords.empty()) {
        chosen.word = takeRandom(unusedwords, rng);
    } else {
        return false;
    }
    issubword = chosen.issubword;
    chosenwords.push_back(std::move(chosen));
    return true;
}

void Game6Scene::startSpelling() {
    Bins& registry = bins();
    registry.forEach("bubbles",
                     [&registry](const InstancePtr& member) { registry.removeItem(member); });
    // A new word is drawn just for the first spelling. On the repeat, repeatletter is 1,
    // chooseWord is not called and chosenwords.back() is still the same word.
    if (repeatletter == 0 && !chooseWord()) {
        // Nothing left to spell: the game ends with what it has.
        platform::logLine("Game 6 has no word left to spell in stage " +
                          std::to_string(globals().g_currentwordset));
        gameover = 1;
        return;
    }
    const Chosen& current = chosenwords.back();
    std::vector<std::string> spaces;
    std::string whole;
    if (current.issubword) {
        whole = current.sub.word();
        spaces = current.sub.spaces(globals().taughtGraphemes(globals().g_currentwordset));
    } else {
        whole = current.word;
        spaces = globals().soundOut(whole, globals().g_currentwordset);
    }
    if (seagull_) {
        seagull_->text = whole;
    }
    sayWord(whole);
    const int n = static_cast<int>(spaces.size());
    // Both spellings count towards the divisor: a word of 3 spaces adds 6 in total, against at
    // most 6 points for right matches.
    totalletters += n;

    const Globals& g = globals();
    double left = g.Width_ / 4 - n * 0.2 * g.Height_ / 3;
    // Numbers run from 1 in spelling order; judge uses them to find the space after the one just
    // filled.
    for (int k = 1; k <= n; ++k) {
        const std::string& letter = spaces[static_cast<std::size_t>(k - 1)];
        const auto space = std::dynamic_pointer_cast<LetterSpace>(
            loadActor("letterspace", left, 0.22 * g.Height_, {{"text", letter}, {"number", k}}));
        if (!space || !space->image) {
            continue;
        }
        // `left` is a left edge while the image is placed by its centre, hence the shift by half a
        // width. An image 100 wide put at 120 moves to 170, and the next edge is 170 + 50 + 10 =
        // 230.
        const float half = space->image->width() / 2;
        space->image->x += half;
        if (space->letter) {
            space->letter->x = space->image->x;
            if (repeatletter == 0) {
                space->letter->isVisible = true;
                space->letter->alpha = 0.4f;
            }
        }
        left = space->image->x + half + 10;
    }

    // The word's own sounds get a bubble each, repeats included, and distractors fill the row up
    // to four. Three sounds get one extra, five get none. Passing `bubbles` as the exclusion list
    // keeps an extra from matching a sound of the word or an earlier extra.
    std::vector<std::string> bubbles = spaces;
    for (int k = n; k < kBubbleRow; ++k) {
        const std::optional<std::string> extra = getItem(letters, bubbles, globals().rng);
        if (!extra) {
            platform::logLine("Game 6: no distractor left for \"" + whole + "\"");
            break;
        }
        bubbles.push_back(*extra);
    }
    shuffleTable(bubbles, globals().rng);
    // Four bubbles stand at fifths of the width; a longer row shares the width evenly.
    const double step =
        g.Width_ / static_cast<double>(std::max<std::size_t>(kBubbleRow, bubbles.size()) + 1);
    // Too few distractors leave a shorter row at the same W/5 step: three bubbles at width 1000
    // stand at 200, 400 and 600.
    for (std::size_t k = 1; k <= bubbles.size(); ++k) {
        loadActor("bubble", static_cast<double>(k) * step, 0.8 * g.Height_,
                  {{"text", bubbles[k - 1]}});
    }
    stage = 1;
}

// Closes a filled word on a timetable: at 500 ms the gull cheers and repeats the word, at 1000 ms
// the spaces start to rise, and 1200 ms later they are removed, which ends step 3.
void Game6Scene::closeWord() {
    platform::Transitions& transitions = engineOf(parent()).transitions();
    const std::weak_ptr<SceneContext> weakScene = parent().weak_from_this();
    transitions.to(
        nullptr,
        {.time = 0, .delay = 500, .onComplete = [weakScene](const platform::DisplayObjectPtr&) {
             const auto context = weakScene.lock();
             if (!context || context->cleaned()) {
                 return;
             }
             auto* game = dynamic_cast<Game6Scene*>(context->scene());
             if (!game || !game->seagull()) {
                 return;
             }
             if (const auto& figure = game->seagull()->figure) {
                 figure->setAnimation2("cheer");
                 figure->addAnimation2("talk");
             }
             game->sayWord(game->seagull()->text);
         }});
    bins().forEach("letterspaces", [&](const InstancePtr& member) {
        // Without an image there is no animation whose end could remove the space, and step 3
        // would wait for it for ever.
        if (!member->image) {
            bins().removeItem(member);
            return;
        }
        const std::weak_ptr<Instance> weakSpace = member;
        transitions.to(member->image,
                       {.y = kOffscreenY,
                        .time = 1200,
                        .delay = 1000,
                        .onComplete = [weakScene, weakSpace](const platform::DisplayObjectPtr&) {
                            removeThrough(weakScene, weakSpace);
                        }});
    });
}

// Called when the row has emptied. The counter drops after a word's first spelling but is tested
// after its second, so the last word is repeated too: from 12, it reaches 0 after the twelfth
// word's first spelling, one more round follows, and the game ends after 24 spellings.
void Game6Scene::afterWord() {
    if (repeatletter == 0) {
        repeatletter = 1;
        wordcycles -= 1;
        stage = 0;
    } else if (wordcycles > 0) {
        repeatletter = 0;
        stage = 0;
    } else {
        gameover = 1;
    }
}

void Game6Scene::soundOutAll() {
    bins().forEach("letterspaces", [this](const InstancePtr& member) {
        if (const auto space = std::dynamic_pointer_cast<LetterSpace>(member)) {
            space->toggleSay(parent(), space->spacenumber);
        }
    });
}

void Game6Scene::faceSeagull(float x, float y) {
    if (!seagull_ || !seagull_->image || !seagull_->head) {
        return;
    }
    const double hx = seagull_->image->x + seagull_->head->x;
    const double hy = seagull_->image->y + seagull_->head->y;
    const double angle = targetFace(hx, hy, x, y);
    // Takes 55 off the angle and limits the head to -35 to 75. An angle of 100 gives 45, while 150
    // would give 95 and is held at 75.
    seagull_->head->rotation = static_cast<float>(std::clamp(angle - 55, -35.0, 75.0));
}

void Game6Scene::judge(const BubblePtr& bubble, const LetterSpacePtr& space) {
    if (!bubble->image || !space->image || gameover != 0) {
        return;
    }
    platform::Engine& engine = engineOf(parent());
    Transforms& library = parent().transforms();
    const ObjectList* background = objects() ? objects()->background.get() : nullptr;
    const ObjectList* actors = objects() ? objects()->actors.get() : nullptr;
    const float x = bubble->image->x;
    const float y = bubble->image->y;
    Sounds* sounds = gameSounds();
    // Matching goes by text, so of two bubbles with the same letter either one fits.
    if (bubble->text == space->text) {
        score += 1;
        sayWord(space->text);
        if (seagull_ && seagull_->figure) {
            seagull_->figure->setAnimation2("saysound");
        }
        if (const PrototypePtr burst = background ? background->find("starexplode1") : nullptr) {
            for (const double size : {2.0, 1.5, 1.2, 1.0}) {
                library.prepaireInstance(burst, x, y, {{"size", size}});
            }
        }
        if (sounds) {
            sounds->playEffect("bubbleburst.wav");
        }
        // Running transitions are cancelled first so that none goes on moving an image whose
        // bubble has been removed.
        engine.transitions().cancelObject(bubble->image.get());
        bins().removeItem(bubble);
        if (space->letter) {
            space->letter->isVisible = true;
            space->letter->alpha = 1;
        }
        space->toggled = true;
        space->toFront(parent());
        platform::Transitions& transitions = engine.transitions();
        transitions.to(space->image, {.xScale = 1.5f, .yScale = 1.5f, .time = 200});
        // Growth ends at 200 ms, the size holds until 300, and it is back to normal at 600.
        transitions.to(space->image, {.xScale = 1, .yScale = 1, .time = 300, .delay = 300});
        if (space->letter) {
            transitions.to(space->letter, {.xScale = 1.5f, .yScale = 1.5f, .time = 200});
            // The letter grows and shrinks with its space, so it never stands past it.
            transitions.to(space->letter, {.xScale = 1, .yScale = 1, .time = 300, .delay = 300});
        }
        // The next body is made outside the collision event.
        const std::weak_ptr<SceneContext> weakScene = parent().weak_from_this();
        // Copied now for the later callback. After the last space no member carries the next
        // number, so nothing gains a sensor.
        const int next = space->spacenumber + 1;
        transitions.to(nullptr,
                       {.time = 0,
                        .delay = 10,
                        .onComplete = [weakScene, next](const platform::DisplayObjectPtr&) {
                            const auto context = weakScene.lock();
                            if (!context || context->cleaned()) {
                                return;
                            }
                            context->bins().forEach("letterspaces", [&](const InstancePtr& member) {
                                const auto other = std::dynamic_pointer_cast<LetterSpace>(member);
                                if (other && other->spacenumber == next) {
                                    other->addSensor(*context);
                                }
                            });
                        }});
        return;
    }
    score -= 1;
    // The bubble that was dropped is not moved back: a new one with the same text is requested at
    // its start position and the old one is removed below.
    if (const PrototypePtr again = actors ? actors->find("bubble") : nullptr) {
        library.prepaireInstance(again, bubble->startx, bubble->starty,
                                 {{"text", bubble->text}, {"errortimer", 30}});
    }
    if (const PrototypePtr cross = background ? background->find("cross") : nullptr) {
        const double size = bubble->image->height() * std::abs(bubble->image->yScale);
        library.prepaireInstance(cross, bubble->startx, bubble->starty, {{"size", size}});
    }
    if (sounds) {
        sounds->playEffect("boing1.wav");
    }
    engine.transitions().cancelObject(bubble->image.get());
    bins().removeItem(bubble);
}

}  // namespace app
