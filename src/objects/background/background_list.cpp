/*
 * Assembles the prototypes of the shared screen pieces into a list bound to one scene, and
 * registers the function that does so. Nothing is drawn here: the list holds prototypes, and a
 * piece comes into being when its make() is called. The registry keeps the builder, not a finished
 * list.
 */
#include "objects/background/background_list.hpp"

#include "objects/background/back_slider.hpp"
#include "objects/background/backgrounds.hpp"
#include "objects/background/cross.hpp"
#include "objects/background/help_button.hpp"
#include "objects/background/parent_lock.hpp"
#include "objects/background/progress_bar.hpp"
#include "objects/background/results_panel.hpp"
#include "objects/background/screen_mask.hpp"
#include "objects/background/splash.hpp"
#include "objects/background/star_burst.hpp"
#include "objects/background/star_sparkle.hpp"

namespace app {

std::shared_ptr<ObjectList> makeBackgroundList(Scene& scene) {
    auto list = std::make_shared<ObjectList>(kBackgroundListName, scene);
    list->add(std::make_shared<ParentLockPrototype>());
    // One class serves two entries; the name passed in tells them apart and is what a lookup in
    // the list goes by.
    list->add(std::make_shared<BackgroundPrototype>("background"));
    list->add(std::make_shared<BackgroundPrototype>("plainbackground"));
    list->add(std::make_shared<StarSparklePrototype>());
    list->add(std::make_shared<CrossPrototype>());
    list->add(std::make_shared<BackSliderPrototype>());
    list->add(std::make_shared<ScreenMaskPrototype>());
    list->add(std::make_shared<SplashPrototype>());
    list->add(std::make_shared<HelpButtonPrototype>());
    list->add(std::make_shared<StarBurstPrototype>());
    list->add(std::make_shared<ProgressBarPrototype>());
    // The results panel ("gameover") and its buttons are added here by their own module.
    addResultsPieces(*list);
    return list;
}

void registerBackgroundList(ObjectListRegistry& registry) {
    // The builder runs once per request and returns a new list, so scenes do not share prototypes.
    registry.add(kBackgroundListName, [](Scene& scene) { return makeBackgroundList(scene); });
}

}  // namespace app
