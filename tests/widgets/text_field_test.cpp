/*
 * Types into text fields through the shared TextInput and checks their text, their events and what
 * they show. A tap or a call to focus makes one field the target, which sendText and sendKey then
 * act on; with no active field both return false. The listener set by make logs each phase with
 * the field's name and text in one list, so the order across fields can be checked too.
 */
#include "platform/widgets/text_field.hpp"

#include <utility>

#include "platform/widgets/text_input.hpp"
#include "widget_fixture.hpp"

namespace platform::testing {
namespace {

using Events = std::vector<std::pair<TextFieldPhase, std::string>>;

class TextFieldTest : public WidgetTest {
  protected:
    // A field spans x 100 to 500 and 30 above and below y, so fields at y 100 and 300 do not
    // overlap. The listener copies name because the argument may be gone when an event arrives.
    std::shared_ptr<TextField> make(const std::string& name, float y, bool numeric = false) {
        TextFieldDef def;
        def.id = name;
        def.x = 300;
        def.y = y;
        def.width = 400;
        def.height = 60;
        def.placeholder = "name";
        def.isNumeric = numeric;
        def.listener = [this, name](const TextFieldEvent& e) {
            log.emplace_back(e.phase, name + ":" + e.text);
        };
        return widgets.newTextField(root(), def);
    }
    void tap(float x, float y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }
    TextInput& input() { return widgets.textInput(); }
    Events log;
};

TEST_F(TextFieldTest, TapEditSubmitAndCancel) {
    auto field = make("a", 100);
    EXPECT_FALSE(input().isActive());
    EXPECT_TRUE(field->placeholderObject()->isVisible);
    EXPECT_FALSE(field->caret()->isVisible);
    tap(300, 100);
    EXPECT_TRUE(input().isActive());
    EXPECT_TRUE(field->caret()->isVisible);
    EXPECT_TRUE(input().sendText("Hi"));
    EXPECT_FALSE(field->placeholderObject()->isVisible);
    EXPECT_TRUE(input().sendKey("backspace"));
    EXPECT_TRUE(input().sendKey("return"));
    EXPECT_TRUE(input().isActive());  // submitting keeps the keyboard
    // A key the input has no use for comes back as false even while a field is active.
    EXPECT_FALSE(input().sendKey("left"));
    EXPECT_TRUE(input().sendKey("back"));  // the back key's name for escape
    EXPECT_FALSE(input().isActive());
    EXPECT_FALSE(input().sendText("x"));
    EXPECT_FALSE(input().sendKey("return"));
    EXPECT_EQ(log, (Events{{TextFieldPhase::Began, "a:"},
                           {TextFieldPhase::Editing, "a:Hi"},
                           {TextFieldPhase::Editing, "a:H"},
                           {TextFieldPhase::Submitted, "a:H"},
                           {TextFieldPhase::Cancelled, "a:H"}}));
    // Cancelling ends the editing but keeps the typed text.
    EXPECT_EQ(field->text(), "H");
    EXPECT_FALSE(field->caret()->isVisible);
}

TEST_F(TextFieldTest, OnlyOneFieldHasTheKeyboard) {
    auto a = make("a", 100);
    auto b = make("b", 300);
    tap(300, 100);
    // Tapping b takes the keyboard from a, and a hears ended before b hears began.
    tap(300, 300);
    input().sendText("z");
    tap(300, 300);  // already focused: nothing
    input().clear();
    EXPECT_EQ(log, (Events{{TextFieldPhase::Began, "a:"},
                           {TextFieldPhase::Ended, "a:"},
                           {TextFieldPhase::Began, "b:"},
                           {TextFieldPhase::Editing, "b:z"},
                           {TextFieldPhase::Ended, "b:z"}}));
    EXPECT_EQ(a->text(), "");
    EXPECT_FALSE(input().isActive());
}

TEST_F(TextFieldTest, TouchDraggedOffTheFieldDoesNotFocusIt) {
    auto field = make("a", 100);
    touch(TouchPhase::Began, 300, 100);
    touch(TouchPhase::Moved, 300, 500);
    touch(TouchPhase::Ended, 300, 500);
    EXPECT_FALSE(input().isActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TextFieldTest, TypedTextIsFilteredToOneLineAndNumbersWhenNumeric) {
    struct Case {
        bool numeric;
        std::string typed;
        std::string kept;
    };
    // Numeric fields keep ASCII digits, minus and point without checking that they form a number,
    // so 1-2.5 stands. Plain fields drop newlines, tabs and malformed UTF-8 but keep the text
    // around them.
    const Case cases[] = {
        {true, "1a-2.5x", "1-2.5"},
        {true, "abc", ""},
        {true, "\xd9\xa3", ""},  // Arabic three
        {false, "a\nb\tc", "abc"},
        {false, "ok\xff!", "ok!"},
        {false, "\xc0\xaf", ""},  // overlong
        {false, "h\xc3\xa9", "h\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto field = make("f", 100, c.numeric);
        input().focus(field);
        // Drops what focusing logged, and the ended event from the previous pass's clear, so that
        // the count below covers sendText alone.
        log.clear();
        input().sendText(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        EXPECT_EQ(log.size(), c.kept.empty() ? 0u : 1u);  // nothing kept, nothing reported
        input().clear();
        field->removeSelf();
    }
}

TEST_F(TextFieldTest, BackspaceRemovesOneCodePoint) {
    struct Case {
        std::string before;
        std::string after;
    };
    // The cut falls between UTF-8 code points, not bytes: taking one byte off é would leave a lone
    // lead byte. An empty field has nothing to remove and reports nothing.
    const Case cases[] = {
        {"ab", "a"},
        {"h\xc3\xa9", "h"},          // é, two bytes
        {"a\xe2\x82\xac", "a"},      // €, three bytes
        {"x\xf0\x9f\x98\x80", "x"},  // an emoji, four bytes
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        auto field = make("f", 100);
        field->setText(c.before);
        input().focus(field);
        log.clear();
        input().sendKey("backspace");
        EXPECT_EQ(field->text(), c.after);
        EXPECT_EQ(log.size(), c.before.empty() ? 0u : 1u);
        input().clear();
        field->removeSelf();
    }
}

TEST_F(TextFieldTest, FieldThatLeftTheStageLosesTheKeyboardQuietly) {
    auto field = make("a", 100);
    input().focus(field);
    field->removeSelf();
    EXPECT_FALSE(input().isActive());
    EXPECT_FALSE(input().sendText("x"));
    EXPECT_EQ(field->text(), "");
    // With the test's own reference gone too, the input must still answer a key without a field to
    // send it to.
    field.reset();
    EXPECT_FALSE(input().sendKey("backspace"));
}

TEST_F(TextFieldTest, LongTextShowsItsEndInsideTheBox) {
    auto field = make("a", 100);
    // 80 wide letters overflow the 400-unit box, so the text is shifted left until its end and the
    // caret fit, and its start lies left of xMin. The field has no focus here, yet its caret is
    // still placed.
    field->setText(std::string(80, 'W'));
    const Bounds box = field->contentBounds();
    const Point caret = field->caret()->localToContent({0, 0});
    EXPECT_GT(caret.x, box.xMin);
    EXPECT_LT(caret.x, box.xMax);
    EXPECT_LT(field->textObject()->localToContent({0, 0}).x, box.xMin);
}

}  // namespace
}  // namespace platform::testing
