/*
 * Runs a letter fishing game as a state machine kept in stage. Each runGame() call first judges
 * pressed letters, then, once the letter bin is empty, takes one step: a lone target letter, four
 * rounds with two to five choices, then a picture card reeled up to the boat, its landing and the
 * boat's departure. A right answer leaves a star, and the stars later shape the path of the card;
 * a wrong one repeats the round. Landing and departure park the machine in kWait until a callback
 * sets the next stage.
 */
#include "scenes/game1.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <random>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/spine.hpp"
#include "logic/transforms.hpp"
#include "logic/tweens.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/letter_choices.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

constexpr double kLetterY = 0.77;  // of _Height, on screen
constexpr int kRemoveFrames = 140;
// Thousandths of the path covered per reel() call. Counting from 0 in steps of 3, 801 is the first
// value past 0.8, so the reeling takes 268 calls.
constexpr int kReelStep = 3;
constexpr double kReelEnd = 0.8;

// The star index of the step on screen: 5 for the lone letter down to 1 for five choices.
int starIndexFor(int stage) {
    // Stage 1 gives 6 - 1 = 5 and stage 5 gives 1, so the numbers rise from the deepest star to
    // the topmost; the clamp keeps other stages within 1 to 5.
    return std::clamp(6 - stage, 1, 5);
}

}  // namespace

// Copies the target letters and builds the pool for the wrong choices: the letters of the current
// stage plus four random ones from the whole alphabet. A set number outside 1 to stageCount() is
// logged and leaves just the random ones.
Game1Scene::Game1Scene(SceneContext& context) : GameScene(context, gameRules(1)) {
    Globals& g = globals();
    heightgap = g.Height_ / 2;
    unusedletters = g.g_currentletters;
    const int set = g.g_currentwordset;
    if (set >= 1 && set <= g.stageCount()) {
        allletters = g.g_letterlist[static_cast<std::size_t>(set - 1)];
    } else {
        platform::logLine("Letter fishing: no letters for stage " + std::to_string(set));
    }
    if (!g.g_letters.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, g.g_letters.size() - 1);
        for (int i = 0; i < 4; ++i) {
            allletters.push_back(g.g_letters[pick(g.rng)]);
        }
    }
    // More than one current letter makes this a review, which next() ends after one pass through
    // them.
    isreview = g.g_currentletters.size() > 1;
}

// Runs the action after a delay, using a transition without a target as the timer, so the global
// pause holds it with the other transitions. The scene is held weakly, and the action is dropped
// if the scene has gone, is retired or the game is over.
void Game1Scene::after(double ms, Action action) {
    const std::weak_ptr<Scene> weak = weak_from_this();
    services().engine.transitions().to(
        nullptr,
        {.time = std::max(ms, 0.0),
         .onComplete = [weak, action = std::move(action)](const platform::DisplayObjectPtr&) {
             const auto self = std::static_pointer_cast<Game1Scene>(weak.lock());
             if (self && !self->retired() && self->gameover == 0) {
                 action(*self);
             }
         }});
}

// The result serves landing() as a delay in milliseconds; no sounds or a negative answer from
// sayWord() count as 0, so the steps that follow still run.
int Game1Scene::say(const std::string& word) {
    Sounds* sounds = gameSounds();
    return sounds ? std::max(sounds->sayWord(word), 0) : 0;
}

void Game1Scene::effect(const char* name) {
    if (Sounds* sounds = gameSounds()) {
        sounds->playEffect(name);
    }
}

// Scrolls by moving the display levels from 2 up; level 1 is left where it is. Here y is the
// position the layers go to, not a distance.
void Game1Scene::moveScreen(double y, double ms, double delay) {
    for (int level = 2; level <= Bins::kLevelCount; ++level) {
        if (const auto group = bins().display("displaylevel" + std::to_string(level))) {
            services().engine.transitions().to(
                group, {.y = static_cast<float>(y), .time = ms, .delay = delay});
        }
    }
}

// Takes the letters out of play after an answer. Clearing touched makes judge() skip the remaining
// reports, and dropping onTouch stops further taps while the letters shrink to 0.4 of their
// present size, from 800 to 2300 ms.
void Game1Scene::clearLetters() {
    platform::Transitions& transitions = services().engine.transitions();
    bins().forEach("letter", [&transitions](const InstancePtr& member) {
        const auto letter = std::dynamic_pointer_cast<Game1Letter>(member);
        if (!letter) {
            return;
        }
        letter->touched = false;
        letter->removetimer = kRemoveFrames;
        if (letter->image) {
            letter->image->onTouch = nullptr;
            const float sx = letter->image->xScale * 0.4f;
            const float sy = letter->image->yScale * 0.4f;
            transitions.to(letter->image, {.xScale = sx, .yScale = sy, .time = 1500, .delay = 800});
        }
    });
}

