// The stage editor's host on the pack's "phonics_landing": opening and selecting by touch, the
// 100 ms editor time, panning, the undo history, saving and reopening the saved stage, and what
// bad stage files and failed saves do.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor_harness.hpp"
#include "logic/bins.hpp"
#include "logic/stage_writer.hpp"

namespace app::test {
namespace {

// Drives the editor's host object through a booted app. Each test builds its own harness with its
// own label, calls open() for the StageEditor, acts on it by direct calls or taps, and then
// compares the director's state, the JSON from stageRecord() or the files in the documents folder.
// centre() turns an object's drawn bounds into the point to tap. Documents that should affect
// opening are written before open(), and a test that opens a second time goes on with the newly
// returned reference.
platform::Point centre(const InstancePtr& object) {
    const platform::Bounds b = object->image->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

TEST(StageEditorHost, OpensThePackStageAndSelectsByTouchUnlessTheLevelIsLocked) {
    EditorHarness h("editor-open");
    StageEditor& editor = h.open();
    EXPECT_EQ(editor.stagename, "phonics_landing");
    EXPECT_TRUE(h.bins().hasBin("navbar"));
    for (const char* id : {"obj_18", "obj_21", "obj_22"}) {
        ASSERT_TRUE(editor.director->object(id)) << id;
    }
    const auto boat = editor.director->object("obj_18");
    EXPECT_TRUE(boat->image->isVisible);

    // The set is filled directly, without the layer bar, so only the hit test is exercised. The
    // boat stands on level 4, and a tap at its centre must fall to obj_1.
    editor.lockedlevels.insert("displaylevel4");
    h.tap(centre(boat));
    EXPECT_EQ(editor.selected.lock(), editor.director->object("obj_1"))
        << "a locked level's object lets the touch through to the background";

    editor.lockedlevels.clear();
    h.tap(centre(boat));
    EXPECT_EQ(editor.selected.lock(), boat);
    editor.deselect();
    EXPECT_EQ(editor.selected.lock(), nullptr);
    editor.selectById("obj_21");
    EXPECT_EQ(editor.selected.lock(), editor.director->object("obj_21"));
}

TEST(StageEditorHost, SetTimeKeepsToTheGridAndPanningMovesEveryStageLevel) {
    EditorHarness h("editor-time");
    StageEditor& editor = h.open();
    // The pairs show rounding down, not to the nearest slot: 1999.9 gives 1900. Negative times
    // stop at 0, so -40 does not become -100.
    for (const auto& [ms, slot] : std::vector<std::pair<double, long>>{
             {250, 200}, {1000, 1000}, {99, 0}, {-40, 0}, {1999.9, 1900}}) {
        editor.setTime(ms);
        EXPECT_EQ(editor.director->cur_timeline, slot) << ms;
    }
    // With true as the last argument a step adds to the current pan, so these two calls together
    // leave the levels at (100, -100).
    editor.moveScreen(100, 0, true);
    editor.moveScreen(0, -100, true);
    for (int level = 2; level <= 7; ++level) {
        const auto group = h.bins().display("displaylevel" + std::to_string(level));
        EXPECT_EQ(group->x, 100) << level;
        EXPECT_EQ(group->y, -100) << level;
    }
    EXPECT_EQ(h.bins().display("displaylevel1")->x, 0) << "the widgets' level stays";
    // A drop on a panned view lands where the finger is.
    editor.createNewObject("image", "images/images/parents.png", 700, 500);
    const auto made = std::dynamic_pointer_cast<StageObject>(editor.selected.lock());
    ASSERT_TRUE(made);
    // The stored position has the pan taken out: 700 - 100 = 600 and 500 - (-100) = 600.
    EXPECT_EQ(editor.director->leveldata.at(made->id).setupdata.x, 600);
    EXPECT_EQ(editor.director->leveldata.at(made->id).setupdata.y, 600);
    // With false the values replace the pan. Adding (0, 0) would have left the level at (100,
    // -100).
    editor.moveScreen(0, 0, false);
    EXPECT_EQ(h.bins().display("displaylevel5")->x, 0);
    EXPECT_EQ(h.bins().display("displaylevel5")->y, 0);
}

TEST(StageEditorHost, ThreeUndosGiveTheOriginalStageAndThreeRedosTheEditedOne) {
    EditorHarness h("editor-history");
    StageEditor& editor = h.open();
    const StageJson original = editor.stageRecord();
    editor.historyUndo();
    EXPECT_EQ(editor.stageRecord(), original) << "nothing to undo: nothing happens";

    editor.createNewObject("image", "images/images/addplayer.png", 400, 300);
    const InstancePtr made = editor.selected.lock();
    ASSERT_TRUE(made);
    const std::string id = made->id;
    editor.setItemPosition(made, {{"x", 450}, {"rotation", 30}});
    const auto live = editor.director->object(id);
    // Writing to the image only poses the object on screen and is no history step. addEvent then
    // stores this pose as the keyframe.
    live->image->x = 900;
    editor.addEvent(live, 1000, 500);
    const StageJson edited = editor.stageRecord();
    EXPECT_NE(edited, original);

    // One undo for each edit, taken back in the order event, position, creation.
    for (int i = 0; i < 3; ++i) {
        editor.historyUndo();
    }
    EXPECT_EQ(editor.stageRecord(), original);
    EXPECT_FALSE(editor.director->object(id)) << "the new object is gone from the stage";
    for (int i = 0; i < 3; ++i) {
        editor.historyRedo();
    }
    EXPECT_EQ(editor.stageRecord(), edited);
    ASSERT_TRUE(editor.director->object(id));
    // The object returns at its setup position of 450. The 900 belongs to the keyframe at 1000 ms.
    EXPECT_EQ(editor.director->object(id)->image->x, 450);

    // Takes back the event and leaves it as the one step to redo. The delete below must discard
    // that step, or the redo would bring back work on an object that is gone.
    editor.historyUndo();
    editor.removeEvent(editor.director->object("obj_21"), 100000);  // no such event: no edit
    editor.deselect();
    editor.selectById(id);
    editor.deleteObject();  // a new edit
    const StageJson afterDelete = editor.stageRecord();
    editor.historyRedo();
    EXPECT_EQ(editor.stageRecord(), afterDelete) << "redo after a new edit does nothing";
}

TEST(StageEditorHost, SavedStagePlaysBackThroughThePlayerAsTheEditorShowedIt) {
    EditorHarness h("editor-save");
    StageEditor& editor = h.open();
    editor.createNewObject("image", "images/images/addplayer.png", 400, 300);
    const std::string id = editor.selected.lock()->id;
    editor.setItemPosition(editor.selected.lock(), {{"x", 500}, {"y", 350}});
    const auto posed = editor.director->object(id);
    posed->image->x = 800;
    posed->image->alpha = 0.5f;
    editor.addEvent(posed, 1000, 300);
    // Recorded before saving, so the file and the reopened stage are both measured against what
    // the editor held at that moment.
    const StageJson shown = editor.stageRecord();
    ASSERT_TRUE(editor.save());
    EXPECT_TRUE(h.log.contains("stages/phonics_landing.json"));
    // Parsed before comparing, so spacing in the file does not matter, only its content.
    EXPECT_EQ(StageJson::parse(h.document("stages/phonics_landing.json")), shown);

    // A new editor opens the saved copy; its player plays the new object to its keyframe.
    StageEditor& reopened = h.open();
    EXPECT_EQ(reopened.stageRecord(), shown);
    const auto object = reopened.director->object(id);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->image->x, 500);
    reopened.play();
    // 1450 ms in all, which is past the keyframe's end at 1000 + 300 = 1300 ms, so the checks see
    // the finished pose.
    h.frames(test_support::framesFor(1000 + 100 + 300 + 50));
    EXPECT_NEAR(object->image->x, 800, 0.01);
    EXPECT_NEAR(object->image->y, 350, 0.01);
    EXPECT_NEAR(object->image->alpha, 0.5, 0.01);
}

TEST(StageEditorHost, BadStageFilesAreLoggedAndNeverSavedOver) {
    {
        EditorHarness h("editor-malformed");
        h.writeDocument("stages/phonics_landing.json", "{ \"leveldata\": ");
        StageEditor& editor = h.open();
        EXPECT_TRUE(h.log.contains("stages/phonics_landing.json is not a stage file"));
        EXPECT_TRUE(editor.director->object("obj_18")) << "the pack's stage opens instead";
        // The pack's stage is on screen under the same name, so a save here would replace the
        // user's damaged file. It must be refused and the file left as it was, character for
        // character.
        EXPECT_FALSE(editor.save());
        EXPECT_EQ(h.document("stages/phonics_landing.json"), "{ \"leveldata\": ");
    }
    {
        EditorHarness h("editor-missing");
        StageEditor& editor = h.open();
        editor.open("no_such_stage");
        EXPECT_TRUE(h.log.contains("no stage file scenes/stages/no_such_stage.json"));
        EXPECT_TRUE(editor.director->leveldata.empty());
    }
    {
        EditorHarness h("editor-asset");
        h.writeDocument("stages/phonics_landing.json",
                        R"({"leveldata": {"obj_1": {"setupdata": {"type": "image",
                          "path": "images/images/nothing-here.png", "displaylevel": "displaylevel3"}},
                          "obj_2": "not a record"}})");
        StageEditor& editor = h.open();
        EXPECT_TRUE(h.log.contains("obj_1 names \"images/images/nothing-here.png\""));
        EXPECT_TRUE(h.log.contains("obj_2 has no setupdata"));
        // Both records are logged, but one of the two still stays in the stage data.
        EXPECT_EQ(editor.director->leveldata.size(), 1u);
    }
}

TEST(StageEditorHost, FailedSaveLogsOneLineAndKeepsTheEdits) {
    EditorHarness h("editor-savefail");
    StageEditor& editor = h.open();
    editor.createNewObject("image", "images/images/addplayer.png", 400, 300);
    // A folder where the file should be: the rename cannot replace it.
    std::filesystem::create_directories(h.documentPath("stages/phonics_landing.json/keep"));
    // Counted just before the save, so lines logged during start-up do not affect the check for
    // exactly one new line.
    const std::size_t before = h.log.lines.size();
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(h.log.lines.size(), before + 1);
    // The inner folder is still there, so the failed save did not clear the way by deleting what
    // stood at the target path.
    EXPECT_TRUE(std::filesystem::is_directory(h.documentPath("stages/phonics_landing.json/keep")));
    // The one entry is the object's creation. A failed save neither adds a step nor empties the
    // history.
    EXPECT_EQ(editor.history.size(), 1u);
    EXPECT_TRUE(editor.selected.lock()) << "the edit stays in the editor";
}

}  // namespace
}  // namespace app::test
