/*
 * Builds the level map from the word list and the loaded player's score rows. columns lays out the
 * walk, stars turns a score row into a total and open flags, and buildColumn makes the pieces; one
 * flag handed from column to column makes the walk order matter. Once load is done, the frame step
 * only moves the background after the scroll position. Flashes and the boat's arrival run on
 * transitions whose callbacks hold scene, icon and boat weakly.
 */
#include "scenes/menu.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "director.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/spine.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/menu.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "scenes/loader.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {

// Offsets, not positions: the icons lie this far left and right of the column's centre, the rows
// are measured down from y0, and the boat's two values count from the left edge of the visible
// part of the map.
constexpr double kIconDx = 110;
constexpr double kTopRow = 215;
constexpr double kBottomRow = 495;
constexpr double kBoatStartDx = -500;
constexpr double kBoatEndDx = 300;

// The order is the order of opening as well as of the icons: the first game opens through the
// column before, each later one through its predecessor, and the last one decides what the next
// column gets.
const std::vector<int> kLetterSequence{1, 2, 3, 5};
const std::vector<int> kReviewSequence{4, 3, 5, 6};
const std::vector<int> kOnlyReviewSequence{1, 4, 3, 6};

Options textOption(const std::vector<std::string>& letters) {
    // Starting from an array keeps the value an array even for an empty list.
    Options list = Options::array();
    for (const auto& letter : letters) {
        list.push_back(letter);
    }
    return list;
}

}  // namespace

MenuScene::MenuScene(SceneContext& context) : Scene(context) {
    makeObjects("menu");
}

// The header's y, from which the other pieces are placed. At a height of 768 it is 128, which puts
// the icon rows at 343 and 623.
double MenuScene::y0() const {
    return services().globals.Height_ - 640;
}

// Empty as well when the scene has no object record or its actors are not a MenuActors list.
std::optional<double> MenuScene::unlockdelay() const {
    if (!objects()) {
        return std::nullopt;
    }
    const auto actors = std::dynamic_pointer_cast<MenuActors>(objects()->actors);
    return actors ? actors->shared->unlockdelay : std::nullopt;
}

// A letter column is keyed by its letter, a review column by the level key of the whole stage. x
// moves on after each column: four letters in stage 1 stand at 240, 713, 1186 and 1659, their
// review at 2132, and stage 2 begins at 2682. A stage without letters still gets its review
// column.
std::vector<MapColumn> MenuScene::columns(const std::vector<std::vector<std::string>>& letterlist) {
    std::vector<MapColumn> walk;
    double x = kFirstColumnX;
    for (std::size_t index = 0; index < letterlist.size(); ++index) {
        const int stage = static_cast<int>(index) + 1;
        const std::vector<std::string>& letters = letterlist[index];
        const std::string key = Sqlclass::levelKey(letters);
        if (stage <= kLastLetterStage) {
            for (const auto& letter : letters) {
                walk.push_back({ColumnKind::Letter, stage, {letter}, letter, kLetterSequence, x});
                x += kLetterStep;
            }
            walk.push_back({ColumnKind::Review, stage, letters, key, kReviewSequence, x});
        } else {
            walk.push_back({ColumnKind::ReviewOnly, stage, letters, key, kOnlyReviewSequence, x});
        }
        x += kReviewStep;
    }
    return walk;
}

// A missing score row counts as no stars. With the sequence 4, 3, 5, 6, carry set and a single
// star in game 4, games 4 and 3 are open and 5 and 6 stay shut, as long as openingStars is 1.
ColumnState MenuScene::stars(const LoadedPlayer& player, int stage, std::string_view key,
                             const std::vector<int>& sequence, bool carry, int openingStars) {
    ColumnState state;
    if (const GameRow* row = player.row(stage, key)) {
        for (int game = 1; game <= 6; ++game) {
            state.stars[game - 1] = row->stars(game);
        }
    }
    // The total takes in all six games, including those that are not in the column's sequence.
    for (const int s : state.stars) {
        state.total_stars += s;
    }
    const bool unlockAll = player.settings && player.settings->unlock_all == 1;
    state.open.fill(unlockAll);
    const auto open = [&state](int game) {
        if (game >= 1 && game <= 6) {
            state.open[game - 1] = true;
        }
    };
    // carry opens the first game without any star; otherwise a player could never begin a new
    // column.
    if (carry && !sequence.empty()) {
        open(sequence.front());
    }
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        // A game that already has a star stays open even if its predecessor falls short of
        // openingStars.
        if (state.starsOf(sequence[i]) >= 1) {
            open(sequence[i]);
        }
        if (i >= 1 && state.starsOf(sequence[i - 1]) >= openingStars) {
            open(sequence[i]);
        }
    }
    return state;
}

