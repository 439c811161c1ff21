/*
 * Implements the simple pieces of the earlier screens: mask, backdrop, side menu, sparkle, cross
 * mark and two controls that lead back to the level map. A factory makes the object, its
 * constructor sets fixed fields, and loadimage then reads the passed options, creates the pictures
 * and registers the piece with the scene's bins or display levels. Handlers and delayed callbacks
 * hold the scene weakly, and those that change the scene first check that it has not been cleaned.
 */
#include "objects/background/oldlist_basics.hpp"

#include "director.hpp"
#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "objects/background/back_slider.hpp"
#include "objects/background/backgrounds.hpp"
#include "objects/background/cross.hpp"
#include "objects/background/navbar.hpp"
#include "objects/background/oldlist.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/background/star_sparkle.hpp"
#include "platform/display/shapes.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {

// A release that opens the level map, whatever the scene.
platform::TouchHandler toMenuOnRelease(SceneContext& scene,
                                       const platform::DisplayObjectWeak& object) {
    // The scene is captured weakly because the handler is stored on an object that belongs to it;
    // a release after cleaning does nothing.
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    return tapHandler(weakScene, object, [weakScene]() {
        if (const auto context = weakScene.lock(); context && !context->cleaned()) {
            context->director().changeScene("scenes.menu");
        }
    });
}

}  // namespace

// Loads a picture only: it makes no display object and joins no display level, so nothing appears
// on screen through this call.
void OldMask::loadimage(SceneContext& scene) {
    mask = engineOf(scene).display().pictures().load("images/mask/screenmask.png");
    scene.bins().addToBin("background", shared_from_this());
}

void OldBackground::loadimage(SceneContext& scene) {
    image = makeBackdrop(scene, passed, startx, starty);
    scene.bins().addToBin("background", shared_from_this());
    scene.bins().addToDisplayLevel("displaylevel7", *this);
}

void OldSideMenu::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    const double height = option<double>(passed, "height", 0.9 * g.Height_);
    auto menu = display.newImage(nullptr, "images/menu/sidemenu.png");
    // The menu is scaled to the wanted height and stands in the lower left corner. With H = 600
    // the default height is 540; a picture 1080 high gets scale 0.5, its centre lies at y = 330
    // and its top at 60. A picture without height keeps scale 1, which avoids a division by zero.
    const double scale = menu->height() > 0 ? round(height / menu->height(), 6) : 1;
    menu->xScale = menu->yScale = static_cast<float>(scale);
    const double width = menu->width() * scale;
    menu->x = static_cast<float>(width / 2);
    menu->y = static_cast<float>(g.Height_ - menu->height() * scale / 2);
    image = menu;
    // y comes before x in the initialisers. y is a fraction of the screen height, while x is a
    // fraction of the scaled menu width, so the icons follow the menu sideways but the screen
    // vertically.
    struct Icon {
        const char* path;
        double y;
        double x;
    };
    for (const Icon& icon :
         {Icon{"images/menu/options.png", 0.45, 0.5}, Icon{"images/menu/help.png", 0.65, 0.5},
          Icon{"images/menu/credits.png", 0.85, 0.52}}) {
        auto picture = display.newImage(nullptr, icon.path, static_cast<float>(icon.x * width),
                                        static_cast<float>(icon.y * g.Height_));
        // The icons shrink with the menu: a menu scale of 0.5 gives them 0.4.
        picture->xScale = picture->yScale = static_cast<float>(round(0.8 * scale, 6));
        subimages.push_back(picture);
    }
    Bins& bins = scene.bins();
    bins.addToBin("actors", shared_from_this());
    bins.addToDisplayLevel("displaylevel2", *this);
    bins.addToDisplayLevel("displaylevel2", *this, true);
}

// The record name "star1" differs from the list name "starexplode1", and loadBackgroundPiece needs
// the list name.
OldStarSparkle::OldStarSparkle() : FunctionRecord("star1") {
    shield = 4;
    velocity = 540;
    acceleration = 10;
    turnspeed = 20;
    // Gives the optional a default-built value, so that damage counts as present.
    damage.emplace();
    weaponobject = true;
    logictimer = 25;
}

// Both options have defaults, so a caller may pass none, as the opening continue button does; it
// gets size 0.6 and lifetime 250.
void OldStarSparkle::loadimage(SceneContext& scene) {
    startSparkle(scene, shared_from_this(), "displaylevel1", option<double>(passed, "size", 0.6),
                 option<double>(passed, "lifetime", 250));
}

OldCross::OldCross() : FunctionRecord("cross") {
    weaponobject = true;
}

