// The app's on-screen keyboard: a panel across the bottom of the screen with a letter layout,
// shift, backspace, a space bar and a close key. It edits one text object at a time: a text
// registered with registerInput shows the typed text with a caret "_" while the keyboard is up
// and gets the plain text back when it goes down. Lengths count characters (UTF-8 code points);
// at most 14 may stand before the caret.
//
// The keyboard owns its display group (inserted into the parent group given to create) and
// holds the edited text only weakly. Touch handlers and transitions hold the keyboard weakly;
// after clean() nothing of it is on screen and nothing acts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"

namespace platform {
class Engine;
}

namespace app {

struct KeyboardDef {
    float width = 1920;              // _Width: the panel's width
    float height = 1080;             // _Height: sizes of the panel and its labels
    float totalHeight = 1080;        // _THeight: where the panel's bottom edge meets the screen's
    float contentHeight = 1080;      // the configured content height
    std::function<void()> tapSound;  // played on every key release
};

class Keyboard : public std::enable_shared_from_this<Keyboard> {
    struct Private {
        explicit Private() = default;
    };

  public:
    enum class KeyType { Input = 0, Control = 1, Modifier = 2, Special = 3 };
    enum class KeyAction { None = 0, Alphas = 1, Symbols = 2, Shift = 3, Backspace = 4, Enter = 5 };

    struct Key {
        std::string label;
        KeyType intent = KeyType::Input;
        KeyAction action = KeyAction::None;
        float wp = 10;                     // width in percent of the panel's inner width
        std::optional<std::string> input;  // typed instead of the label
        bool drawLowerCase = false;        // shift leaves the label alone
        std::shared_ptr<platform::RoundedRect> visual;
        std::shared_ptr<platform::Text> textvisual;
    };
    using Row = std::vector<Key>;
    using Layout = std::vector<Row>;

    static constexpr std::size_t kMaxBeforeCaret = 14;
    static constexpr double kSlideMs = 200;
    static constexpr const char* kCaret = "_";

    // The engine outlives the keyboard. Starts hidden.
    static std::shared_ptr<Keyboard> create(platform::Engine& engine, platform::Group& parent,
                                            KeyboardDef def);
    Keyboard(Private, platform::Engine& engine, KeyboardDef def);
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // A released touch on `target` starts editing `text` with the caret at the touched
    // character and slides the keyboard in. Replaces the target's touch handler.
    void registerInput(const platform::DisplayObjectPtr& target,
                       const std::shared_ptr<platform::Text>& text);
    void show();
    // Writes the text back plain and slides the keyboard out; the edit state stays until the
    // next registration's touch.
    void hide();
    // Removes the display group with everything in it.
    void clean();

    // The key rectangle whose lower-cased label is `label`, or null.
    std::shared_ptr<platform::RoundedRect> getKey(std::string_view label,
                                                  std::string_view layout = "alpha") const;
    void setAllKeyColor(platform::Color label, platform::Color key, platform::Color outline,
                        std::string_view layout = "alpha");

    const std::string& getBuffer() const { return buffer_; }
    const std::string& getEndBuffer() const { return endBuffer_; }
    void setBuffer(std::string text) { buffer_ = std::move(text); }
    void setEndBuffer(std::string text) { endBuffer_ = std::move(text); }
    void clearBuffer();

    // The text being edited, or null.
    std::shared_ptr<platform::Text> input() const { return input_.lock(); }
    bool isShifted() const { return isShifted_; }
    bool isShown() const { return shown_; }
    const std::shared_ptr<platform::Group>& displaygroup() const { return displaygroup_; }
    // The preview bubble of the pressed key, or null.
    const std::shared_ptr<platform::Group>& bubble() const { return bubble_; }
    const std::map<std::string, Layout, std::less<>>& keyboards() const { return keyboards_; }

    std::function<void(Keyboard&)> onShow;
    std::function<void(Keyboard&)> onHide;

    // Appearance, as the panel was built.
    bool showkey = true;
    float padding = 8;
    float boundrypadding = 4;
    std::string font;
    float fontsize;
    float keyboardHeight;
    float keyboardWidth;
    platform::Color backgroundColor{0.2f, 0.2f, 0.2f, 1};
    platform::Color textColor{0.1f, 0.1f, 0.1f, 1};
    platform::Color keybackgroundColor{0.9f, 0.9f, 0.92f, 1};
    platform::Color targetColor{0.95f, 0.95f, 0.95f, 1};
    platform::Color showkeyColor{0.98f, 0.98f, 0.98f, 1};
    platform::Color outlineColor{0.8f, 0.8f, 0.8f, 1};

  private:
    struct KeyRef {
        std::string layout;
        std::size_t row = 0;
        std::size_t col = 0;
    };

    void build(platform::Group& parent);
    void buildLayout(const std::string& name, Layout layout, bool visible);
    Key* keyAt(const KeyRef& ref);
    bool onKeyTouch(const KeyRef& ref, const platform::TouchEvent& event);
    void press(const KeyRef& ref);
    void release(const KeyRef& ref);
    void act(Key& key);
    void restorePressed();
    void startEditing(const std::shared_ptr<platform::Text>& text, float touchX);
    void typeCharacter(const Key& key);
    void showLayout(std::string_view name);
    void relabel();
    // The text with the caret while editing, else plain.
    void writeText(bool withCaret);
    void slide(float y, float alpha);

    platform::Engine& engine_;
    KeyboardDef def_;
    std::shared_ptr<platform::Group> displaygroup_;
    std::map<std::string, Layout, std::less<>> keyboards_;
    std::map<std::string, std::shared_ptr<platform::Group>, std::less<>> layoutGroups_;
    std::optional<KeyRef> pressed_;
    std::shared_ptr<platform::Group> bubble_;
    std::string buffer_;
    std::string endBuffer_;
    std::weak_ptr<platform::Text> input_;
    bool isShifted_ = false;
    bool shown_ = false;
    bool cleaned_ = false;
};

}  // namespace app
