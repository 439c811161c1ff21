/*
 * Introduces the current letters by showing them with pictures, speaking them and colouring them
 * in time with the speech. The constructor chooses between a single letter, a digraph and a
 * review; load() builds the layout and starts firstStep(). From there the scene runs on timers set
 * with after(): each step speaks, uses the returned length to time its effects, and finally writes
 * the next step into the stage field. runGame() picks that value up and starts the step, until a
 * step calls finish(). A tap on the backdrop ends the introduction early through the gameover
 * flag.
 */
#include "scenes/letterintro.hpp"

#include <algorithm>
#include <cctype>
#include <random>

#include <nlohmann/json.hpp>

#include "director.hpp"
#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/transforms.hpp"
#include "logic/tweens.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

constexpr platform::Color kBackdrop{0.25f, 0.55f, 0.85f, 1};
constexpr platform::Color kSinging{0.5f, 1, 0.5f, 1};
constexpr platform::Color kSaid{0.9f, 0.9f, 0.9f, 1};
constexpr std::size_t kReviewMax = 4;

// Review letters sit in two rows of two.
constexpr double kReviewPlaces[kReviewMax][2] = {
    {0.3, 0.22}, {0.7, 0.22}, {0.3, 0.72}, {0.7, 0.72}};

// Accepts a null item or one without an image, so highlight() can pass on weak pointers that have
// expired.
void setColor(const std::shared_ptr<IntroItem>& item, platform::Color color) {
    if (item && item->image) {
        item->image->setFillColor(color);
    }
}

}  // namespace

LetterIntroScene::LetterIntroScene(SceneContext& context, Speaker speaker)
    : Scene(context, FrameStep::NoSpines), speaker_(std::move(speaker)) {
    makeObjects("letterintro");
    const Globals& g = services().globals;
    const std::vector<std::string>& current = g.g_currentletters;
    L_ = current.empty() ? std::string("a") : current.front();
    if (current.empty()) {
        platform::logLine("Letter introduction: no current letters; showing a");
    }
    // Several letters make a review of at most kReviewMax: with six current letters the first four
    // are shown. This cap keeps the slot arrays in buildLayout() and reviewStep() within bounds.
    if (current.size() > 1) {
        case_ = Case::Review;
        reviewLetters_.assign(current.begin(), current.begin() + static_cast<long>(std::min(
                                                                     current.size(), kReviewMax)));
    } else {
        // The length counts bytes, so "s" is Single and "sh" is Digraph.
        case_ = L_.size() > 1 ? Case::Digraph : Case::Single;
    }
    imagelists_ = g.picturesFor(L_);
}

// Returns a reference, so the empty result has to be a static that outlives the call. The first
// review letter sits in letter_, which is why 1 gives the empty pointer here.
const std::shared_ptr<IntroItem>& LetterIntroScene::reviewLetter(int n) const {
    static const std::shared_ptr<IntroItem> none;
    switch (n) {
        case 2:
            return letter2_;
        case 3:
            return letter3_;
        case 4:
            return letter4_;
        default:
            return none;
    }
}

void LetterIntroScene::load() {
    unpause();
    bins().makeBin("letter");
    registerRuntime();
    buildBackgrounds();
    buildLayout();
    // This only queues timers, so setting the stage to kWait afterwards cannot overwrite a step
    // that is already due.
    firstStep();
    stage = kWait;
}

void LetterIntroScene::buildBackgrounds() {
    const Globals& g = services().globals;
    const PrototypePtr background = objects()->background->find("background");
    // Without this piece the introduction still plays, but there is nothing to tap to skip it.
    if (!background) {
        platform::logLine("Letter introduction: no background piece");
        return;
    }
    const Options plain = {{"color", {kBackdrop.r, kBackdrop.g, kBackdrop.b}}};
    transforms().loadInstance(*background, g.Width_ / 2, g.Height_ / 2, plain);
    // A second copy of the backdrop, almost invisible, takes the taps while the first one gives
    // the colour.
    const InstancePtr skip =
        transforms().loadInstance(*background, g.Width_ / 2, g.Height_ / 2, plain);
    if (!skip || !skip->image) {
        return;
    }
    skip->image->alpha = 0.01f;
    const std::weak_ptr<Scene> weak = weak_from_this();
    // Only marks the end: the scene changes in the next frame step, never inside the handler.
    skip->image->onTouch = [weak](const platform::TouchEvent& event) {
        const auto self = weak.lock();
        if (self && !self->retired() && event.phase == platform::TouchPhase::Ended) {
            self->gameover = 1;
        }
        return true;
    };
}