// Counts four letters for each letter stage, so it matches columns only for such data. Stage 2
// gives -(4 * 473 + 550) = -2442, which brings its first column from 2682 to 240. At stage 8 both
// formulas give -17094; from there on each stage adds only one review step.
double MenuScene::getXWordlistPosition(int stage) {
    const double letterStage = 4 * kLetterStep + kReviewStep;
    if (stage <= 1) {
        return 0;
    }
    if (stage <= kLastLetterStage + 1) {
        return -letterStage * (stage - 1);
    }
    return -(kLastLetterStage * 4 * kLetterStep + (stage - 1) * kReviewStep);
}

void MenuScene::load() {
    AppServices& app = services();
    Globals& g = app.globals;
    platform::Engine& engine = app.engine;
    unpause();
    registerRuntime();
    const auto W = static_cast<float>(g.Width_);
    const auto H = static_cast<float>(g.Height_);
    const double top = y0();

    // The background, its left edge at x 0.
    if (const auto backdrop = objects()->background->find("background")) {
        backgroundimage_ =
            transforms().loadInstance(*backdrop, W / 2, H / 2, Options{{"imagepath", kBackground}});
        if (backgroundimage_ && backgroundimage_->image) {
            const auto& image = backgroundimage_->image;
            // The image is placed by its centre, so half its scaled width puts the left edge at 0.
            image->x = image->width() * image->xScale / 2;
        }
    }

    // The scroll view "menuscroll" over the screen.
    scrollgroup_ = bins().makeScrollGroup(kMenuScroll, W, H, {.novertscroll = true});

    // The column walk.
    bool carry = true;
    // carry starts true, which opens the first column's first game for a new player. end finishes
    // one step past the last column's centre and limits the wave strip.
    double end = kFirstColumnX;
    for (const MapColumn& column : columns(g.g_letterlist)) {
        buildColumn(column, carry);
        end = column.x + (column.kind == ColumnKind::Letter ? kLetterStep : kReviewStep);
    }

    // The boat, at the player's last stage.
    int last = 1;
    if (g.g_loadedplayer.player) {
        last = app.database.getLastWordList(g.g_loadedplayer.player->id);
    }
    // The offset is zero or negative, so -offset is the content x at the screen's left edge. For
    // stage 2 that is 2442: the boat starts out of view at 1942 and comes to rest at 2742.
    const double offset = getXWordlistPosition(last);
    const auto& actors = *objects()->actors;
    if (const auto factory = actors.find("pembloboat")) {
        boat_ = std::dynamic_pointer_cast<MenuBoat>(
            transforms().loadInstance(*factory, -offset + kBoatStartDx, top - 0.14 * g.Height_));
        if (boat_ && boat_->figure) {
            boat_->figure->setAnimation("forward", true);
        }
    }

    // The wave strip, drawn over the boat's hull and the lighthouses' bases.
    if (const auto factory = actors.find("bigwavetop")) {
        // The pieces' centres lie one screen width apart. With a width of 1000 and end at 2682
        // they are 500, 1500 and 2500.
        for (int k = 0; g.Width_ / 2 + k * g.Width_ <= end; ++k) {
            transforms().loadInstance(*factory, g.Width_ / 2 + k * g.Width_, top - 70);
        }
    }

    if (auto* sounds = dynamic_cast<Sounds*>(&this->sounds())) {
        sounds->playMusic(kMusic);
    }
    if (scrollgroup_) {
        scrollgroup_->scrollToPosition(static_cast<float>(offset), std::nullopt, 0);
    }
    showFlashes();

    const std::weak_ptr<Scene> weak = weak_from_this();
    if (backgroundimage_ && backgroundimage_->image) {
        engine.transitions().to(
            backgroundimage_->image,
            {.time = 10, .onComplete = [weak](const platform::DisplayObjectPtr&) {
                 if (const auto self = std::dynamic_pointer_cast<MenuScene>(weak.lock())) {
                     self->paralaxBackground();
                 }
             }});
    }

    if (const auto slider = objects()->background->find("game_back")) {
        transforms().loadInstance(*slider, 0, 0);
    }
    if (const auto badge = actors.find("playerName")) {
        transforms().loadInstance(*badge, 0, 0);
    }

    // The boat's arrival.
    if (boat_ && boat_->image) {
        // Held weakly, so that a boat dropped before it arrives is not kept alive just to change
        // its animation.
        const std::weak_ptr<MenuBoat> weakBoat = boat_;
        engine.transitions().to(boat_->image,
                                {.x = static_cast<float>(-offset + kBoatEndDx),
                                 .time = 1400,
                                 .delay = 1000,
                                 .onComplete = [weakBoat](const platform::DisplayObjectPtr&) {
                                     if (const auto boat = weakBoat.lock(); boat && boat->figure) {
                                         boat->figure->setAnimation("forwardidle", true);
                                     }
                                 }});
    }

    if (g.firstPlay_) {
        askPlayStructure();
    }
}

