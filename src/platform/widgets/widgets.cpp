/*
 * Creates each kind of widget with the same set of service pointers, filled in once by the
 * constructor, and inserts it into the parent group when one is given.
 */
#include "platform/widgets/widgets.hpp"

namespace platform {
namespace {

template <typename T>
std::shared_ptr<T> placed(std::shared_ptr<T> widget, Group* parent) {
    // With no parent the widget comes back outside the tree, for the caller to insert.
    if (parent != nullptr) {
        parent->insert(widget);
    }
    return widget;
}

}  // namespace

Widgets::Widgets(Display& display, Stage& stage, const FrameClock& clock, FrameListeners& frames) {
    services_.display = &display;
    services_.stage = &stage;
    services_.clock = &clock;
    services_.frames = &frames;
    // The router is a member, so this pointer is tied to the object's address; a copied Widgets
    // would still point at the first one's router.
    services_.textInput = &textInput_;
}

std::shared_ptr<Slider> Widgets::newSlider(Group* parent, SliderDef def) {
    return placed(Slider::create(services_, std::move(def)), parent);
}

std::shared_ptr<Checkbox> Widgets::newCheckbox(Group* parent, CheckboxDef def) {
    return placed(Checkbox::create(services_, std::move(def)), parent);
}

std::shared_ptr<Button> Widgets::newButton(Group* parent, ButtonDef def) {
    return placed(Button::create(services_, std::move(def)), parent);
}

std::shared_ptr<ScrollView> Widgets::newScrollView(Group* parent, ScrollViewDef def) {
    return placed(ScrollView::create(services_, std::move(def)), parent);
}

std::shared_ptr<TextField> Widgets::newTextField(Group* parent, TextFieldDef def) {
    return placed(TextField::create(services_, std::move(def)), parent);
}

}  // namespace platform
