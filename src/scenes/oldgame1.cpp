/*
 * Runs the letter game as a step machine paced by the "letter" bin: runGame first judges taps,
 * then takes the next step only when that bin is empty. stepMachine draws a target, sets it among
 * more and more letters, and at the end of a letter lets next choose another letter, another phase
 * or the end. These methods share stage, which is raised as a step is set up, so while a step
 * waits for a tap it equals the number of letters asked for, 1 to 5. Delayed work goes through
 * after, which drops it once the scene is retired or ending.
 */
#include "scenes/oldgame1.hpp"

#include <algorithm>
#include <random>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/spine.hpp"
#include "logic/tweens.hpp"
#include "objects/background/old_badges.hpp"
#include "objects/background/oldlist.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/letter_choices.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

constexpr double kLetterY = 0.77;  // of _Height
constexpr int kRemoveFrames = 140;
// In milliseconds. It is longer than kFinishDelay, so after the five-letter step stage is already
// 6 when the letters start to leave.
constexpr double kLeaveDelay = 2200;
constexpr double kFinishDelay = 1400;

}  // namespace

OldGame1Scene::OldGame1Scene(SceneContext& context) : GameScene(context, gameRules(1)) {
    objects()->actors = makeOldGame1List(*this);
    objects()->background = makeOldlist(*this);
    Globals& g = globals();
    unusedletters = g.g_currentletters;
    // Two or more current letters make a review; a single one, or none, plays all the phases.
    isreview = g.g_currentletters.size() > 1 ? 1 : 0;
    const int set = g.g_currentwordset;
    // Stages count from 1 and g_letterlist from 0, so stage 3 reads entry 2. Outside the range
    // only the random letters below go into allletters.
    if (set >= 1 && set <= g.stageCount()) {
        allletters = g.g_letterlist[static_cast<std::size_t>(set - 1)];
    } else {
        platform::logLine("Earlier game 1: no letters for stage " + std::to_string(set));
    }
    if (!g.g_letters.empty()) {
        // The draws are independent, so a letter can be added twice or be in the list already. The
        // check for an empty list keeps size() - 1 from wrapping around.
        std::uniform_int_distribution<std::size_t> pick(0, g.g_letters.size() - 1);
        for (int i = 0; i < 4; ++i) {
            allletters.push_back(g.g_letters[pick(g.rng)]);
        }
    }
    stage = 1;
}

// A transition without a target serves as the timer. The callback holds only a weak_ptr, so a
// waiting delay does not keep the scene alive, and it runs the action only while gameover is 0. A
// negative delay counts as 0.
void OldGame1Scene::after(double ms, Action action) {
    const std::weak_ptr<Scene> weak = weak_from_this();
    services().engine.transitions().to(
        nullptr,
        {.time = std::max(ms, 0.0),
         .onComplete = [weak, action = std::move(action)](const platform::DisplayObjectPtr&) {
             const auto self = std::static_pointer_cast<OldGame1Scene>(weak.lock());
             if (self && !self->retired() && self->gameover == 0) {
                 action(*self);
             }
         }});
}

void OldGame1Scene::say(const std::string& word) {
    if (Sounds* sounds = gameSounds()) {
        sounds->sayWord(word);
    }
}

void OldGame1Scene::effect(const char* name) {
    if (Sounds* sounds = gameSounds()) {
        sounds->playEffect(name);
    }
}

void OldGame1Scene::bursts(int count, float x, float y) {
    for (int i = 0; i < count; ++i) {
        loadActor("starexplode1", x, y);
    }
}

void OldGame1Scene::afterFlash() {
    // A second call would load the pieces again and throw the running step back to stage 0.
    if (started_ || retired()) {
        return;
    }
    started_ = true;
    unpause();
    const Globals& g = globals();
    const double w = g.Width_;
    const double h = g.Height_;
    loadPiece("navbar", 0, 0);
    // nextStep runs once per finished letter, and a one-letter level finishes its letter once in
    // each of three phases, hence 3.
    progressbar = std::dynamic_pointer_cast<OldProgressBar>(
        loadPiece("progressbar", 0, 0, {{"steps", isreview ? 4 : 3}}));
    // With no letters in the bin yet, stage 0 makes the next runGame draw the first target.
    stage = 0;
    loadPiece("background", w / 2, h / 2, {{"imagepath", "images/backgrounds/bgsky4.jpg"}});
    play =
        std::dynamic_pointer_cast<OldStar>(loadActor("playbutton", 0.5 * w, 0.26 * h,
                                                     {{"skeleton", "images/spines/stella.json"},
                                                      {"imagesheet", "images/spines/stella.png"},
                                                      {"imagesheetloader", "images.spines.stella"},
                                                      {"text", "a"}}));
    if (Sounds* sounds = gameSounds()) {
        sounds->playMusic("windswept.mp3");
    }
}

