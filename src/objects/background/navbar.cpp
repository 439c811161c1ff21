/*
 * Builds all pieces of the sidebar once in loadimage and afterwards only shows or hides them. The
 * scene's name picks one of two button tables, and a single loop turns the chosen table into
 * shapes, icons and touch handlers. fold is the one switch between open and closed: it flips the
 * pieces' visibility, adjusts the opacity on request and sets the global pause to match. The open
 * state is not stored but read from the first subimage, so the order of subimages matters.
 */
#include "objects/background/navbar.hpp"

#include "director.hpp"
#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "objects/background/oldlist.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/loader.hpp"
#include "platform/core/log.hpp"
#include "platform/display/shapes.hpp"
#include "platform/engine/engine.hpp"
#include "platform_helpers.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {

namespace {

// Centre y of button row k (from 1).
double rowY(double height, double k) {
    // Rows are 0.18 of the height apart. Row 1 is centred at 1/6 + 0.1 + 0.09, about 0.357 of the
    // height, and row 4 at about 0.897. Fractional rows are allowed.
    return height * (1.0 / 6 + 0.1 + 0.18 * (k - 0.5));
}

}  // namespace

OldNavbar::OldNavbar() : FunctionRecord("backarrow") {
    team = 1;
    shield = 4;
    velocity = 140;
    acceleration = 30;
    turnspeed = 20;
    damage.emplace();
    weaponobject = true;
    logictimer = 50;
}

bool OldNavbar::isOpen() const {
    // Relies on loadimage putting the strip first in subimages. Before loadimage has run the list
    // is empty and the sidebar counts as closed.
    return !subimages.empty() && subimages.front()->isVisible;
}

void OldNavbar::fold(bool opacity) {
    const auto scene = scene_.lock();
    if (!scene || scene->cleaned() || !image) {
        return;
    }
    // Taken before the loop, which changes the strip's visibility and with it the answer of
    // isOpen.
    const bool open = !isOpen();
    for (const auto& piece : subimages) {
        if (piece != halo) {
            piece->isVisible = open;
        }
    }
    // The alphas move only in calls with opacity set, which come from the logo; a tap on the
    // catcher changes visibility and pause alone. origalpha is empty until the first such opening,
    // hence the test before it is read.
    if (opacity) {
        if (open) {
            origalpha = image->alpha;
            image->alpha = 1;
            halo->alpha = 1;
        } else if (origalpha) {
            image->alpha = *origalpha;
            halo->alpha = *origalpha;
        }
    }
    // The pause follows the new state in both layouts, so it is set on opening and lifted on
    // folding back.
    toggleGlobalPause(scene->services(), open);
}

