/*
 * Builds a level map from the column walk and score rules of MenuScene, with its own lists of
 * pieces and with sizes taken as fractions of the screen height. load makes the pieces column by
 * column, handing the open state of each column's last game to the next, then scrolls to the
 * player's last stage. runGame shares MenuScene's parallax, and closeTopLayer deals with a panel
 * lying over the map.
 */
#include "scenes/menu20170712.hpp"

#include "app_services.hpp"
#include "director.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/menu.hpp"
#include "objects/actors/menu20170712.hpp"
#include "objects/background/old_panels.hpp"
#include "objects/background/oldlist.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "scenes/loader.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {

// Of the height: the first column's x, the steps after a letter and a review column, the half
// gap between a row's icons, the header's y and the two rows' y.
constexpr double kFirstX = 0.38;
constexpr double kLetterStep = 0.43;
constexpr double kReviewStep = 0.5;
constexpr double kGap = 0.1;
constexpr double kHeaderY = 0.4;
constexpr double kTopRow = 0.61;
constexpr double kBottomRow = 0.86;

Options lettersValue(const std::vector<std::string>& letters) {
    Options list = Options::array();
    for (const std::string& letter : letters) {
        list.push_back(letter);
    }
    return list;
}

}  // namespace

// makeObjects must come first, since the lists set after it replace those in the record it makes.
Menu20170712Scene::Menu20170712Scene(SceneContext& context) : Scene(context, FrameStep::Screen) {
    makeObjects("menu");
    objects()->actors = makeMenu20170712List(*this);
    objects()->background = makeOldlist(*this);
}

// Stricter than MenuScene's default: the game before needs two stars. One star in game 1 leaves
// game 2 shut, unless game 2 has a star itself or everything is unlocked.
ColumnState Menu20170712Scene::stars(const LoadedPlayer& player, int stage, std::string_view key,
                                     const std::vector<int>& order, bool carry) {
    return MenuScene::stars(player, stage, key, order, carry, 2);
}

// The factors follow from the steps above: 2.22 is four letter steps and a review step, 4 * 0.43 +
// 0.5, and 12.04 is the 28 letter steps of seven stages. At height 1000 stage 2 gives -2220 and
// stage 8 gives -15540. Changing a step means changing these too.
double Menu20170712Scene::getXWordlistPosition(int stage, double height) {
    if (stage <= 1) {
        return 0;
    }
    if (stage <= 7) {
        return -(stage - 1) * 2.22 * height;
    }
    return -(12.04 * height + (stage - 1) * 0.5 * height);
}

void Menu20170712Scene::load() {
    AppServices& app = services();
    Globals& g = app.globals;
    unpause();
    registerRuntime();
    const double W = g.Width_;
    const double H = g.Height_;
    Transforms& make = transforms();
    const ObjectList& pieces = *objects()->background;
    const ObjectList& actors = *objects()->actors;
    // A factory missing from the list is logged and gives null, and the map is built without that
    // piece.
    const auto piece = [&](const ObjectList& list, const char* factory, double x, double y,
                           const Options& options) -> InstancePtr {
        const FunctionFactory function = list.findFunction(factory);
        if (!function) {
            platform::logLine(std::string("The earlier map finds no ") + factory);
            return nullptr;
        }
        return make.loadInstance(function, x, y, options);
    };

    backgroundimage = piece(pieces, "background", W / 2, H / 2,
                            {{"imagepath", "images/backgrounds/menubg1.jpg"},
                             {"color", Options::array({0.5, 0.6, 0.6})}});
    if (backgroundimage && backgroundimage->image) {
        const auto& image = backgroundimage->image;
        image->x = image->width() * image->xScale / 2;
    }
    piece(pieces, "navbar", 0, 0, {{"nohide", true}});
    scrollgroup = bins().makeScrollGroup(kMenuScroll, static_cast<float>(W), static_cast<float>(H),
                                         {.novertscroll = true});

    // The column walk.
    bool carry = true;
    // The x stored in each MapColumn is in MenuScene's fixed steps and is not used here; this one
    // grows by fractions of the height. At height 1000 the first columns stand at 380 and 810.
    double x = kFirstX * H;
    for (const MapColumn& column : MenuScene::columns(g.g_letterlist)) {
        const ColumnState state =
            stars(g.g_loadedplayer, column.stage, column.key, column.sequence, carry);
        carry = false;
        const bool review = column.kind != ColumnKind::Letter;
        const Options text = lettersValue(column.text);
        // Only the review columns of the letter stages get the boat; the later review-only columns
        // get the lighthouse, as letters do.
        piece(actors, column.kind == ColumnKind::Review ? "boat" : "lighthouse", x, 0,
              {{"stars", state.total_stars}});
        piece(actors, "header", x, kHeaderY * H,
              {{"text", text}, {"stage", column.stage}, {"isreview", review}});
        const double xs[] = {x - kGap * H, x + kGap * H, x - kGap * H, x + kGap * H};
        const double ys[] = {kTopRow * H, kTopRow * H, kBottomRow * H, kBottomRow * H};
        for (std::size_t i = 0; i < column.sequence.size() && i < 4; ++i) {
            const int game = column.sequence[i];
            piece(actors, "gameselect", xs[i], ys[i],
                  {{"text", text},
                   {"game", game},
                   {"stage", column.stage},
                   {"stars", state.starsOf(game)},
                   {"unlocked", state.isOpen(game)},
                   {"isreview", review}});
        }
        if (!column.sequence.empty()) {
            // An open last game is enough to open the next column's first one, even though the
            // steps within a column ask for two stars.
            carry = state.isOpen(column.sequence.back());
        }
        x += (column.kind == ColumnKind::Letter ? kLetterStep : kReviewStep) * H;
    }

    if (auto* sounds = dynamic_cast<Sounds*>(&this->sounds())) {
        sounds->playMusic(MenuScene::kMusic);
    }
    int last = 1;
    if (g.g_loadedplayer.player) {
        last = app.database.getLastWordList(g.g_loadedplayer.player->id);
    }
    if (scrollgroup) {
        // The scroll takes 0 ms, so the map starts out at the stage instead of travelling there.
        scrollgroup->scrollToPosition(static_cast<float>(getXWordlistPosition(last, H)),
                                      std::nullopt, 0);
    }
    if (!g.g_playerselected) {
        piece(pieces, "playerselection", W / 2, H / 2, Options::object());
    }
}

void Menu20170712Scene::runGame() {
    MenuScene::parallax(scrollgroup.get(), backgroundimage);
}

void Menu20170712Scene::gameOver() {
    parent().director().changeScene("scenes.game1");
}

// Tells the caller whether there was a layer to close; false leaves the map untouched.
bool Menu20170712Scene::closeTopLayer() {
    Globals& g = services().globals;
    if (!g.g_sightlist) {
        return false;
    }
    const InstancePtr open = g.g_sightinstance.lock();
    // This panel closes itself, so the general steps below are skipped for it.
    if (const auto panel = std::dynamic_pointer_cast<OldParentsPanel>(open)) {
        panel->close();
        return true;
    }
    // The instance is held weakly and may be gone while g_sightlist is still set; the overlay is
    // closed in either case.
    if (open) {
        bins().removeItem(open);
    }
    closeOverlay(parent(), true);
    return true;
}

void Menu20170712Scene::clean() {
    // Dropped before the base clean; parallax returns at once when it is given null.
    backgroundimage.reset();
    scrollgroup.reset();
    Scene::clean();
}

}  // namespace app
