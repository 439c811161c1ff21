/*
 * Creates the navigation buttons of the results screen from one prototype class, whose action
 * picks the factory name, the picture and the scene to open. make fits the picture to the wanted
 * height, works out the target scene and attaches a tap handler that asks the director to change
 * to it. A continue button may also get a second, locked picture in the same place. For a delayed
 * unlock, a transition started at the end of make calls openButton, which swaps the two pictures.
 */
#include "objects/background/results_buttons.hpp"

#include "director.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {

namespace {
// These are the names the buttons are looked up by when another piece loads them, so a change here
// must be made at the lookup too.
const char* factoryName(ResultsAction action) {
    switch (action) {
        case ResultsAction::Restart:
            return "restart";
        case ResultsAction::Menu:
            return "menuselect";
        case ResultsAction::Continue:
            return "continue";
    }
    return "";
}

}  // namespace

const char* resultsImage(ResultsAction action) {
    switch (action) {
        case ResultsAction::Restart:
            return "images/navigation/restart.png";
        case ResultsAction::Menu:
            return "images/navigation/menu.png";
        case ResultsAction::Continue:
            return "images/navigation/continue.png";
    }
    return "";
}

// Negative games count as 0 and lead to the map. Game 3 gives "scenes.game3"; there is no upper
// limit here, so the caller must pass a game that has a scene.
std::string resultsTarget(ResultsAction action, int game) {
    if (action == ResultsAction::Menu || game <= 0) {
        return "scenes.menu";
    }
    return "scenes.game" + std::to_string(game);
}

// Without the option, height is 0 and the image is left alone; smaller images are not enlarged. An
// image 300 high with height 200 gets a scale of about 0.633, which shows it 190 high.
void fitResultsButton(platform::DisplayObject& image, const Options& options) {
    const double height = option<double>(options, "height", 0);
    if (height > 0 && image.height() > height) {
        const auto scale = static_cast<float>(app::round((height - 10) / image.height(), 6));
        image.xScale = image.yScale = scale;
    }
}

namespace {

void openButton(const std::weak_ptr<SceneContext>& weakScene,
                const std::weak_ptr<ContinueButton>& weakButton) {
    const auto scene = weakScene.lock();
    const auto button = weakButton.lock();
    if (!scene || !button || scene->cleaned() || !button->image) {
        return;
    }
    // The transition has finished, so its handle is emptied before anything else happens.
    button->opening = {};
    const Scene* record = scene->scene();
    const PrototypePtr sparkle = record && record->objects() && record->objects()->background
                                     ? record->objects()->background->find("starexplode1")
                                     : nullptr;
    // The sparkle is decoration: if its factory cannot be found, the button still opens.
    if (sparkle) {
        scene->transforms().loadInstance(*sparkle, button->startx, button->starty);
    }
    button->image->isVisible = true;
    if (button->lockedImage) {
        button->lockedImage->isVisible = false;
    }
}
}  // namespace

ResultsButtonPrototype::ResultsButtonPrototype(ResultsAction action)
    : Prototype(factoryName(action)), action_(action) {
    displaylevel = "displaylevel2";
}

InstancePtr ResultsButtonPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                         const Options& options) const {
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    const bool isContinue = action_ == ResultsAction::Continue;
    std::shared_ptr<ResultsButton> button = isContinue
                                                ? std::make_shared<ContinueButton>(seed, name)
                                                : std::make_shared<ResultsButton>(seed, name);
    // The menu button ignores a game option, so its game stays 0.
    button->game = action_ == ResultsAction::Menu
                       ? 0
                       : option<int>(options, "game", action_ == ResultsAction::Restart ? 1 : 0);

    const auto x = static_cast<float>(seed.startx);
    const auto y = static_cast<float>(seed.starty);
    auto image = display.newImage(nullptr, resultsImage(action_), x, y);
    fitResultsButton(*image, options);
    button->image = image;

    // The option tounlock locks the button by itself, without locked being set as well. Because
    // locked also needs isContinue, continueButton is not null wherever locked is true.
    const bool locked = isContinue && (option<bool>(options, "locked", false) ||
                                       option<bool>(options, "tounlock", false));
    auto* continueButton = isContinue ? static_cast<ContinueButton*>(button.get()) : nullptr;
    if (locked) {
        auto lockedImage = display.newImage(nullptr, "images/navigation/continuelocked.png", x, y);
        // The locked picture copies the scale of the open one instead of being fitted on its own,
        // so pictures of equal size match when they are swapped.
        lockedImage->xScale = image->xScale;
        lockedImage->yScale = image->yScale;
        continueButton->lockedImage = lockedImage;
        button->subimages = {lockedImage};
        image->isVisible = false;
    }

    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    // The target is fixed here and copied into the handler; changing the button's game afterwards
    // does not change where a tap leads.
    const std::string target = resultsTarget(action_, button->game);
    image->onTouch = tapHandler(weakScene, image, [weakScene, target] {
        const auto context = weakScene.lock();
        if (context && !context->cleaned()) {
            context->director().changeScene(target);
        }
    });

    Bins& bins = scene.bins();
    bins.addToBin("actors", button);
    bins.addToDisplayLevel(displaylevel, *button, true);
    bins.addToDisplayLevel(displaylevel, *button);

    if (locked && option<bool>(options, "tounlock", false)) {
        const std::weak_ptr<ContinueButton> weakButton =
            std::static_pointer_cast<ContinueButton>(button);
        // No property is given to animate, so this transition serves purely as a delay on the
        // image.
        continueButton->opening = engine.transitions().to(
            image, {.time = kOpenAfterMs,
                    .onComplete = [weakScene, weakButton](const platform::DisplayObjectPtr&) {
                        openButton(weakScene, weakButton);
                    }});
    }
    return button;
}

}  // namespace app