void OldGame1Scene::clean() {
    play.reset();
    progressbar.reset();
    GameScene::clean();
}

void OldGame1Scene::runGame() {
    judge();
    // Judged letters stay in the bin through their feedback and exit, so this check also holds the
    // next step back until the last one has gone.
    if (bins().binsize("letter") == 0) {
        stepMachine();
    }
}

void OldGame1Scene::judge() {
    const std::vector<ObserverReport> reports = bins().observer("pressed");
    for (const ObserverReport& report : reports) {
        const auto letter = std::dynamic_pointer_cast<OldLetter>(report.ref);
        // Skips reports from other objects, letters whose step is already decided and letters that
        // are no longer in a bin.
        if (!letter || letter->name != "letter" || !letter->touched || letter->bins.empty()) {
            continue;
        }
        // Case is ignored because the target may be shown as "A" while soundletter is "a".
        if (lowerLetter(letter->text) == lowerLetter(soundletter)) {
            right(*letter);
        } else {
            wrong(*letter);
        }
        // This resets touched on the step's letters, so a second press reported in the same frame
        // fails the check above and one tap decides the step.
        clearLetters();
    }
}

void OldGame1Scene::right(OldLetter& letter) {
    platform::Transitions& transitions = services().engine.transitions();
    const float x = letter.image ? letter.image->x : static_cast<float>(letter.startx);
    const float y = letter.image ? letter.image->y : static_cast<float>(letter.starty);
    if (letter.image) {
        letter.image->setFillColor(1, 1, 0);
    }
    bursts(3, x, y);
    jumpAnimate(transitions, letter.tweenTarget());
    say(lowerLetter(soundletter));
    Spine* figure = play ? play->figure.get() : nullptr;
    const float px = play && play->image ? play->image->x : x;
    const float py = play && play->image ? play->image->y : y;
    // A right tap on the lone letter comes at stage 1 and plays "nstar1"; one among four letters
    // comes at stage 4 and plays "nstar4".
    if (stage >= 1 && stage <= 4) {
        if (figure) {
            figure->setAnimation("nstar" + std::to_string(stage), true);
        }
        effect("ding.mp3");
    } else if (stage == 5) {
        if (figure) {
            figure->setAnimation("nstar5");
        }
        effect("blee t t t.mp3");
        // Only this callback sets stage to 6. Until it runs, stepMachine finds 5 and waits.
        after(kFinishDelay, [px, py](OldGame1Scene& self) {
            self.bursts(4, px, py);
            self.stage = 6;
        });
    }
    if (figure) {
        figure->setAnimation2("weee");
        figure->addAnimation2("idle", true);
    }
    bursts(6, px, py);
    score += 1;
}

// Leaves stage alone and only sets error; stepMachine steps back once the letters are gone.
void OldGame1Scene::wrong(OldLetter& letter) {
    const Globals& g = globals();
    effect("boing1.wav");
    if (letter.image) {
        letter.image->setFillColor(1, 0, 0, 0.7f);
        loadPiece("cross", letter.image->x, 0.78 * g.Height_, {{"size", 0.25 * g.Height_}});
    }
    error = 1;
    score -= 1;
    platform::Transitions& transitions = services().engine.transitions();
    const std::string target = lowerLetter(soundletter);
    // Points out the right answer by colouring and animating the letters that match the target in
    // either case.
    bins().forEach("letter", [&](const InstancePtr& member) {
        const auto other = std::dynamic_pointer_cast<OldLetter>(member);
        if (other && other->image && lowerLetter(other->text) == target) {
            other->image->setFillColor(1, 1, 0);
            singAnimate(transitions, other->tweenTarget());
        }
    });
}

void OldGame1Scene::clearLetters() {
    const Globals& g = globals();
    const auto offX = static_cast<float>(1.4 * g.Width_);
    bins().forEach("letter", [this, offX](const InstancePtr& member) {
        const auto letter = std::dynamic_pointer_cast<OldLetter>(member);
        if (!letter || letter->name != "letter") {
            return;
        }
        // Taps end at once, but the letters stay in view for kLeaveDelay so that the child can see
        // the feedback.
        letter->touched = false;
        if (letter->image) {
            letter->image->onTouch = nullptr;
        }
        const std::weak_ptr<OldLetter> weak = letter;
        // The weak_ptr and the bins check cover a letter that was removed during the delay.
        after(kLeaveDelay, [weak, offX](OldGame1Scene& self) {
            if (const auto leaving = weak.lock(); leaving && !leaving->bins.empty()) {
                runStopAnimateX(self.services().engine.transitions(), leaving->tweenTarget(), offX,
                                400);
                leaving->removetimer = kRemoveFrames;
            }
        });
    });
}

