/*
 * Builds the end-of-round panel in one pass and leaves the rest to timed transitions. The panel's
 * loadimage draws the pieces, registers them in the bins, schedules one pop per star and applies
 * the unlock rule. It makes the three buttons last, because the continue button's options come
 * from the unlock outcome. Scheduled callbacks hold weak pointers and do nothing once the scene is
 * cleaned, so a pending animation keeps neither panel nor scene alive. A button works out its
 * target scene while it is built, and a tap only changes to that scene.
 */
#include "objects/background/old_results.hpp"

#include <algorithm>
#include <string>

#include "director.hpp"
#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/director_object.hpp"
#include "logic/spine.hpp"
#include "logic/transforms.hpp"
#include "objects/background/oldlist.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/loader.hpp"
#include "platform/core/log.hpp"
#include "platform/display/shapes.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {

constexpr double kPopMs = 800;
// Equals the end of the second star's pop, 800 * 2 + 800 = 2400, so a continue button that unlocks
// at two stars opens just as that star settles.
constexpr double kOpenAfterMs = 2400;
constexpr float kMixSeconds = 0.2f;
constexpr UnlockRule kTwoStarRule{.opensAt = 2, .onlyReviewAboveLetters = false};
constexpr platform::Color kNavy{0.1f, 0.1f, 0.2f, 0.9f};
constexpr platform::Color kGold{208.0f / 255, 178.0f / 255, 70.0f / 255, 1};

// Runs `fn` after `delayMs` on a transition of the panel's image, so that removing the panel
// cancels it.
template <class Fn>
void atTime(SceneContext& scene, const std::shared_ptr<OldResultsPanel>& panel, double delayMs,
            Fn fn) {
    // The transition names no target value, so it changes nothing visible and serves as a timer.
    // `fn` gets the panel only while the panel lives and the scene is not cleaned.
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<OldResultsPanel> weakPanel = panel;
    engineOf(scene).transitions().to(
        panel->image, {.time = delayMs,
                       .onComplete = [weakScene, weakPanel, fn](const platform::DisplayObjectPtr&) {
                           const auto s = weakScene.lock();
                           const auto p = weakPanel.lock();
                           if (s && p && !s->cleaned()) {
                               fn(*p);
                           }
                       }});
}

// Plays the one-shot animation for the star, then queues a loop behind it: "happyswim" after the
// third star, "idle" after the others. The next star's setAnimation replaces that loop. `star`
// must be 1 to 3, since star - 1 indexes the table.
void cheer(OldResultsPanel& panel, int star) {
    Spine* figure = panel.character.get();
    if (!figure) {
        return;
    }
    const char* animations[] = {"star1", "star2", "star3"};
    figure->setAnimation(animations[star - 1], false);
    figure->addAnimation(star == 3 ? "happyswim" : "idle", true);
}

// k counts from 1, and its entry in `earned` must exist, which holds for k up to `stars`. The
// delay of 800 * k keeps the pops from overlapping: star 1 runs from 800 to 1600 ms, star 2 from
// 1600 to 2400, star 3 from 2400 to 3200. The cheer for each star comes 200 ms into its pop.
void fillStar(SceneContext& scene, const std::shared_ptr<OldResultsPanel>& panel, int k,
              float scale, int stage) {
    const platform::DisplayObjectPtr& star = panel->earned[static_cast<std::size_t>(k - 1)];
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    platform::TransitionDef def{.xScale = scale,
                                .yScale = scale,
                                .alpha = 1.0f,
                                .time = kPopMs,
                                .delay = kPopMs * k,
                                .easing = "outExpo"};
    // The sounds wait for onStart because this function returns long before the star's delay is
    // over.
    def.onStart = [weakScene, k](const platform::DisplayObjectPtr&) {
        const auto s = weakScene.lock();
        if (!s || s->cleaned()) {
            return;
        }
        playEffect(*s, "stars" + std::to_string(k) + ".mp3");
        if (k == 3) {
            playEffect(*s, "hip hip hooray.mp3");
        }
    };
    if (k == 3) {
        // Runs at about 3200 ms, and only in a three-star round. `stage` was copied when the panel
        // was built, so a later change of g_currentwordset does not alter which sound plays.
        def.onComplete = [weakScene, stage](const platform::DisplayObjectPtr&) {
            const auto s = weakScene.lock();
            if (s && !s->cleaned()) {
                playEffect(*s, "stageend" + std::to_string(stage) + ".mp3");
            }
        };
    }
    engineOf(scene).transitions().to(star, std::move(def));
    atTime(scene, panel, kPopMs * k + 200, [k](OldResultsPanel& p) { cheer(p, k); });
}

