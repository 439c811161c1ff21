/*
 * Builds the pieces of the level map and reacts to touches on them. The factories read their
 * options, make a sprite, image or figure, scale it, and mostly place it in the map's scroll view;
 * the player's badge goes on a display level instead. Touches on icons and headers pass through
 * menuPieceTouch, which either hands a sideways drag to the scroll view or runs the tap action.
 * Tap actions write the chosen stage, letters and mode to the globals before they change scene.
 * The icons also share one running delay through the list, so that newly unlocked ones flash one
 * after another.
 */
#include "objects/actors/menu.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "director.hpp"
#include "globals.hpp"
#include "helpers.hpp"
#include "images/sheet_registry.hpp"
#include "logic/bins.hpp"
#include "logic/director_object.hpp"
#include "logic/spine.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {

// Two sheets with the same frame order: the isreview option picks one of them and the frame
// arithmetic is the same for both.
constexpr const char* kReviewIcons = "images.menu.reviewicons";
constexpr const char* kLetterIcons = "images.menu.selecticons";
constexpr const char* kLighthouseSheet = "images.menu.lighthouse";
// Sky kept free above a lighthouse, in units of _Height.
constexpr double kLighthouseTopMargin = 0.06;
constexpr const char* kBoatSheet = "images.menu.boat";
constexpr const char* kHeaderImage = "images/menu/header.png";
constexpr const char* kReviewHeaderImage = "images/menu/reviewheader.png";
constexpr const char* kBigWaveImage = "images/menu/bigwavetop.png";
constexpr const char* kWaveImage = "images/menu/wavetop.png";
constexpr const char* kLetterIntro = "scenes.letterintro";

// The drawn size of an icon, whatever the pixel size of the sheet's frames.
constexpr float kIconWidth = 210;
constexpr float kIconHeight = 273;
// The box of the header plate, also used for the wave tile and as the measure for the header's
// texts.
constexpr float kHeaderWidth = 430;
constexpr float kHeaderHeight = 140;
constexpr float kLetterSize = 80;
// The distance between the starts of two flashes. A flash lasts 1300 in all, so the next one
// begins while the previous is fading out.
constexpr double kFlashGap = 1100;

// Finds the state shared by the icons of one map. It is null when the scene has no record, no
// objects or an actor list of another type, so callers must test the result.
std::shared_ptr<MenuShared> sharedOf(SceneContext& scene) {
    Scene* record = scene.scene();
    if (!record || !record->objects() || !record->objects()->actors) {
        return nullptr;
    }
    const auto actors = std::dynamic_pointer_cast<MenuActors>(record->objects()->actors);
    return actors ? actors->shared : nullptr;
}

// Puts the instance in the bin and the map's scroll view.
void placeInMap(SceneContext& scene, const InstancePtr& instance, const char* bin = "actors") {
    scene.bins().addToBin(bin, instance);
    scene.bins().addToContainer(kMenuScroll, *instance);
}

// Empty when no player is loaded; openGame then skips the database write.
std::optional<PlayerId> currentPlayer(const Globals& g) {
    if (g.g_loadedplayer.player) {
        return g.g_loadedplayer.player->id;
    }
    return std::nullopt;
}

// Passes true to coverScale where coverBox passes false, and applies the x and y factors
// separately.
void stretchTo(platform::DisplayObject& object, double boxWidth, double boxHeight) {
    const ScalePair scale = coverScale(boxWidth, boxHeight, object.width(), object.height(), true);
    object.xScale = static_cast<float>(scale.x);
    object.yScale = static_cast<float>(scale.y);
}

// Taps can arrive after the scene is gone, so the scene is locked and tested at the moment of the
// call.
void startLetterIntro(const std::weak_ptr<SceneContext>& weakScene) {
    if (const auto scene = weakScene.lock(); scene && !scene->cleaned()) {
        scene->director().changeScene(kLetterIntro);
    }
}

// ---- gameselect ----

