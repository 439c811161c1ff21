/*
 * Turns option sets into the pieces of the earlier level map. The list maps kind names to makers,
 * and a piece's loadimage reads its options, builds and sizes the main picture, then registers the
 * piece in the bins and the scroll view. Taps run through menuPieceTouch with copied values and a
 * weak scene, so a handler keeps neither piece nor scene alive. Icons also share the scene's
 * unlockdelay, so the order in which they are built is the order in which their unlock flashes
 * start.
 */
#include "objects/actors/menu20170712.hpp"

#include <algorithm>
#include <cmath>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/actors/menu.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/display/text.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/menu20170712.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {

// Null when the current scene is not this map, so callers test the result before using its
// unlockdelay.
Menu20170712Scene* mapOf(SceneContext& scene) {
    return dynamic_cast<Menu20170712Scene*>(scene.scene());
}

// Called last in each loadimage, once image is set; a piece that returns early for a missing sheet
// therefore enters neither the bin nor the scroll view. shared_from_this needs the piece to be
// owned by a shared_ptr, as the makers below ensure.
void placeInMap(SceneContext& scene, OldMapPiece& piece) {
    scene.bins().addToBin("actors", piece.shared_from_this());
    scene.bins().addToContainer(kMenuScroll, piece);
}

// A header text in a random game font; scaled uniformly to `fit` wide when wider than `limit`.
void addHeaderText(SceneContext& scene, OldMapHeader& header, const std::string& text, double x,
                   double y, double limit, double fit) {
    Globals& g = globalsOf(scene);
    auto label = engineOf(scene).display().newText(
        nullptr, text, static_cast<float>(x), static_cast<float>(y), randFont(g),
        std::floor(0.11f * static_cast<float>(g.Height_)));
    // Long texts shrink, short ones keep their natural size. With a height of 1000, a single small
    // letter has limit 200 and fit 190, so a label 250 wide gets scale 0.76.
    if (label->width() > limit) {
        label->xScale = label->yScale = static_cast<float>(round(fit / label->width(), 6));
    }
    header.subimages.push_back(label);
}

}  // namespace

Menu20170712List::Menu20170712List(Scene& parent) : ObjectList(kMenu20170712ListName, parent) {}

void Menu20170712List::checkDamage(const InstancePtr& instance) const {
    // The qualifier is needed: inside this method the plain name finds the member itself, not the
    // free function.
    app::checkDamage(DamageVariant::SecondElement, parent().bins(), instance);
}

OldMapPiece::OldMapPiece(std::string name) : FunctionRecord(std::move(name)) {
    team = 1;
    shield = 4;
    damage.emplace();
    weaponobject = true;
}

void OldGameSelect::loadimage(SceneContext& scene) {
    Globals& g = globalsOf(scene);
    const double H = g.Height_;
    text = lettersOption(passed);
    // Sequences exist for games 1 to 6 only, so the number is clamped before it becomes part of a
    // sequence name. Stars are clamped to 0-3 below because iconFrame adds 2 and a sequence has
    // five frames.
    game = std::clamp(option<int>(passed, "game", 1), 1, 6);
    stage = option<int>(passed, "stage", 1);
    unlocked = option<bool>(passed, "unlocked", false);
    const int stars = std::clamp(option<int>(passed, "stars", 0), 0, 3);
    const bool review = option<bool>(passed, "isreview", false);
    Menu20170712Scene* map = mapOf(scene);
    // The first icon starts the delay at 0; later icons find it set and continue from the value
    // left by the last flash.
    if (map && !map->unlockdelay) {
        map->unlockdelay = 0;
    }

    std::vector<platform::SpriteSequence> sequences;
    for (int n = 1; n <= 6; ++n) {
        sequences.push_back({.name = "game" + std::to_string(n),
                             .frames = iconSequenceFrames(n),
                             .time = 300,
                             .loopCount = 1});
    }
    sequences.push_back(
        {.name = "locked", .frames = {5, 10, 15, 20, 25, 30}, .time = 300, .loopCount = 1});
    auto sprite = sheetSprite(scene, review ? "images.menu.reviewicons" : "images.menu.selecticons",
                              sequences);
    // Leaving here also keeps the icon's mark in the unlock queue, since the mark is taken further
    // down.
    if (!sprite) {
        return;
    }
    sprite->setSequence("game" + std::to_string(game));
    // The open frame is set first even for a locked icon, so the scale is always measured on it;
    // the locked frame set later keeps that scale. For game 2 with 3 stars, frame 5 of the
    // sequence is sheet frame 9, while its locked frame 1 is sheet frame 10.
    sprite->setFrame(iconFrame(stars, true));
    sprite->x = static_cast<float>(startx);
    sprite->y = static_cast<float>(starty);
    // Width and height are scaled separately, so the icon fills 0.18 by 0.24 of the screen height
    // whatever the picture's proportions.
    sprite->xScale = static_cast<float>(round(0.18 * H / sprite->width(), 6));
    sprite->yScale = static_cast<float>(round(0.24 * H / sprite->height(), 6));
    image = sprite;
    if (unlocked) {
        const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
        const int s = stage;
        const int n = game;
        const std::vector<std::string> letters = text;
        sprite->onTouch = menuPieceTouch(
            weakScene, sprite, [weakScene, s, n, letters] { openGame(weakScene, s, n, letters); });
    } else {
        sprite->setFrame(iconFrame(stars, false));
    }
    // Taking the mark removes it from the queue, so the flash does not repeat when the map is
    // built again. Without a map the flash starts at delay 0 and the next delay is dropped.
    if (takeUnlockMark(g.g_tounlock, stage, Sqlclass::levelKey(text), game)) {
        flashed = true;
        const double delay = map && map->unlockdelay ? *map->unlockdelay : 0;
        const double next = flashUnlock(scene, sprite, delay);
        if (map) {
            map->unlockdelay = next;
        }
    }
    placeInMap(scene, *this);
}

