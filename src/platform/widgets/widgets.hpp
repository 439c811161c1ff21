// The widget library's front: makes sliders, checkbox switches, buttons, scroll views and text
// fields bound to the platform services, optionally inserting them into a parent group, and owns
// the keyboard router of the text fields. The services must outlive the Widgets object; widgets
// are display objects owned by the tree (or whoever holds them) like any other.
#pragma once

#include <memory>

#include "platform/widgets/button.hpp"
#include "platform/widgets/checkbox.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "platform/widgets/slider.hpp"
#include "platform/widgets/text_field.hpp"
#include "platform/widgets/text_input.hpp"
#include "platform/widgets/widget_services.hpp"

namespace platform {

class Widgets {
  public:
    Widgets(Display& display, Stage& stage, const FrameClock& clock, FrameListeners& frames);
    Widgets(const Widgets&) = delete;
    Widgets& operator=(const Widgets&) = delete;

    std::shared_ptr<Slider> newSlider(Group* parent, SliderDef def);
    std::shared_ptr<Checkbox> newCheckbox(Group* parent, CheckboxDef def);
    std::shared_ptr<Button> newButton(Group* parent, ButtonDef def);
    std::shared_ptr<ScrollView> newScrollView(Group* parent, ScrollViewDef def);
    std::shared_ptr<TextField> newTextField(Group* parent, TextFieldDef def);

    // What the engine feeds with typed text and editing keys.
    TextInput& textInput() { return textInput_; }
    const WidgetServices& services() const { return services_; }

  private:
    TextInput textInput_;
    WidgetServices services_;
};

}  // namespace platform