class GameSelectPrototype : public Prototype {
  public:
    // Makes the icon of one game of a stage, showing its stars or its lock.
    GameSelectPrototype() : Prototype("gameselect") {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        Globals& g = globalsOf(scene);
        auto icon = std::make_shared<GameSelect>(seed, name);
        icon->text = lettersOption(options);
        // The range must match the sequences built below: they are named "game1" to "game6", and
        // setSequence needs one of those names.
        icon->game = std::clamp(option<int>(options, "game", 1), 1, 6);
        icon->stage = option<int>(options, "stage", 1);
        icon->unlocked = option<bool>(options, "unlocked", false);
        const int stars = std::clamp(option<int>(options, "stars", 0), 0, 3);
        const auto shared = sharedOf(scene);
        // The first icon starts the shared delay at zero. Later icons find it set and leave the
        // running value alone.
        if (shared && !shared->unlockdelay) {
            shared->unlockdelay = 0;
        }
        const bool review = option<bool>(options, "isreview", false);

        std::vector<platform::SpriteSequence> sequences;
        // Every icon carries the sequences of all six games; the game number only selects which
        // one is active.
        for (int game = 1; game <= 6; ++game) {
            sequences.push_back({.name = "game" + std::to_string(game),
                                 .frames = iconSequenceFrames(game),
                                 .time = 300,
                                 .loopCount = 1});
        }
        auto sprite = sheetSprite(scene, review ? kReviewIcons : kLetterIcons, sequences);
        // Without a sheet the icon comes back with no image, outside bin and map. Its unlock mark
        // stays in the queue, as the code that takes it is not reached.
        if (!sprite) {
            return icon;
        }
        sprite->setSequence("game" + std::to_string(icon->game));
        sprite->setFrame(iconFrame(stars, true));
        sprite->x = static_cast<float>(seed.startx);
        sprite->y = static_cast<float>(seed.starty);
        // The star frame sets the scale; the locked frame keeps it.
        sprite->xScale = static_cast<float>(app::round(kIconWidth / sprite->width(), 6));
        sprite->yScale = static_cast<float>(app::round(kIconHeight / sprite->height(), 6));
        icon->image = sprite;

        const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
        // The sprite owns its touch handler, so a strong pointer inside the handler would keep the
        // sprite alive for good.
        const platform::DisplayObjectWeak weakSprite = sprite;
        if (icon->unlocked) {
            // Copied out so that the handler depends on neither the icon nor the options.
            const int stage = icon->stage;
            const int game = icon->game;
            const std::vector<std::string> letters = icon->text;
            sprite->onTouch = menuPieceTouch(
                weakScene, weakSprite,
                [weakScene, stage, game, letters] { openGame(weakScene, stage, game, letters); });
        } else {
            // Replaces the star frame chosen above. A locked icon still takes touches, but a tap
            // shows the message instead of opening a game.
            sprite->setFrame(iconFrame(stars, false));
            sprite->onTouch = menuPieceTouch(weakScene, weakSprite, [weakScene] {
                if (const auto context = weakScene.lock(); context && !context->cleaned()) {
                    engineOf(*context).alerts().show(kLockedTitle, kLockedMessage, {"OK"});
                }
            });
        }

        // Taking the mark removes it, so the flash plays once and not again when the map is
        // rebuilt. The lock state plays no part in this test.
        if (takeUnlockMark(g.g_tounlock, icon->stage, Sqlclass::levelKey(icon->text), icon->game)) {
            icon->flashed = true;
            icon->flashdelay = flash(scene, sprite);
        }
        placeInMap(scene, icon);
        return icon;
    }

  private:
    // Returns the delay at which the flash starts.
    static double flash(SceneContext& scene, const std::shared_ptr<platform::Sprite>& sprite) {
        const auto shared = sharedOf(scene);
        const double delay = shared && shared->unlockdelay ? *shared->unlockdelay : 0;
        const double next = flashUnlock(scene, sprite, delay);
        if (shared) {
            shared->unlockdelay = next;
        }
        return delay;
    }
};

// ---- header ----

