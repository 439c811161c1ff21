/*
 * Draws an on-screen keyboard and edits the text of one label at a time. registerInput lets a
 * touch on an object open editing; startEditing splits the label's text at the touch into buffer_,
 * before the caret, and endBuffer_, after it. A key's touch goes from onKeyTouch to press and
 * release, and release calls act, which changes buffer_ for typing and backspace; writeText then
 * joins both halves in the label. After clean() the touch handlers, show() and hide() do nothing.
 */
#include "library/keyboard.hpp"

#include <cmath>

#include "platform/core/font_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/utf8.hpp"

namespace app {

namespace {

using Key = Keyboard::Key;
using KeyType = Keyboard::KeyType;
using KeyAction = Keyboard::KeyAction;

constexpr float kCornerRadius = 14;
constexpr float kOutlineWidth = 4;
constexpr float kColoredOutlineWidth = 6;
constexpr float kPressedScale = 1.1f;
constexpr float kPressedLabelScale = 1.2f;
constexpr float kPanelInset = 10;  // inner size = panel size - 10

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Code points of a UTF-8 text.
std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) {
        n += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return n;
}

// Byte length of the first `count` code points.
std::size_t prefixBytes(std::string_view text, std::size_t count) {
    // Each round takes one starting byte and the continuation bytes behind it, so the result never
    // falls inside a character: "aé" with count 2 gives 3. A count past the end gives the whole
    // size.
    std::size_t i = 0;
    while (i < text.size() && count > 0) {
        ++i;
        while (i < text.size() && isContinuation(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        --count;
    }
    return i;
}

// ASCII case only: labels and typed keys are ASCII; other bytes stay as they are.
std::string withCase(std::string text, bool upper) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z' && upper) {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z' && !upper) {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

Key letter(std::string label) {
    return Key{.label = std::move(label)};
}

Keyboard::Row letters(std::string_view chars) {
    Keyboard::Row row;
    // One key is made per byte, so chars must be ASCII.
    for (const char c : chars) {
        row.push_back(letter(std::string(1, c)));
    }
    return row;
}

Keyboard::Layout alphaLayout() {
    Keyboard::Row third;
    // wp is the key's share of the panel's inner width in percent; buildLayout turns it into a
    // width.
    third.push_back(
        Key{.label = "\u21EA", .intent = KeyType::Modifier, .action = KeyAction::Shift, .wp = 15});
    // The temporary row lives until the loop ends, so its keys can be moved out.
    for (Key& k : letters("zxcvbnm")) {
        third.push_back(std::move(k));
    }
    third.push_back(
        Key{.label = "<", .intent = KeyType::Special, .action = KeyAction::Backspace, .wp = 15});
    Keyboard::Row fourth;
    fourth.push_back(Key{.label = " ", .wp = 70, .input = " ", .drawLowerCase = true});
    fourth.push_back(Key{.label = "(x)",
                         .intent = KeyType::Special,
                         .action = KeyAction::Enter,
                         .drawLowerCase = true});
    return {letters("qwertyuiop"), letters("asdfghjkl"), std::move(third), std::move(fourth)};
}

// Never shown: no key of the letter layout leads to it.
Keyboard::Layout symbolLayout() {
    Keyboard::Row second;
    for (const char* s : {"-", "/", ":", ";", "(", ")", "$", "&", "@"}) {
        second.push_back(Key{.label = s, .drawLowerCase = true});
    }
    Keyboard::Row third;
    for (const char* s : {".", ",", "?", "!", "'", "\""}) {
        third.push_back(Key{.label = s, .wp = 12, .drawLowerCase = true});
    }
    third.push_back(
        Key{.label = "<", .intent = KeyType::Special, .action = KeyAction::Backspace, .wp = 15});
    Keyboard::Row fourth;
    fourth.push_back(Key{.label = "ABC",
                         .intent = KeyType::Control,
                         .action = KeyAction::Alphas,
                         .wp = 15,
                         .drawLowerCase = true});
    // Without input this key would type its label, the word "space".
    fourth.push_back(Key{.label = "space", .wp = 55, .input = " ", .drawLowerCase = true});
    fourth.push_back(Key{.label = "close",
                         .intent = KeyType::Special,
                         .action = KeyAction::Enter,
                         .wp = 15,
                         .drawLowerCase = true});
    Keyboard::Row first = letters("1234567890");
    for (Key& k : first) {
        k.drawLowerCase = true;
    }
    return {std::move(first), std::move(second), std::move(third), std::move(fourth)};
}

}  // namespace

std::shared_ptr<Keyboard> Keyboard::create(platform::Engine& engine, platform::Group& parent,
                                           KeyboardDef def) {
    // build() is a separate step because weak_from_this() yields nothing until make_shared has
    // finished, and the touch handlers need it.
    auto keyboard = std::make_shared<Keyboard>(Private{}, engine, std::move(def));
    keyboard->build(parent);
    return keyboard;
}

// The sizes follow def.height: at 480 the font is 30 and the panel 172.8 high.
Keyboard::Keyboard(Private, platform::Engine& engine, KeyboardDef def)
    : font(platform::kSystemFont),
      fontsize(def.height / 16),
      keyboardHeight(0.36f * def.height),
      keyboardWidth(def.width),
      engine_(engine),
      def_(std::move(def)) {}

void Keyboard::build(platform::Group& parent) {
    platform::Display& display = engine_.display();
    displaygroup_ = display.newGroup(&parent);
    auto panel =
        display.newRect(displaygroup_.get(), keyboardWidth / 2,
                        def_.contentHeight - keyboardHeight / 2, keyboardWidth, keyboardHeight);
    panel->setFillColor(backgroundColor);
    // The keyboard holds the group, whose panel holds the handler. A shared pointer in the handler
    // would close that circle and keep the keyboard alive for good.
    const std::weak_ptr<Keyboard> weak = weak_from_this();
    panel->onTouch = [weak](const platform::TouchEvent& event) {
        const auto self = weak.lock();
        if (!self || self->cleaned_) {
            return false;
        }
        // A touch that moves or ends on the panel itself types nothing; it only puts back a key
        // still drawn as pressed.
        if (event.phase == platform::TouchPhase::Moved ||
            event.phase == platform::TouchPhase::Ended) {
            self->restorePressed();
        }
        return true;
    };
    buildLayout("alpha", alphaLayout(), true);
    buildLayout("symbol", symbolLayout(), false);
    // Hidden: pushed down and transparent.
    displaygroup_->y = def_.contentHeight / 2;
    displaygroup_->alpha = 0;
}

void Keyboard::buildLayout(const std::string& name, Layout layout, bool visible) {
    platform::Display& display = engine_.display();
    auto group = display.newGroup(displaygroup_.get());
    group->isVisible = visible;
    const float innerW = keyboardWidth - kPanelInset;
    const float innerH = keyboardHeight - kPanelInset;
    const float panelTop = def_.contentHeight - keyboardHeight;
    const float gap = 2 * padding;
    const float keyHeight = innerH / 4 - (2 * boundrypadding + padding);
    const std::weak_ptr<Keyboard> weak = weak_from_this();
    for (std::size_t r = 0; r < layout.size(); ++r) {
        Row& row = layout[r];
        // Each key gives up 2 * padding of its share and the gap adds it back, so a key with its
        // gap spans exactly wp percent of innerW. With keyboardWidth 320, padding 2 and ten keys
        // of wp 10, w is 27, the row is 270 + 36 = 306 wide and left starts at 7.
        float rowWidth = 0;
        for (const Key& key : row) {
            rowWidth += innerW * key.wp / 100 - 2 * padding;
        }
        // The check for an empty row keeps size() - 1 from wrapping round.
        rowWidth += gap * static_cast<float>(row.empty() ? 0 : row.size() - 1);
        float left = (keyboardWidth - rowWidth) / 2;
        // Rows are innerH / 4 apart whatever the layout holds, so the panel has room for four.
        const float top = panelTop + kPanelInset / 2 + padding + static_cast<float>(r) * innerH / 4;
        for (std::size_t c = 0; c < row.size(); ++c) {
            Key& key = row[c];
            const float w = innerW * key.wp / 100 - 2 * padding;
            const float cx = left + w / 2;
            const float cy = top + keyHeight / 2;
            key.visual = display.newRoundedRect(group.get(), cx, cy, w, keyHeight, kCornerRadius);
            key.visual->setFillColor(keybackgroundColor);
            key.visual->strokeColor = outlineColor;
            key.visual->strokeWidth = kOutlineWidth;
            key.textvisual = display.newText(group.get(), withCase(key.label, false), cx, cy, font,
                                             fontsize, 0, platform::TextAlign::Center);
            key.textvisual->setFillColor(textColor);
            // The handler keeps the key's position instead of a pointer. Once clean() has emptied
            // keyboards_, keyAt() gives null where a pointer would dangle.
            const KeyRef ref{name, r, c};
            key.visual->onTouch = [weak, ref](const platform::TouchEvent& event) {
                const auto self = weak.lock();
                return self && self->onKeyTouch(ref, event);
            };
            left += w + gap;
        }
    }
    // Stored last, when the keys already carry their shapes and labels.
    keyboards_[name] = std::move(layout);
    layoutGroups_[name] = group;
}

Key* Keyboard::keyAt(const KeyRef& ref) {
    // Gives null for an unknown layout or a position outside it. The pointer is good only until
    // keyboards_ is changed, as clean() does.
    const auto found = keyboards_.find(ref.layout);
    if (found == keyboards_.end() || ref.row >= found->second.size() ||
        ref.col >= found->second[ref.row].size()) {
        return nullptr;
    }
    return &found->second[ref.row][ref.col];
}

bool Keyboard::onKeyTouch(const KeyRef& ref, const platform::TouchEvent& event) {
    if (cleaned_) {
        return false;
    }
    Key* key = keyAt(ref);
    if (!key || !key->visual) {
        return false;
    }
    platform::Stage& stage = engine_.stage();
    switch (event.phase) {
        case platform::TouchPhase::Began:
            // The focus is set per touch id, so each finger has its own; Ended and Cancelled must
            // both clear it.
            stage.setFocus(key->visual, event.id);
            press(ref);
            break;
        case platform::TouchPhase::Moved:
            break;
        case platform::TouchPhase::Cancelled:
            // A cancelled touch restores the key's look without typing, because only Ended leads
            // to act().
            stage.clearFocus(event.id);
            restorePressed();
            break;
        case platform::TouchPhase::Ended: {
            stage.clearFocus(event.id);
            // Keeps the keyboard alive through hooks that might drop the last owner.
            const auto hold = shared_from_this();
            release(ref);
            break;
        }
    }
    return true;
}

void Keyboard::press(const KeyRef& ref) {
    // Just one key is drawn as pressed. When a second finger presses, the first key is put back,
    // yet it still types on its own release, since release() goes by its ref and not by pressed_.
    restorePressed();
    Key* key = keyAt(ref);
    if (!key) {
        return;
    }
    pressed_ = ref;
    key->visual->xScale = kPressedScale;
    key->visual->yScale = kPressedScale;
    key->visual->setFillColor(targetColor);
    key->textvisual->setFont(font, fontsize * kPressedLabelScale);
    if (!showkey) {
        return;
    }
    platform::Display& display = engine_.display();
    // The key grows about its centre: one 30 by 40 at (100, 200) then has its left edge at 83.5
    // and its top at 178. The bubble stands on that top edge and is as wide as the grown key.
    const float grownW = key->visual->width() * kPressedScale;
    const float grownH = key->visual->height() * kPressedScale;
    const float grownLeft = key->visual->x - grownW / 2;
    const float grownTop = key->visual->y - grownH / 2;
    const float bubbleW = key->visual->width() * kPressedScale;
    const float bubbleH = (keyboardHeight - kPanelInset) / 4 - padding;
    bubble_ = display.newGroup(displaygroup_.get());
    auto box = display.newRect(bubble_.get(), grownLeft + bubbleW / 2, grownTop - bubbleH / 2,
                               bubbleW, bubbleH);
    box->setFillColor(showkeyColor);
    // The text is taken from the drawn label, so the bubble shows the current case.
    auto label = display.newText(bubble_.get(), key->textvisual->text(), box->x, box->y, font,
                                 fontsize, 0, platform::TextAlign::Center);
    label->setFillColor(textColor);
}

void Keyboard::release(const KeyRef& ref) {
    Key* key = keyAt(ref);
    if (!key) {
        return;
    }
    // act() can run the onHide hook, which is outside code, so key is not used again after this
    // call.
    act(*key);
    if (def_.tapSound) {
        def_.tapSound();
    }
    restorePressed();
}

void Keyboard::act(Key& key) {
    switch (key.action) {
        case KeyAction::Shift:
            // Shift is a toggle: typing a letter does not switch it off, only another tap does.
            isShifted_ = !isShifted_;
            relabel();
            break;
        case KeyAction::Backspace:
            // Only the part before the caret is cut; endBuffer_ stays as it is.
            platform::utf8::popBack(buffer_);
            writeText(true);
            break;
        case KeyAction::Enter:
            // Enter closes the keyboard and adds no character to the text.
            hide();
            break;
        case KeyAction::Alphas:
            showLayout("alpha");
            break;
        case KeyAction::Symbols:
            showLayout("symbol");
            break;
        case KeyAction::None:
            typeCharacter(key);
            break;
    }
}

void Keyboard::typeCharacter(const Key& key) {
    const std::string shown = key.textvisual ? key.textvisual->text() : key.label;
    // A key's input wins over its label. The case is set here from isShifted_, so "q" is typed as
    // "Q" while shift is on.
    const std::string typed = withCase(key.input.value_or(shown), isShifted_);
    // The limit counts characters, not bytes, and only those before the caret. A text that is
    // already longer is not cut; it just cannot grow there.
    if (characterCount(buffer_) + characterCount(typed) > kMaxBeforeCaret) {
        return;
    }
    buffer_ += typed;
    writeText(true);
}

void Keyboard::restorePressed() {
    if (bubble_) {
        bubble_->removeSelf();
        bubble_.reset();
    }
    // Having no pressed key is normal here, as press() calls this before every new key.
    if (!pressed_) {
        return;
    }
    Key* key = keyAt(*pressed_);
    pressed_.reset();
    if (!key || !key->visual) {
        return;
    }
    key->visual->xScale = 1;
    key->visual->yScale = 1;
    key->visual->setFillColor(keybackgroundColor);
    key->textvisual->setFont(font, fontsize);
}

void Keyboard::relabel() {
    for (auto& [name, layout] : keyboards_) {
        for (Row& row : layout) {
            for (Key& key : row) {
                if (!key.textvisual) {
                    continue;
                }
                // Working from key.label and not from the drawn text lets shift be toggled any
                // number of times. Keys with drawLowerCase, such as "(x)", keep their look.
                const bool upper = isShifted_ && name == "alpha" && !key.drawLowerCase;
                key.textvisual->setText(withCase(key.label, upper));
            }
        }
    }
}

void Keyboard::showLayout(std::string_view name) {
    for (auto& [layoutName, group] : layoutGroups_) {
        // At most one layout shows at a time; a name that matches none hides them all.
        group->isVisible = layoutName == name;
    }
}

void Keyboard::registerInput(const platform::DisplayObjectPtr& target,
                             const std::shared_ptr<platform::Text>& text) {
    if (!target) {
        return;
    }
    const std::weak_ptr<Keyboard> weak = weak_from_this();
    // Held weakly so that the handler does not keep a label alive; once the label is gone, a touch
    // starts no editing.
    const std::weak_ptr<platform::Text> weakText = text;
    target->onTouch = [weak, weakText](const platform::TouchEvent& event) {
        const auto self = weak.lock();
        if (!self || self->cleaned_) {
            return false;
        }
        if (event.phase == platform::TouchPhase::Ended) {
            if (const auto edited = weakText.lock()) {
                self->startEditing(edited, event.x);
            }
        }
        return true;
    };
}

void Keyboard::startEditing(const std::shared_ptr<platform::Text>& text, float touchX) {
    // The label edited so far must lose its caret first. After clearBuffer() this would write an
    // empty text into it, and after the change of input_ it would write to the new label. When the
    // same label is touched again, it also keeps the old caret out of value below.
    if (input_.lock()) {
        writeText(false);
    }
    clearBuffer();
    input_ = text;
    const std::string& value = text->text();
    const double d = std::floor(touchX - text->contentBounds().xMin);
    platform::FontStore& fonts = engine_.display().fonts();
    const std::size_t count = characterCount(value);
    std::size_t split = value.size();
    // Looks for the first prefix wider than the touch's distance from the text's left edge and
    // puts the caret before its last character. With prefix widths 10, 20 and 30 for "abc" and a
    // touch 14.6 in, d is 14, the second prefix is too wide and the split is "a" and "bc". A touch
    // left of the text splits at 0; one past its end keeps the caret at the end.
    for (std::size_t i = 1; i <= count; ++i) {
        const std::size_t bytes = prefixBytes(value, i);
        const auto [w, h] =
            fonts.measure(platform::kSystemFontBold, text->pixelSize(), value.substr(0, bytes), 0);
        (void)h;
        if (w > d) {
            split = prefixBytes(value, i - 1);
            break;
        }
    }
    // Both halves are taken before writeText() changes the label that value was read from.
    buffer_ = value.substr(0, split);
    endBuffer_ = value.substr(split);
    writeText(true);
    show();
}

void Keyboard::writeText(bool withCaret) {
    const auto text = input_.lock();
    // A text taken off screen with its dialog is not written to again.
    if (!text || !text->parent()) {
        return;
    }
    // While editing, the caret is part of the label's own text, so code that reads the label then
    // gets it too.
    text->setText(withCaret ? buffer_ + kCaret + endBuffer_ : buffer_ + endBuffer_);
}

void Keyboard::clearBuffer() {
    buffer_.clear();
    endBuffer_.clear();
}

void Keyboard::show() {
    if (cleaned_) {
        return;
    }
    shown_ = true;
    // The panel is built with its lower edge at contentHeight, so this offset brings it to the
    // bottom of the full height: with 320 and 360 the group moves down by 40.
    slide(def_.totalHeight - def_.contentHeight, 1);
    if (onShow) {
        onShow(*this);
    }
}

void Keyboard::hide() {
    if (cleaned_) {
        return;
    }
    // Written before onHide runs, so the hook reads the text without the caret. shown_ is still
    // true during the hook.
    writeText(false);
    if (onHide) {
        onHide(*this);
    }
    shown_ = false;
    slide(def_.height / 2, 0);
}

void Keyboard::slide(float y, float alpha) {
    platform::Transitions& transitions = engine_.transitions();
    // A show() soon after a hide() would otherwise leave two transitions pulling the same group's
    // y and alpha different ways.
    transitions.cancelObject(displaygroup_.get());
    transitions.to(displaygroup_, {.y = y, .alpha = alpha, .time = kSlideMs});
}

void Keyboard::clean() {
    if (cleaned_) {
        return;
    }
    // Set before anything is taken down, so a handler that still fires turns back at its first
    // check.
    cleaned_ = true;
    pressed_.reset();
    bubble_.reset();
    if (displaygroup_) {
        // The slide is stopped before the group goes, so that no transition keeps moving a removed
        // group.
        engine_.transitions().cancelObject(displaygroup_.get());
        displaygroup_->removeSelf();
    }
    displaygroup_.reset();
    // Keys share ownership of their shapes, so removing the group alone would not let them go.
    keyboards_.clear();
    layoutGroups_.clear();
    input_.reset();
}

std::shared_ptr<platform::RoundedRect> Keyboard::getKey(std::string_view label,
                                                        std::string_view layout) const {
    const auto found = keyboards_.find(layout);
    if (found == keyboards_.end()) {
        return nullptr;
    }
    for (const Row& row : found->second) {
        for (const Key& key : row) {
            // Labels are compared in lower case, so ask for "q" whatever the shift state, and for
            // "abc" to get the "ABC" key. The first match in row order wins.
            if (withCase(key.label, false) == label) {
                return key.visual;
            }
        }
    }
    return nullptr;
}

void Keyboard::setAllKeyColor(platform::Color label, platform::Color key, platform::Color outline,
                              std::string_view layout) {
    const auto found = keyboards_.find(layout);
    if (found == keyboards_.end()) {
        return;
    }
    for (Row& row : found->second) {
        for (Key& k : row) {
            // Recolours the keys of the named layout only and leaves its labels' text and fonts
            // alone; an unknown layout changes nothing.
            if (k.visual) {
                k.visual->setFillColor(key);
                k.visual->strokeColor = outline;
                k.visual->strokeWidth = kColoredOutlineWidth;
            }
            if (k.textvisual) {
                k.textvisual->setFillColor(label);
            }
        }
    }
}

}  // namespace app
