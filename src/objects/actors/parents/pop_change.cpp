/*
 * Builds a modal dialog and runs what its two buttons do. openPopChange finds the prototype in the
 * scene's parents' list, lets make build the dialog and only then sets the callback and the target
 * on it, so both are still empty while make runs. The buttons call approve or deny, which share
 * the same guard and the same ending: hide the keyboard, then remove the dialog from the bins.
 * Between those steps approve runs the callback, which may close the dialog or change the scene,
 * so it holds its own reference and checks the scene again afterwards.
 */
#include "objects/actors/parents/pop_change.hpp"

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/parentbar.hpp"
#include "objects/actors/parents/input_keyboard.hpp"
#include "objects/actors/parents/panel_area.hpp"
#include "objects/background/screen_support.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {

namespace {

// The Y values of body, title and field are centres. The body spans 370 - 280 = 90 to 650, so the
// title box, from 15 to 165, straddles its top edge.
constexpr float kBodyY = 370;
constexpr float kBodyHeight = 560;
constexpr float kTitleY = 90;
constexpr float kTitleHeight = 150;
constexpr float kFieldY = 280;
constexpr float kFieldHeight = 150;
constexpr float kButtonTop = 375;
// The top edge of both buttons. Their left edges are measured inwards from the body's sides: at a
// width of 1920 the body runs from 384 to 1536, which puts the tick at 484 and the cross at 1036.
constexpr float kCrossFromRight = 500;
constexpr float kTickFromLeft = 100;
constexpr float kStroke = 10;
constexpr platform::Color kStrokeColor{0.92f, 0.92f, 0.88f, 1};

// May be called in either mode; a scene without a keyboard is left alone.
void hideKeyboard(SceneContext& scene) {
    if (InputKeyboard* keyboard = keyboardOf(scene.scene())) {
        keyboard->hide();
    }
}

// An image button whose top edge lies at `top` and left edge at `left`; `onEnded` runs when a
// touch on it ends (a cancelled touch does nothing).
std::shared_ptr<platform::Button> dialogButton(platform::Engine& engine, const std::string& id,
                                               const std::string& picture, float left, float top,
                                               std::function<void()> onEnded) {
    auto button = engine.widgets().newButton(
        nullptr, {.id = id,
                  .defaultFile = picture,
                  .onEvent = [onEnded = std::move(onEnded)](const platform::ButtonEvent& event) {
                      if (event.phase == platform::ButtonPhase::Ended && onEnded) {
                          const std::function<void()> call =
                              onEnded;  // the call removes the button
                          call();
                      }
                  }});
    // The button is made without a size or place, so its own size is read back to turn the wanted
    // left and top edges into a centre.
    button->x = left + button->width() / 2;
    button->y = top + button->height() / 2;
    return button;
}

}  // namespace

void PopChange::approve() {
    const auto scene = parent.lock();
    // With the scene over or the image gone, neither the callback nor the removal runs.
    if (!scene || scene->cleaned() || !image) {
        return;
    }
    const InstancePtr self = shared_from_this();  // the callback may remove the dialog
    hideKeyboard(*scene);
    // Stays empty in confirm mode, where there is no field, so the callback can tell "no text
    // asked for" from an empty text.
    std::optional<std::string> typed;
    if (input) {
        // A field left as it opened hands back the whole text, of which it shows only the start.
        typed = input->text() == shownName(text) ? text : input->text();
    }
    // Run from a copy, so that a change to the member during the call cannot disturb it. An empty
    // callback is skipped and the dialog still closes.
    if (const Approved call = onapproved) {
        call(rid, typed, addtarget);
    }
    // A callback that changed the scene has taken the dialog with the old one.
    if (!scene->cleaned()) {
        scene->bins().removeItem(self);
    }
}

// What was typed is dropped with the dialog.
void PopChange::deny() {
    const auto scene = parent.lock();
    if (!scene || scene->cleaned() || !image) {
        return;
    }
    // Keeps the dialog alive while the bins let go of it.
    const InstancePtr self = shared_from_this();
    hideKeyboard(*scene);
    scene->bins().removeItem(self);
}