class HeaderPrototype : public Prototype {
  public:
    // Makes the plate above a stage, with its letters on it.
    HeaderPrototype() : Prototype("header") {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        platform::Engine& engine = engineOf(scene);
        Globals& g = globalsOf(scene);
        auto header = std::make_shared<MenuHeader>(seed, name);
        header->text = lettersOption(options);
        header->stage = option<int>(options, "stage", 1);
        const bool review = option<bool>(options, "isreview", false);
        const auto x = static_cast<float>(seed.startx);
        const auto y = static_cast<float>(seed.starty);

        auto plate = engine.display().newImage(nullptr, review ? kReviewHeaderImage : kHeaderImage);
        plate->x = x;
        plate->y = y;
        stretchTo(*plate, kHeaderWidth, kHeaderHeight);
        header->image = plate;

        // Adds one label and shrinks it when it exceeds maxWidth. The factor is a share of the
        // full plate: a single letter 250 wide exceeds 215 and is brought to 0.45 * 430 = 193.5, a
        // scale of 0.774. The labels become subimages, so they must exist before placeInMap.
        const auto makeText = [&](const std::string& text, float tx, float maxWidth,
                                  float fitFactor) {
            auto label = engine.display().newText(nullptr, text, tx, y, randFont(g), kLetterSize);
            if (label->width() > maxWidth) {
                const auto s =
                    static_cast<float>(app::round(fitFactor * kHeaderWidth / label->width(), 6));
                label->xScale = s;
                label->yScale = s;
            }
            header->subimages.push_back(label);
        };
        // One letter is shown twice, as given and as a capital, centred on the two halves of the
        // plate. Several letters share one centred label, and an empty list leaves the plate
        // blank.
        if (header->text.size() == 1) {
            const std::string& letter = header->text.front();
            makeText(letter, x - kHeaderWidth / 4, kHeaderWidth / 2, 0.45f);
            makeText(capitalForm(letter), x + kHeaderWidth / 4, kHeaderWidth / 2, 0.45f);
        } else if (!header->text.empty()) {
            makeText(Sqlclass::levelKey(header->text), x, kHeaderWidth, 0.95f);
        }

        const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
        const int stage = header->stage;
        const std::vector<std::string> letters = header->text;
        // The handler sits on the plate alone; the labels get none. A tap opens the introduction
        // without a game.
        plate->onTouch = menuPieceTouch(weakScene, plate, [weakScene, stage, letters] {
            openIntroOnly(weakScene, stage, letters);
        });
        placeInMap(scene, header);
        return header;
    }
};

// ---- lighthouse ----

class LighthousePrototype : public Prototype {
  public:
    // Makes the lighthouse, whose frame shows how many stars were won. It gets no touch handler
    // here; lighthouseTouchlogic builds one.
    LighthousePrototype() : Prototype("lighthouse") {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        const Globals& g = globalsOf(scene);
        auto instance = std::make_shared<MenuLighthouse>(seed, name);
        instance->game = option<int>(options, "game", 1);
        auto sprite =
            sheetSprite(scene, kLighthouseSheet,
                        {{.name = "lightup", .start = 1, .count = 6, .time = 300, .loopCount = 1}});
        if (!sprite) {
            return instance;
        }
        // The frame comes first, as the size used for scaling is read from the sprite.
        sprite->setFrame(lighthouseFrame(option<int>(options, "stars", 0)));
        coverBox(*sprite, 0.24 * g.Width_, 0.38 * g.Height_);
        // Its top carries the star-total light: never higher than the sky above its base, which
        // also keeps it clear of the player's badge.
        const double room = seed.starty - kLighthouseTopMargin * g.Height_;
        const double high = sprite->height() * sprite->yScale;
        // Both axes shrink by the same factor, which keeps the shape. At _Height 1000 with the
        // base at 360, room is 300; a sprite 400 high is multiplied by 0.75. A base at or above
        // the margin gives no positive room and leaves the size alone.
        if (high > room && room > 0) {
            const auto fit = static_cast<float>(room / high);
            sprite->xScale *= fit;
            sprite->yScale *= fit;
        }
        // Anchored at its foot, so starty is the ground line and the height extends upwards from
        // it.
        sprite->setAnchor(0.5f, 1);
        sprite->x = static_cast<float>(seed.startx);
        sprite->y = static_cast<float>(seed.starty);
        instance->image = sprite;
        placeInMap(scene, instance);
        return instance;
    }
};

// ---- boat (the star-total sprite no screen makes) ----

