/*
 * Assembles the background list of the earlier screens and supplies what its pieces share. The
 * registry calls makeOldlist for a scene, the add functions fill the list with factories, and
 * loadBackgroundPiece later finds one by name and has the scene's transforms build the instance.
 * Panels get their common frame from buildMenuBasics, which leaves registration to the caller.
 * openOverlay and closeOverlay keep the overlay flag, the overlay instance and the music volume in
 * step through the globals.
 */
#include "objects/background/oldlist.hpp"

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/sounds.hpp"
#include "logic/transforms.hpp"
#include "objects/background/backgrounds.hpp"
#include "objects/background/old_badges.hpp"
#include "objects/background/old_panels.hpp"
#include "objects/background/old_players.hpp"
#include "objects/background/old_results.hpp"
#include "objects/background/oldlist_basics.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/loader.hpp"
#include "objects/weapons/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {

namespace {

constexpr platform::Color kStroke{208.0f / 255, 178.0f / 255, 70.0f / 255, 1};
constexpr platform::Color kFill{0.1f, 0.1f, 0.2f, 1};
constexpr platform::Color kTitle{203.0f / 255, 234.0f / 255, 245.0f / 255, 1};

// Takes its colours from the panel, so strokecolor and fillcolor must be set before the first box
// is styled.
void styleBox(platform::DisplayObject& box, const OldPanel& panel, float strokeWidth) {
    box.fill = platform::Paint::solid(panel.fillcolor);
    box.strokeColor = panel.strokecolor;
    box.strokeWidth = strokeWidth;
}

// A one-line text in the menu font scaled uniformly to `height`.
std::shared_ptr<platform::Text> barText(SceneContext& scene, const std::string& text,
                                        double height) {
    const Globals& g = globalsOf(scene);
    auto label = engineOf(scene).display().newText(nullptr, text, 0, 0, getFont(g),
                                                   static_cast<float>(height));
    // The measured height of a text can differ from the font size asked for, so the rest is made
    // up by scaling: 60 wanted and 80 measured gives 0.75. width() does not include this scale, so
    // callers multiply by xScale. A label without height keeps its scale.
    if (label->height() > 0) {
        label->xScale = label->yScale = static_cast<float>(round(height / label->height(), 6));
    }
    label->setFillColor(kTitle);
    return label;
}

}  // namespace

void openOverlay(SceneContext& scene, const InstancePtr& panel) {
    Globals& g = globalsOf(scene);
    g.g_sightlist = true;
    g.g_sightinstance = panel;
    if (Sounds* sounds = soundsOf(scene)) {
        sounds->musicVolume(0.03);
    }
}

void closeOverlay(SceneContext& scene, bool restoreMusic) {
    Globals& g = globalsOf(scene);
    g.g_sightinstance.reset();
    g.g_sightlist = false;
    Sounds* sounds = soundsOf(scene);
    // Without `restoreMusic` the volume stays as it is, which is 0.03 if nothing changed it since
    // openOverlay. A player without stored settings gets full volume, 1.
    if (restoreMusic && sounds) {
        sounds->musicVolume(g.g_loadedplayer.settings ? g.g_loadedplayer.settings->music_volume
                                                      : 1);
    }
}

InstancePtr loadBackgroundPiece(SceneContext& scene, std::string_view factory, double x, double y,
                                const Options& options) {
    // A missing scene record, objects record or background list ends like an unknown name: a log
    // line and null. Callers must therefore expect null.
    const Scene* record = scene.scene();
    const ObjectsRecord* objects = record ? record->objects() : nullptr;
    const FunctionFactory make =
        objects && objects->background ? objects->background->findFunction(factory) : nullptr;
    if (!make) {
        platform::logLine("No " + std::string(factory) + " in the background list of " +
                          scene.scenename());
        return nullptr;
    }
    // Options that are not a JSON object are replaced by an empty one, so the piece falls back to
    // its defaults.
    return scene.transforms().loadInstance(make, x, y,
                                           options.is_object() ? options : Options::object());
}

Oldlist::Oldlist(Scene& parent) : ObjectList(std::string(kOldlistName), parent) {}

void Oldlist::checkDamage(const InstancePtr& instance) const {
    // The app:: is needed: inside the class the plain name finds this one-argument member and
    // hides the free function.
    app::checkDamage(DamageVariant::SecondElement, parent().bins(), instance);
}