void Game1Scene::wave(const InstancePtr& strip, float dx, float dy, double ms) {
    if (strip && strip->image) {
        services().engine.transitions().to(strip->image, {.x = dx,
                                                          .y = dy,
                                                          .delta = true,
                                                          .time = ms,
                                                          .easing = "continuousLoop",
                                                          .iterations = 0});
    }
}

void Game1Scene::startPlay() {
    GameScene::startPlay();
    stage = kNewTarget;
    const Globals& g = globals();
    const double w = g.Width_;
    const double h = g.Height_;
    loadPiece("background", w / 2, 0.1 * h,
              {{"imagepath", "images/backgrounds/game1-sky.png"}, {"height", 1.2 * h}});
    // For a height of 1000, heightgap is 500: the water is 1000 + 4.2 * 500 = 3100 deep and
    // centred at 2050, so it runs from 500 to 3600 and still fills the view at the lowest scroll
    // of -2500, which shows 2500 to 3500.
    const double depth = h + 4.2 * heightgap;
    loadPiece("background", w / 2, depth / 2 + 0.5 * h,
              {{"imagepath", "images/backgrounds/game1-water.png"},
               {"width", 1.1 * w},
               {"height", depth},
               {"iregularscale", true}});
    const Options waves = {{"imagepath", "images/backgrounds/game1-waves.png"},
                           {"width", 1.1 * w},
                           {"height", 0.2 * h},
                           {"iregularscale", true}};
    wave1 = loadPiece("background", w / 2, 0.55 * h, waves);
    Options front = waves;
    front["displaylevel"] = "displaylevel4";  // passes in front of the boat
    wave2 = loadPiece("background", w / 2, 0.6 * h, front);
    wave(wave1, -10, -10, 5000);
    wave(wave2, 5, -4, 3000);
    background = loadPiece("background", w / 2, h + 4.85 * heightgap,
                           {{"imagepath", "images/backgrounds/game1-bottom.png"},
                            {"width", w},
                            {"height", 0.35 * h},
                            {"iregularscale", true}});
}

// The scene's own references are dropped before the base class cleans up, so they keep no instance
// alive past that point.
void Game1Scene::clean() {
    starpath.clear();
    play.reset();
    imageobject.reset();
    pathobject.reset();
    lineimage.reset();
    wave1.reset();
    wave2.reset();
    background.reset();
    GameScene::clean();
}

// Presses are judged while the letters are still in the bin. When it is empty, as during the
// reeling, the machine takes a step on each call.
void Game1Scene::runGame() {
    judge();
    if (bins().binsize("letter") == 0) {
        stepMachine();
    }
}

void Game1Scene::judge() {
    // Copied: judging adds reports of its own kind to nothing, but clears and loads instances.
    const std::vector<ObserverReport> reports = bins().observer("pressed");
    for (const ObserverReport& report : reports) {
        const auto letter = std::dynamic_pointer_cast<Game1Letter>(report.ref);
        // The name test matters because landing() loads a Game1Letter too; empty bins mark a
        // letter already removed.
        if (!letter || letter->name != "letter" || !letter->touched || letter->bins.empty()) {
            continue;
        }
        // Case is ignored, since choices() may show an upper case target while soundletter is
        // lower case.
        if (lowerLetter(letter->text) == lowerLetter(soundletter)) {
            right(letter);
        } else {
            wrong(letter);
        }
        clearLetters();
    }
}

void Game1Scene::right(const std::shared_ptr<Game1Letter>& letter) {
    platform::Transitions& transitions = services().engine.transitions();
    const float x = letter->image ? letter->image->x : static_cast<float>(letter->startx);
    const float y = letter->image ? letter->image->y : static_cast<float>(letter->starty);
    if (letter->image) {
        letter->image->setFillColor(1, 1, 0);
    }
    for (int i = 0; i < 3; ++i) {
        loadActor("starexplode1", x, y);
    }
    jumpAnimate(transitions, letter->tweenTarget());
    say(lowerLetter(soundletter));
    effect("ding.mp3");
    // Stage 1 has the lone letter on screen, the start of a new target, so the previous target's
    // stars leave the map.
    if (stage == 1) {
        starpath.clear();
    }
    if (const InstancePtr star = loadActor("star", x, y); star && star->image) {
        star->image->alpha = 0;
        transitions.to(star->image, {.alpha = 1.0f, .time = 500, .delay = 1500});
        starpath[starIndexFor(stage)] = star;
    }
    score += 1;
}