const char* factoryName(ResultsAction action) {
    switch (action) {
        case ResultsAction::Restart:
            return "restart";
        case ResultsAction::Menu:
            return "selectscreen";
        case ResultsAction::Continue:
            return "continue";
    }
    // Reached only by a value that no case names.
    return "";
}

}  // namespace

OldResultsPanel::OldResultsPanel() : FunctionRecord("gameover") {
    giveListDefaults(*this);
}

void OldResultsPanel::loadimage(SceneContext& scene) {
    Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    const auto self = std::static_pointer_cast<OldResultsPanel>(shared_from_this());
    game = option<int>(passed, "game", 1);
    // Clamped because the value bounds the loops over the three-element star arrays: 5 is treated
    // as 3, and -1 as 0.
    stars = std::clamp(option<int>(passed, "stars", 0), 0, 3);
    const int stage = g.g_currentwordset;
    g.g_musicpitch = musicPitchFor(stars);

    const auto x = static_cast<float>(startx);
    const auto y = static_cast<float>(starty);
    const auto H = static_cast<float>(g.Height_);
    const float Pw = 0.95f * static_cast<float>(g.Width_);
    const float Ph = 0.95f * H;
    // Never shown: as the panel's image it spans the whole panel, and atTime hangs its timers on
    // it.
    auto base = display.newRect(nullptr, x, y, Pw, Ph);
    base->isVisible = false;
    image = base;
    // Body and band share the panel height 3 to 1 and meet without a gap. With Ph = 800 the body
    // is 600 tall, from y - 400 to y + 200, and the band is 200 tall, from y + 200 to y + 400.
    auto body = display.newRect(nullptr, x, y - Ph / 8, Pw, 0.75f * Ph);
    body->fill = platform::Paint::solid(kNavy);
    body->strokeColor = kGold;
    body->strokeWidth = 6;

    const float starY = y + 0.1f * Ph;
    const float starX[3] = {x - Pw / 4, x, x + Pw / 4};
    float s = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        auto slot = display.newImage(nullptr, "images/stars/starblack.png", starX[i], starY);
        // The first slot sets the scale for the other slots and the earned stars. The smaller
        // ratio makes the picture fit a square of 0.2 * H: with H = 750, a picture 300 wide and
        // 250 high gives 0.6 by height and 0.5 by width, so s is 0.5. A picture without size
        // leaves s at 1 and avoids a division by zero.
        if (i == 0 && slot->width() > 0 && slot->height() > 0) {
            s = static_cast<float>(
                std::min(round(0.2 * H / slot->height(), 6), round(0.2 * H / slot->width(), 6)));
        }
        slot->xScale = slot->yScale = s;
        slots[i] = slot;
    }

    character = std::make_shared<Spine>(engine.files(), display.pictures(),
                                        SpineConfig{.skeleton = "images/spines/greeny.json",
                                                    .atlaspath = "images/spines/greeny.atlas",
                                                    .imagepath = "images/spines/greeny.png",
                                                    .scale = 0.8f,
                                                    .x = x,
                                                    .y = y - Ph / 4});
    object = std::make_shared<StageFigure>(character);
    // The mixes blend each star animation into the next over 0.2 s. "star0" starts at once, so the
    // first cheer has a pose to blend from.
    character->setMix("star0", "star1", kMixSeconds);
    character->setMix("star1", "star2", kMixSeconds);
    character->setMix("star2", "star3", kMixSeconds);
    character->setMix("star3", "idle", kMixSeconds);
    character->setAnimation("star0", false);

    for (std::size_t i = 0; i < static_cast<std::size_t>(stars); ++i) {
        auto star = display.newImage(nullptr, "images/stars/superstar.png", starX[i], starY);
        // Starts tiny and transparent; fillStar brings it to scale s and full alpha. Entries past
        // `stars` stay null, which is why the subimages loop below tests them.
        star->xScale = star->yScale = 0.01f;
        star->alpha = 0;
        earned[i] = star;
    }

    const float bandY = y + 3 * Ph / 8;
    auto band = display.newRect(nullptr, x, bandY, Pw, Ph / 4);
    band->fill = platform::Paint::solid(kGold);
    band->strokeColor = kGold;
    band->strokeWidth = 6;

    subimages = {body, slots[0], slots[1], slots[2], character->group()};
    for (const auto& star : earned) {
        if (star) {
            subimages.push_back(star);
        }
    }
    subimages.push_back(band);
    Bins& bins = scene.bins();
    bins.addToBin("actors", self);
    bins.addToBin("spines", self);
    bins.addToDisplayLevel("displaylevel2", *this);
    bins.addToDisplayLevel("displaylevel2", *this, true);
    // The band is the ground for the buttons, which join the same level further down, so it goes
    // behind what the level already holds.
    if (const auto level = bins.display("displaylevel2")) {
        level->toBack(band.get());
    }
    for (int k = 1; k <= stars; ++k) {
        fillStar(scene, self, k, s, stage);
    }
    playEffect(scene, "stagebegin" + std::to_string(stage) + ".mp3");

    unlock = applyUnlockRule(g, game, stars, kTwoStarRule);
    // The stage reaches the database only if the rule returned one and a player is loaded.
    if (unlock.lastStage && g.g_loadedplayer.player) {
        scene.services().database.updateLastWordList(g.g_loadedplayer.player->id,
                                                     *unlock.lastStage);
    }
    const double height = Ph / 4;
    restart = loadBackgroundPiece(scene, "restart", x - Pw / 3, bandY,
                                  {{"game", game}, {"height", height}});
    selectscreen =
        loadBackgroundPiece(scene, "selectscreen", x, bandY, {{"game", game}, {"height", height}});
    // Both flags come from one lock state. Open passes locked as false. Unlocking passes both as
    // true, so the button first shows its locked picture and later opens by itself. Any other
    // state passes only locked as true, and the button stays shut.
    continueButton = loadBackgroundPiece(scene, "continue", x + Pw / 3, bandY,
                                         {{"game", unlock.nextGame},
                                          {"height", height},
                                          {"locked", unlock.lock != ContinueLock::Open},
                                          {"tounlock", unlock.lock == ContinueLock::Unlocking}});
}

