/*
 * Plays rounds in which runGame first judges the reported tile drops and then acts on the stage.
 * Starting a round clears the old objects, draws a letter and an unused picture word for it, and
 * loads the card, the word and the tiles. The letter held by imageword is the answer a dropped
 * tile is compared with. Transition callbacks do the timed stage changes: the fade of the right
 * tile leads to the close, and the end of the close leads to the next round, so a lost callback
 * would leave the game waiting.
 */
#include "scenes/game5.hpp"

#include <random>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/object_list.hpp"
#include "logic/transforms.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/display/text.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "word_data.hpp"

namespace app {
namespace {

constexpr platform::Color kRight{0, 1, 0, 1};
constexpr int kBursts = 6;

platform::Transitions& transitionsOf(SceneContext& scene) {
    return engineOf(scene).transitions();
}

}  // namespace

Game5Scene::Game5Scene(SceneContext& context) : GameScene(context, gameRules(5)) {
    const Globals& g = globals();
    const int set = g.g_currentwordset;
    // With a stage out of range letters stays empty, so rounds would show no tiles.
    if (set >= 1 && set <= g.stageCount()) {
        letters = g.letters(set);
    } else {
        platform::logLine("Game 5: no letters for stage " + std::to_string(set));
    }
    unusedletters = g.g_currentletters;
    if (unusedletters.size() == 1) {
        unusedletters.resize(kSingleRounds, unusedletters.front());
    }
    // Counted after the padding, as this is the score's divisor: a single letter gives 8, five
    // letters give 5.
    totalletters = static_cast<int>(unusedletters.size());
}

// Runs the action once after ms milliseconds, using a transition without an object as the timer; a
// negative time counts as 0. The action is skipped if the scene is gone or retired by then.
void Game5Scene::after(double ms, std::function<void(Game5Scene&)> action) {
    platform::TransitionDef def;
    def.time = std::max(ms, 0.0);
    const std::weak_ptr<Scene> weak = weak_from_this();
    def.onComplete = [weak, action = std::move(action)](const platform::DisplayObjectPtr&) {
        const auto self = std::dynamic_pointer_cast<Game5Scene>(weak.lock());
        if (self && !self->retired()) {
            action(*self);
        }
    };
    transitionsOf(parent()).to(nullptr, std::move(def));
}

// The order matters: a drop has to be judged against the card it was made on, before startRound()
// can replace that card. A report from something other than a tile casts to null, which
// judgeDrop() ignores.
void Game5Scene::runGame() {
    // Drops first, then the step.
    for (const ObserverReport& report : bins().observer("tile_touched")) {
        judgeDrop(std::dynamic_pointer_cast<Game5Tile>(report.ref));
    }
    switch (stage) {
        case kStart:
            startRound();
            break;
        case kClose:
            closeRound();
            break;
        case kNext:
            if (unusedletters.empty()) {
                gameover = 1;
            } else {
                stage = kStart;
            }
            break;
        default:
            break;
    }
}

std::vector<std::string> Game5Scene::candidates(const std::string& letter, bool all) const {
    std::vector<std::string> words;
    for (const auto& [word, entry] : globals().g_imagesublists) {
        // Used pictures are keyed by word and letter joined, so "cat" used for "c" is stored as
        // "catc" and can still appear for "t".
        if (entry.find(letter) != entry.end() &&
            (all || usedpictures.find(word + letter) == usedpictures.end())) {
            words.push_back(word);
        }
    }
    return words;
}

// Leaves the stage at kWait when a round is set up, or at kNext when there is no letter or no
// picture, so that runGame() moves on by itself.
void Game5Scene::startRound() {
    Bins& registry = bins();
    for (const char* bin : {"cards", "words", "bubbles"}) {
        registry.forEach(bin,
                         [&registry](const InstancePtr& member) { registry.removeItem(member); });
    }
    box.reset();
    imageword.reset();
    // Without this test the range below would wrap around on an empty list.
    if (unusedletters.empty()) {
        stage = kNext;
        return;
    }
    Globals& g = globals();
    std::uniform_int_distribution<std::size_t> pick(0, unusedletters.size() - 1);
    const std::size_t at = pick(g.rng);
    const std::string L = unusedletters[at];
    std::vector<std::string> words = candidates(L, false);
    // When the letter has no fresh picture, the record is cleared for all letters and the choice
    // starts over. With 3 pictures in an eight-round level this happens in rounds 4 and 7.
    if (words.empty()) {
        usedpictures.clear();
        words = candidates(L, true);
    }
    // Erased before the test for words, so a letter without any picture is not drawn again and the
    // game can still end.
    unusedletters.erase(unusedletters.begin() + static_cast<long>(at));
    if (words.empty()) {
        // Nothing to show: the round is dropped and does not count.
        platform::logLine("not enough images");
        --totalletters;
        stage = kNext;
        return;
    }
    shuffleTable(words, g.rng);
    const std::string word = words.front();
    // Both lookups succeed because candidates() returns only words that have an entry for this
    // letter.
    const std::string pattern = g.g_imagesublists.at(word).at(L);
    usedpictures[word + L] = pattern;
    chosenletters.push_back(L);

    box = std::dynamic_pointer_cast<Game5Card>(
        loadActor("imagecard", g.Width_ / 2, 0.3 * g.Height_, {{"text", word}}));
    imageword = std::dynamic_pointer_cast<Game5Word>(loadActor(
        "wordsub", g.Width_ / 2, 0.45 * g.Height_, {{"text", L}, {"substitution", pattern}}));
    game5Say(parent(), word);
    cardHighlight(parent(), box);

    shuffleTable(letters, g.rng);
    std::uniform_int_distribution<int> coin(0, 1);
    // One toss for the whole round, so its tiles share the same soundonly value.
    const int soundonly = coin(g.rng);
    // Four tiles sit at W/8 + k W/4; more share the row evenly and shrink to fit.
    const std::size_t count = std::max<std::size_t>(letters.size(), 4);
    const double slot = g.Width_ / static_cast<double>(count);
    // At width 1200, three letters give a slot of 300 and a size of 200, with centres at 150, 450
    // and 750; eight letters give a slot of 150 and a size of 100, starting at 75.
    const double size = std::min(g.Width_ / 6, slot / 1.5);
    for (std::size_t k = 0; k < letters.size(); ++k) {
        loadActor("wordtile", slot / 2 + static_cast<double>(k) * slot, 0.82 * g.Height_,
                  {{"text", letters[k]},
                   {"soundonly", soundonly},
                   {"maxwidth", size},
                   {"maxheight", size}});
    }
    stage = kWait;
}

// The centre of the tile decides, not its overlap: with a card from 300 to 700, a tile from 650 to
// 800 has its centre at 725 and is outside. A centre exactly on the edge is outside too.
void Game5Scene::judgeDrop(const std::shared_ptr<Game5Tile>& tile) {
    if (!tile || !tile->image || tile->bins.empty()) {
        return;
    }
    bool inside = false;
    if (box && box->image) {
        const platform::Bounds card = box->image->contentBounds();
        const platform::Bounds shown = tile->image->contentBounds();
        const float x = (shown.xMin + shown.xMax) / 2;
        const float y = (shown.yMin + shown.yMax) / 2;
        inside = x > card.xMin && x < card.xMax && y > card.yMin && y < card.yMax;
    }
    const bool isRight = inside && imageword && tile->text == imageword->text;
    if (isRight) {
        right(tile);
        return;
    }
    // Any tile that is not right goes home first; the penalty in wrong() then applies only if it
    // was dropped on the card.
    tile->image->x = static_cast<float>(tile->startx);
    tile->image->y = static_cast<float>(tile->starty);
    tile->logic();
    if (inside) {
        wrong(tile);
    }
}

// The round stays in kWait while the tile fades for 1200 ms; the fade's callback then sets kClose,
// and the next runGame() call closes the round.
void Game5Scene::right(const std::shared_ptr<Game5Tile>& tile) {
    ++score;
    // The tile is done: no second drop can score it again.
    tile->notouch = true;
    tile->image->setFillColor(kRight);
    for (int i = 0; i < kBursts; ++i) {
        loadPiece("starexplode2", tile->image->x, tile->image->y);
    }
    platform::Transitions& transitions = transitionsOf(parent());
    const std::weak_ptr<Scene> weak = weak_from_this();
    platform::TransitionDef fade;
    fade.alpha = 0;
    fade.time = 1200;
    fade.onComplete = [weak](const platform::DisplayObjectPtr&) {
        const auto self = weak.lock();
        if (self && !self->retired()) {
            self->stage = kClose;
        }
    };
    transitions.to(tile->image, std::move(fade));
    // The frame is gone after 150 + 50 = 200 ms, and its callback then writes the completed word,
    // just as the word reaches its largest size.
    if (const auto frame = tile->frame()) {
        platform::TransitionDef out;
        out.alpha = 0;
        out.delay = 150;
        out.time = 50;
        const std::weak_ptr<Game5Word> word = imageword;
        out.onComplete = [word](const platform::DisplayObjectPtr&) {
            const auto w = word.lock();
            if (!w || !w->image) {
                return;
            }
            if (auto* text = dynamic_cast<platform::Text*>(w->image.get())) {
                text->setText(fillPattern(w->substitution, w->text));
            }
        };
        transitions.to(frame, std::move(out));
    }
    game5Say(parent(), tile->text);
    if (imageword && imageword->image) {
        // Read before either transition starts, so the word returns to exactly this scale: 0.5
        // grows to 0.6 by 200 ms and is back at 0.5 by 800 ms, before the tile's fade ends.
        const float s = imageword->image->xScale;
        platform::TransitionDef grow;
        grow.xScale = grow.yScale = 1.2f * s;
        grow.time = 200;
        transitions.to(imageword->image, std::move(grow));
        platform::TransitionDef back;
        back.xScale = back.yScale = s;
        back.delay = 200;
        back.time = 600;
        transitions.to(imageword->image, std::move(back));
    }
}

// Expects a tile already put back by judgeDrop() and marks its home with the cross. The score has
// no lower limit here.
void Game5Scene::wrong(const std::shared_ptr<Game5Tile>& tile) {
    playEffect(parent(), "boing1.wav");
    --score;
    const ObjectList* background = objects() ? objects()->background.get() : nullptr;
    if (const PrototypePtr cross = background ? background->find("cross") : nullptr) {
        parent().transforms().prepaireInstance(
            cross, tile->startx, tile->starty,
            {{"size", tile->image->height() * tile->image->yScale}});
    }
    game5Say(parent(), tile->text);
}

void Game5Scene::closeRound() {
    InstancePtr card;
    // Each member overwrites the one before, so the last card in the bin is taken, or none if the
    // bin is empty.
    bins().forEach("cards", [&card](const InstancePtr& member) { card = member; });
    platform::Transitions& transitions = transitionsOf(parent());
    if (const auto shown = std::dynamic_pointer_cast<Game5Card>(card)) {
        game5Say(parent(), shown->text);
        if (shown->image) {
            platform::TransitionDef fade;
            fade.alpha = 0;
            fade.time = 1000;
            transitions.to(shown->image, std::move(fade));
        }
        if (const auto picture = shown->picture()) {
            platform::TransitionDef fade;
            fade.alpha = 0;
            fade.time = 2000;
            transitions.to(picture, std::move(fade));
        }
    }
    // Set at once, or the next runGame() call would close the same round again.
    stage = kClosing;
    const std::weak_ptr<Scene> weak = weak_from_this();
    const auto next = [weak](const platform::DisplayObjectPtr&) {
        const auto self = weak.lock();
        if (self && !self->retired()) {
            self->stage = kNext;
        }
    };
    // Either branch leads to kNext after 2000 ms, which also covers the picture's fade. The timer
    // stands in when there is no word whose move could carry the callback.
    if (imageword && imageword->image) {
        platform::TransitionDef move;
        move.y = static_cast<float>(0.2 * globals().Height_);
        move.alpha = 0.4f;
        move.time = 2000;
        move.onComplete = next;
        transitions.to(imageword->image, std::move(move));
    } else {
        after(2000, [](Game5Scene& self) { self.stage = kNext; });
    }
}

// The scene's own references to the card and the word are released before the base class cleans
// up.
void Game5Scene::clean() {
    box.reset();
    imageword.reset();
    GameScene::clean();
}

}  // namespace app
