/*
 * Shares one opening and closing sequence among four panels. OldParentsPanel::loadimage sets the
 * touch handlers, builds the frame, calls content for the panel's own pieces, files everything and
 * opens the overlay; afterOpen and beforeClose let a panel add and remove what lives outside its
 * subimages. Pieces go through subimages so that they are filed with the panel, and the scrolled
 * text of the info panel is the exception. The settings actions leave by toLevelMap instead of
 * close, because they change what the map shows.
 */
#include "objects/background/old_panels.hpp"

#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "helpers.hpp"
#include "images/sheet_registry.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "objects/actors/parents/contact_panel.hpp"
#include "objects/actors/parents/credits_panel.hpp"
#include "objects/actors/parents/info_panel.hpp"
#include "objects/actors/parents/settings_panel.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "platform/widgets/slider.hpp"
#include "platform_helpers.hpp"
#include "scenes/loader.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {

constexpr platform::Color kText{203.0f / 255, 234.0f / 255, 245.0f / 255, 1};
constexpr const char* kSliderSheet = "images.navigation.navslider";
constexpr const char* kTickOff = "images/navigation/tickoff.png";
constexpr const char* kTickOn = "images/navigation/tickon.png";

// Leaves the panel for the level map, rebuilt under what was just stored.
void toLevelMap(SceneContext& scene) {
    // The overlay and the pause are both ended before the scene changes, so the map does not start
    // with the game still held.
    closeOverlay(scene, false);
    toggleGlobalPause(scene.services(), false);
    scene.director().changeScene("scenes.menu");
}

int frameOf(const LoadedSheet& sheet, std::string_view name, int fallback) {
    // Falls back twice: when the sheet has no descriptor, and when the descriptor does not know
    // the name.
    return sheet.descriptor ? sheet.descriptor->getFrameIndex(name).value_or(fallback) : fallback;
}

// A tick button without label, scaled uniformly to `height`, released through `onRelease`.
std::shared_ptr<platform::Button> tickButton(SceneContext& scene, const char* normal,
                                             const char* pressed, float x, float y, float height,
                                             std::function<void()> onRelease) {
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    auto button = engineOf(scene).widgets().newButton(
        nullptr, {.x = x,
                  .y = y,
                  .defaultFile = normal,
                  .overFile = pressed,
                  .onRelease = [weakScene, onRelease](const platform::ButtonEvent&) {
                      // A release that arrives after the scene's cleanup is dropped, as is one on
                      // a button without an action.
                      if (const auto s = weakScene.lock(); s && !s->cleaned() && onRelease) {
                          // The action may leave the scene and destroy the button, and with it
                          // this closure and its onRelease. The local copy keeps the running
                          // function alive until it returns.
                          const std::function<void()> call = onRelease;
                          call();
                      }
                  }});
    // Guards the division; an image without height stays at its own scale.
    if (button->height() > 0) {
        button->xScale = button->yScale = static_cast<float>(round(height / button->height(), 6));
    }
    return button;
}

float scaledHeight(const platform::DisplayObject& object) {
    // height() gives the unscaled height, so a shrunken text needs this product for its size on
    // screen.
    return object.height() * object.yScale;
}

}  // namespace

// Every panel built on this class passes the same record name to OldPanel; the panels differ by
// their title and by the functions they override.
OldParentsPanel::OldParentsPanel(std::string title) : OldPanel("sceneselect") {
    menutitle = std::move(title);
    giveListDefaults(*this);
}