// Marks the tapped letter red, shows the right one in yellow and sets error, which stepMachine()
// reads once the letters have gone.
void Game1Scene::wrong(const std::shared_ptr<Game1Letter>& letter) {
    const Globals& g = globals();
    effect("boing1.wav");
    if (letter->image) {
        letter->image->setFillColor(1, 0, 0, 0.7f);
        loadPiece("cross", letter->image->x, 0.78 * g.Height_, {{"size", 0.25 * g.Height_}});
    }
    error = 1;
    score -= 1;
    platform::Transitions& transitions = services().engine.transitions();
    const std::string target = lowerLetter(soundletter);
    bins().forEach("letter", [&](const InstancePtr& member) {
        const auto other = std::dynamic_pointer_cast<Game1Letter>(member);
        if (other && other->image && lowerLetter(other->text) == target) {
            other->image->setFillColor(1, 1, 0);
            singAnimate(transitions, other->tweenTarget());
        }
    });
}

void Game1Scene::stepMachine() {
    // stage already stands for the round on screen, so one step back loads the same number of
    // choices again: a wrong answer among three letters comes at stage 3, goes back to 2, and case
    // 2 loads 2 + 1 = 3.
    if (error == 1) {
        stage = std::max(stage - 1, 1);
        error = 0;
    }
    switch (stage) {
        case kNewTarget:
            newTarget();
            stage = 1;
            break;
        // Stage n scrolls down n gaps, loads n + 1 letters and moves to n + 1, which then stands
        // for the round on screen; right() relies on that number for the star.
        case 1:
        case 2:
        case 3:
        case 4:
            moveScreen(-stage * heightgap, 1400);
            choices();
            say(lowerLetter(soundletter));
            stage += 1;
            break;
        case kPicture:
            pictureAndLine();
            stage = kReel;
            break;
        case kReel:
            reel();
            break;
        case kLanding:
            landing();
            stage = kWait;
            break;
        case kLeave:
            leave();
            stage = kWait;
            break;
        case kNext:
            next();
            break;
        // kWait ends up here, so nothing moves until a callback sets the stage.
        default:
            break;
    }
}

std::shared_ptr<Game1Letter> Game1Scene::loadLetter(const std::string& text, double x, double y) {
    return std::dynamic_pointer_cast<Game1Letter>(loadActor("letter", x, y, {{"text", text}}));
}

void Game1Scene::newTarget() {
    Globals& g = globals();
    const double w = g.Width_;
    const double h = g.Height_;
    if (play) {
        bins().removeItem(play);
        play.reset();
    }
    bins().forEach("path", [this](const InstancePtr& member) { bins().removeItem(member); });
    imageobject.reset();
    pathobject.reset();
    lineimage.reset();
    play =
        std::dynamic_pointer_cast<Game1Boat>(loadActor("playbutton", -0.2 * w, 0.5 * h,
                                                       {{"config",
                                                         {{"skeleton", "images/spines/boat.json"},
                                                          {"atlas", "images/spines/boat.atlas"},
                                                          {"image", "images/spines/boat.png"}}}}));
    // An empty list would make size() - 1 wrap round, so "a" stands in.
    if (unusedletters.empty()) {
        unusedletters.push_back("a");
    }
    std::uniform_int_distribution<std::size_t> pick(0, unusedletters.size() - 1);
    const auto at = unusedletters.begin() + static_cast<long>(pick(g.rng));
    // Copied before the erase, which invalidates the iterator; erasing keeps this entry from being
    // drawn again in the same pass.
    soundletter = *at;
    unusedletters.erase(at);
    chosenletters.push_back(soundletter);

    platform::Transitions& transitions = services().engine.transitions();
    if (play && play->figure && play->image) {
        play->figure->setAnimation("forward", true);
        const std::weak_ptr<Game1Boat> weakBoat = play;
        transitions.to(play->image, {.x = static_cast<float>(0.3 * w),
                                     .time = 1200,
                                     .onComplete = [weakBoat](const platform::DisplayObjectPtr&) {
                                         if (const auto boat = weakBoat.lock();
                                             boat && boat->figure) {
                                             boat->figure->setAnimation("roddown");
                                             boat->figure->addAnimation("roddownidle", true);
                                         }
                                     }});
    }

    // A word that begins with the sound, not merely with its letters ("cherry" is no c word).
    const std::vector<std::string> words = g.picturesFor(lowerLetter(soundletter));
    // Stays empty when no picture fits the letter; the card is then loaded without a name and
    // landing() skips the word.
    endword.reset();
    if (!words.empty()) {
        std::uniform_int_distribution<std::size_t> choose(0, words.size() - 1);
        endword = words[choose(g.rng)];
    }

    const auto letter = loadLetter(soundletter, -200, kLetterY * h);
    const std::weak_ptr<Game1Letter> weakLetter = letter;
    const auto toX = static_cast<float>(w / 2);
    // The delay matches the boat's 1200 ms run, so the letter swims in as the boat arrives. Empty
    // bins mean the letter was removed in the meantime.
    after(1200, [weakLetter, toX](Game1Scene& self) {
        if (const auto lone = weakLetter.lock(); lone && lone->image && !lone->bins.empty()) {
            fishSwim(self.services().engine.transitions(), lone->tweenTarget(), toX, 1600);
        }
    });
}