void OldGame1Scene::stepMachine() {
    // A wrong tap among three letters finds stage 3: it drops to 2, choices asks for three again
    // and stage returns to 3. The floor of 1 keeps it from reaching 0, which would replace the
    // target.
    if (error == 1) {
        stage = std::max(stage - 1, 1);
        error = 0;
    }
    switch (stage) {
        case 0:
            newTarget();
            stage = 1;
            break;
        case 1:
        case 2:
        case 3:
        case 4:
            choices();
            stage += 1;
            break;
        case 6:
            next();
            if (progressbar) {
                progressbar->nextStep(true);
            }
            break;
        default:  // 5: the five-letter step's finish sets 6
            break;
    }
}

// Creates the letter off the left edge and runs it to x, given in screen units, in 400 ms. Returns
// null if the actor is not an OldLetter.
std::shared_ptr<OldLetter> OldGame1Scene::runIn(const std::string& text, double x) {
    const auto letter = std::dynamic_pointer_cast<OldLetter>(
        loadActor("letter", -200, kLetterY * globals().Height_, {{"text", text}}));
    if (letter && letter->image) {
        runStopAnimateX(services().engine.transitions(), letter->tweenTarget(),
                        static_cast<float>(x), 400);
    }
    return letter;
}

void OldGame1Scene::newTarget() {
    Globals& g = globals();
    // Keeps the draw below valid when the level supplies no letters.
    if (unusedletters.empty()) {
        unusedletters.push_back("a");
    }
    std::uniform_int_distribution<std::size_t> pick(0, unusedletters.size() - 1);
    // The drawn letter leaves the pool, so each entry becomes the target once per phase; next
    // reads the empty pool as the end of the phase.
    const auto at = unusedletters.begin() + static_cast<long>(pick(g.rng));
    soundletter = *at;
    unusedletters.erase(at);
    chosenletters.push_back(soundletter);
    if (play) {
        play->text = soundletter;
        if (play->figure) {
            play->figure->setAnimation("nstar0", true);
            play->figure->setAnimation2("idle", true);
        }
        // The flag keeps a second delayed speech from being queued while one is waiting. The
        // callback reads soundletter when it fires, so it says the target of that moment.
        if (!play->speechPending) {
            play->speechPending = true;
            after(600, [](OldGame1Scene& self) {
                if (!self.play) {
                    return;
                }
                self.play->speechPending = false;
                if (self.play->figure) {
                    self.play->figure->setAnimation2("talk");
                    self.play->figure->addAnimation2("idle", true);
                }
                self.say(lowerLetter(self.soundletter));
            });
        }
    }
    runIn(soundletter, 0.5 * g.Width_);
}

void OldGame1Scene::choices() {
    Globals& g = globals();
    // Read before stepMachine raises stage: stage 1 gives two letters, stage 4 gives five.
    const std::size_t k = static_cast<std::size_t>(stage) + 1;
    std::string shown = soundletter;
    // In the mixed phase the target's case flips with each call, repeated steps included: "A"
    // among two letters, "a" among three, "A" among four.
    if (capital == 2) {
        if (alternate == 0) {
            shown = upperLetter(soundletter);
            alternate = 1;
        } else {
            alternate = 0;
        }
    }
    std::vector<std::string> texts = drawDistractors(allletters, g.g_letters, soundletter, k - 1,
                                                     k >= 4, g.rng, "Earlier game 1");
    texts.insert(texts.begin(), shown);
    // Each place, a fraction of the screen width, takes a random remaining text, so the target's
    // position varies. If there are fewer texts than places, the rest stay empty.
    for (const double place : choicePlaces(k)) {
        if (texts.empty()) {
            break;
        }
        std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);
        const auto at = texts.begin() + static_cast<long>(pick(g.rng));
        runIn(*at, place * g.Width_);
        texts.erase(at);
    }
    if (play && play->figure) {
        play->figure->setAnimation2("talk");
        play->figure->addAnimation2("idle", true);
    }
    say(lowerLetter(soundletter));
}

void OldGame1Scene::next() {
    const Globals& g = globals();
    if (!unusedletters.empty()) {
        stage = 0;
        return;
    }
    // A review ends after its first pass. A one-letter level ends when the pass with capital 2 is
    // done; setting gameover also cancels the actions still waiting in after.
    if (isreview == 1 || capital >= 2) {
        gameover = 1;
        return;
    }
    // For the letter "b" the passes are "b" with capital 0, "B" with 1, and "b" with 2, where
    // choices swaps in the capital.
    capital += 1;
    unusedletters.clear();
    for (const std::string& letter : g.g_currentletters) {
        unusedletters.push_back(capital == 1 ? upperLetter(letter) : lowerLetter(letter));
    }
    chosenletters.clear();
    allletters.clear();
    for (const std::string& letter : g.g_letters) {
        allletters.push_back(capital == 1 ? upperLetter(letter) : lowerLetter(letter));
    }
    stage = 0;
}

}  // namespace app
