/*
 * Builds the panel with the music volume slider and the checkbox for playing levels in any order,
 * and stores what they report. The prototype fetches both image sheets in its constructor, and
 * make uses them for each panel it builds, placing the pieces from top to bottom with a running
 * cursor. The widgets' callbacks hold the scene weakly and pass on to storeMusicVolume or
 * toggleUnlockAll. Both of these set the value in the loaded player's settings first and then give
 * the same value to the database.
 */
#include "objects/actors/parents/settings_panel.hpp"

#include "app_services.hpp"
#include "globals.hpp"
#include "helpers.hpp"
#include "images/sheet_registry.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "objects/actors/parents/panel_area.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "sqlclass.hpp"

namespace app {

namespace {

constexpr float kMargin = 30;
constexpr float kLabelSize = 80;
constexpr const char* kSliderSheet = "images.navigation.navslider";
constexpr const char* kTickSheet = "images.navigation.tick";

// The fallback covers two cases: a sheet without a descriptor and a name the descriptor does not
// know. For instance, "tickon" then becomes frame 2.
int frameOf(const LoadedSheet& sheet, std::string_view name, int fallback) {
    return sheet.descriptor ? sheet.descriptor->getFrameIndex(name).value_or(fallback) : fallback;
}

// Creates a default settings row when the loaded player has none, so callers need no check of
// their own. The reference points into the globals and is valid only while that row is neither
// reset nor replaced.
SettingsRow& settingsOf(Globals& g) {
    if (!g.g_loadedplayer.settings) {
        g.g_loadedplayer.settings.emplace();
    }
    return *g.g_loadedplayer.settings;
}

}  // namespace

SettingsPanelPrototype::SettingsPanelPrototype(AppServices& services) : Prototype("settings") {
    displaylevel = "displaylevel1";
    platform::Engine& engine = services.engine;
    SheetRegistry& sheets = services.sheets();
    // A sheet without an image is not reported here; make tests for it, logs it and leaves out the
    // widget concerned.
    slidersheet = sheets.getSheet(engine.display(), kSliderSheet);
    ticksheet = sheets.getSheet(engine.display(), kTickSheet);
}

// The handler captures scene and object weakly, so it may outlive both. It returns true on each
// path, even when one of them is gone.
platform::TouchHandler SettingsPanelPrototype::touchlogic(SceneContext& scene,
                                                          const platform::DisplayObjectPtr& object,
                                                          std::string text) {
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const platform::DisplayObjectWeak weakObject = object;
    return [weakScene, weakObject, text = std::move(text)](const platform::TouchEvent& event) {
        const auto context = weakScene.lock();
        const auto self = weakObject.lock();
        if (!context || context->cleaned() || !self) {
            return true;
        }
        platform::Stage& stage = engineOf(*context).stage();
        if (event.phase == platform::TouchPhase::Began) {
            // The focus is taken for this touch's id and must be released with the same id, as the
            // last branch does.
            stage.setFocus(self, event.id);
            self->alpha = 0.8f;
        } else if (event.phase != platform::TouchPhase::Moved) {
            // When the scene's sounds are of another type the word is not spoken, but the focus
            // and the alpha are still restored.
            if (auto* sounds = dynamic_cast<Sounds*>(&context->sounds())) {
                sounds->sayWord(text);
            }
            stage.clearFocus(event.id);
            self->alpha = 1;
        }
        return true;
    };
}

void storeMusicVolume(SceneContext& scene, int sliderValue) {
    // The divisor must be 100.0: whole-number division would turn each value from 0 to 99 into 0.
    // A slider value of 37 is stored as 0.37, and make turns that back into 37.
    const double volume = app::round(sliderValue / 100.0, 6);
    settingsOf(globalsOf(scene)).music_volume = volume;
    scene.services().database.updateMusicVolume(volume);
}

// Only a stored 1 counts as on, so 1 becomes 0, while 0 or another number becomes 1.
void toggleUnlockAll(SceneContext& scene) {
    // Goes by the stored flag, not by the switch.
    const int next = settingsOf(globalsOf(scene)).unlock_all == 1 ? 0 : 1;
    settingsOf(globalsOf(scene)).unlock_all = next;
    scene.services().database.updateUnlockAll(next);
}

InstancePtr SettingsPanelPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                         const Options& /*options*/) const {
    Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    auto panel = std::make_shared<SettingsPanel>(seed, "parentBar");
    panel->parent = scene.weak_from_this();
    panel->menutitle = "Game Settings";
    panel->yside = kBarHeight;
    panel->image = makePanelRect(scene);
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    // Read only while the panel is built. The callbacks do not capture this reference but fetch
    // the settings afresh, as the row may have been replaced by then.
    const SettingsRow& stored = settingsOf(g);
    float cursor = kBarHeight;

    auto musicLabel = panelText(scene, "Music Volume", kPanelFont, kLabelSize, kMargin, 0);
    // Moves the anchor to the middle of the left edge, so the y set next is the label's centre:
    // 164 + 40 = 204. The cursor then moves on by the label's height alone, for example to 264 for
    // a height of 100.
    musicLabel->setAnchor(0, 0.5f);
    musicLabel->y = cursor + 40;
    cursor += musicLabel->height();
    panel->subimages.push_back(musicLabel);

    const LoadedSheet& slider = slidersheet;
    // Without the sheet the panel still opens. The cursor is not moved on, so the next label takes
    // the slider's place.
    if (slider.imageSheet) {
        // At a screen width of 1920 the slider is 768 wide with its centre at 30 + 384 = 414, so
        // its left edge lines up with the labels' margin.
        const auto width = static_cast<float>(0.4 * g.Width_);
        const float height = 2 * musicLabel->height();
        // The start value is rounded, not cut: 0.29 * 100 comes out just below 29 in floating
        // point, and a plain cast would show 28.
        auto widget = engine.widgets().newSlider(
            nullptr, {.id = "musicVolume",
                      .sheet = slider.imageSheet,
                      .leftFrame = frameOf(slider, "sliderleft", 4),
                      .rightFrame = frameOf(slider, "sliderright", 5),
                      .middleFrame = frameOf(slider, "sliderempty", 2),
                      .fillFrame = frameOf(slider, "sliderfull", 3),
                      .handleFrame = frameOf(slider, "slidebutton", 1),
                      .x = kMargin + width / 2,
                      .y = cursor + 30 + height / 2,
                      .width = width,
                      .height = height,
                      .frameWidth = 1,
                      .frameHeight = 48,
                      .handleWidth = 92,
                      .handleHeight = 92,
                      .value = static_cast<int>(app::round(stored.music_volume * 100)),
                      .listener = [weakScene](const platform::SliderEvent& event) {
                          const auto s = weakScene.lock();
                          // Events during the drag are ignored, so one drag causes one database
                          // write.
                          if (event.phase == platform::SliderPhase::Ended && s && !s->cleaned()) {
                              storeMusicVolume(*s, event.value);
                          }
                      }});
        cursor += widget->height() + 100;
        panel->subimages.push_back(widget);
    } else {
        platform::logLine("The settings panel has no sheet " + std::string(kSliderSheet));
    }

    auto unlockLabel =
        panelText(scene, "Play levels in any order", kPanelFont, kLabelSize, kMargin, cursor);
    panel->subimages.push_back(unlockLabel);

    const LoadedSheet& tick = ticksheet;
    if (tick.imageSheet) {
        // The switch starts from the same "equal to 1" test that toggleUnlockAll uses, so the
        // picture and the stored flag agree when the panel opens.
        auto checkbox = engine.widgets().newCheckbox(
            nullptr, {.id = "button1",
                      .sheet = tick.imageSheet,
                      .offFrame = frameOf(tick, "tickoff", 1),
                      .onFrame = frameOf(tick, "tickon", 2),
                      .x = kMargin + unlockLabel->width() + 150,
                      .y = cursor + unlockLabel->height() / 2 - 10,
                      .width = 400,
                      .height = 400,
                      .initialSwitchState = stored.unlock_all == 1,
                      .onPress = [weakScene](const platform::CheckboxEvent&) {
                          if (const auto s = weakScene.lock(); s && !s->cleaned()) {
                              toggleUnlockAll(*s);
                          }
                      }});
        // Halves the 400 by 400 checkbox to 200 by 200 on screen. Beside a label 800 wide its
        // centre is at 30 + 800 + 150 = 980, so it begins at 880, 50 units after the label's end.
        checkbox->xScale = 0.5f;
        checkbox->yScale = 0.5f;
        panel->subimages.push_back(checkbox);
    } else {
        platform::logLine("The settings panel has no sheet " + std::string(kTickSheet));
    }

    Bins& bins = scene.bins();
    // The panel is handed over last, with its image and subimages complete; the level calls below
    // work on what it holds at that moment.
    bins.addToBin("background", panel);
    bins.addToDisplayLevel(displaylevel, *panel);
    bins.addToDisplayLevel(displaylevel, *panel, true);
    return panel;
}

}  // namespace app