InstancePtr PopChangePrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                     const Options& options) const {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    platform::Display& display = engine.display();
    const auto w = static_cast<float>(g.Width_);
    const auto h = static_cast<float>(g.Height_);
    auto dialog = std::make_shared<PopChange>(seed, "popup");
    dialog->title = option<std::string>(options, "title", "title");
    dialog->text = option<std::string>(options, "text", "");
    dialog->noinput = option<bool>(options, "noinput", false);
    // The ids are read as doubles and cast back, which is exact for whole numbers up to 2^53.
    dialog->rid = static_cast<std::int64_t>(option<double>(options, "rid", 0));
    dialog->srid = static_cast<std::int64_t>(option<double>(options, "srid", 0));
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    dialog->parent = weakScene;

    auto overlay = display.newRect(nullptr, w / 2, h / 2, w, h);
    overlay->setFillColor(0, 0, 0);
    overlay->alpha = 0.5f;
    overlay->onTouch = tapHandler(weakScene, overlay, {});  // holds every touch, does nothing
    // The overlay serves as the dialog's image, the member that approve and deny test before they
    // act.
    dialog->image = overlay;

    const float bodyWidth = 0.6f * w;
    auto body = display.newRoundedRect(nullptr, w / 2, kBodyY, bodyWidth, kBodyHeight, 30);
    body->setFillColor(0.13f, 0.15f, 0.2f);
    body->strokeWidth = kStroke;
    body->strokeColor = kStrokeColor;
    auto titleBox = display.newRoundedRect(nullptr, w / 2, kTitleY, 0.4f * w, kTitleHeight, 30);
    titleBox->setFillColor(0.1f, 0.36f, 0.2f);
    titleBox->strokeWidth = kStroke;
    titleBox->strokeColor = kStrokeColor;
    auto titleText = display.newText(nullptr, dialog->title, w / 2, kTitleY, kPanelFont, 90);
    titleText->setFillColor(1, 1, 1);
    // The pieces are listed from the back forward; the field or fixed text and the buttons are
    // appended after them.
    dialog->subimages = {body, titleBox, titleText};

    if (!dialog->noinput) {
        // Slightly narrower than the body: at a width of 1920 it is 1113.6 inside 1152, which
        // leaves 19.2 on each side.
        const float fieldWidth = 0.58f * w;
        auto box = display.newRoundedRect(nullptr, w / 2, kFieldY, fieldWidth, kFieldHeight, 2);
        box->setFillColor(1, 1, 1);
        box->strokeWidth = 1;
        box->setStrokeColor(0, 0, 0);
        auto field = display.newText(nullptr, shownName(dialog->text), w / 2, kFieldY, kPanelFont,
                                     120, fieldWidth, platform::TextAlign::Left);
        field->setFillColor(0, 0, 0);
        dialog->subimages.push_back(box);
        dialog->subimages.push_back(field);
        // Set in input mode only; approve goes by this pointer, not by noinput, when it decides
        // whether there is text to hand back.
        dialog->input = field;
        dialog->inputBox = box;
        // Without a keyboard the dialog still opens, but the field is not registered for editing.
        // If it stays unchanged, the tick hands back the text the dialog was given.
        if (InputKeyboard* keyboard = keyboardOf(scene.scene())) {
            keyboard->registerInput(box, field);
        } else {
            platform::logLine("The name dialog has no on-screen keyboard in " + scene.scenename());
        }
    } else {
        auto shown =
            display.newText(nullptr, shownName(dialog->text), w / 2, kFieldY, getFont(g), 100);
        shown->setFillColor(1, 0.6f, 0.1f);
        dialog->subimages.push_back(shown);
    }

    // The dialog owns its buttons through subimages, so a strong reference in their handlers would
    // keep it alive for good.
    const std::weak_ptr<PopChange> weakDialog = dialog;
    auto cross = dialogButton(engine, "denyButton", "images/navigation/nav_cross.png",
                              w / 2 + bodyWidth / 2 - kCrossFromRight, kButtonTop, [weakDialog] {
                                  if (const auto self = weakDialog.lock()) {
                                      self->deny();
                                  }
                              });
    auto tick = dialogButton(engine, "approveButton", "images/navigation/nav_tick.png",
                             w / 2 - bodyWidth / 2 + kTickFromLeft, kButtonTop, [weakDialog] {
                                 if (const auto self = weakDialog.lock()) {
                                     self->approve();
                                 }
                             });
    dialog->subimages.push_back(cross);
    dialog->subimages.push_back(tick);

    Bins& bins = scene.bins();
    // Placed on the level only now, when subimages is complete; a piece appended after these calls
    // would not be covered by them.
    bins.addToDisplayLevel(displaylevel, *dialog);
    bins.addToDisplayLevel(displaylevel, *dialog, true);
    bins.addToBin("actors", dialog);
    return dialog;
}

std::shared_ptr<PopChange> openPopChange(SceneContext& scene, const Options& options,
                                         PopChange::Approved onapproved,
                                         const InstancePtr& addtarget) {
    const ParentBarList* list = parentBarListOf(scene);
    // The prototype is looked up as "popChange", while the instances it makes are named "popup".
    const PrototypePtr factory = list ? list->find("popChange") : nullptr;
    if (!factory) {
        platform::logLine("No name dialog in " + scene.scenename());
        return nullptr;
    }
    // If loading gives null or an instance of another type, the cast yields null, and the caller
    // gets that null with no callback set.
    auto dialog = std::dynamic_pointer_cast<PopChange>(
        scene.transforms().loadInstance(*factory, 0, 0, options));
    if (dialog) {
        dialog->onapproved = std::move(onapproved);
        dialog->addtarget = addtarget;
    }
    return dialog;
}

}  // namespace app