// The panel must already be owned by a shared_ptr, because shared_from_this is called on it.
// menutitle must be set beforehand, since its text is drawn here, while blocktouch may be set
// later, since it is read at the moment of the tap.
OldPanel& Oldlist::buildMenuBasics(SceneContext& scene, OldPanel& panel) {
    const Globals& g = globalsOf(scene);
    platform::Display& display = engineOf(scene).display();
    const auto W = static_cast<float>(g.Width_);
    const auto H = static_cast<float>(g.Height_);
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Instance> weakPanel = panel.shared_from_this();
    // Holds the panel weakly, as the panel owns the images that store this handler and a strong
    // pointer would form a cycle. The function is copied before the call, so it stays intact even
    // if it clears or replaces blocktouch.
    const auto close = [weakPanel]() {
        const auto self = std::static_pointer_cast<OldPanel>(weakPanel.lock());
        if (self && self->blocktouch) {
            const std::function<void()> call = self->blocktouch;
            call();
        }
    };
    const InstancePtr self = panel.shared_from_this();

    auto backdrop = display.newRect(nullptr, W / 2, H / 2, W, H);
    backdrop->alpha = 0.6f;
    setInstance(*backdrop, self);
    backdrop->onTouch = tapHandler(weakScene, backdrop, close);
    panel.image = backdrop;
    // Emptied first, so that building the frame again on the same panel does not keep the earlier
    // pieces.
    panel.subimages.clear();
    panel.strokecolor = kStroke;
    panel.fillcolor = kFill;

    auto icon = display.newImage(nullptr, "images/navigation/settingsnw.png");
    // The icon becomes 1.7 / 6 of the screen height wide. With H = 600 that is 170, its centre
    // lies at x = 102 - 85 = 17, and its right edge at 102, so part of it hangs over the left
    // screen edge.
    if (icon->width() > 0) {
        icon->xScale = icon->yScale = static_cast<float>(round(1.7 / 6 * H / icon->width(), 6));
    }
    const float iconWidth = icon->width() * icon->xScale;
    const float iconHeight = icon->height() * icon->yScale;
    icon->x = 0.17f * H - iconWidth / 2;
    icon->y = 0.4f * iconHeight;
    setInstance(*icon, self);
    icon->onTouch = tapHandler(weakScene, icon, close);
    panel.headicon = icon;

    auto halo = display.newCircle(nullptr, icon->x, icon->y, 0.8f / 6 * H);
    styleBox(*halo, panel, 6);
    panel.halo = halo;

    auto bar = display.newRoundedRect(nullptr, W / 2, icon->y, 0.98f * W, 0.12f * H, 30);
    styleBox(*bar, panel, 5);
    panel.subimages.push_back(bar);

    auto title = barText(scene, panel.menutitle, 0.11 * H);
    title->setAnchor(0, 0.5f);
    // Left-anchored so that a title of whatever length begins just beyond the icon: with H = 600,
    // at 17 + 93.5 = 110.5.
    title->x = icon->x + 0.55f * iconWidth;
    title->y = bar->y;
    panel.subimages.push_back(title);

    // The "X" shows where the panel closes; a tap there reaches the backdrop.
    auto cross = barText(scene, "X", 0.11 * H);
    // The centre of the "X" lies one of its own widths inside the bar's right end, which leaves
    // half a width free beside it.
    const float crossWidth = cross->width() * cross->xScale;
    cross->x = bar->x + bar->width() / 2 - crossWidth;
    cross->y = bar->y;
    panel.subimages.push_back(cross);

    const float bodyWidth = W - 1.3f / 6 * H;
    const float bodyHeight = 0.75f * H;
    auto body = display.newRoundedRect(nullptr, 0.55f * W, 0.6f * H, bodyWidth, bodyHeight, 45);
    styleBox(*body, panel, 5);
    panel.subimages.push_back(body);

    // Using 0.48 instead of 0.5 insets the content corner by 2% of the box. With W = 1000 and H =
    // 600 the body is 870 by 450 around (550, 360), so its corner is (115, 135) and the content
    // starts at (132.4, 144).
    panel.xside = body->x - 0.48 * bodyWidth;
    panel.yside = body->y - 0.48 * bodyHeight;
    panel.menuscreenwidth = bodyWidth;
    panel.menuscreenheight = bodyHeight;
    return panel;
}

std::shared_ptr<Oldlist> makeOldlist(Scene& scene) {
    auto list = std::make_shared<Oldlist>(scene);
    addOldlistPieces(*list);
    addOldPanels(*list);
    addOldResults(*list);
    addOldBadges(*list);
    addOldPlayers(*list);
    // The scene loader's side bars outside the safe width.
    list->add(std::make_shared<BackgroundPrototype>("plainbackground"));
    return list;
}

void registerOldlist(ObjectListRegistry& registry) {
    // The registry stores a maker, not a list, because each Oldlist is bound to the scene it is
    // made for.
    registry.add(std::string(kOldlistName), [](Scene& scene) { return makeOldlist(scene); });
}

}  // namespace app