// Walks the finished actors bin, so the columns must be built first. Each flashed icon gets its
// own transition on no object, which merely waits out the icon's flashdelay; several flashes
// therefore scroll the map one after the other, as their delays fall due.
void MenuScene::showFlashes() {
    if (!scrollgroup_) {
        return;
    }
    platform::Transitions& transitions = services().engine.transitions();
    const std::weak_ptr<Scene> weak = weak_from_this();
    for (const auto& [id, member] : bins().bin("actors")) {
        const auto icon = std::dynamic_pointer_cast<GameSelect>(member);
        if (!icon || !icon->flashed || !icon->image) {
            continue;
        }
        const std::weak_ptr<GameSelect> weakIcon = icon;
        transitions.to(nullptr, {.time = 0,
                                 .delay = icon->flashdelay,
                                 .onComplete = [weak, weakIcon](const platform::DisplayObjectPtr&) {
                                     const auto self =
                                         std::dynamic_pointer_cast<MenuScene>(weak.lock());
                                     const auto shown = weakIcon.lock();
                                     // A cleaned scene can still be held somewhere, so being alive
                                     // is not enough and retired() is tested too.
                                     if (self && !self->retired() && shown) {
                                         self->scrollIntoView(*shown);
                                     }
                                 }});
    }
}

// Content x plus the scroll position gives screen x. With a width of 1000, position 0 and an icon
// reaching from 950 to 1050, the right edge passes 960, so the target is 960 - 1050 = -90. The
// left edge is tested against that new target and so wins when a piece is too wide for both
// margins. A piece already within the margins causes no scroll.
void MenuScene::scrollIntoView(const Instance& piece) {
    if (!scrollgroup_ || !piece.image) {
        return;
    }
    const double W = services().globals.Width_;
    const double half = piece.image->width() * std::abs(piece.image->xScale) / 2;
    const double left = piece.image->x - half;
    const double right = piece.image->x + half;
    const double position = scrollgroup_->contentPosition().x;
    double target = position;
    if (right + position > W - kFlashMargin) {
        target = W - kFlashMargin - right;
    }
    if (left + target < kFlashMargin) {
        target = kFlashMargin - left;
    }
    if (target != position) {
        scrollgroup_->scrollToPosition(static_cast<float>(target), std::nullopt, kFlashScrollMs);
    }
}