void OldParentsPanel::loadimage(SceneContext& scene) {
    const std::weak_ptr<Instance> weakSelf = shared_from_this();
    // The handler sits in the panel's own field, so it holds the panel weakly to avoid a cycle.
    blocktouch = [weakSelf]() {
        if (const auto self = std::static_pointer_cast<OldParentsPanel>(weakSelf.lock())) {
            self->close();
        }
    };
    // Dims an object while it is pressed and speaks its text on release. Objects that are not
    // texts only dim. Returning true marks the touch as handled, so it goes no further.
    touchlogic = [weakScene = scene.weak_from_this()](FunctionRecord&,
                                                      platform::DisplayObject& object,
                                                      const platform::TouchEvent& event) {
        if (event.phase == platform::TouchPhase::Began) {
            object.alpha = 0.8f;
        } else if (event.phase == platform::TouchPhase::Ended) {
            if (const auto s = weakScene.lock(); s && !s->cleaned()) {
                if (const auto* text = dynamic_cast<platform::Text*>(&object)) {
                    if (Sounds* sounds = soundsOf(*s)) {
                        sounds->sayWord(text->text());
                    }
                }
            }
            object.alpha = 1;
        }
        return true;
    };
    // Called after both handlers are set, since it receives the panel they belong to, and before
    // content, which places its pieces by the panel's measures.
    Oldlist::buildMenuBasics(scene, *this);
    content(scene);
    // Appended after content, so these two stand behind the panel's own pieces in the list.
    subimages.push_back(halo);
    subimages.push_back(headicon);
    Bins& bins = scene.bins();
    bins.addToBin("background", shared_from_this());
    bins.addToDisplayLevel("displaylevel1", *this);
    bins.addToDisplayLevel("displaylevel1", *this, true);
    // close finds the scene through this pointer and does nothing while it is empty.
    parent = scene.weak_from_this();
    openOverlay(scene, shared_from_this());
    // Comes last, so what a panel adds here is filed after its frame and pieces.
    afterOpen(scene);
}

void OldParentsPanel::close() {
    const auto scene = parent.lock();
    if (!scene || scene->cleaned()) {
        return;
    }
    const InstancePtr keep = shared_from_this();  // the removal drops the bins' reference
    // Runs while the panel is still filed, so that a panel can clear its extra containers first.
    beforeClose(*scene);
    // Read before the overlay is closed. The instance on record is the one removed; the panel
    // itself is the fallback when that record is empty or expired.
    const InstancePtr open = globalsOf(*scene).g_sightinstance.lock();
    scene->bins().removeItem(open ? open : keep);
    closeOverlay(*scene, true);
}

std::shared_ptr<platform::Text> OldParentsPanel::addText(SceneContext& scene,
                                                         const std::string& text, double size,
                                                         double x, double y, double wrap) {
    // Gives the panels' texts one font and colour. Adding the text to subimages is what files it
    // with the panel, so texts made by panelText directly need their own place.
    auto shown = panelText(scene, text, getFont(globalsOf(scene)), static_cast<float>(size),
                           static_cast<float>(x), static_cast<float>(y), static_cast<float>(wrap));
    shown->setFillColor(kText);
    subimages.push_back(shown);
    return shown;
}