std::vector<std::string> Game1Scene::distractors(std::size_t count, bool distinct) {
    Globals& g = globals();
    // The whole alphabet stands in when the pool runs out of different letters.
    return drawDistractors(allletters, g.g_letters, soundletter, count, distinct, g.rng,
                           "Letter fishing");
}

// Places the target among wrong letters in random order. At stage 2 there are k = 3 letters; with
// a height of 1000 they lie at 770 + 2 * 500 = 1770, and the scroll to -1000 brings them to 770 on
// screen.
void Game1Scene::choices() {
    Globals& g = globals();
    const std::size_t k = static_cast<std::size_t>(stage) + 1;
    std::string shown = soundletter;
    if (capital == 2) {
        if (alternate == 0) {
            shown = upperLetter(soundletter);
            alternate = 1;
        } else {
            alternate = 0;
        }
    }
    std::vector<std::string> texts = distractors(k - 1, k >= 4);
    texts.insert(texts.begin(), shown);
    const std::vector<double> places = choicePlaces(k);
    const double y = kLetterY * g.Height_ + stage * heightgap;
    // Each draw removes the text it used, which shuffles the list over the places; with fewer
    // texts than places, the last places stay empty.
    for (std::size_t i = 0; i < places.size() && !texts.empty(); ++i) {
        std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);
        const auto at = texts.begin() + static_cast<long>(pick(g.rng));
        loadLetter(*at, places[i] * g.Width_, y);
        texts.erase(at);
    }
}

// Loads the card five gaps down, where the screen scrolls to, and a curve from the card by way of
// the stars to the boat, named by their ids. Missing pieces are left out of the options.
void Game1Scene::pictureAndLine() {
    const Globals& g = globals();
    platform::Transitions& transitions = services().engine.transitions();
    for (const auto& [index, star] : starpath) {
        if (star && star->image) {
            transitions.to(star->image,
                           {.xScale = 0.01f, .yScale = 0.01f, .alpha = 0.0f, .time = 1000});
        }
    }
    moveScreen(-5 * heightgap, 1400);
    Options card = Options::object();
    if (endword) {
        card["name"] = *endword;
    }
    imageobject = std::dynamic_pointer_cast<Game1Item>(
        loadActor("image", 0.5 * g.Width_, kLetterY * g.Height_ + 5 * heightgap, card));
    Options curve = {{"mids", Options::array()}};
    if (imageobject) {
        curve["start"] = imageobject->id;
    }
    for (const auto& [index, star] : starpath) {
        if (star) {
            curve["mids"].push_back(star->id);
        }
    }
    if (play) {
        curve["endpoint"] = play->id;
    }
    pathobject = std::dynamic_pointer_cast<Game1Curve>(loadActor("lineconnect", 0, 0, curve));
    linepoints.clear();
    if (pathobject && pathobject->path) {
        // The curve itself is hidden; the visible line is drawn from sampled points, so it can be
        // shortened as the card rises.
        if (pathobject->image) {
            pathobject->image->alpha = 0;
        }
        // Samples the path from 0 to 0.79, just short of kReelEnd, as x and y in turn: 160 numbers
        // for 80 points.
        for (int i = 0; i < 80; ++i) {
            const platform::Point p = pathobject->path(i / 100.0);
            linepoints.push_back(p.x);
            linepoints.push_back(p.y);
        }
    }
    reloadLine();
    // Leaves the layers 0.4 of the height lower than at the start, which brings pieces above the
    // top edge into view: one at -0.2 shows at 0.2.
    moveScreen(0.4 * g.Height_, 4000, 1000);
    lastdelta = 0;
}