class StarBoatPrototype : public Prototype {
  public:
    StarBoatPrototype() : Prototype("boat") {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        const Globals& g = globalsOf(scene);
        auto instance = std::make_shared<Instance>(seed, name);
        // Sheet frame 1 is listed twice to give six positions for lighthouseFrame's results 1 to
        // 6. Positions 1 and 2 look the same, so the picture first changes at five stars.
        auto sprite = sheetSprite(
            scene, kBoatSheet,
            {{.name = "lightup", .frames = {1, 1, 2, 3, 4, 5}, .time = 300, .loopCount = 1}});
        if (!sprite) {
            return instance;
        }
        sprite->setFrame(lighthouseFrame(option<int>(options, "stars", 0)));
        coverBox(*sprite, 0.24 * g.Width_, 0.38 * g.Height_);
        sprite->x = static_cast<float>(seed.startx);
        // The vertical start of the seed is not used. Taking off half the drawn height puts the
        // lower edge of a centred sprite at 0.35 of the screen: at _Height 1000 a sprite 200 high
        // gets y 250.
        sprite->y = static_cast<float>(0.35 * g.Height_ - sprite->height() * sprite->yScale / 2);
        instance->image = sprite;
        placeInMap(scene, instance);
        return instance;
    }
};

// ---- wave tiles ----

class BigWaveTopPrototype : public Prototype {
  public:
    // Makes a strip as wide as the screen whose lower edge lies on starty.
    BigWaveTopPrototype() : Prototype("bigwavetop") {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& /*options*/) const override {
        const Globals& g = globalsOf(scene);
        auto instance = std::make_shared<Instance>(seed, name);
        auto image = engineOf(scene).display().newImage(nullptr, kBigWaveImage);
        stretchTo(*image, g.Width_, 0.09 * g.Height_);
        image->setAnchor(0.5f, 1);
        image->x = static_cast<float>(seed.startx);
        image->y = static_cast<float>(seed.starty);
        instance->image = image;
        placeInMap(scene, instance);
        return instance;
    }
};

// Makes a small wave tile in the same box as a header plate, 430 by 140, placed by its own
// position without moving the anchor.
class WaveTopPrototype : public Prototype {
  public:
    WaveTopPrototype() : Prototype("wavetop") {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& /*options*/) const override {
        auto instance = std::make_shared<Instance>(seed, name);
        auto image = engineOf(scene).display().newImage(nullptr, kWaveImage);
        stretchTo(*image, kHeaderWidth, kHeaderHeight);
        image->x = static_cast<float>(seed.startx);
        image->y = static_cast<float>(seed.starty);
        instance->image = image;
        placeInMap(scene, instance);
        return instance;
    }
};

// ---- pembloboat ----

class BoatPrototype : public Prototype {
  public:
    // Makes the animated boat of the map from a Spine skeleton.
    BoatPrototype() : Prototype("pembloboat") {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& /*options*/) const override {
        platform::Engine& engine = engineOf(scene);
        auto boat = std::make_shared<MenuBoat>(seed, name);
        SpineConfig config{.skeleton = "images/spines/boat.json",
                           .atlaspath = "images/spines/boat.atlas",
                           .imagepath = "images/spines/boat.png",
                           .scale = 0.5f,
                           .x = static_cast<float>(seed.startx),
                           .y = static_cast<float>(seed.starty)};
        boat->figure = std::make_shared<Spine>(engine.files(), engine.display().pictures(), config);
        // The mixes form a ring: forward, roddown, rodup, leave and forward again. They soften
        // those changes in that direction; a change between another pair has no mix set here.
        boat->figure->setMix("forward", "roddown", 0.1f);
        boat->figure->setMix("roddown", "rodup", 0.1f);
        boat->figure->setMix("rodup", "leave", 0.1f);
        boat->figure->setMix("leave", "forward", 0.1f);
        // adoptFigure receives the bins itself, so this factory does not use placeInMap and adds
        // just the scroll view.
        adoptFigure(boat, boat->figure, scene.bins());
        scene.bins().addToContainer(kMenuScroll, *boat);
        return boat;
    }
};

// ---- playerName ----