void OldSettingsPanel::content(SceneContext& scene) {
    Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    const double bw = menuscreenwidth;
    const double bh = menuscreenheight;
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();

    auto music = addText(scene, "Music Volume", 0.08 * g.Height_, xside, yside);
    // The label may take up the left half only, since the slider starts at the middle. With bw =
    // 800 a text 500 wide is scaled by 0.8 to 400; shorter texts keep their size.
    if (music->width() > bw / 2) {
        music->xScale = music->yScale = static_cast<float>(bw / 2 / music->width());
    }
    const float musicHeight = scaledHeight(*music);
    // The text hangs down from its y, so half its scaled height leads to the centre line on which
    // the slider is placed.
    const float musicCentre = music->y + musicHeight / 2;

    SheetRegistry& sheets = scene.services().sheets();
    const LoadedSheet sheet = sheets.getSheet(engine.display(), kSliderSheet);
    if (sheet.imageSheet) {
        const auto width = static_cast<float>(0.4 * bw);
        // A player without stored settings gets full volume.
        const double volume =
            g.g_loadedplayer.settings ? g.g_loadedplayer.settings->music_volume : 1;
        // The x is a centre, so half the width is added to make the slider begin at mid-panel:
        // with bw = 1000 it spans 500 to 900 from xside. The stored volume is a fraction and the
        // slider counts in hundredths, so 0.35 shows as 35.
        auto slider = engine.widgets().newSlider(
            nullptr, {.id = "musicVolume",
                      .sheet = sheet.imageSheet,
                      .leftFrame = frameOf(sheet, "sliderleft", 4),
                      .rightFrame = frameOf(sheet, "sliderright", 5),
                      .middleFrame = frameOf(sheet, "sliderempty", 2),
                      .fillFrame = frameOf(sheet, "sliderfull", 3),
                      .handleFrame = frameOf(sheet, "slidebutton", 1),
                      .x = static_cast<float>(xside + bw / 2) + width / 2,
                      .y = musicCentre,
                      .width = width,
                      .height = 2 * musicHeight,
                      .value = static_cast<int>(round(volume * 100)),
                      .listener = [weakScene](const platform::SliderEvent& event) {
                          // Only the end of a drag is stored, which spares a write for every step
                          // on the way.
                          const auto s = weakScene.lock();
                          if (event.phase == platform::SliderPhase::Ended && s && !s->cleaned()) {
                              storeMusicVolume(*s, event.value);
                          }
                      }});
        volumeSlider = slider;
        subimages.push_back(slider);
    } else {
        // Without the sheet the panel opens with no slider, and the two buttons below still work.
        platform::logLine("The settings panel has no sheet " + std::string(kSliderSheet));
    }

    const float buttonHeight = static_cast<float>(0.15 * bh);
    const auto buttonX = static_cast<float>(xside + 0.85 * bw);
    auto unlock =
        addText(scene, "Unlock All Levels, be patient", 0.06 * g.Height_, xside, 0.6 * bh);
    const bool allOpen = g.g_loadedplayer.settings && g.g_loadedplayer.settings->unlock_all == 1;
    // The two pictures swap places with the state, so pressing the button shows the tick as it
    // will be afterwards.
    playAllButton =
        tickButton(scene, allOpen ? kTickOn : kTickOff, allOpen ? kTickOff : kTickOn, buttonX,
                   unlock->y + unlock->height() / 2, buttonHeight, [weakScene]() {
                       // The picture is not switched here, because the panel is left at once and a
                       // later opening reads the new setting.
                       if (const auto s = weakScene.lock()) {
                           toggleUnlockAll(*s);
                           toLevelMap(*s);
                       }
                   });
    subimages.push_back(playAllButton);

    auto reset = addText(scene, "Reset All Scores, tap 5 times", 0.06 * g.Height_, xside, 0);
    // The text is created at y = 0 because its height is known only afterwards. It is then centred
    // on 0.8 * bh plus half the upper text's height: with bh = 600 and both texts 40 high, 480 +
    // 20 - 20 gives 480.
    reset->y = static_cast<float>(0.8 * bh + unlock->height() / 2) - reset->height() / 2;
    const std::weak_ptr<Instance> weakSelf = shared_from_this();
    resetButton = tickButton(
        scene, kTickOff, kTickOn, buttonX, reset->y + reset->height() / 2, buttonHeight,
        [weakScene, weakSelf]() {
            const auto s = weakScene.lock();
            const auto self = std::static_pointer_cast<OldSettingsPanel>(weakSelf.lock());
            // The count is raised on each release and lives in the panel, so a new panel starts
            // over. From 0, the first four taps stop here and the fifth goes on.
            if (!s || !self || ++self->pressed <= 4) {
                return;
            }
            const Globals& globals = globalsOf(*s);
            // With no player loaded there are no scores to reset, but the fifth tap still leads to
            // the map.
            if (globals.g_loadedplayer.player) {
                s->services().database.resetScores(globals.g_loadedplayer.player->id);
            }
            toLevelMap(*s);
        });
    subimages.push_back(resetButton);
}

void OldCreditsPanel::content(SceneContext& scene) {
    // A running y stacks the texts: each one is placed at the current y and its height is then
    // added. With yside = 50 and a heading 36 high, the body starts at 86.
    double y = yside;
    for (const HeadedText& role : creditRoles(scene)) {
        y += addText(scene, role.heading, 30, xside, y)->height();
        y += addText(scene, role.body, 20, xside, y, 0.95 * menuscreenwidth)->height();
    }
}