// Replaces the whole line with one made of the points left. A line needs two points, that is four
// numbers; with fewer, the old one is removed and none is drawn.
void Game1Scene::reloadLine() {
    if (lineimage) {
        bins().removeItem(lineimage);
        lineimage.reset();
    }
    if (linepoints.size() >= 4) {
        Options points = Options::array();
        for (const float v : linepoints) {
            points.push_back(v);
        }
        lineimage = loadActor("line", 0, 0, {{"points", points}});
    }
}

void Game1Scene::reel() {
    const double t = lastdelta / 1000.0;
    if (imageobject && imageobject->image && pathobject && pathobject->path) {
        const platform::Point p = pathobject->path(t);
        imageobject->image->x = p.x;
        imageobject->image->y = p.y;
        if (linepoints.size() >= 2) {
            // y grows downwards, so a smaller y means the card has passed the line's first point,
            // which is then dropped. The points lie 0.01 of the path apart and the card moves
            // 0.003 a call, so dropping one per call keeps up.
            if (p.y < linepoints[1]) {
                linepoints.erase(linepoints.begin(), linepoints.begin() + 2);
            }
            // True at every tenth call, as 10 * 3 = 30, since each redraw loads a new line actor.
            if (t < kReelEnd && lastdelta % 30 == 0) {
                reloadLine();
            }
        }
    }
    if (t >= kReelEnd) {
        stage = kLanding;
    }
    lastdelta += kReelStep;
}

// Brings the card to the top, says the letter, then the word, each part started from the end of
// the one before. With a letter sound of 600 ms and a word of 900, the letter fades at 730, the
// word starts at 740 and kLeave is set at 740 + 1100 = 1840 ms after the card has landed.
void Game1Scene::landing() {
    const Globals& g = globals();
    platform::Transitions& transitions = services().engine.transitions();
    after(210, [](Game1Scene& self) {
        if (self.play && self.play->figure) {
            self.play->figure->setAnimation("rodup");
        }
    });
    after(810, [](Game1Scene& self) {
        if (self.lineimage) {
            self.bins().removeItem(self.lineimage);
            self.lineimage.reset();
        }
    });
    const auto top = std::dynamic_pointer_cast<Game1Letter>(
        loadActor("topletter", 0.17 * g.Width_, -0.2 * g.Height_, {{"text", soundletter}}));
    if (top && top->image) {
        top->image->alpha = 0;
        transitions.to(top->image, {.alpha = 1.0f, .time = 800, .delay = 1000});
    }
    // Without a card no callback would come to leave kWait, so a plain delay moves the machine on.
    if (!imageobject || !imageobject->image) {
        after(1500, [](Game1Scene& self) { self.stage = kLeave; });
        return;
    }
    const std::weak_ptr<Game1Letter> weakTop = top;
    const std::weak_ptr<Scene> weak = weak_from_this();
    transitions.to(imageobject->image,
                   {.y = static_cast<float>(-0.185 * g.Height_),
                    .xScale = 1.3f,
                    .yScale = 1.3f,
                    .time = 500,
                    .delay = 1000,
                    .onComplete = [weak, weakTop](const platform::DisplayObjectPtr&) {
                        const auto self = std::static_pointer_cast<Game1Scene>(weak.lock());
                        // The same test as in after(), needed here because this callback is
                        // attached to the transition directly.
                        if (!self || self->retired() || self->gameover != 0) {
                            return;
                        }
                        if (self->play && self->play->figure) {
                            self->play->figure->setAnimation2("cheer");
                        }
                        const int d1 = self->say(lowerLetter(self->soundletter));
                        platform::Transitions& tr = self->services().engine.transitions();
                        if (const auto letter = weakTop.lock(); letter && letter->image) {
                            letter->image->setFillColor(1, 0.901f, 0.5f);
                            singAnimate(tr, letter->tweenTarget());
                        }
                        self->after(d1 + 130, [weakTop](Game1Scene& s) {
                            if (const auto letter = weakTop.lock(); letter && letter->image) {
                                s.services().engine.transitions().to(letter->image,
                                                                     {.alpha = 0.0f, .time = 500});
                            }
                        });
                        self->after(d1 + 140, [](Game1Scene& s) {
                            int d2 = 0;
                            if (s.endword) {
                                d2 = s.say(*s.endword);
                                if (s.imageobject && s.imageobject->image) {
                                    singAnimate(s.services().engine.transitions(),
                                                s.imageobject->tweenTarget());
                                }
                            }
                            s.after(d2 + 200, [](Game1Scene& last) { last.stage = kLeave; });
                        });
                    }});
}

