// The on-screen keyboard on a headless engine: registration and caret placement, typing with its
// limit, shift, backspace, the close key, the pressed-key look and the layout's geometry.
#include "library/keyboard.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/font_names.hpp"
#include "platform/engine/engine.hpp"

namespace app {
namespace {

using platform::TouchPhase;

// Types on the on-screen keyboard by sending touches to the engine at the centres of its keys and
// reads the edited text back. A tap on a registered field splits its text at the caret into a
// buffer before and an end buffer after, and shows both with "_" between them. Typing and
// backspace work on the first buffer, and hiding joins the two again without the caret. A field
// must be registered before it is tapped, and the keyboard needs some frames to slide in before
// its keys are pressed.
class KeyboardTest : public ::testing::Test {
  protected:
    KeyboardTest() {
        platform::EngineConfig config;
        config.headless = true;
        config.assets = TAMBERLO_DEFAULT_ASSET_DIR;
        engine = std::make_unique<platform::Engine>(config);
        root = engine->display().newGroup(engine->content().get());
        // The callback counts key sounds in the fixture, so a test can tell a key that was
        // accepted from a touch that reached nothing.
        keyboard = Keyboard::create(*engine, *root, {.tapSound = [this] { ++taps; }});
        field = engine->display().newRect(root.get(), 960, 200, 1000, 150);
        text = engine->display().newText(root.get(), "", 500, 200, "Happy Monkey", 120);
        // With the anchor at the left edge the text starts at x 500 whatever its length, and caret
        // offsets can be measured from there.
        text->setAnchor(0, 0.5f);
        keyboard->registerInput(field, text);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->frame(false);
        }
    }
    void touch(TouchPhase phase, platform::Point p) { engine->touch(phase, p.x, p.y); }
    // Press and release come at the same point with no frame between them, so the keyboard must
    // react within the touch calls.
    void tapAt(platform::Point p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }
    // Starts editing with a tap at x on the field and waits for the keyboard to slide in.
    void edit(const std::string& value, float x) {
        // The value is set before the tap because the keyboard takes over the field's text when
        // editing starts.
        text->setText(value);
        tapAt({x, 200});
        frames(15);
    }
    platform::Point keyCentre(const std::string& label) const {
        const auto key = keyboard->getKey(label);
        // A fatal assertion cannot be used in a function that returns a value, so a missing key is
        // reported and the origin returned instead of reading through null.
        EXPECT_NE(key, nullptr) << label;
        if (!key) {
            return {};
        }
        const auto b = key->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void press(const std::string& label) { tapAt(keyCentre(label)); }
    // Goes byte by byte, so it suits ASCII text. Keys are found by their unshifted labels, even
    // while shift is on.
    void type(const std::string& letters) {
        for (const char c : letters) {
            press(c == ' ' ? " " : std::string(1, c));
        }
    }
    // Measures with the bold system font at the text's pixel size. The caret tests rely on this
    // matching the width at which the text is laid out.
    float width(const std::string& s) const {
        return engine->display()
            .fonts()
            .measure(platform::kSystemFontBold, text->pixelSize(), s, 0)
            .first;
    }

    // Declared first and so destroyed last, after the display objects and the keyboard that was
    // created on it.
    std::unique_ptr<platform::Engine> engine;
    std::shared_ptr<platform::Group> root;
    std::shared_ptr<Keyboard> keyboard;
    std::shared_ptr<platform::RectShape> field;
    std::shared_ptr<platform::Text> text;
    int taps = 0;
};

TEST_F(KeyboardTest, StartsHiddenAndTakesNoTouchesUntilAFieldIsTapped) {
    EXPECT_FLOAT_EQ(keyboard->displaygroup()->alpha, 0);
    EXPECT_FLOAT_EQ(keyboard->displaygroup()->y, 540);
    // Taken while the group is still 540 lower, so the tap lands on the hidden key itself and not
    // on its later place.
    const auto q = keyCentre("q");
    tapAt(q);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(text->text(), "");
    tapAt({960, 200});
    // The caret shows at once, before any frame has run; the slide and the fade come later.
    EXPECT_EQ(text->text(), "_");
    EXPECT_TRUE(keyboard->isShown());
    frames(15);
    EXPECT_FLOAT_EQ(keyboard->displaygroup()->alpha, 1);
    EXPECT_FLOAT_EQ(keyboard->displaygroup()->y, 0);
}

TEST_F(KeyboardTest, AFreshNameTakesFourteenCharactersAndTheCaretStaysAtTheEnd) {
    edit("", 960);
    type("abcdefghijklmn");
    EXPECT_EQ(text->text(), "abcdefghijklmn_");
    press("o");  // the fifteenth is refused, the tap still sounds
    EXPECT_EQ(text->text(), "abcdefghijklmn_");
    // Fourteen accepted letters and the refused one make 15 sounds.
    EXPECT_EQ(taps, 15);
    // The close key drops the caret from the text and hides the keyboard.
    press("(x)");
    EXPECT_EQ(text->text(), "abcdefghijklmn");
    EXPECT_FALSE(keyboard->isShown());
    frames(15);
    EXPECT_FLOAT_EQ(keyboard->displaygroup()->alpha, 0);
    EXPECT_EQ(keyboard->getBuffer(), "abcdefghijklmn") << "hide keeps the edit state";
}

TEST_F(KeyboardTest, TheCaretGoesToTheTouchedCharacter) {
    struct Case {
        const char* name;
        float offset;  // from the text's left edge
        const char* before;
        const char* after;
    };
    const std::string value = "Anna";
    // The field spans 460 to 1460, so touches at 470 and 1100, outside the text on either side,
    // still reach it. A touch just past "An" falls on the third letter, and the caret goes in
    // front of that letter.
    const std::vector<Case> cases = {
        {"left of the text", -30, "", "Anna"},
        {"on the first character", 1, "", "Anna"},
        {"after two characters", width("An") + 1, "An", "na"},
        {"right of the text", 600, "Anna", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->setText(value);
        const float left = text->contentBounds().xMin;
        tapAt({left + c.offset, 200});
        EXPECT_EQ(keyboard->getBuffer(), c.before);
        EXPECT_EQ(keyboard->getEndBuffer(), c.after);
        EXPECT_EQ(text->text(), std::string(c.before) + "_" + c.after);
        keyboard->hide();
        // Hiding must give back the original value, which also readies the text for the next
        // round.
        EXPECT_EQ(text->text(), value);
    }
}

TEST_F(KeyboardTest, InsertingInsideANameCountsOnlyWhatStandsBeforeTheCaret) {
    const std::string name = "Bartholomew";
    text->setText(name);
    tapAt({text->contentBounds().xMin + width("Bar") + 1, 200});
    frames(15);
    ASSERT_EQ(keyboard->getBuffer(), "Bar");
    // Three letters stand before the caret, so 11 of the 14 typed fit the limit of 14. The eight
    // letters after it are not counted, and the name ends up 22 long.
    type("zzzzzzzzzzzzzz");
    EXPECT_EQ(keyboard->getBuffer(), "Barzzzzzzzzzzz");
    keyboard->hide();
    EXPECT_EQ(text->text(), "Barzzzzzzzzzzztholomew");
}

TEST_F(KeyboardTest, BackspaceRemovesTheCharacterBeforeTheCaretOnly) {
    struct Case {
        const char* value;
        float offset;
        const char* result;
    };
    const std::vector<Case> cases = {
        {"Tom", 600, "To"},
        {"Tom", -30, "Tom"},        // nothing before the caret
        {"Zo\xC3\xAB", 600, "Zo"},  // a whole character, not a byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A fresh field each time: the keyboard writes its own state back into the last one.
        text = engine->display().newText(root.get(), c.value, 500, 200, "Happy Monkey", 120);
        text->setAnchor(0, 0.5f);
        // The same field is registered again, now paired with the new text, so the tap below edits
        // that one.
        keyboard->registerInput(field, text);
        tapAt({text->contentBounds().xMin + c.offset, 200});
        frames(15);
        press("<");
        keyboard->hide();
        EXPECT_EQ(text->text(), c.result);
    }
}

TEST_F(KeyboardTest, ShiftTypesCapitalsAndRelabelsOnlyTheLetterKeys) {
    edit("", 960);
    press("\u21EA");
    EXPECT_TRUE(keyboard->isShifted());
    // A reference to the live key table, so the labels read after each press of shift are the
    // current ones.
    const auto& alpha = keyboard->keyboards().at("alpha");
    EXPECT_EQ(alpha[0][0].textvisual->text(), "Q");
    EXPECT_EQ(alpha[3][0].textvisual->text(), " ");
    EXPECT_EQ(alpha[3][1].textvisual->text(), "(x)");
    // Shift stays on until it is pressed again: the second "a" comes out as a capital too, after a
    // space.
    type("a ");
    press("a");
    EXPECT_EQ(text->text(), "A A_");
    press("\u21EA");
    EXPECT_EQ(alpha[0][0].textvisual->text(), "q");
    press("a");
    EXPECT_EQ(text->text(), "A Aa_");
}

TEST_F(KeyboardTest, APressedKeyGrowsWithABubbleAndACancelledOneTypesNothing) {
    edit("", 960);
    const auto q = keyboard->getKey("q");
    // The press is not released, so the key stays in its held state while its look is measured.
    touch(TouchPhase::Began, keyCentre("q"));
    EXPECT_FLOAT_EQ(q->xScale, 1.1f);
    ASSERT_NE(keyboard->bubble(), nullptr);
    const auto bubble = keyboard->bubble()->contentBounds();
    // The bubble's lower edge meets the key's upper edge and their left sides line up, both
    // measured with the key already enlarged.
    EXPECT_NEAR(bubble.yMax, q->contentBounds().yMin, 0.5);
    EXPECT_NEAR(bubble.xMin, q->contentBounds().xMin, 0.5);
    touch(TouchPhase::Cancelled, keyCentre("q"));
    EXPECT_FLOAT_EQ(q->xScale, 1);
    EXPECT_EQ(keyboard->bubble(), nullptr);
    EXPECT_EQ(text->text(), "_");
    // No sound after a press and a cancel shows that a press alone does not count as a tap.
    EXPECT_EQ(taps, 0);
}

TEST_F(KeyboardTest, KeysStandInFourCentredRows) {
    // The panel takes the lowest 36 percent of the screen, 388.8 units from 691.2 down. Five units
    // off each side leave 1910 by 378.8 for the keys.
    const float innerW = 1910;
    const float innerH = 0.36f * 1080 - 10;
    const float top = 1080 - 0.36f * 1080;
    // Local bounds leave out the group's slide of 540, since the keyboard is still hidden here.
    const auto bounds = [this](const char* label) {
        return keyboard->getKey(label)->localBounds();
    };
    const auto key = [this](const char* label) { return keyboard->getKey(label); };
    // A key fills a tenth of the width less a gap of 16, so 191 - 16 = 175.
    EXPECT_NEAR(key("q")->width(), innerW * 0.1f - 16, 0.01);
    EXPECT_NEAR(key("q")->height(), innerH / 4 - 16, 0.01);
    // The 13 is the margin of 5 plus half the gap, so the first row starts at 704.2 and the fourth
    // at 988.3.
    EXPECT_NEAR(key("q")->y + bounds("q").yMin, top + 13, 0.01);
    EXPECT_NEAR(key(" ")->y + bounds(" ").yMin, top + 13 + 3 * innerH / 4, 0.01);
    EXPECT_NEAR(key(" ")->width(), innerW * 0.7f - 16, 0.01);
    // Row 2 (nine keys) is centred, so its first key starts half a key further in than row 1's.
    const float row2 = 9 * (innerW * 0.1f - 16) + 8 * 16;
    // Nine keys and eight gaps take 1703, so the row starts at 108.5. Row 1 starts at 13, and the
    // difference of 95.5 is half of 191.
    EXPECT_NEAR(key("a")->x + bounds("a").xMin, (1920 - row2) / 2, 0.01);
    EXPECT_NEAR(key("p")->x - key("o")->x, innerW * 0.1f, 0.01);
}

TEST_F(KeyboardTest, ASecondFieldTakesOverAndARemovedFieldIsNotWrittenAgain) {
    auto otherField = engine->display().newRect(root.get(), 960, 500, 1000, 150);
    auto other = engine->display().newText(root.get(), "Sam", 500, 500, "Happy Monkey", 120);
    keyboard->registerInput(otherField, other);
    edit("Ben", 960);
    type("x");
    EXPECT_EQ(text->text(), "Benx_");
    // The keyboard is still up, so this tap moves the edit straight to the second field without
    // hiding first.
    tapAt({960, 500});
    EXPECT_EQ(text->text(), "Benx") << "the first text is written back plain";
    EXPECT_EQ(other->text(), "Sam_");
    // The test's own pointer keeps the text object alive after it leaves the screen, so its
    // content can still be read below.
    other->removeSelf();
    type("y");
    keyboard->hide();
    EXPECT_EQ(other->text(), "Sam_") << "a text taken off screen is left alone";
    tapAt({960, 200});
    EXPECT_EQ(text->text(), "Benx_");
}

TEST_F(KeyboardTest, CleanTakesTheKeyboardOffScreen) {
    edit("", 960);
    // The key's position is saved while the keyboard is up, so that the tap after cleaning goes to
    // the place where the key was.
    const auto q = keyCentre("q");
    std::weak_ptr<platform::Group> group = keyboard->displaygroup();
    keyboard->clean();
    EXPECT_TRUE(group.expired());
    tapAt(q);
    tapAt({960, 200});
    EXPECT_EQ(taps, 0);
    // Neither tap changes the text after cleaning, and it keeps the caret from the open edit.
    EXPECT_EQ(text->text(), "_");
}

}  // namespace
}  // namespace app
