/*
 * Creates the navigation slider and turns its release into a scene change, a quit or a hint.
 * BackSliderPrototype::make() sizes the handle and passes a listener to makeBackSlider(), which
 * loads the sheet and fills in the widget's settings. On release the listener asks
 * routeBackRelease() for the action, carries it out and then sets the value back to 0. The scene
 * is held weakly by the listener, so it is checked again at each release.
 */
#include "objects/background/back_slider.hpp"

#include "director.hpp"
#include "globals.hpp"
#include "images/sheet_registry.hpp"
#include "logic/bins.hpp"
#include "objects/background/back_route.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/slider.hpp"
#include "scenes/loader.hpp"
#include "startup.hpp"

namespace app {

namespace {
constexpr const char* kSheet = "images.navigation.slider";
constexpr float kLength = 180;
constexpr const char* kHint = "To navigate back, slide the wheel to the right!";

// The fallback index is used when the sheet's descriptor does not know the name, so a renamed
// frame does not stop the slider from being built.
int frameOf(const SheetDescriptor& sheet, std::string_view name, int fallback) {
    return sheet.getFrameIndex(name).value_or(fallback);
}

void onRelease(const std::weak_ptr<SceneContext>& weakScene, const platform::SliderEvent& event) {
    // Movement events are ignored; the route is chosen once, from the value at which the handle
    // was let go.
    if (event.phase != platform::SliderPhase::Ended) {
        return;
    }
    // The slider springs back whatever happens; it stays alive while its listener runs.
    platform::Slider* slider = event.target;
    const auto scene = weakScene.lock();
    // With the scene gone or cleaned there is no director to ask, but the handle is still returned
    // to 0.
    if (!scene || scene->cleaned()) {
        if (slider) {
            slider->setValue(0);
        }
        return;
    }
    platform::Engine& engine = engineOf(*scene);
    Director& director = scene->director();
    // The route depends on the scene that is current at release, not on the one that was current
    // when the slider was made.
    const std::string sceneName = globalsOf(*scene).g_scenename;
    switch (routeBackRelease(event.value, sceneName)) {
        case BackAction::QuitQuestion:
            quitApp(engine);
            break;
        case BackAction::ToIntro:
            director.changeScene("scenes.intro");
            break;
        case BackAction::ToMenu:
            director.changeScene("scenes.menu");
            break;
        case BackAction::Hint:
            engine.alerts().show("", kHint, {"Ok"});
            break;
        case BackAction::None:
            break;
    }
    if (slider) {
        slider->setValue(0);
    }
}
}  // namespace

std::shared_ptr<platform::Slider> makeBackSlider(SceneContext& scene, float length, float handle,
                                                 platform::SliderListener listener) {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    SheetRegistry& sheets = scene.services().sheets();
    const LoadedSheet sheet = sheets.getSheet(engine.display(), kSheet);
    // Checked before the descriptor is dereferenced below. Callers must be ready for the null
    // result.
    if (!sheet.imageSheet) {
        platform::logLine("The back slider has no sheet " + std::string(kSheet));
        return nullptr;
    }
    const SheetDescriptor& frames = *sheet.descriptor;
    platform::WidgetServices widgets{.display = &engine.display(),
                                     .stage = &engine.stage(),
                                     .clock = &engine.clock(),
                                     .frames = &engine.frames()};
    // Half the length and half the handle are added in because x and y give the centre. On a 1024
    // by 768 screen with length 180 and handle 92.16, the centre is (934, 61.44): the right edge
    // touches 1024 and the top lies 15.36 down.
    return platform::Slider::create(widgets,
                                    {.id = "game_back",
                                     .sheet = sheet.imageSheet,
                                     .leftFrame = frameOf(frames, "sliderleft", 4),
                                     .rightFrame = frameOf(frames, "sliderright", 5),
                                     .middleFrame = frameOf(frames, "sliderempty", 2),
                                     .fillFrame = frameOf(frames, "sliderfull", 3),
                                     .handleFrame = frameOf(frames, "slidebutton", 1),
                                     .x = static_cast<float>(g.Width_) - length / 2,
                                     .y = static_cast<float>(0.02 * g.Height_) + handle / 2,
                                     .width = length,
                                     .height = handle,
                                     .frameWidth = 1,
                                     .frameHeight = 0.6f * handle,
                                     .handleWidth = handle,
                                     .handleHeight = handle,
                                     .value = 0,
                                     .listener = std::move(listener)});
}

InstancePtr BackSliderPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                      const Options& /*options*/) const {
    const Globals& g = globalsOf(scene);
    auto instance = std::make_shared<Instance>(seed, name);
    // The handle takes a smaller share of the height on squarer screens: 1024 by 768 has ratio
    // 0.75 and gets 0.12 of 768, or 92.16, while 1280 by 720 has 0.5625 and gets 0.15 of 720, or
    // 108.
    const double handle = (g.Height_ / g.Width_ > 0.65 ? 0.12 : 0.15) * g.Height_;
    // The listener lives inside the slider, which may outlast the scene, so it must not keep the
    // scene alive.
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    auto slider = makeBackSlider(
        scene, kLength, static_cast<float>(handle),
        [weakScene](const platform::SliderEvent& event) { onRelease(weakScene, event); });
    // Without a slider the caller still gets a valid instance, but one with no image and on no
    // display level.
    if (!slider) {
        return instance;
    }
    instance->image = slider;
    scene.bins().addToDisplayLevel(displaylevel, *instance);
    return instance;
}

platform::TouchHandler menuTouch(const std::weak_ptr<SceneContext>& scene) {
    return [scene](const platform::TouchEvent& event) {
        // A cancelled touch is ignored like the earlier phases, so an interrupted tap does not
        // change the scene.
        if (event.phase != platform::TouchPhase::Ended) {
            return true;
        }
        if (const auto context = scene.lock(); context && !context->cleaned()) {
            context->director().changeScene("scenes.menu");
        }
        return true;
    };
}

}  // namespace app
