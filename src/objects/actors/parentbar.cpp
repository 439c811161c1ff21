/*
 * Builds the parents' bar as one display group of catcher, strip, tabs and close button, and swaps
 * the panel shown below it. A tab tap runs changeTab, which clears the old panel, looks up the
 * factory of that name in the scene's list and keeps what it makes as the bar's attached instance.
 * Handlers and list hold the bar weakly, and the bar and its handlers hold the scene weakly, so a
 * late tap finds nothing and stops. The close button drops the overlay and changes the scene
 * instead.
 */
#include "objects/actors/parentbar.hpp"

#include <array>

#include "director.hpp"
#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/parents/contact_panel.hpp"
#include "objects/actors/parents/credits_panel.hpp"
#include "objects/actors/parents/info_panel.hpp"
#include "objects/actors/parents/panel_area.hpp"
#include "objects/actors/parents/players_panel.hpp"
#include "objects/actors/parents/pop_change.hpp"
#include "objects/actors/parents/settings_panel.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform_helpers.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {

namespace {

constexpr float kTabGap = 10;
constexpr platform::Color kStripColor{0.16f, 0.27f, 0.33f, 1};

// The picture of a tab's button and the name that changeTab looks up. That name must match a
// factory added in ParentBarList, or a tap on the tab leaves the bar with no panel.
struct Tab {
    const char* image;
    const char* panel;
};
constexpr std::array<Tab, 4> kTabs = {{{"images/navigation/players_button.png", "players"},
                                       {"images/navigation/settings_button.png", "settings"},
                                       {"images/navigation/information_button.png", "info"},
                                       {"images/navigation/contact_button.png", "contactus"}}};

// Holds every touch that reaches it, so nothing beneath the bar and its panels sees one.
platform::TouchHandler catchAll(const std::weak_ptr<SceneContext>& scene,
                                const platform::DisplayObjectWeak& object) {
    return tapHandler(scene, object, {});
}

// The close button: the overlay goes, the intro is built afresh.
void closeArea(const std::weak_ptr<SceneContext>& weakScene) {
    // The lock keeps the context alive through the calls below.
    const auto scene = weakScene.lock();
    if (!scene || scene->cleaned()) {
        return;
    }
    // The overlay and the scroll view leave this scene's bins first, because changeScene moves on
    // from the scene that owns them.
    removeSubEvents(globalsOf(*scene), scene->bins());
    scene->bins().removeContainer(kParentScroll);
    scene->director().changeScene("scenes.intro");
}

}  // namespace

void ParentBar::changeTab(const std::string& tab) {
    const auto scene = parent.lock();
    if (!scene || scene->cleaned() || !isOpen()) {
        return;
    }
    Bins& bins = scene->bins();
    // At most one panel is attached, so the front is all there is to remove. On the first call,
    // from make, there is none.
    if (!attached.empty()) {
        bins.removeItem(attached.front());
    }
    attached.clear();
    // This must come before the new panel is made: a new scrolling panel uses the same container
    // name, and a later removal would take its view away.
    bins.removeContainer(kParentScroll);
    const Scene* record = scene->scene();
    const ObjectsRecord* objects = record ? record->objects() : nullptr;
    const PrototypePtr factory =
        objects && objects->parentbar ? objects->parentbar->find(tab) : nullptr;
    // The old panel has already gone here, so an unknown name leaves the bar open with nothing
    // below it.
    if (!factory) {
        platform::logLine("The parents' bar has no panel named " + tab);
        return;
    }
    // If nothing is made, attached stays empty, which the next call copes with.
    if (InstancePtr panel = scene->transforms().loadInstance(*factory, 0, 0)) {
        attached.push_back(std::move(panel));
    }
}

InstancePtr ParentBarPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                     const Options& /*options*/) const {
    Globals& g = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    const auto w = static_cast<float>(g.Width_);
    const auto h = static_cast<float>(g.Height_);
    auto bar = std::make_shared<ParentBar>(seed, name);
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();

    auto group = display.newGroup();
    auto catcher = display.newRect(group.get(), w / 2, h / 2, w, h);
    // At this alpha the screen-wide catcher is almost invisible, so what lies behind it still
    // shows.
    catcher->alpha = 0.01f;
    catcher->onTouch = catchAll(weakScene, catcher);
    auto strip = display.newRect(group.get(), w / 2, kBarHeight / 2, w, kBarHeight);
    strip->setFillColor(kStripColor);

    // The bar owns the group with these buttons, so a shared pointer in their handlers would let
    // the bar keep itself alive.
    const std::weak_ptr<ParentBar> weakBar = bar;
    float offset = 0;
    for (const Tab& tab : kTabs) {
        auto button = display.newImage(group.get(), tab.image);
        // x is the button's centre. With widths 100 and 80, the first centre is 0 + 50 + 10 = 60
        // and offset becomes 110; the second is 110 + 40 + 10 = 160, which leaves a gap of 10
        // between them.
        button->x = offset + button->width() / 2 + kTabGap;
        button->y = button->height() / 2;
        offset += button->width() + kTabGap;
        const std::string panel = tab.panel;
        button->onTouch = tapHandler(weakScene, button, [weakBar, panel] {
            if (const auto self = weakBar.lock()) {
                self->changeTab(panel);
            }
        });
    }
    auto close = display.newImage(group.get(), "images/navigation/close_button.png");
    close->x = w - close->width() / 2;
    close->y = close->height() / 2;
    close->onTouch = tapHandler(weakScene, close, [weakScene] { closeArea(weakScene); });

    // changeTab returns early without an image or a parent, so both are set before the call at the
    // end, or the players panel would not open.
    bar->image = group;
    bar->subimages = {catcher};
    bar->parent = weakScene;
    g.g_sightlist = true;
    g.g_sightinstance = bar;

    Bins& bins = scene.bins();
    bins.addToBin("background", bar);
    bins.addToDisplayLevel(displaylevel, *bar);
    // The list learns of the bar before the first panel is made, so openBar can already find it by
    // then.
    if (ParentBarList* list = parentBarListOf(scene)) {
        list->bar = bar;
    }
    bar->changeTab("players");
    return bar;
}

ParentBarList::ParentBarList(Scene& scene) : ObjectList(kParentBarListName, scene) {
    add(std::make_shared<PopChangePrototype>());
    add(std::make_shared<ParentBarPrototype>());
    add(std::make_shared<SettingsPanelPrototype>(scene.services()));
    add(std::make_shared<PlayersPanelPrototype>());
    add(std::make_shared<CreditsPanelPrototype>());
    add(std::make_shared<ContactPanelPrototype>());
    add(std::make_shared<InfoPanelPrototype>());
}

// Someone may still hold a bar that the bins have removed, so a successful lock is not enough and
// isOpen is asked too.
std::shared_ptr<ParentBar> ParentBarList::openBar() const {
    auto open = bar.lock();
    return open && open->isOpen() ? open : nullptr;
}

// The pointer is borrowed from the scene's objects record, which owns the list. The cast also
// gives null when the record has no list at all.
ParentBarList* parentBarListOf(SceneContext& scene) {
    const Scene* record = scene.scene();
    const ObjectsRecord* objects = record ? record->objects() : nullptr;
    return objects ? dynamic_cast<ParentBarList*>(objects->parentbar.get()) : nullptr;
}

std::shared_ptr<ObjectList> makeParentBarList(Scene& scene) {
    return std::make_shared<ParentBarList>(scene);
}

void registerParentBarList(ObjectListRegistry& registry) {
    registry.add(kParentBarListName, makeParentBarList);
}

}  // namespace app