void Game1Scene::leave() {
    const Globals& g = globals();
    platform::Transitions& transitions = services().engine.transitions();
    const float boatX = play && play->image ? play->image->x : static_cast<float>(0.3 * g.Width_);
    const float boatY = play && play->image ? play->image->y : static_cast<float>(0.5 * g.Height_);
    if (imageobject && imageobject->image) {
        const std::weak_ptr<Instance> weakCard = imageobject;
        transitions.to(imageobject->image,
                       {.x = boatX,
                        .y = boatY - 100,
                        .xScale = 0.01f,
                        .yScale = 0.01f,
                        .time = 1000,
                        .onComplete = [weak = weak_from_this(), weakCard, boatX,
                                       boatY](const platform::DisplayObjectPtr&) {
                            const auto self = std::static_pointer_cast<Game1Scene>(weak.lock());
                            if (!self || self->retired() || self->gameover != 0) {
                                return;
                            }
                            self->loadActor("starexplode1", boatX, boatY - 100);
                            for (int i = 0; i < 3; ++i) {
                                self->loadActor("starexplode1", boatX, boatY);
                            }
                            if (const auto card = weakCard.lock()) {
                                self->bins().removeItem(card);
                            }
                            // The member is cleared just when it still refers to this card, so one
                            // loaded since then would be kept.
                            if (self->imageobject == weakCard.lock()) {
                                self->imageobject.reset();
                            }
                        }});
    }
    // The screen is back at the surface after 2000 ms, when the boat starts to move; the boat's
    // run ends at 4000, and the branch without a boat waits the same time.
    moveScreen(0, 1000, 1000);
    if (!play || !play->figure || !play->image) {
        after(4000, [](Game1Scene& self) { self.stage = kNext; });
        return;
    }
    play->figure->setAnimation("leave");
    const std::weak_ptr<Game1Boat> weakBoat = play;
    const std::weak_ptr<Scene> weak = weak_from_this();
    transitions.to(play->image,
                   {.x = static_cast<float>(1.4 * g.Width_),
                    .time = 2000,
                    .delay = 2000,
                    .onStart =
                        [weakBoat](const platform::DisplayObjectPtr&) {
                            if (const auto boat = weakBoat.lock(); boat && boat->figure) {
                                boat->figure->addAnimation("forward", true);
                            }
                        },
                    .onComplete =
                        [weak](const platform::DisplayObjectPtr&) {
                            const auto self = std::static_pointer_cast<Game1Scene>(weak.lock());
                            if (self && !self->retired() && self->gameover == 0) {
                                self->stage = kNext;
                            }
                        }});
}

// With letters left, the next target starts. Otherwise a review, or a pass with capital at 2, ends
// the game; any other goes on to a new pass, in upper case at 1 and lower case at 2.
void Game1Scene::next() {
    const Globals& g = globals();
    if (!unusedletters.empty()) {
        stage = kNewTarget;
        return;
    }
    if (isreview || capital >= 2) {
        gameover = 1;
        return;
    }
    capital += 1;
    unusedletters.clear();
    for (const std::string& letter : g.g_currentletters) {
        unusedletters.push_back(capital == 1 ? upperLetter(letter) : lowerLetter(letter));
    }
    chosenletters.clear();
    // From here the wrong choices come from the whole alphabet, in the case of the new pass, not
    // from the stage's own letters.
    allletters.clear();
    for (const std::string& letter : g.g_letters) {
        allletters.push_back(capital == 1 ? upperLetter(letter) : lowerLetter(letter));
    }
    stage = kNewTarget;
}

}  // namespace app