// Places an item by fractions of the screen: on a width of 1000, fx 0.3 gives x 300. The result is
// null when the factory is missing or builds something other than an IntroItem, so every user of
// the items checks for null.
std::shared_ptr<IntroItem> LetterIntroScene::make(const char* factory, double fx, double fy,
                                                  Options options) {
    const Globals& g = services().globals;
    const PrototypePtr prototype = objects()->actors->find(factory);
    if (!prototype) {
        platform::logLine(std::string("Letter introduction: no factory ") + factory);
        return nullptr;
    }
    return std::dynamic_pointer_cast<IntroItem>(
        transforms().loadInstance(*prototype, fx * g.Width_, fy * g.Height_, options));
}

// Draws without putting back: the word is copied out before its entry is erased, so a second draw
// cannot pick the same entry. An empty list gives an empty word.
std::string LetterIntroScene::drawPicture() {
    if (imagelists_.empty()) {
        return {};
    }
    std::uniform_int_distribution<std::size_t> pick(0, imagelists_.size() - 1);
    const auto at = imagelists_.begin() + static_cast<long>(pick(services().globals.rng));
    std::string word = *at;
    imagelists_.erase(at);
    return word;
}

void LetterIntroScene::buildLayout() {
    const Globals& g = services().globals;
    switch (case_) {
        case Case::Single: {
            letter_ = make("letter", 0.3, 0.22, {{"text", L_}});
            std::string capital = L_;
            std::transform(capital.begin(), capital.end(), capital.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            cletter_ = make("letter", 0.7, 0.22, {{"text", capital}});
            image1_ = make("mnemonic", 0.2, 0.7, {{"letter", L_}});
            const std::string first = drawPicture();
            // With one picture word only, both pictures show it.
            const std::string second = imagelists_.empty() ? first : drawPicture();
            if (first.empty()) {
                platform::logLine("Letter introduction: no picture word for " + L_);
            } else {
                image2_ = make("image", 0.5, 0.7, {{"name", first}});
                image3_ = make("image", 0.8, 0.7, {{"name", second}});
            }
            if (g.g_keyletterimages.find(L_) == g.g_keyletterimages.end()) {
                platform::logLine("Letter introduction: no mnemonic word for " + L_);
            }
            // Pictures start grey and get their colours from introduce() when their turn comes.
            for (const auto& item : {image1_, image2_, image3_}) {
                if (item && item->image) {
                    item->image->effect = platform::FillEffect::Greyscale;
                }
            }
            break;
        }
        // Both places show the same text and there are no pictures, so firstStep() finishes a
        // digraph directly.
        case Case::Digraph:
            letter_ = make("letter", 0.3, 0.22, {{"text", L_}});
            cletter_ = make("letter", 0.7, 0.22, {{"text", L_}});
            break;
        case Case::Review: {
            std::shared_ptr<IntroItem>* slots[kReviewMax] = {&letter_, &letter2_, &letter3_,
                                                             &letter4_};
            for (std::size_t i = 0; i < reviewLetters_.size(); ++i) {
                *slots[i] = make("letter", kReviewPlaces[i][0], kReviewPlaces[i][1],
                                 {{"text", reviewLetters_[i]}});
            }
            break;
        }
    }
}

// Serves as the scene's timer, using a transition without a target. Negative delays count as 0,
// which callers rely on when they subtract from a short or silent word. The action is dropped if
// the scene is gone or retired by then, so actions may use the scene they receive without
// checking.
void LetterIntroScene::after(double ms, Action action) {
    const std::weak_ptr<Scene> weak = weak_from_this();
    services().engine.transitions().to(
        nullptr,
        {.time = std::max(ms, 0.0),
         .onComplete = [weak, action = std::move(action)](const platform::DisplayObjectPtr&) {
             const auto self = std::static_pointer_cast<LetterIntroScene>(weak.lock());
             if (self && !self->retired()) {
                 action(*self);
             }
         }});
}

// Gives the length of the spoken word in milliseconds, never below 0. A speaker passed to the
// constructor takes precedence over the sound library. With neither, the result is 0 and the steps
// still advance on their fixed pauses.
int LetterIntroScene::say(const std::string& word) {
    if (speaker_) {
        return std::max(speaker_(word), 0);
    }
    if (auto* sounds = dynamic_cast<Sounds*>(&this->sounds())) {
        return std::max(sounds->sayWord(word), 0);
    }
    return 0;
}

std::vector<std::shared_ptr<IntroItem>> LetterIntroScene::topItems() const {
    std::vector<std::shared_ptr<IntroItem>> items;
    for (const auto& item : {letter_, cletter_}) {
        if (item) {
            items.push_back(item);
        }
    }
    return items;
}

// Colours the items at once and sets them to kSaid after the given time. The timer holds them
// weakly, so it does not keep items alive that clean() has released.
void LetterIntroScene::highlight(std::vector<std::shared_ptr<IntroItem>> items, double ms) {
    platform::Transitions& transitions = services().engine.transitions();
    std::vector<std::weak_ptr<IntroItem>> held;
    for (const auto& item : items) {
        if (item && item->image) {
            singAnimate(transitions, item->tweenTarget());
            setColor(item, kSinging);
            held.push_back(item);
        }
    }
    after(ms, [held](LetterIntroScene&) {
        for (const auto& weak : held) {
            setColor(weak.lock(), kSaid);
        }
    });
}

void LetterIntroScene::introduce(const std::shared_ptr<IntroItem>& item) {
    if (item && item->image) {
        item->image->effect = platform::FillEffect::None;
        singAnimate(services().engine.transitions(), item->tweenTarget());
    }
}

void LetterIntroScene::letterDance(double ms) {
    // The items are gathered when the timer fires rather than when it is set, so the dance uses
    // whatever letters exist then.
    after(ms, [](LetterIntroScene& self) {
        for (const auto& item : self.topItems()) {
            if (item->image) {
                singAnimate(self.services().engine.transitions(), item->tweenTarget());
            }
        }
    });
}

void LetterIntroScene::runGame() {
    if (stage >= kMnemonic && stage <= kReview4) {
        const int step = stage;
        // The stage is cleared before the step starts, so later frames don't start it again while
        // its timers run.
        stage = kWait;
        startStep(step);
    }
}

void LetterIntroScene::startStep(int step) {
    switch (step) {
        case kMnemonic:
            mnemonicStep();
            break;
        case kPicture1:
            pictureStep(image2_, 700, kPicture2);
            break;
        case kPicture2:
            pictureStep(image3_, 800, -1);
            break;
        case kReview2:
        case kReview3:
        case kReview4:
            // Turns the stage into an index into reviewLetters_: kReview2 gives 1 and kReview4
            // gives 3. The three review stages must therefore stay consecutive.
            reviewStep(step - kReview2 + 1);
            break;
        default:
            break;
    }
}

void LetterIntroScene::firstStep() {
    if (case_ == Case::Review) {
        reviewStep(0);
        return;
    }
    after(500, [](LetterIntroScene& self) {
        const double d = self.say("letter" + self.L_ + self.L_);
        // Highlight and step end together: with d = 1200 the colour starts at 1000 and lasts 900,
        // and the next step is set at 700 + 1200 = 1900.
        self.after(1000, [d](LetterIntroScene& s) { s.highlight(s.topItems(), d - 300); });
        self.after(700 + d, [](LetterIntroScene& s) {
            if (s.case_ == Case::Single) {
                s.stage = kMnemonic;
            } else {
                s.finish();
            }
        });
    });
}

void LetterIntroScene::mnemonicStep() {
    const Globals& g = services().globals;
    const auto word = g.g_keyletterimages.find(L_);
    // A letter without a mnemonic word gets length 0: its picture is coloured straight away and
    // the next step follows after 500 ms. With d = 1000 the picture is coloured at 700 and the
    // step ends at 1500.
    const double d = word == g.g_keyletterimages.end() ? 0 : say(L_ + "-" + word->second);
    highlight(topItems(), d);
    after(d - 300, [](LetterIntroScene& s) { s.introduce(s.image1_); });
    after(d + 500, [](LetterIntroScene& s) { s.stage = kPicture1; });
}

// Says the letter, then colours the picture and says its word, waits for the tail and moves on; a
// negative next finishes the introduction. A missing picture doesn't stall the chain: its length
// is 0, so with a tail of 700 the wait is 200 + 700 = 900 ms.
void LetterIntroScene::pictureStep(const std::shared_ptr<IntroItem>& picture, double tail,
                                   int next) {
    const double d = say(L_);
    highlight(topItems(), d);
    const std::weak_ptr<IntroItem> weakPicture = picture;
    after(d + 200, [weakPicture, tail, next](LetterIntroScene& self) {
        const auto item = weakPicture.lock();
        double w = 0;
        if (item) {
            self.introduce(item);
            w = self.say(item->name);
        }
        self.after(std::max(w, 200.0) + tail, [next](LetterIntroScene& s) {
            if (next < 0) {
                s.finish();
            } else {
                s.stage = next;
            }
        });
    });
}

// Speaks one review letter and hands over to the next; an index outside the list finishes instead.
void LetterIntroScene::reviewStep(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= reviewLetters_.size()) {
        finish();
        return;
    }
    after(500, [index](LetterIntroScene& self) {
        const std::string& letter = self.reviewLetters_[static_cast<std::size_t>(index)];
        const double d = self.say("letter" + letter + letter);
        self.after(1000, [index, d](LetterIntroScene& s) {
            const std::shared_ptr<IntroItem> slots[kReviewMax] = {s.letter_, s.letter2_, s.letter3_,
                                                                  s.letter4_};
            const auto item = slots[index];
            const bool last = static_cast<std::size_t>(index) + 1 >= s.reviewLetters_.size();
            // The fourth letter keeps its colour for the full length, the others for 300 ms less.
            // With d = 900 the first letter is coloured for 600 ms, and the next stage is set as
            // that ends.
            s.highlight({item}, index == 3 ? d : d - 300);
            s.after(index == 3 ? d : d - 300, [index, last](LetterIntroScene& t) {
                if (last) {
                    t.finish();
                } else {
                    // Index 0 asks for kReview2, which startStep() turns back into index 1.
                    t.stage = kReview2 + index;
                }
            });
        });
    });
}

void LetterIntroScene::gameOver() {
    // Only the first call requests a scene change; repeated calls do nothing.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    Globals& g = services().globals;
    if (g.g_introonly) {
        g.g_introonly = false;
        parent().director().changeScene("scenes.menu");
    } else {
        // The number is appended to the scene name, so a current game of 3 opens "scenes.game3".
        parent().director().changeScene("scenes.game" + std::to_string(g.g_currentgame));
    }
}

void LetterIntroScene::clean() {
    // However the introduction is left (the back key too), it no longer asks for the map.
    services().globals.g_introonly = false;
    // The scene lets go of its items before the base class cleans up; timers still pending find
    // their weak pointers empty unless something else holds the items.
    letter_.reset();
    cletter_.reset();
    letter2_.reset();
    letter3_.reset();
    letter4_.reset();
    image1_.reset();
    image2_.reset();
    image3_.reset();
    speaker_ = nullptr;
    Scene::clean();
}

}  // namespace app
