/*
 * Builds the panel that shows how a game ended and offers the way onward. make limits the game and
 * star count, lays out the body, title, star slots and animated figure, and files the panel in its
 * bins and display level. It then schedules the earned stars through popStar, which also times the
 * figure's reactions in cheer. Last, the unlock rule is applied, since the continue button is
 * built from its result. The delayed callbacks hold the scene weakly and do nothing once it has
 * been cleaned. Globals supply the screen size, the current stage and the loaded player.
 */
#include "objects/background/results_panel.hpp"

#include <algorithm>
#include <string>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/director_object.hpp"
#include "logic/object_list.hpp"
#include "logic/spine.hpp"
#include "logic/transforms.hpp"
#include "objects/background/results_buttons.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {
// Times of the figure's reactions, counted from when the panel is built. They are separate from
// kPopMs, which times the stars, so a change to one needs a look at the other.
constexpr double kCharacterAtMs[3] = {1000, 1800, 2600};
constexpr float kMixSeconds = 0.2f;

struct Look {
    platform::Color body{0.62f, 0.85f, 0.96f, 1};
    platform::Color border{0.13f, 0.42f, 0.66f, 1};
    platform::Color plate{1.0f, 0.78f, 0.25f, 1};
    platform::Color title{1, 1, 1, 1};
    platform::Color band{0.13f, 0.42f, 0.66f, 0.35f};
};

// A value out of range is logged and then pulled to the nearest limit, so a wrong option does not
// stop the panel: game 9 becomes 6 and stars -1 becomes 0. The limit on stars also keeps the later
// indexing within the three slot positions.
int clamped(const Options& options, std::string_view key, int fallback, int low, int high) {
    const int value = option<int>(options, key, fallback);
    if (value < low || value > high) {
        platform::logLine("Results panel: " + std::string(key) + " " + std::to_string(value) +
                          " is outside " + std::to_string(low) + ".." + std::to_string(high));
    }
    return std::clamp(value, low, high);
}

// Runs `fn(scene, panel)` after `delayMs` on a transition of the panel's base, so that the
// global pause holds it and removing the panel cancels it.
template <class Fn>
void atTime(SceneContext& scene, const std::shared_ptr<ResultsPanel>& panel, double delayMs,
            Fn fn) {
    // Both are held weakly and locked when the delay ends, so a waiting callback does not keep the
    // panel alive, while fn can rely on both for as long as it runs.
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<ResultsPanel> weakPanel = panel;
    engineOf(scene).transitions().to(
        panel->image, {.time = delayMs,
                       .onComplete = [weakScene, weakPanel, fn](const platform::DisplayObjectPtr&) {
                           const auto s = weakScene.lock();
                           const auto p = weakPanel.lock();
                           if (s && p && !s->cleaned()) {
                               fn(*s, *p);
                           }
                       }});
}

// Each reaction replaces the one before, so the last star decides how the figure ends. One star
// plays its animation once and goes on to idle, two stay in the looping star2, and three play
// star3 once and go on to happyswim. With no stars this is not called, and the figure keeps the
// star0 animation set in make.
void cheer(ResultsPanel& panel, int star) {
    Spine* figure = panel.character.get();
    if (!figure) {
        return;
    }
    switch (star) {
        case 1:
            figure->setAnimation("star1", false);
            figure->addAnimation("idle", true);
            break;
        case 2:
            figure->setAnimation("star2", true);
            break;
        default:
            figure->setAnimation("star3", false);
            figure->addAnimation("happyswim", true);
            break;
    }
}

// Grows one earned star from its tiny, transparent start to the slot's scale. The index must be
// below the panel's star count, because entries of earned beyond it are not filled.
void popStar(SceneContext& scene, const std::shared_ptr<ResultsPanel>& panel, int index,
             float scale, int stage) {
    const platform::DisplayObjectPtr& star = panel->earned[static_cast<std::size_t>(index)];
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    // Star 0 waits one kPopMs and each pop lasts one kPopMs, so a star starts as the one before it
    // finishes.
    const double start = (index + 1) * ResultsPanelPrototype::kPopMs;
    platform::TransitionDef def{.xScale = scale,
                                .yScale = scale,
                                .alpha = 1.0f,
                                .time = ResultsPanelPrototype::kPopMs,
                                .delay = start,
                                .easing = "outExpo"};
    // The sounds play from onStart so that they come with the star after its delay, not when the
    // panel is built. Index 0 plays "stars1.mp3"; the third star adds a cheer.
    def.onStart = [weakScene, index](const platform::DisplayObjectPtr&) {
        const auto s = weakScene.lock();
        if (!s || s->cleaned()) {
            return;
        }
        playEffect(*s, "stars" + std::to_string(index + 1) + ".mp3");
        if (index == 2) {
            playEffect(*s, "hip hip hooray.mp3");
        }
    };
    // The stage's closing sound belongs to the third star alone, so a result of one or two stars
    // ends without it.
    if (index == 2) {
        def.onComplete = [weakScene, stage](const platform::DisplayObjectPtr&) {
            const auto s = weakScene.lock();
            if (s && !s->cleaned()) {
                playEffect(*s, "stageend" + std::to_string(stage) + ".mp3");
            }
        };
    }
    engineOf(scene).transitions().to(star, std::move(def));
    atTime(scene, panel, kCharacterAtMs[index],
           [index](SceneContext&, ResultsPanel& p) { cheer(p, index + 1); });
}

