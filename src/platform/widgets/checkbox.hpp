// A checkbox switch drawn from two frames of an image sheet (off and on). A touch that ends on
// the switch flips it and then tells the listener the new state; a touch dragged off it or
// cancelled changes nothing. The switch holds the touch focus from touch-down to release.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sheet.hpp"
#include "platform/widgets/widget_services.hpp"

namespace platform {

class Checkbox;

struct CheckboxEvent {
    bool isOn = false;  // the state after the press
    Checkbox* target = nullptr;
};

using CheckboxListener = std::function<void(const CheckboxEvent&)>;

struct CheckboxDef {
    std::string id;
    ImageSheetPtr sheet;
    int offFrame = 1;  // 1-based
    int onFrame = 2;
    float x = 0;  // centre
    float y = 0;
    float width = 0;  // 0: the off frame's size
    float height = 0;
    bool initialSwitchState = false;
    CheckboxListener onPress;
};

class Checkbox : public Group {
    struct Key {
        explicit Key() = default;
    };

  public:
    static std::shared_ptr<Checkbox> create(const WidgetServices& services, CheckboxDef def);
    Checkbox(Key, const WidgetServices& services, const CheckboxDef& def);

    const std::string& id() const { return id_; }
    bool isOn() const { return on_; }
    // Shows the state; tells no listener.
    void setState(bool on);
    CheckboxListener onPress;

    float width() const override { return width_; }
    float height() const override { return height_; }

  private:
    void build(const CheckboxDef& def);
    bool handleTouch(const TouchEvent& e);

    WidgetServices services_;
    std::string id_;
    bool on_;
    bool pressed_ = false;
    float width_ = 0;
    float height_ = 0;
    std::shared_ptr<Image> offImage_;
    std::shared_ptr<Image> onImage_;
};

}  // namespace platform
