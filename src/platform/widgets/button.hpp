// Buttons: an image button (default and over pictures, from files or sheet frames) or a shape
// button (rectangle, rounded rectangle or circle with default and over fills and strokes), each
// with an optional label. A press takes the touch focus and shows the over look while the touch
// stays on the button. onEvent hears every phase, onPress the beginning, onRelease a touch that
// ends on the button. A handler may hand the touch to someone else (a scroll view's takeFocus):
// the button then drops its press and hears nothing more of that touch. A disabled button takes
// no touches; they pass on to what lies behind it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/font_names.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sheet.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/widget_services.hpp"

namespace platform {

enum class ButtonPhase { Began, Moved, Ended, Cancelled };
enum class ButtonShape { Rect, RoundedRect, Circle };

class Button;

struct ButtonEvent {
    ButtonPhase phase = ButtonPhase::Began;
    TouchEvent touch;             // the touch as delivered, for hand-over to a scroll view
    bool isWithinBounds = false;  // the touch lies on the button
    Button* target = nullptr;
};

using ButtonHandler = std::function<void(const ButtonEvent&)>;

struct ButtonDef {
    std::string id;
    float x = 0;  // centre
    float y = 0;
    float width = 0;  // shapes: the size; images: 0 keeps the picture's size
    float height = 0;
    // An image button when a default file or a sheet is given, else a shape button.
    std::string defaultFile;
    std::string overFile;  // empty: the default picture
    ImageSheetPtr sheet;
    int defaultFrame = 1;
    int overFrame = 0;  // 0: the default frame
    ButtonShape shape = ButtonShape::Rect;
    float cornerRadius = 10;
    Color fillDefault{0.9f, 0.9f, 0.9f, 1};
    Color fillOver{0.75f, 0.75f, 0.75f, 1};
    Color strokeDefault{0, 0, 0, 1};
    Color strokeOver{0, 0, 0, 1};
    float strokeWidth = 0;
    std::string label;
    std::string font = kSystemFont;
    float fontSize = 28;
    Color labelDefault{0, 0, 0, 1};
    Color labelOver{0, 0, 0, 1};
    ButtonHandler onPress;
    ButtonHandler onRelease;
    ButtonHandler onEvent;
    bool isEnabled = true;
};

class Button : public Group {
    struct Key {
        explicit Key() = default;
    };

  public:
    static std::shared_ptr<Button> create(const WidgetServices& services, ButtonDef def);
    Button(Key, const WidgetServices& services, const ButtonDef& def);

    const std::string& id() const { return id_; }
    void setLabel(const std::string& text);
    const std::string& label() const;
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }

    ButtonHandler onPress;
    ButtonHandler onRelease;
    ButtonHandler onEvent;

    float width() const override { return width_; }
    float height() const override { return height_; }
    const std::shared_ptr<Text>& labelObject() const { return label_; }

  private:
    void build(const ButtonDef& def);
    bool handleTouch(const TouchEvent& e);
    void showPressed(bool over);
    // Calls a handler with a copy of it and the button kept alive; false when the handler has
    // handed the touch away or disabled the button.
    bool call(const ButtonHandler& handler, ButtonPhase phase, const TouchEvent& e, bool within);

    WidgetServices services_;
    std::string id_;
    bool enabled_;
    bool pressed_ = false;
    bool over_ = false;
    float width_ = 0;
    float height_ = 0;
    // Image look, or shape look.
    std::shared_ptr<DisplayObject> defaultLook_;
    std::shared_ptr<DisplayObject> overLook_;
    std::shared_ptr<DisplayObject> shape_;
    Color fill_[2];
    Color stroke_[2];
    Color labelColor_[2];
    std::shared_ptr<Text> label_;
};

}  // namespace platform