void OldContactPanel::content(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    const double bw = menuscreenwidth;
    const double bh = menuscreenheight;
    const MakerAddresses addresses = makerAddresses(scene);
    // The last three lines of the table below read entries 0 to 2, so at least three texts are
    // needed.
    const auto notes = contactTexts(scene, addresses);
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    // Opens the link when a touch begins and lets the touch go on, so its release closes the
    // panel like any tap outside a control.
    const auto link = [weakScene](std::string url) -> platform::TouchHandler {
        return [weakScene, url = std::move(url)](const platform::TouchEvent& event) {
            const auto s = weakScene.lock();
            if (event.phase == platform::TouchPhase::Began && s && !s->cleaned()) {
                engineOf(*s).system().openUrl(url);
            }
            return false;
        };
    };
    struct Line {
        std::string text;
        double size;
        double wrap;
        // An empty url marks a line of plain text. A wrap of 0 is used for the short lines, while
        // the notes get a width.
        std::string url;
    };
    const Line lines[] = {{"Web", 0.1 * bh, 0, {}},
                          {addresses.web, 0.06 * bh, 0, addresses.web},
                          {"Email", 0.1 * bh, 0, {}},
                          {addresses.mail, 0.06 * bh, 0, "mailto:" + addresses.mail},
                          {"Credits", 0.1 * bh, 0, {}},
                          {notes[0], 0.06 * bh, 0.95 * bw, {}},
                          {notes[1], 0.04 * bh, 0.95 * bw, {}},
                          {notes[2], 0.04 * bh, 0.7 * bw, {}}};
    double y = yside;
    for (const Line& line : lines) {
        auto shown = addText(scene, line.text, line.size, xside, y, line.wrap);
        y += shown->height();
        // Where isApple_ is set, the addresses are shown but get no handler, so they open nothing.
        if (!line.url.empty() && !g.isApple_) {
            shown->onTouch = link(line.url);
        }
    }
}

// Puts the text into a scroll group because it can be longer than the panel. The group belongs to
// the bins under kTextScroll and not to subimages, which is why beforeClose has to remove it.
void OldInfoPanel::afterOpen(SceneContext& scene) {
    const double bw = menuscreenwidth;
    const double bh = menuscreenheight;
    const auto w = static_cast<float>(bw);
    const auto h = static_cast<float>(bh - 20);
    Bins& bins = scene.bins();
    auto view = bins.makeScrollGroup(kTextScroll, w, h, {.nohorizscroll = true});
    // Without a scroll group the panel stays open with its frame and no text.
    if (!view) {
        return;
    }
    // Placed by its top-left corner.
    view->x = static_cast<float>(xside + bw / 2) - w / 2;
    view->y = static_cast<float>(yside + bh / 2) - h / 2;
    const double wrap = 0.95 * bw;
    // Positions inside the group count from its own top, so this starts at 0 and not at yside.
    float y = 0;
    for (const HeadedText& section : infoSections(scene)) {
        // Runs twice per section, heading then body, with the larger size for the heading. The
        // pairs hold pointers into section, which avoids copying the texts and is valid for this
        // round of the loop.
        for (const auto& [text, size] :
             {std::pair{&section.heading, 0.1 * bh}, std::pair{&section.body, 0.06 * bh}}) {
            auto shown = panelText(scene, *text, getFont(globalsOf(scene)),
                                   static_cast<float>(size), 0, y, static_cast<float>(wrap));
            shown->setFillColor(kText);
            y += shown->height();
            bins.addToContainer(kTextScroll, shown);
        }
    }
    // The group is filed once it has all its texts, by a call of its own, since the panel's filing
    // in loadimage is already over.
    bins.addToDisplayLevel("displaylevel1", view);
}

void OldInfoPanel::beforeClose(SceneContext& scene) {
    // Called from close ahead of the panel's removal, which would not reach a container that is
    // missing from subimages.
    scene.bins().removeContainer(kTextScroll);
}

void addOldPanels(Oldlist& list) {
    // Each request builds a new panel, so state such as the tap count does not carry over from one
    // opening to the next.
    list.add("settings", [] { return std::make_shared<OldSettingsPanel>(); });
    list.add("credits", [] { return std::make_shared<OldCreditsPanel>(); });
    list.add("contactus", [] { return std::make_shared<OldContactPanel>(); });
    list.add("info", [] { return std::make_shared<OldInfoPanel>(); });
}

}  // namespace app
