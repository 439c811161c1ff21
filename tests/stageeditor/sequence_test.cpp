// The sequence table opened from the detail panel of a sprite: each keystroke rewrites the
// sheet's sequences in the stage, closing rebuilds every object of the sheet and ends the
// selection, and the whole edit is one step of the history.
#include <gtest/gtest.h>

#include <string>

#include "editor_harness.hpp"
#include "logic/bins.hpp"
#include "objects/director/detail_bar.hpp"
#include "objects/director/sequence_table.hpp"

namespace app::test {
namespace {

// Follows one edit of a sprite sheet's sequences from start to finish. The test writes a stage
// with two sprites of the same sheet, opens the table from the detail panel, types into a row and
// closes the table by its tab. It then checks the stage data, the rebuilt objects and a single
// undo. The order matters, because the stage file must exist before open() and the record for the
// undo check must be taken before the table opens.
platform::Point middle(const platform::DisplayObjectPtr& object) {
    const platform::Bounds b = object->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Both sprites share one path, so an edit made through the first must reach the second. The
// sheet's own entry is empty, so the two rows expected in the table do not come from this text.
constexpr const char* kTwoTicks = R"({
  "scenedata": {"sprite": {"images/navigation/tick.png": {}}},
  "leveldata": {
    "obj_1": {"setupdata": {"type": "sprite", "path": "images/navigation/tick.png",
              "x": 600, "y": 500, "displaylevel": "displaylevel3"}},
    "obj_2": {"setupdata": {"type": "sprite", "path": "images/navigation/tick.png",
              "x": 1000, "y": 500, "displaylevel": "displaylevel3"}}}})";

TEST(SequenceTable, EditsTheSheetsSequencesAndRebuildsEveryObjectOfTheSheet) {
    EditorHarness h("sequence-table");
    h.writeDocument("stages/phonics_landing.json", kTwoTicks);
    StageEditor& editor = h.open();
    // The detail panel belongs to setup mode. Outside it the tap would bring up the keyframe
    // panel.
    editor.setup_togle();
    const auto first = editor.director->object("obj_1");
    const auto second = editor.director->object("obj_2");
    ASSERT_TRUE(first && second && first->sprite());
    h.tap(middle(first->image));
    const auto detail = std::dynamic_pointer_cast<DetailBar>(editor.panel.lock());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->fields.contains("frame"));
    platform::DisplayObjectPtr setup;
    for (const auto& piece : detail->subimages) {
        const auto text = std::dynamic_pointer_cast<platform::Text>(piece);
        if (text && text->text() == "SEQUENCE SETUP") {
            setup = text;
        }
    }
    ASSERT_TRUE(setup);
    const StageJson before = editor.stageRecord();
    h.tap(middle(setup));
    EXPECT_TRUE(detail->toggled) << "the panel slides out";
    std::shared_ptr<SequenceTable> table;
    for (const auto& [id, member] : h.bins().bin("navbar")) {
        if (auto t = std::dynamic_pointer_cast<SequenceTable>(member)) {
            table = t;
        }
    }
    ASSERT_TRUE(table);
    ASSERT_EQ(table->inputs.size(), 2u) << "tickoff and tickon";
    EXPECT_EQ(table->inputs[0].name->text(), "tickoff");

    // One backspace is enough for the value in this row. Anything left in front of "2,1" would
    // fail the check for {2, 1}.
    h.tap(middle(table->inputs[1].frames));
    h.engine->key("backspace", "down");
    h.engine->text("2,1");
    const auto& list = *editor.director->scenedata.sprite.at("images/navigation/tick.png").sequence;
    EXPECT_EQ(list[1].frames, (std::vector<int>{2, 1})) << "each keystroke goes to the stage";
    h.engine->key("return", "down");

    // 0.15 * 1920 = 288, so the tab is tapped at x = 1632.
    const float w = 0.15f * 1920;
    h.tap({1920 - w, 80});  // the close tab
    EXPECT_FALSE(table->bins.contains("navbar")) << "the table is removed";
    EXPECT_FALSE(editor.selected.lock()) << "the selection ends";
    // The old objects are still held by first and second, so their addresses cannot be reused and
    // a different pointer proves a new object.
    EXPECT_NE(editor.director->object("obj_1"), first);
    EXPECT_NE(editor.director->object("obj_2"), second) << "every object of the sheet rebuilt";

    editor.historyUndo();
    EXPECT_EQ(editor.stageRecord(), before) << "the table's edits undo as one step";
}

}  // namespace
}  // namespace app::test