void OldCross::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    platform::Transitions& transitions = engineOf(scene).transitions();
    auto text =
        makeCrossMark(scene, startx, starty, option<double>(passed, "size", 0.05 * g.Height_));
    image = text;
    Bins& bins = scene.bins();
    bins.addToBin("actors", shared_from_this());
    bins.addToDisplayLevel("displaylevel1", *this);
    // The two transitions on the text run one after the other: it reaches full scale between 1000
    // and 1600 ms, and the fade begins at exactly 1600 and ends at 2000, when the cross is
    // removed.
    transitions.to(text, {.xScale = 1.0f, .yScale = 1.0f, .time = 600, .delay = 1000});
    // With autoremove false there is no fade, and the cross stays until something else removes it.
    if (!option<bool>(passed, "autoremove", true)) {
        return;
    }
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Instance> weakCross = shared_from_this();
    transitions.to(text, {.alpha = 0.0f,
                          .time = 400,
                          .delay = 1600,
                          .onComplete = [weakScene, weakCross](const platform::DisplayObjectPtr&) {
                              removeThrough(weakScene, weakCross);
                          }});
}

OldBackSlider::OldBackSlider() : FunctionRecord("game_back") {
    weaponobject = true;
}

// Leaving takes a slide released above 95. A release at exactly 95 or below puts the slider back
// to 0, and so does one whose scene is already gone or cleaned. Events before the release are
// ignored.
void OldBackSlider::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    sliderListener = [weakScene](const platform::SliderEvent& event) {
        if (event.phase != platform::SliderPhase::Ended) {
            return;
        }
        const auto context = weakScene.lock();
        if (event.value > 95 && context && !context->cleaned()) {
            // Touch focus is given up before the scene changes, while the stage is still reached
            // through this scene.
            engineOf(*context).stage().clearFocus();
            context->director().changeScene("scenes.menu");
            return;
        }
        if (event.target) {
            event.target->setValue(0);
        }
    };
    const std::weak_ptr<Instance> weakSelf = shared_from_this();
    // The slider gets a small forwarder that looks up sliderListener at each event, so replacing
    // the field takes effect at once. The weak pointer avoids a cycle between piece and slider,
    // and the copy keeps the listener alive while it runs.
    auto slider = makeBackSlider(scene, 150, static_cast<float>(0.15 * g.Height_),
                                 [weakSelf](const platform::SliderEvent& event) {
                                     const auto self =
                                         std::static_pointer_cast<OldBackSlider>(weakSelf.lock());
                                     if (self && self->sliderListener) {
                                         const platform::SliderListener call = self->sliderListener;
                                         call(event);
                                     }
                                 });
    // Without a slider the piece keeps its listener but has no image and joins no display level.
    if (!slider) {
        return;
    }
    image = slider;
    menutouch = toMenuOnRelease(scene, slider);
    scene.bins().addToDisplayLevel("displaylevel1", *this);
}

OldBackTab::OldBackTab() : FunctionRecord("game_back") {
    weaponobject = true;
}

void OldBackTab::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    const auto s = static_cast<float>(0.15 * g.Height_);
    auto icon = display.newImageRect(nullptr, "images/navigation/2menu.png", 0.9f * s, 0.9f * s);
    icon->x = s / 2;
    icon->y = static_cast<float>(0.1 * g.Height_);
    image = icon;
    // The tab is twice as wide as it appears, because its centre lies on the left screen edge.
    // With H = 600, s is 90: the icon's centre is at x = 45, the tab's at 0, and of its 180 width
    // the part from 0 to 90 shows, leaving only the right corners visibly rounded.
    auto tab = display.newRoundedRect(nullptr, icon->x - s / 2, icon->y, 2 * s, s, 15);
    tab->setFillColor(253.0f / 255, 202.0f / 255, 0);
    tab->setStrokeColor(183.0f / 255, 132.0f / 255, 0);
    tab->strokeWidth = 5;
    setInstance(*tab, shared_from_this());
    menutouch = toMenuOnRelease(scene, tab);
    // The handler sits on the tab rather than on the icon, so the whole coloured area answers.
    tab->onTouch = menutouch;
    subimages.push_back(tab);
    Bins& bins = scene.bins();
    bins.addToDisplayLevel("displaylevel1", *this, true);
    bins.addToDisplayLevel("displaylevel1", *this);
}

// These keys are what loadBackgroundPiece searches for. The slider and the tab both carry the
// record name "game_back", so only the keys "game_back" and "game_back_old" tell a caller which
// one it gets.
void addOldlistPieces(Oldlist& list) {
    list.add("mask", [] { return std::make_shared<OldMask>(); });
    list.add("background", [] { return std::make_shared<OldBackground>(); });
    list.add("sidemenu", [] { return std::make_shared<OldSideMenu>(); });
    list.add("starexplode1", [] { return std::make_shared<OldStarSparkle>(); });
    list.add("cross", [] { return std::make_shared<OldCross>(); });
    list.add("game_back", [] { return std::make_shared<OldBackSlider>(); });
    list.add("game_back_old", [] { return std::make_shared<OldBackTab>(); });
    list.add("navbar", [] { return std::make_shared<OldNavbar>(); });
}

}  // namespace app