void OldMapHeader::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    const double H = g.Height_;
    text = lettersOption(passed);
    stage = option<int>(passed, "stage", 1);
    const bool review = option<bool>(passed, "isreview", false);
    auto plate = engineOf(scene).display().newImage(
        nullptr, review ? "images/menu/reviewheader.png" : "images/menu/header.png");
    plate->x = static_cast<float>(startx);
    plate->y = static_cast<float>(starty);
    // Guards the divisions; a plate without a size stays unscaled but is still placed and
    // tappable.
    if (plate->width() > 0 && plate->height() > 0) {
        plate->xScale = static_cast<float>(round(0.38 * H / plate->width(), 6));
        plate->yScale = static_cast<float>(round(0.145 * H / plate->height(), 6));
    }
    image = plate;
    // A single letter appears twice, small on the left and capital on the right, each drawing its
    // own random font. Several letters share one centred label, and an empty list leaves the plate
    // bare.
    if (text.size() == 1) {
        const std::string& letter = text.front();
        addHeaderText(scene, *this, letter, startx - 0.1 * H, starty, 0.2 * H, 0.19 * H);
        addHeaderText(scene, *this, capitalForm(letter), startx + 0.1 * H, starty, 0.2 * H,
                      0.2 * H);
    } else if (!text.empty()) {
        addHeaderText(scene, *this, Sqlclass::levelKey(text), startx, starty, 0.38 * H, 0.37 * H);
    }
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const int s = stage;
    const std::vector<std::string> letters = text;
    plate->onTouch = menuPieceTouch(
        weakScene, plate, [weakScene, s, letters] { openIntroOnly(weakScene, s, letters); });
    placeInMap(scene, *this);
}

void OldMapBeacon::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    const int stars = option<int>(passed, "stars", 0);
    // Both sequences have six frames, so lighthouseFrame serves both. The boat repeats its first
    // picture: 3 stars give frame 2, which is still picture 1 on the boat but picture 2 on the
    // lighthouse.
    const platform::SpriteSequence lightup =
        boat_ ? platform::SpriteSequence{.name = "lightup",
                                         .frames = {1, 1, 2, 3, 4, 5},
                                         .time = 300,
                                         .loopCount = 1}
              : platform::SpriteSequence{
                    .name = "lightup", .start = 1, .count = 6, .time = 300, .loopCount = 1};
    auto sprite =
        sheetSprite(scene, boat_ ? "images.menu.boat" : "images.menu.lighthouse", {lightup});
    if (!sprite) {
        return;
    }
    sprite->setFrame(lighthouseFrame(stars));
    coverBox(*sprite, 0.24 * g.Width_, 0.38 * g.Height_);
    sprite->x = static_cast<float>(startx);
    // Must follow coverBox, because it uses the final yScale. The centre sits half the scaled
    // height above 0.35 of the screen height: at height 1000, a sprite 400 high after scaling gets
    // y 150. The given starty is not used.
    sprite->y = static_cast<float>(0.35 * g.Height_ - sprite->height() * sprite->yScale / 2);
    image = sprite;
    placeInMap(scene, *this);
}

std::shared_ptr<Menu20170712List> makeMenu20170712List(Scene& scene) {
    auto list = std::make_shared<Menu20170712List>(scene);
    // Makers return a fresh record on each call; the picture is built later, by loadimage.
    list->add("gameselect", [] { return std::make_shared<OldGameSelect>(); });
    list->add("header", [] { return std::make_shared<OldMapHeader>(); });
    list->add("lighthouse", [] { return std::make_shared<OldMapBeacon>(false); });
    list->add("boat", [] { return std::make_shared<OldMapBeacon>(true); });
    return list;
}

}  // namespace app
