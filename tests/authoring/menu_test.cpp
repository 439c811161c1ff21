// The developer menus through the engine: the seven buttons as a developer sees them, the word
// set rule, the label shrink, and the gradient button that no screen makes.
#include <gtest/gtest.h>

#include "authoring_harness.hpp"
#include "director.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "objects/buttons/list.hpp"
#include "platform/engine/engine.hpp"

namespace app::test {
namespace {

// Walks the "actors" bin and keeps the members that dynamic_pointer_cast accepts as VectorButton,
// so other actors in the same bin are skipped. The result holds shared pointers in bin order.
std::vector<std::shared_ptr<VectorButton>> buttonsOf(const Bins& bins) {
    std::vector<std::shared_ptr<VectorButton>> found;
    for (const auto& [id, member] : bins.bin("actors")) {
        if (auto button = std::dynamic_pointer_cast<VectorButton>(member)) {
            found.push_back(button);
        }
    }
    return found;
}

// Compares the button's own text field, not the text shown by its label object. The first match in
// bin order wins, and no match gives null, so a caller has to check the result before it
// dereferences it.
std::shared_ptr<VectorButton> labelled(const Bins& bins, const std::string& text) {
    for (const auto& button : buttonsOf(bins)) {
        if (button->text == text) {
            return button;
        }
    }
    return nullptr;
}

// Both menus are held to one table, DebugMenuScene::buttons(). The count of seven is checked
// first, then each entry is looked up by its text, so a missing button fails by name and a surplus
// one fails the count.
TEST(DeveloperMenus, BothShowTheSevenButtonsWhereTheyOpenTheirScenes) {
    for (const char* menu : {"scenes.debugmenu", "scenes.submenu"}) {
        // menu + 7 steps over the seven characters of "scenes.", giving the harness names
        // "menu-debugmenu" and "menu-submenu". Each menu gets its own harness, so nothing carries
        // over from the first round.
        AuthoringHarness h(std::string("menu-") + (menu + 7));
        h.app->director().changeScene(menu);
        h.frames(1);
        const auto buttons = buttonsOf(h.bins());
        ASSERT_EQ(buttons.size(), 7u) << menu;
        for (const MenuButtonSpec& spec : DebugMenuScene::buttons()) {
            const auto button = labelled(h.bins(), spec.text);
            ASSERT_TRUE(button) << spec.text;
            EXPECT_EQ(button->scenechange, spec.scene);
            // fx and fy are fractions of the 1920 x 1080 content area: an fx of 0.5 would put the
            // image at x = 960. The product is a double, hence the cast before the float
            // comparison.
            EXPECT_FLOAT_EQ(button->image->x, static_cast<float>(spec.fx * 1920));
            EXPECT_FLOAT_EQ(button->image->y, static_cast<float>(spec.fy * 1080));
            EXPECT_TRUE(button->image->isVisible && button->label->isVisible);
            const platform::Bounds box = button->image->contentBounds();
            const platform::Bounds text = button->label->contentBounds();
            EXPECT_EQ(box.width(), 160);
            // A box 160 wide less 5 px on each side leaves 150 for the text. The extra 0.01 here
            // and in the left-edge check absorbs float error from scaling the label.
            EXPECT_LE(text.width(), 150.01f) << spec.text << " keeps 5 px clear";
            EXPECT_GE(text.xMin, box.xMin + 4.99f);
            EXPECT_EQ(button->label->text(), spec.text);
        }
        EXPECT_EQ(h.bins().binsize("background"), 3) << "the backdrop and the two side bars";
    }
}

// The scale is (width - 10) / label, capped at 1 and rounded to six places. A label of 150 in a
// 160 button just fits and stays at 1, one of 151 gives 150 / 151 = 0.993377, and one of 70 in a
// 60 button gives 50 / 70 = 0.714286. Without the rounding EXPECT_DOUBLE_EQ would reject these
// figures.
TEST(DeveloperMenus, LabelsShrinkToTheButtonOnlyWhenTooWide) {
    const struct {
        double width, label, scale;
    } cases[] = {
        {160, 100, 1}, {160, 150, 1}, {160, 300, 0.5}, {160, 151, 0.993377}, {60, 70, 0.714286}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(vectorButtonLabelScale(c.width, c.label), c.scale) << c.label;
    }
    AuthoringHarness h("menu-labels");
    h.app->director().changeScene("scenes.debugmenu");
    const auto wide = labelled(h.bins(), "Letter Trace Export");
    // This label is too wide at its natural size, so it must end at exactly the 150 px limit. Both
    // axes share one scale, which keeps the letters undistorted, and the font size stays 50
    // because the shrink works through the scale alone.
    EXPECT_NEAR(wide->label->contentBounds().width(), 150, 0.01);
    EXPECT_FLOAT_EQ(wide->label->xScale, wide->label->yScale);
    EXPECT_EQ(wide->label->fontSize(), 50);
}

TEST(DeveloperMenus, TappingLetterTraceExportOpensTheBuilder) {
    AuthoringHarness h("menu-builder");
    h.app->director().changeScene("scenes.debugmenu");
    h.frames(1);
    h.press(labelled(h.bins(), "Letter Trace Export"));
    h.frames(1);
    EXPECT_EQ(h.globals().g_scenename, "scenes.game3builder");
    // ASSERT stops the test here when no game was made, since the next line dereferences the
    // pointer.
    ASSERT_NE(h.game(), nullptr);
    EXPECT_EQ(h.game()->backimage->text, "c-o");
}

// Pressing a button with a word set makes that set current. The chosen letters are replaced by the
// set's whole list only when they are not part of it.
TEST(DeveloperMenus, AButtonMakesItsWordSetAndItsLettersCurrent) {
    AuthoringHarness h("menu-wordset");
    Globals& g = h.globals();
    // Index 1 is word set 2, because the list counts from 0 and word sets from 1. It is a copy, so
    // the expectation does not depend on later changes to the globals.
    const std::vector<std::string> stage2 = g.g_letterlist.at(1);
    struct Case {
        int current;
        std::vector<std::string> letters;
        int wordset;
        std::vector<std::string> after;
        platform::TouchPhase release;
    };
    const Case cases[] = {
        // The start-up selection belongs to the word set: only the scene changes.
        {1, {"a"}, 1, {"a"}, platform::TouchPhase::Ended},
        // Another word set: its letters, since "a" is none of them.
        {1, {"a"}, 2, stage2, platform::TouchPhase::Ended},
        // A letter of the word set stays chosen; a cancelled touch acts as a release.
        {1, {stage2[1]}, 2, {stage2[1]}, platform::TouchPhase::Cancelled},
    };
    for (const Case& c : cases) {
        // Every case begins from its own selection, written before the scene opens and the button
        // is made. The previous round has already altered these globals, so leaving this out would
        // make the cases depend on their order.
        g.g_currentwordset = c.current;
        g.g_currentletters = c.letters;
        h.app->director().changeScene("scenes.debugmenu");
        const FunctionFactory factory =
            h.context().scene()->objects()->buttons->findFunction("vectorbutton");
        // The target scene and word set go in as instance properties. The position 1500, 900 is
        // also where the touches land, so the two have to be changed together.
        auto button = h.context().transforms().loadInstance(
            factory, 1500, 900, {{"scene", "scenes.game5"}, {"wordset", c.wordset}});
        h.touch(platform::TouchPhase::Began, {1500, 900});
        h.touch(c.release, {1500, 900});
        h.frames(1);
        EXPECT_EQ(g.g_scenename, "scenes.game5");
        EXPECT_EQ(g.g_currentwordset, c.wordset);
        // In the third case the one chosen letter is in set 2, so it stays alone and is not
        // widened to the full list, while the second case swaps "a" for all of stage2.
        EXPECT_EQ(g.g_currentletters, c.after);
    }
}

TEST(DeveloperMenus, TheGradientButtonIsMadeButPlacedNowhere) {
    AuthoringHarness h("menu-gradient");
    h.app->director().changeScene("scenes.debugmenu");
    // The scene hands out its button list through a more general type, so a cast is needed to
    // reach gradientVectorButton(). The raw pointer is borrowed from the scene and is used only
    // while that scene is open.
    auto* list = dynamic_cast<ButtonList*>(h.context().scene()->objects()->buttons.get());
    ASSERT_NE(list, nullptr);
    const auto record = list->gradientVectorButton();
    // The width has to be set before loadimage, which sizes the bar from it: 400 less 20 gives the
    // 380 checked below.
    record->width = 400;
    const auto group = record->loadimage(h.context());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->parent(), nullptr) << "the caller places it";
    EXPECT_EQ(record->bar->width(), 380);
    EXPECT_FLOAT_EQ(record->bar->y, -45 + 20);
    // Placed by hand, it lights up while pressed and opens its scene on release.
    h.bins().display("displaylevel1")->insert(group);
    group->x = 960;
    group->y = 540;
    // Only the address is kept, to tell the old context from the new one. It must not be
    // dereferenced after the release, which replaces the scene.
    const SceneContext* before = &h.context();
    h.touch(platform::TouchPhase::Began, {960, 560});
    EXPECT_FLOAT_EQ(record->bar->fill->color.r, 0.97f);
    h.touch(platform::TouchPhase::Ended, {960, 560});
    EXPECT_FLOAT_EQ(record->bar->fill->color.r, 0.9f);
    EXPECT_NE(&h.context(), before) << "the developer menu is opened afresh";
}

}  // namespace
}  // namespace app::test
