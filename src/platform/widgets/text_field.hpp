// A single-line text field drawn with display objects: a box, the text (or a placeholder while it
// is empty) and a caret while the field has the keyboard. A tap gives it the keyboard through the
// TextInput router; the listener hears began, editing (each change, with the new text), ended
// (keyboard lost), submitted (return) and cancelled (escape, which also takes the keyboard).
// Typed text is kept to one line; a numeric field takes only digits, '-' and '.'.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/font_names.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/widget_services.hpp"

namespace platform {

enum class TextFieldPhase { Began, Editing, Ended, Submitted, Cancelled };

class TextField;

struct TextFieldEvent {
    TextFieldPhase phase = TextFieldPhase::Began;
    std::string text;           // the field's text after the event
    std::string newCharacters;  // editing: what was typed (empty for a deletion)
    TextField* target = nullptr;
};

using TextFieldListener = std::function<void(const TextFieldEvent&)>;

struct TextFieldDef {
    std::string id;
    float x = 0;  // centre
    float y = 0;
    float width = 300;
    float height = 60;
    std::string text;
    std::string placeholder;
    bool isNumeric = false;
    std::string font = kSystemFont;
    float fontSize = 0;  // 0: 0.6 of the height
    Color textColor{0, 0, 0, 1};
    Color placeholderColor{0.6f, 0.6f, 0.6f, 1};
    Color backgroundColor{1, 1, 1, 1};
    Color borderColor{0.55f, 0.55f, 0.55f, 1};
    float borderWidth = 2;
    TextFieldListener listener;
};

class TextField : public Group {
    struct Key {
        explicit Key() = default;
    };

  public:
    static std::shared_ptr<TextField> create(const WidgetServices& services, TextFieldDef def);
    TextField(Key, const WidgetServices& services, TextFieldDef def);

    const std::string& id() const { return id_; }
    const std::string& text() const { return text_; }
    // Sets the text as the program gives it (no filter, no event).
    void setText(std::string text);
    void setPlaceholder(std::string placeholder);
    const std::string& placeholder() const { return placeholder_; }
    bool isNumeric() const { return numeric_; }
    void setFont(const std::string& font, float size);
    bool hasFocus() const { return focused_; }
    TextFieldListener listener;

    float width() const override { return width_; }
    float height() const override { return height_; }

    // The drawn objects, for layout checks and tests.
    const std::shared_ptr<Text>& textObject() const { return textObject_; }
    const std::shared_ptr<Text>& placeholderObject() const { return placeholderObject_; }
    const std::shared_ptr<RectShape>& caret() const { return caret_; }

  private:
    friend class TextInput;
    void build(const TextFieldDef& def);
    bool handleTouch(const TouchEvent& e);
    void gainFocus();
    void loseFocus(TextFieldPhase phase);
    void type(std::string_view utf8);
    void backspace();
    void submit();
    void refresh();
    void emit(TextFieldPhase phase, std::string newCharacters = {});

    WidgetServices services_;
    std::string id_;
    std::string text_;
    std::string placeholder_;
    bool numeric_;
    float width_;
    float height_;
    float padding_;
    bool focused_ = false;
    bool pressed_ = false;
    std::shared_ptr<Container> clip_;
    std::shared_ptr<Text> textObject_;
    std::shared_ptr<Text> placeholderObject_;
    std::shared_ptr<RectShape> caret_;
};

}  // namespace platform
