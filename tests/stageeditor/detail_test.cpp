// The detail panel, typed into through the engine: it follows the selection, sends its fields
// to the host's setItemPosition on return, keeps the display level to 2..7, and deletes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_harness.hpp"
#include "logic/bins.hpp"
#include "objects/director/detail_bar.hpp"
#include "objects/director/keyframe_bar.hpp"

namespace app::test {
namespace {

using platform::TouchPhase;

// Replaces the field's text by typing and submits it with return.
void type(EditorHarness& h, const std::shared_ptr<platform::TextField>& field,
          const std::string& text) {
    // Tapping the middle of the field gives it the focus, which the key presses below rely on.
    const platform::Bounds b = field->contentBounds();
    h.tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    // Twelve presses clear a text of up to twelve characters; a longer one would keep its
    // beginning and mix with the new text.
    for (std::size_t i = 0; i < 12; ++i) {
        h.engine->key("backspace", "down");
    }
    h.engine->text(text);
    // The field's value is sent on return, not while typing, and the frame afterwards lets the
    // change take effect.
    h.engine->key("return", "down");
    h.frames(1);
}

TEST(DetailPanel, FollowsTheSelectionAndSendsItsFields) {
    EditorHarness h("detail-fields");
    StageEditor& editor = h.open();
    editor.setup_togle();  // the detail panel edits setups
    EXPECT_FALSE(editor.panel.lock()) << "no selection, no panel";
    editor.selectById("obj_22");
    const auto panel = std::dynamic_pointer_cast<DetailBar>(editor.panel.lock());
    ASSERT_TRUE(panel);
    // The panel fills its fields from the selected entry, with "displaylevel2" shown as the bare
    // number 2.
    EXPECT_EQ(panel->fields.at("input_x")->text(), "1560");
    EXPECT_EQ(panel->fields.at("disp_level")->text(), "2");
    EXPECT_FALSE(panel->fields.contains("frame")) << "\"Frame\" is for sprites";

    type(h, panel->fields.at("input_x"), "1500");
    EXPECT_EQ(editor.director->leveldata.at("obj_22").setupdata.x, 1500);
    EXPECT_EQ(editor.panel.lock(), panel) << "the panel stays for the rebuilt object";
    // The edit replaces the object on the stage, so the selection has to point at the replacement
    // and not at the old one.
    EXPECT_EQ(editor.selected.lock(), editor.director->object("obj_22"));

    struct Case {
        std::string typed;
        std::string level;  // of the entry after the edit
        std::string field;  // the field's text after the edit
    };
    // 8 and 1 lie just outside the range and "x" is no number, so each leaves the entry alone and
    // the field goes back to 2. The 5 comes last because it changes the level that the cases
    // before it fall back to.
    for (const Case& c : std::vector<Case>{{"8", "displaylevel2", "2"},
                                           {"1", "displaylevel2", "2"},
                                           {"x", "displaylevel2", "2"},
                                           {"2", "displaylevel2", "2"},
                                           {"5", "displaylevel5", "5"}}) {
        type(h, panel->fields.at("disp_level"), c.typed);
        EXPECT_EQ(editor.director->leveldata.at("obj_22").setupdata.displaylevel, c.level)
            << c.typed;
        EXPECT_EQ(panel->fields.at("disp_level")->text(), c.field) << c.typed;
    }
    EXPECT_EQ(editor.director->leveldata.at("obj_22").setupdata.x, 1500)
        << "the other fields went along unchanged";

    editor.selectById("obj_21");
    EXPECT_NE(editor.panel.lock(), panel) << "another selection, another panel";
    // The test's own pointer keeps the old panel alive, so it can be checked for having left its
    // bins when it was replaced.
    EXPECT_TRUE(panel->bins.empty());
}

TEST(DetailPanel, DeleteRemovesTheSelectedObjectAndItsEvents) {
    EditorHarness h("detail-delete");
    StageEditor& editor = h.open();
    editor.setup_togle();
    editor.selectById("obj_18");
    const auto panel = std::dynamic_pointer_cast<DetailBar>(editor.panel.lock());
    ASSERT_TRUE(panel);
    std::shared_ptr<platform::Text> remove;
    // The button has no name to look up, so it is found by its label; pieces that are not text
    // give null in the cast and are passed over.
    for (const auto& piece : panel->subimages) {
        if (const auto text = std::dynamic_pointer_cast<platform::Text>(piece);
            text && text->text() == "DELETE") {
            remove = text;
        }
    }
    ASSERT_TRUE(remove);
    const platform::Bounds b = remove->contentBounds();
    h.tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    EXPECT_FALSE(editor.director->leveldata.contains("obj_18"));
    // Events are grouped by time slot and then by object id, so each slot has to be searched for
    // leftovers.
    for (const auto& [slot, events] : editor.director->eventdata) {
        EXPECT_FALSE(events.contains("obj_18")) << slot;
    }
    // Both are weak pointers, so null here means that neither the selection nor its panel outlived
    // the deleted object.
    EXPECT_FALSE(editor.selected.lock());
    EXPECT_FALSE(editor.panel.lock());
    editor.historyUndo();
    EXPECT_TRUE(editor.director->object("obj_18")) << "and undo brings it back";
}

}  // namespace
}  // namespace app::test