// Looks a factory up by name among the scene's background pieces. A scene without a record or a
// background list counts as not found, which is logged and returned as null.
PrototypePtr pieceOf(SceneContext& scene, std::string_view factory) {
    const Scene* record = scene.scene();
    const ObjectsRecord* objects = record ? record->objects() : nullptr;
    const PrototypePtr found =
        objects && objects->background ? objects->background->find(factory) : nullptr;
    if (!found) {
        platform::logLine("Results panel: no factory " + std::string(factory));
    }
    return found;
}

// A missing factory gives an empty pointer, and the panel is built without that button. The result
// is weak, so the panel does not own its buttons.
std::weak_ptr<Instance> loadButton(SceneContext& scene, std::string_view factory, double x,
                                   double y, const Options& options) {
    const PrototypePtr prototype = pieceOf(scene, factory);
    return prototype ? scene.transforms().loadInstance(*prototype, x, y, options) : nullptr;
}
}  // namespace

InstancePtr ResultsPanelPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                        const Options& options) const {
    Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    const Look look;
    auto panel = std::make_shared<ResultsPanel>(seed, name);
    panel->game = clamped(options, "game", 1, 1, 6);
    panel->stars = clamped(options, "stars", 0, 0, 3);
    // Copied once, before the unlock rule is given the globals, so that the opening and closing
    // sounds name the same stage.
    const int stage = g.g_currentwordset;

    // 1. The pitch the music plays at from the next time a scene starts it.
    g.g_musicpitch = musicPitchFor(panel->stars);

    // 2. Base and body.
    const auto x = static_cast<float>(seed.startx);
    const auto y = static_cast<float>(seed.starty);
    const auto W = static_cast<float>(g.Width_);
    const auto H = static_cast<float>(g.Height_);
    auto base = display.newRect(nullptr, x, y, 0.9f * W, 0.9f * H);
    // The base is never shown: it serves as the panel's image and carries the transitions that
    // atTime starts. The visible body is a separate shape of the same size.
    base->isVisible = false;
    panel->image = base;
    auto body = display.newRoundedRect(nullptr, x, y, 0.9f * W, 0.9f * H, 35);
    body->setFillColor(look.body);
    body->strokeColor = look.border;
    body->strokeWidth = 10;

    // 3. Title plate across the panel's top edge, and the title.
    auto plate = display.newRoundedRect(nullptr, x, 80, 0.36f * W, 150, 30);
    plate->setFillColor(look.plate);
    plate->strokeColor = look.border;
    plate->strokeWidth = 10;
    auto title = display.newText(nullptr, resultTitle(panel->stars), x, 80, g.g_menufont, 110, 0,
                                 platform::TextAlign::Center);
    title->setFillColor(look.title);
    panel->title = title;

    // 4. Star slots, all at the scale that fits the empty star into a 0.2 H square.
    const float slotY = y + 0.135f * H;
    const float slotX[3] = {x - 0.225f * W, x, x + 0.225f * W};
    float slotScale = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        auto slot = display.newImage(nullptr, "images/stars/starblack.png", slotX[i], slotY);
        // The first slot sets the scale for all three, and the smaller ratio wins so that both
        // sides fit. With H 1000 and a picture 400 wide and 250 high, the ratios are 0.5 and 0.8,
        // so 0.5 is used. An empty picture keeps scale 1 and avoids a division by zero.
        if (i == 0 && slot->width() > 0 && slot->height() > 0) {
            slotScale = static_cast<float>(std::min(app::round(0.2 * H / slot->height(), 6),
                                                    app::round(0.2 * H / slot->width(), 6)));
        }
        slot->xScale = slot->yScale = slotScale;
        panel->slots[i] = slot;
    }

    // 5. The character.
    SpineConfig config{.skeleton = "images/spines/greeny.json",
                       .atlaspath = "images/spines/greeny.atlas",
                       .imagepath = "images/spines/greeny.png",
                       .scale = 0.8f,
                       .x = x,
                       .y = y - 0.18f * H};
    panel->character = std::make_shared<Spine>(engine.files(), display.pictures(), config);
    panel->object = std::make_shared<StageFigure>(panel->character);
    // Blends between the listed pairs over 0.2 seconds, so the figure does not jump from one pose
    // to the next as stars arrive.
    panel->character->setMix("star0", "star1", kMixSeconds);
    panel->character->setMix("star1", "star2", kMixSeconds);
    panel->character->setMix("star2", "star3", kMixSeconds);
    panel->character->setMix("star3", "idle", kMixSeconds);
    panel->character->setAnimation("star0", false);

    // 6. The earned stars, waiting invisible on their slots.
    for (std::size_t i = 0; i < static_cast<std::size_t>(panel->stars); ++i) {
        auto star = display.newImage(nullptr, "images/stars/superstar.png", slotX[i], slotY);
        star->xScale = star->yScale = 0.01f;
        star->alpha = 0;
        panel->earned[i] = star;
    }

    // 7. The button band.
    const float bandY = y + 0.378f * H;
    auto band = display.newRect(nullptr, x, bandY, 0.9f * W, 0.198f * H);
    band->setFillColor(look.band);

    panel->subimages = {body,
                        plate,
                        title,
                        panel->slots[0],
                        panel->slots[1],
                        panel->slots[2],
                        panel->character->group()};
    // Unearned entries are null and must not get into subimages.
    for (const auto& star : panel->earned) {
        if (star) {
            panel->subimages.push_back(star);
        }
    }
    panel->subimages.push_back(band);

    // 8. Bins and display level; the plate and title in front.
    Bins& bins = scene.bins();
    bins.addToBin("actors", panel);
    bins.addToBin("spines", panel);
    bins.addToDisplayLevel(displaylevel, *panel);
    bins.addToDisplayLevel(displaylevel, *panel, true);
    if (const auto level = bins.display(displaylevel)) {
        // The order matters: the title is raised after its plate, otherwise the plate would cover
        // it.
        level->toFront(plate.get());
        level->toFront(title.get());
    }
    for (int i = 0; i < panel->stars; ++i) {
        popStar(scene, panel, i, slotScale, stage);
    }

    // 9. The stage's opening effect.
    playEffect(scene, "stagebegin" + std::to_string(stage) + ".mp3");

    // 10. The unlock rule against the stored best, then the buttons.
    panel->unlock = applyUnlockRule(g, panel->game, panel->stars);
    // The stage is stored only when the rule returned one and a player is loaded, as the database
    // row is chosen by the player's id.
    if (panel->unlock.lastStage && g.g_loadedplayer.player) {
        scene.services().database.updateLastWordList(g.g_loadedplayer.player->id,
                                                     *panel->unlock.lastStage);
    }
    // The buttons are shrunk to 10 below this height, which keeps them inside the band: with a
    // screen height of 1000 they are at most 190 high and the band is 198.
    const double buttonHeight = 0.2 * g.Height_;
    panel->restart = loadButton(scene, "restart", x - 0.3 * g.Width_, bandY,
                                {{"game", panel->game}, {"height", buttonHeight}});
    panel->menuselect = loadButton(scene, "menuselect", x, bandY, {{"height", buttonHeight}});
    // An Open lock passes false for both options. Unlocking passes true for both, so the button
    // starts locked and opens later; any other value locks it with no opening to follow. A
    // nextGame of 0 makes the button lead to the level map.
    panel->continueButton =
        loadButton(scene, "continue", x + 0.3 * g.Width_, bandY,
                   {{"game", panel->unlock.nextGame},
                    {"height", buttonHeight},
                    {"locked", panel->unlock.lock != ContinueLock::Open},
                    {"tounlock", panel->unlock.lock == ContinueLock::Unlocking}});
    return panel;
}

// The panel finds its buttons by name through pieceOf, so they have to be in the list that the
// scene offers as its background pieces. Registering the panel alone would leave it without
// buttons.
void addResultsPieces(ObjectList& list) {
    list.add(std::make_shared<ResultsPanelPrototype>());
    list.add(std::make_shared<ResultsButtonPrototype>(ResultsAction::Restart));
    list.add(std::make_shared<ResultsButtonPrototype>(ResultsAction::Menu));
    list.add(std::make_shared<ResultsButtonPrototype>(ResultsAction::Continue));
}

}  // namespace app