class PlayerNamePrototype : public Prototype {
  public:
    // Makes the name badge at the right edge of the screen. It goes to a display level and not
    // into the scroll view, so it stays put while the map moves.
    PlayerNamePrototype() : Prototype("playerName") { displaylevel = "displaylevel3"; }

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& /*options*/) const override {
        platform::Engine& engine = engineOf(scene);
        const Globals& g = globalsOf(scene);
        auto badge = std::make_shared<PlayerBadge>(seed, name);
        badge->text = g.g_loadedplayer.player ? g.g_loadedplayer.player->name : "";
        auto text =
            engine.display().newText(nullptr, shownName(badge->text), 0, 0, "Happy Monkey", 80);
        text->setFillColor(1, 1, 1);
        const double room = 0.2 * g.Width_;
        // A name wider than a fifth of the screen is shrunk in both directions, to two decimals.
        // Shorter names keep their full size.
        if (text->width() > room) {
            const auto s = static_cast<float>(app::round(room / text->width(), 2));
            text->xScale = s;
            text->yScale = s;
        }
        // The drawn width, after scaling; both positions below depend on it. With _Width 1000 and
        // w 200 the name is centred at 890 and ends at 990, while the tab is centred at 925, 320
        // wide, and runs from 765 to 1085, so its right end lies off the screen.
        const double w = text->width() * text->xScale;
        const auto y = static_cast<float>(0.23 * g.Height_);
        text->x = static_cast<float>(g.Width_ - w / 2 - 10);
        text->y = y;
        auto tab =
            engine.display().newRoundedRect(nullptr, static_cast<float>(g.Width_ - w / 2 + 25), y,
                                            static_cast<float>(w + 120), 110, 30);
        tab->setFillColor(0.04f, 0.18f, 0.08f);
        tab->setStrokeColor(0.85f, 0.68f, 0.16f);
        tab->strokeWidth = 6;
        badge->image = text;
        badge->subimages.push_back(tab);
        Bins& bins = scene.bins();
        // The tab joins before the name so that it lies beneath it. That is why the two objects
        // are added by hand: the badge's image is the text and its subimage is the tab, the
        // reverse of the drawing order.
        bins.addToDisplayLevel(displaylevel, tab);
        bins.addToDisplayLevel(displaylevel, text);
        badge->displaylevel = displaylevel;
        bins.addToBin("background", badge);
        return badge;
    }
};

}  // namespace

// sharedOf recognises the list by this type. A plain ObjectList with the same prototypes would
// still build icons, but their flashes would not queue.
MenuActors::MenuActors(Scene& parent) : ObjectList(kMenuActorsName, parent) {
    add(std::make_shared<GameSelectPrototype>());
    add(std::make_shared<HeaderPrototype>());
    add(std::make_shared<LighthousePrototype>());
    add(std::make_shared<BigWaveTopPrototype>());
    add(std::make_shared<BoatPrototype>());
    add(std::make_shared<PlayerNamePrototype>());
    add(std::make_shared<WaveTopPrototype>());
    add(std::make_shared<StarBoatPrototype>());
}

// Accepts one letter or a list of them: "a" gives one entry, and ["a", 3, "b"] gives "a" and "b",
// since entries that are not strings are dropped. Null options, a missing key or another type give
// an empty list.
std::vector<std::string> lettersOption(const Options& options) {
    std::vector<std::string> letters;
    if (!options.is_object()) {
        return letters;
    }
    const auto found = options.find("text");
    if (found == options.end()) {
        return letters;
    }
    if (found->is_string()) {
        letters.push_back(found->get<std::string>());
    } else if (found->is_array()) {
        for (const auto& letter : *found) {
            if (letter.is_string()) {
                letters.push_back(letter.get<std::string>());
            }
        }
    }
    return letters;
}