// All three buttons carry the record name "backarrow"; `action` tells them apart, and the list
// knows them by the names from factoryName.
OldResultsButton::OldResultsButton(ResultsAction action)
    : FunctionRecord("backarrow"), action(action) {
    giveListDefaults(*this);
}

void OldResultsButton::loadimage(SceneContext& scene) {
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    const bool isContinue = action == ResultsAction::Continue;
    // Menu ignores the option and uses 0. Without the option, restart falls back to 1 and continue
    // to 0.
    game = action == ResultsAction::Menu
               ? 0
               : option<int>(passed, "game", action == ResultsAction::Restart ? 1 : 0);
    const auto x = static_cast<float>(startx);
    const auto y = static_cast<float>(starty);
    auto shown = display.newImage(nullptr, resultsImage(action), x, y);
    fitResultsButton(*shown, passed);
    image = shown;
    const bool locked = isContinue && option<bool>(passed, "locked", false);
    // The enabled image stays in place with its handler but hidden, and the locked picture copies
    // its scale, so opening only has to swap visibility.
    if (locked) {
        lockedImage = display.newImage(nullptr, "images/navigation/continuelocked.png", x, y);
        lockedImage->xScale = shown->xScale;
        lockedImage->yScale = shown->yScale;
        subimages = {lockedImage};
        shown->isVisible = false;
    }
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::string target = resultsTarget(action, game);
    shown->onTouch = tapHandler(weakScene, shown, [weakScene, target] {
        if (const auto context = weakScene.lock(); context && !context->cleaned()) {
            context->director().changeScene(target);
        }
    });
    const auto self = std::static_pointer_cast<OldResultsButton>(shared_from_this());
    Bins& bins = scene.bins();
    bins.addToBin("actors", self);
    bins.addToDisplayLevel("displaylevel2", *this, true);
    bins.addToDisplayLevel("displaylevel2", *this);
    // The timer is only for a button that is both locked and due to unlock; tounlock without
    // locked has no effect.
    if (!locked || !option<bool>(passed, "tounlock", false)) {
        return;
    }
    const std::weak_ptr<OldResultsButton> weakSelf = self;
    opening = engine.transitions().to(
        shown, {.time = kOpenAfterMs,
                .onComplete = [weakScene, weakSelf](const platform::DisplayObjectPtr&) {
                    const auto context = weakScene.lock();
                    const auto button = weakSelf.lock();
                    if (!context || !button || context->cleaned() || !button->image) {
                        return;
                    }
                    // The handle is dropped because its transition has ended. If the list has no
                    // "starexplode1", loadBackgroundPiece logs that and returns null, and the
                    // button still opens.
                    button->opening = {};
                    loadBackgroundPiece(*context, "starexplode1", button->startx, button->starty);
                    button->image->isVisible = true;
                    if (button->lockedImage) {
                        button->lockedImage->isVisible = false;
                    }
                }});
}

void addOldResults(Oldlist& list) {
    list.add("gameover", [] { return std::make_shared<OldResultsPanel>(); });
    // Each factory captures its action by value, so one class serves three list entries.
    for (ResultsAction action :
         {ResultsAction::Restart, ResultsAction::Menu, ResultsAction::Continue}) {
        list.add(factoryName(action),
                 [action] { return std::make_shared<OldResultsButton>(action); });
    }
}

}  // namespace app