void OldNavbar::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    const auto W = static_cast<float>(g.Width_);
    const auto H = static_cast<float>(g.Height_);
    // Unit of the button column: button and icon sizes are multiples of s, and the centres lie at
    // s / 2 from the left edge.
    const float s = 0.15f * H;
    const bool nohide = option<bool>(passed, "nohide", false);
    scene_ = scene.weak_from_this();
    const std::weak_ptr<SceneContext> weakScene = scene_;
    const std::weak_ptr<Instance> weakSelf = shared_from_this();
    const InstancePtr self = shared_from_this();
    // The bar is captured weakly because the finished handlers are stored in its own fields; a
    // strong pointer there would form a cycle and keep the bar alive for good.
    const auto folding = [weakSelf](bool opacity) {
        return [weakSelf, opacity]() {
            if (const auto bar = std::static_pointer_cast<OldNavbar>(weakSelf.lock())) {
                bar->fold(opacity);
            }
        };
    };
    // Takes a function rather than a name, so the target scene is worked out at the tap and not
    // when the sidebar is built.
    const auto changeTo = [weakScene](std::function<std::string()> target) {
        return [weakScene, target = std::move(target)]() {
            if (const auto context = weakScene.lock(); context && !context->cleaned()) {
                context->director().changeScene(target());
            }
        };
    };
    const auto opens = [weakScene](const char* factory) {
        return [weakScene, factory]() {
            if (const auto context = weakScene.lock(); context && !context->cleaned()) {
                loadBackgroundPiece(*context, factory, 0, 0);
            }
        };
    };

    auto logo = display.newImage(nullptr, "images/navigation/quorvelhead.png");
    // An image without width would divide by zero and stays unscaled. Otherwise the logo becomes
    // 1.3/6 of the screen height wide: at height 768 and an image width of 512 the scale is 166.4
    // / 512 = 0.325.
    if (logo->width() > 0) {
        logo->xScale = logo->yScale = static_cast<float>(round(1.3 / 6 * H / logo->width(), 6));
    }
    // The centre lies a tenth of the logo's width from the edge, so the leftmost 40 percent hang
    // off the screen while the top edge is flush.
    logo->x = 0.1f * logo->width() * logo->xScale;
    logo->y = logo->height() * logo->yScale / 2;
    image = logo;

    auto circle = display.newCircle(nullptr, logo->x, logo->y, 0.8f / 6 * H);
    circle->fill = platform::Paint::solid(fillcolor);
    circle->strokeColor = strokecolor;
    circle->strokeWidth = 6;
    halo = circle;

    auto strip = display.newRect(nullptr, s / 2, 0.6f * H, 0.16f * H, H);
    strip->fill = platform::Paint::solid(strokecolor);
    strip->isVisible = false;
    // Covers the whole screen and is all but invisible; it takes the taps that should fold the
    // sidebar back.
    auto catcher = display.newRect(nullptr, W / 2, H / 2, W, H);
    catcher->alpha = 0.01f;
    setInstance(*catcher, self);
    // The strip has to stay first for isOpen. The buttons are appended behind these three further
    // down.
    subimages = {strip, halo, catcher};
    scene.bins().addToBin("background", self);

    touchlogic = tapHandler(weakScene, logo, folding(true));
    blocktouch = tapHandler(weakScene, catcher, folding(false));
    // With nohide the catcher gets no handler, so a tap beside the buttons cannot fold the
    // sidebar.
    if (!nohide) {
        catcher->onTouch = blocktouch;
    }

    struct Button {
        const char* icon;
        float size;  // of s
        double row;
        // Points at the member that keeps this button's handler, which lets one loop fill a
        // different field for each row.
        platform::TouchHandler* handler;
        std::function<void()> action;
        bool onIcon;
    };
    std::vector<Button> buttons;
    // The earlier level map runs under its own name and shows the map's tabs too.
    const bool gameLayout =
        g.g_scenename != "scenes.menu" && g.g_scenename != "scenes.menu20170712";
    if (gameLayout) {
        // Names the running game's scene, such as "scenes.game3" for game 3. changeTo has checked
        // the scene before calling this, so the 1 is only a fallback.
        const auto restartTarget = [weakScene]() {
            const auto context = weakScene.lock();
            return "scenes.game" + std::to_string(context ? globalsOf(*context).g_currentgame : 1);
        };
        // Both file names are built from the current game at the tap: game 3 shows
        // instructionsgame3.jpg with instructionsgame3.mp3.
        const auto help = [weakScene]() {
            const auto context = weakScene.lock();
            if (!context || context->cleaned()) {
                return;
            }
            const Globals& globals = globalsOf(*context);
            const std::string game = std::to_string(globals.g_currentgame);
            loadBackgroundPiece(
                *context, "spash_background", globals.Width_ / 2, globals.Height_ / 2,
                {{"imagepath", "images/backgrounds/instructionsgame" + game + ".jpg"},
                 {"soundeffect", "instructionsgame" + game + ".mp3"},
                 {"noafter", true}});
        };
        buttons = {
            {"images/navigation/restart.png", 0.9f, 1, &restarttouch, changeTo(restartTarget),
             false},
            {"images/navigation/menu.png", 0.8f, 2, &menutouch,
             changeTo([] { return std::string("scenes.menu"); }), false},
            // Near the bottom edge, below the rows.
            {"images/navigation/help.png", 0.9f, 0.72 / 0.18 + 0.5, &helptouch, help, false}};
    } else {
        buttons = {
            {"images/navigation/settings.png", 0.9f, 1, &settingstouch, opens("settings"), false},
            {"images/navigation/contact.png", 0.9f, 2, &contacttouch, opens("contactus"), false},
            {"images/navigation/info.png", 0.9f, 3, &infostouch, opens("info"), false},
            {"images/navigation/musers.png", 0.9f, 4, &playertouch, opens("playerselection"),
             true}};
    }
    for (Button& button : buttons) {
        const float x = s / 2;
        const auto y = static_cast<float>(rowY(H, button.row));
        platform::DisplayObjectPtr backing;
        if (gameLayout) {
            backing = display.newCircle(nullptr, x, y, 0.6f * s);
        } else {
            // Centred on the screen's left edge and 2 * s wide, so only its right half shows, as a
            // tab of width s with rounded right corners.
            backing = display.newRoundedRect(nullptr, x - s / 2, y, 2 * s, s, 15);
        }
        backing->fill = platform::Paint::solid(fillcolor);
        backing->strokeColor = strokecolor;
        backing->strokeWidth = 5;
        auto icon = display.newImageRect(nullptr, button.icon, button.size * s, button.size * s);
        icon->x = x;
        icon->y = y;
        // Just one of the two objects takes the touch: the icon where onIcon is set, otherwise the
        // shape behind it.
        const platform::DisplayObjectPtr& target = button.onIcon ? icon : backing;
        setInstance(*target, self);
        *button.handler = tapHandler(weakScene, target, button.action);
        target->onTouch = *button.handler;
        subimages.push_back(backing);
        subimages.push_back(icon);
    }

    Bins& bins = scene.bins();
    bins.addToDisplayLevel("displaylevel1", *this, true);
    bins.addToDisplayLevel("displaylevel1", *this);
    // The pieces were built visible and are hidden only now. The logo gets its handler in the same
    // branch, so a nohide sidebar has nothing that could call fold.
    if (!nohide) {
        for (const auto& piece : subimages) {
            if (piece != halo) {
                piece->isVisible = false;
            }
        }
        logo->onTouch = touchlogic;
    }
}

}  // namespace app