// Looks for a mark by stage, then letter key, then game, and removes it when it is set. A missing
// or false mark returns false and leaves the queue untouched.
bool takeUnlockMark(UnlockQueue& queue, int stage, const std::string& key, int game) {
    const auto byStage = queue.find(stage);
    if (byStage == queue.end()) {
        return false;
    }
    const auto byKey = byStage->second.find(key);
    if (byKey == byStage->second.end()) {
        return false;
    }
    const auto mark = byKey->second.find(game);
    if (mark == byKey->second.end() || !mark->second) {
        return false;
    }
    // Clears from the inside out, because erasing an outer entry destroys the maps within it.
    // Taking game 3 from a queue that holds just stage 2, key "ab", game 3 leaves the queue empty,
    // with no hollow entries behind.
    byKey->second.erase(mark);
    if (byKey->second.empty()) {
        byStage->second.erase(byKey);
    }
    if (byStage->second.empty()) {
        queue.erase(byStage);
    }
    return true;
}

// The result is null when the sheet has no image, and callers must then return before touching the
// sprite. The sprite has no parent yet; placing it is the caller's task.
std::shared_ptr<platform::Sprite> sheetSprite(SceneContext& scene, const char* module,
                                              std::vector<platform::SpriteSequence> sequences) {
    platform::Engine& engine = engineOf(scene);
    SheetRegistry& sheets = scene.services().sheets();
    const LoadedSheet sheet = sheets.getSheet(engine.display(), module);
    if (!sheet.imageSheet) {
        platform::logLine("Level map: no sprite sheet " + std::string(module));
        return nullptr;
    }
    return engine.display().newSprite(nullptr, sheet.imageSheet, std::move(sequences));
}

void coverBox(platform::DisplayObject& object, double boxWidth, double boxHeight) {
    const ScalePair scale = coverScale(boxWidth, boxHeight, object.width(), object.height(), false);
    object.xScale = static_cast<float>(scale.x);
    object.yScale = static_cast<float>(scale.y);
}

// Starts the letter introduction that leads into a game. The strong context taken here keeps the
// services usable after the scene change.
void openGame(const std::weak_ptr<SceneContext>& weakScene, int stage, int game,
              const std::vector<std::string>& letters) {
    const auto context = weakScene.lock();
    if (!context || context->cleaned()) {
        return;
    }
    AppServices& services = context->services();
    Globals& g = services.globals;
    // Set before the switch, so the next scene finds the complete choice. The introonly flag has
    // to be reset, as an earlier tap on a header leaves it true.
    g.g_currentwordset = stage;
    g.g_currentletters = letters;
    g.g_currentgame = game;
    g.g_introonly = false;
    context->director().changeScene(kLetterIntro);
    // Written after the switch; the map reads it when it is next built.
    if (const auto player = currentPlayer(g)) {
        services.database.updateLastWordList(*player, stage);
    }
}

// Brightens the sprite from 0 to 0.8 over 300, holds it, and fades it back from 1000 to 1300, all
// counted from the delay. With delay 1100 the fade begins at 2100, and 2200 is returned as the
// next start.
double flashUnlock(SceneContext& scene, const std::shared_ptr<platform::Sprite>& sprite,
                   double delay) {
    sprite->effect = platform::FillEffect::Exposure;
    sprite->effectParam = 0;
    platform::Transitions& transitions = engineOf(scene).transitions();
    transitions.to(sprite, {.effectParam = 0.8f, .time = 300, .delay = delay});
    transitions.to(sprite, {.effectParam = 0.0f, .time = 300, .delay = delay + 1000});
    return delay + kFlashGap;
}

// The counterpart of openGame for a header: it sets introonly, leaves g_currentgame as it was, and
// stores no last word list for the player.
void openIntroOnly(const std::weak_ptr<SceneContext>& weakScene, int stage,
                   const std::vector<std::string>& letters) {
    const auto context = weakScene.lock();
    if (!context || context->cleaned()) {
        return;
    }
    Globals& globals = globalsOf(*context);
    globals.g_currentwordset = stage;
    globals.g_currentletters = letters;
    globals.g_introonly = true;
    startLetterIntro(weakScene);
}

// Maps a star total to a frame from 1 to 6: 0 to 2 stars give 1, 3 and 4 give 2, 5 and 6 give 3, 7
// and 8 give 4, 9 to 11 give 5, and 12 or more give 6. A negative total also gives 1.
int lighthouseFrame(int stars) {
    if (stars < 3) {
        return 1;
    }
    if (stars < 5) {
        return 2;
    }
    if (stars < 7) {
        return 3;
    }
    if (stars < 9) {
        return 4;
    }
    if (stars < 12) {
        return 5;
    }
    return 6;
}