// On entry carry says whether the last game of the column before is open; on return it says the
// same of this column. Columns must therefore be built in walk order.
void MenuScene::buildColumn(const MapColumn& column, bool& carry) {
    const Globals& g = services().globals;
    const ObjectList& actors = *objects()->actors;
    const ColumnState state =
        stars(g.g_loadedplayer, column.stage, column.key, column.sequence, carry);
    // Cleared here so that a column without games hands on false.
    carry = false;
    const bool review = column.kind != ColumnKind::Letter;
    const double top = y0();
    const Options text = textOption(column.text);

    if (const auto lighthouse = actors.find("lighthouse")) {
        transforms().loadInstance(*lighthouse, column.x - kIconDx, top - 0.12 * g.Height_,
                                  Options{{"stars", state.total_stars}});
    }
    if (const auto header = actors.find("header")) {
        transforms().loadInstance(
            *header, column.x, top,
            Options{{"text", text}, {"stage", column.stage}, {"isreview", review}});
    }
    if (const auto icon = actors.find("gameselect")) {
        // Icon places run left to right, upper row first; there are four, which is why the loop
        // stops at four games.
        const double xs[] = {column.x - kIconDx, column.x + kIconDx, column.x - kIconDx,
                             column.x + kIconDx};
        const double ys[] = {top + kTopRow, top + kTopRow, top + kBottomRow, top + kBottomRow};
        for (std::size_t i = 0; i < column.sequence.size() && i < 4; ++i) {
            const int game = column.sequence[i];
            transforms().loadInstance(*icon, xs[i], ys[i],
                                      Options{{"text", text},
                                              {"game", game},
                                              {"stage", column.stage},
                                              {"stars", state.starsOf(game)},
                                              {"unlocked", state.isOpen(game)},
                                              {"isreview", review}});
        }
    }
    if (!column.sequence.empty()) {
        // Being open is enough, a star is not needed: one star in game 3 opens game 5, and with it
        // game 1 of the next letter column.
        carry = state.isOpen(column.sequence.back());
    }
}

void MenuScene::askPlayStructure() {
    AppServices& app = services();
    // The answer may come after the map is gone, so the callback holds only the context, and
    // weakly.
    const std::weak_ptr<SceneContext> weakContext = parent().weak_from_this();
    app.engine.alerts().show(
        kQuestionTitle, kQuestionMessage, {"Normal Play", "Unlock All"},
        [weakContext](const platform::AlertEvent& event) {
            const auto context = weakContext.lock();
            if (!context || event.action != platform::AlertEvent::Action::Clicked) {
                return;
            }
            Sqlclass& database = context->services().database;
            // The index counts the buttons from 1 in the order given above. Closing the question
            // without a click changes nothing.
            if (event.index == 1) {
                database.updateUnlockAll(0);
            } else if (event.index == 2) {
                database.updateUnlockAll(1);
                // Open flags are worked out only while the map is built, so the map is loaded anew
                // to show them. If the player has already left it, the choice is stored but the
                // scene stays as it is.
                if (!context->cleaned()) {
                    context->director().changeScene("scenes.menu");
                }
            }
        });
    // Asked once per run, whatever the answer.
    app.globals.firstPlay_ = false;
}

// With half the image 800 wide and the map scrolled to -2000, x becomes -100 + 800 = 700. When the
// map is pulled right past its start the position is positive, and min holds x at 800.
// Menu20170712Scene uses this as well.
void MenuScene::parallax(const platform::ScrollView* scroll, const InstancePtr& background) {
    if (!scroll || !background || !background->image) {
        return;
    }
    platform::DisplayObject& image = *background->image;
    const float half = image.width() * image.xScale / 2;
    const float target = std::min(scroll->contentPosition().x / 20 + half, half);
    if (image.x != target) {
        image.x = target;
    }
}

void MenuScene::runGame() {
    parallax(scrollgroup_.get(), backgroundimage_);
}

void MenuScene::gameOver() {
    parent().director().changeScene("scenes.game1");
}

void MenuScene::clean() {
    // With these gone, a late runGame passes null to parallax, which then returns.
    backgroundimage_.reset();
    scrollgroup_.reset();
    boat_.reset();
    Scene::clean();
}

}  // namespace app