// A game owns five neighbouring sheet frames, the last being the locked picture. The sequence
// moves that one to the front: game 1 gives 5, 1, 2, 3, 4 and game 2 gives 10, 6, 7, 8, 9.
// iconFrame relies on this order.
std::vector<int> iconSequenceFrames(int game) {
    const int last = 5 * game;
    return {last, last - 4, last - 3, last - 2, last - 1};
}

// Returns a position within the sequence, not a sheet frame. Locked is 1, and 0 to 3 stars are 2
// to 5, so game 2 with three stars is position 5, sheet frame 9.
int iconFrame(int stars, bool unlocked) {
    return unlocked ? std::clamp(stars, 0, 3) + 2 : 1;
}

// Changes the first byte only, so "ab" becomes "Ab". The cast to unsigned char is required,
// because toupper is undefined for negative values other than EOF.
std::string capitalForm(std::string letter) {
    if (!letter.empty()) {
        letter.front() =
            static_cast<char>(std::toupper(static_cast<unsigned char>(letter.front())));
    }
    return letter;
}

platform::TouchHandler menuPieceTouch(const std::weak_ptr<SceneContext>& scene,
                                      const platform::DisplayObjectWeak& object,
                                      std::function<void()> action) {
    // Whether this object holds the touch it was pressed with.
    auto pressed = std::make_shared<bool>(false);
    // The handler may be copied, and the shared flag lets all copies see the same press.
    return [scene, object, pressed, action = std::move(action)](const platform::TouchEvent& event) {
        const auto context = scene.lock();
        if (!context || context->cleaned()) {
            return true;
        }
        platform::Stage& stage = engineOf(*context).stage();
        const auto self = object.lock();
        switch (event.phase) {
            case platform::TouchPhase::Began:
                *pressed = true;
                // The focus sends the rest of this touch to the piece even when the finger leaves
                // it. The lower alpha shows the press.
                if (self) {
                    stage.setFocus(self, event.id);
                    self->alpha = 0.8f;
                }
                break;
            case platform::TouchPhase::Moved:
                // Only sideways travel counts, measured from where the touch began. Clearing the
                // flag first means that lifting the finger later does not run the action.
                if (*pressed && std::abs(event.x - event.xStart) > kHandOverDistance) {
                    *pressed = false;
                    if (self) {
                        self->alpha = 1;
                    }
                    stage.clearFocus(event.id);
                    // Given up by the piece first, the touch then passes to the scroll view with
                    // the current event, so one gesture goes on as a scroll.
                    if (const auto view = context->bins().container(kMenuScroll)) {
                        view->takeFocus(event);
                    }
                }
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                // Skips touches that did not begin here and those already handed to the scroll
                // view.
                if (*pressed) {
                    *pressed = false;
                    // A copy: the action may switch scene and so remove this object.
                    const std::function<void()> call = action;
                    if (call) {
                        call();
                    }
                    // Still valid after a scene change, since the locked context and self live
                    // until the handler returns.
                    stage.clearFocus(event.id);
                    if (self) {
                        self->alpha = 1;
                    }
                }
                break;
        }
        return true;
    };
}

// Returns a handler for the caller to attach. It holds the lighthouse weakly, since the lighthouse
// owns the image that would own the handler. The game number is read at the tap, so game 4 opens
// "scenes.game4" directly, without the letter introduction.
platform::TouchHandler lighthouseTouchlogic(SceneContext& scene,
                                            const std::shared_ptr<MenuLighthouse>& lighthouse) {
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<MenuLighthouse> weak = lighthouse;
    return tapHandler(weakScene, lighthouse->image, [weakScene, weak] {
        const auto context = weakScene.lock();
        const auto self = weak.lock();
        if (context && !context->cleaned() && self) {
            context->director().changeScene("scenes.game" + std::to_string(self->game));
        }
    });
}

// Returned as the base type; sharedOf casts back to MenuActors when it needs the shared delay.
std::shared_ptr<ObjectList> makeMenuActors(Scene& scene) {
    return std::make_shared<MenuActors>(scene);
}

}  // namespace app
