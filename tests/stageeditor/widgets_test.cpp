// The editor's widgets driven by touches through the engine: the select box, the layer bar, the
// pan arrows, the undo, redo, save and mode labels, the selection outline and the stage chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_harness.hpp"
#include "logic/bins.hpp"
#include "objects/director/editor_buttons.hpp"
#include "objects/director/level_bar.hpp"
#include "objects/director/select_box.hpp"
#include "objects/director/timeline_bar.hpp"

namespace app::test {
namespace {

using platform::TouchPhase;

// Exercises the editor's widgets by touching them at screen positions and reading back both the
// widget and the editor or director it controls. widget() finds a navbar member by type, label()
// finds a text by its caption, and centre() gives the point to tap. Several positions are worked
// out from the 1920 by 1080 screen, so they depend on the layout of the bars. Touches that end in
// Cancelled must change nothing, which is why some tests send Began and Cancelled themselves
// instead of using tap().
platform::Point centre(const platform::DisplayObjectPtr& object) {
    const platform::Bounds b = object->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

template <class T>
std::shared_ptr<T> widget(EditorHarness& h) {
    // Returns the first member of the wanted type in the bin's own order, or null, so it suits
    // types the navbar holds once.
    for (const auto& [id, member] : h.bins().bin("navbar")) {
        if (auto found = std::dynamic_pointer_cast<T>(member)) {
            return found;
        }
    }
    return nullptr;
}

// The navbar widget whose image is the text `caption`, or null.
platform::DisplayObjectPtr label(EditorHarness& h, const std::string& caption) {
    for (const auto& [id, member] : h.bins().bin("navbar")) {
        // The pieces are searched as well as the image, so captions drawn inside a larger widget
        // are found too. This is a copy, so adding the image leaves the widget's own list alone.
        std::vector<platform::DisplayObjectPtr> pieces = member->subimages;
        pieces.push_back(member->image);
        for (const auto& piece : pieces) {
            const auto text = std::dynamic_pointer_cast<platform::Text>(piece);
            if (text && text->text() == caption) {
                return text;
            }
        }
    }
    return nullptr;
}

TEST(EditorWidgets, SelectBoxOpensChoosesAndDismisses) {
    EditorHarness h("widgets-select");
    StageEditor& editor = h.open();
    std::vector<std::pair<int, std::string>> chosen;
    const auto record = [&chosen](int key, const std::string& text) {
        chosen.emplace_back(key, text);
    };
    const auto box =
        makeSelectBox(h.context(), *editor.designer, 900, 500,
                      {{"text", "images"}, {"options", {"images", "sprites"}}}, record);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->itemoptions.size(), 2u);
    // The first row lies 33 px below the box and each further one 30 px lower, giving 533 and 563.
    EXPECT_NEAR(box->itemoptions[0].row->y, 500 + 33, 0.01);
    EXPECT_NEAR(box->itemoptions[1].row->y, 500 + 33 + 30, 0.01);
    EXPECT_FALSE(box->itemoptions[0].row->isVisible);

    h.tap({900, 500});
    EXPECT_TRUE(box->isOpen());
    EXPECT_TRUE(box->itemoptions[1].label->isVisible);
    h.tap(centre(box->itemoptions[1].row));
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(box->textobject->text(), "sprites");
    h.tap({900, 500});
    h.tap(centre(box->itemoptions[1].row));
    // Options are numbered from 1, so the second one reports key 2.
    EXPECT_EQ(chosen, (std::vector<std::pair<int, std::string>>{{2, "sprites"}, {2, "sprites"}}))
        << "the option shown, chosen again, is reported again";

    h.tap({900, 500});
    // A tap away from the rows closes the list and reports nothing, so the count stays at 2.
    h.tap({300, 900});  // the dismiss box
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(chosen.size(), 2u);

    const auto empty = makeSelectBox(h.context(), *editor.designer, 900, 200,
                                     {{"options", Options::array()}}, record);
    h.tap({900, 200});
    EXPECT_TRUE(empty->isOpen()) << "no options: only the dismiss box opens";
    EXPECT_TRUE(empty->itemoptions.empty());
}

TEST(EditorWidgets, LayerBarHidesAndLocksLevelsAndSlides) {
    EditorHarness h("widgets-levels");
    StageEditor& editor = h.open();
    const auto bar = widget<LevelBar>(h);
    ASSERT_TRUE(bar);
    // Levels 2 to 7 in order, so index i stands for level i + 2. That is why index 2 below is
    // level 4.
    ASSERT_EQ(bar->displays.size(), 6u);
    EXPECT_EQ(bar->displays.front().name, "displaylevel2");

    editor.selectById("obj_21");  // on level 2
    const auto outline = editor.outline.lock();
    ASSERT_TRUE(outline);
    // The same square hides the level on one tap and shows it on the next. A red part of 1 marks
    // it as hidden.
    h.tap(centre(bar->displays[0].shape));
    EXPECT_FALSE(h.bins().display("displaylevel2")->isVisible);
    EXPECT_EQ(outline->image->parent(), h.bins().display("displaylevel2").get())
        << "the outline stands on level 2 and hides with it";
    EXPECT_EQ(bar->displays[0].shape->fill->color.r, 1);
    h.tap(centre(bar->displays[0].shape));
    EXPECT_TRUE(h.bins().display("displaylevel2")->isVisible);

    h.tap(centre(bar->locks[2].shape));  // level 4, the boat's
    EXPECT_EQ(editor.selected.lock(), nullptr) << "locking clears the selection";
    EXPECT_TRUE(editor.lockedlevels.contains("displaylevel4"));
    // Selected by id because a tap would pass through the level while it is locked.
    editor.selectById("obj_18");
    h.tap(centre(bar->locks[2].shape));
    EXPECT_EQ(editor.selected.lock(), nullptr) << "unlocking clears it too";
    EXPECT_FALSE(editor.lockedlevels.contains("displaylevel4"));

    const float w = 0.15f * 1920;
    // The tab sits at x = 1920 - 288 = 1632 and y = 756. The bar slides right by its own width of
    // 288, and toggled is true while it is out of the way.
    h.tap({1920 - w, 0.7f * 1080});
    EXPECT_EQ(bar->image->x, w);
    EXPECT_TRUE(bar->toggled);
    h.tap({1920 - 5, 0.7f * 1080});  // the tab's half still on screen
    EXPECT_EQ(bar->image->x, 0);
    EXPECT_FALSE(bar->toggled);
}

TEST(EditorWidgets, PanArrowsAndLabelsCallTheHostOnReleaseOnly) {
    EditorHarness h("widgets-labels");
    StageEditor& editor = h.open();
    // The pan control is centred at (384, 64.8), with an arrow 40 px away on each side.
    const float cx = 0.2f * 1920;
    const float cy = 0.06f * 1080;
    struct Case {
        platform::Point at;
        float x, y;
    };
    // The rows build on each other, since the view is not reset between them. Each arrow moves it
    // by 100: up gives y = 100, left x = 100, right takes x back to 0, and down takes y back to 0.
    for (const Case& c : std::vector<Case>{{{cx, cy - 40}, 0, 100},
                                           {{cx - 40, cy}, 100, 100},
                                           {{cx + 40, cy}, 0, 100},
                                           {{cx, cy + 40}, 0, 0}}) {
        h.tap(c.at);
        EXPECT_EQ(editor.view.x, c.x) << c.at.x << "," << c.at.y;
        EXPECT_EQ(editor.view.y, c.y) << c.at.x << "," << c.at.y;
    }
    h.touch(TouchPhase::Began, {cx, cy - 40});
    h.touch(TouchPhase::Cancelled, {cx, cy - 40});
    EXPECT_EQ(editor.view.y, 0) << "a cancelled touch pans nothing";
    // Pans and selects first, so that the tap on the centre has both a view to reset and a
    // selection to clear.
    h.tap({cx, cy - 40});
    editor.selectById("obj_18");
    h.tap({cx, cy});
    EXPECT_EQ(editor.view.y, 0);
    EXPECT_EQ(editor.selected.lock(), nullptr) << "the centre also deselects";

    // Gives the Undo and Redo labels an edit to work on further down.
    editor.createNewObject("image", "images/images/parents.png", 600, 600);
    const auto save = label(h, "SAVE");
    ASSERT_TRUE(save);
    h.touch(TouchPhase::Began, centre(save));
    h.touch(TouchPhase::Cancelled, centre(save));
    // The label acts on release, so after a cancelled touch no file may exist yet.
    EXPECT_EQ(h.document("stages/phonics_landing.json"), "(missing)");
    h.tap(centre(save));
    EXPECT_NE(h.document("stages/phonics_landing.json"), "(missing)");

    const StageJson edited = editor.stageRecord();
    h.tap(centre(label(h, "Undo")));
    EXPECT_NE(editor.stageRecord(), edited);
    h.tap(centre(label(h, "Redo")));
    EXPECT_EQ(editor.stageRecord(), edited);

    h.tap(centre(label(h, "SETUP")));
    // setup_type is 0 while setup mode is on and 1 while it is off.
    EXPECT_EQ(editor.director->setup_type, 0);
    editor.play();
    EXPECT_EQ(editor.director->playing, TimelinePlayer::Stopped) << "setup mode plays nothing";
    h.tap(centre(label(h, "SETUP")));
    EXPECT_EQ(editor.director->setup_type, 1);
}

TEST(EditorWidgets, OutlineFollowsAMovedSelectionButKeepsItsSize) {
    EditorHarness h("widgets-outline");
    StageEditor& editor = h.open();
    editor.selectById("obj_22");
    const auto target = editor.director->object("obj_22");
    const auto outline = std::dynamic_pointer_cast<SelectionOutline>(editor.outline.lock());
    ASSERT_TRUE(outline);
    const platform::Bounds made = outline->image->contentBounds();
    EXPECT_NEAR(made.width(), target->image->contentBounds().width() + 5, 6);
    // The image is changed directly, without telling the editor. The outline catches up in its
    // per-frame update, so a frame must run before the checks.
    target->image->x += 50;
    target->image->rotation = 20;
    // Doubling the scale shows that the outline copies place and rotation but not size.
    target->image->xScale *= 2;
    h.frames(1);
    EXPECT_NEAR(outline->image->x, target->image->x, 0.01);
    EXPECT_EQ(outline->image->rotation, 20);
    // Turned upright first, because the bounds of a rotated shape are wider. No frame runs in
    // between, which would copy the 20 degrees back.
    outline->image->rotation = 0;
    EXPECT_NEAR(outline->image->contentBounds().width(), made.width(), 0.5);
    editor.deselect();
    EXPECT_TRUE(outline->bins.empty()) << "deselecting removes the outline";
}

TEST(EditorWidgets, TimelineTrackSetsTheNearestMarkOnlyWhileStopped) {
    EditorHarness h("widgets-track");
    StageEditor& editor = h.open();
    editor.open("no_such_stage");  // no event markers over the track
    const auto bar = widget<EditorTimelineBar>(h);
    ASSERT_TRUE(bar);
    const float y = 1075;
    // The track starts at x = 200 with 20 px for each 100 ms. So 219 is nearest to 100 ms, 210
    // lies halfway and rounds up, 209 falls back to 0, and 400 gives (400 - 200) / 20 * 100 =
    // 1000. Points left of the start give 0.
    for (const auto& [x, ms] : std::vector<std::pair<float, long>>{
             {219, 100}, {210, 100}, {209, 0}, {100, 0}, {400, 1000}}) {
        // Moved to 700 before each tap, so a tap that does nothing cannot pass on the value left
        // by the one before.
        editor.setTime(700);
        h.tap({x, y});
        EXPECT_EQ(editor.director->cur_timeline, ms) << x;
    }
    h.frames(1);
    EXPECT_EQ(bar->timer->text(), "1000");
    EXPECT_EQ(bar->timebar->x, 400) << "the playhead follows the editor time";

    // x = 300 would mean 500 ms, so an unchanged 1000 shows that the touch was dropped.
    h.touch(TouchPhase::Began, {300, y});
    h.touch(TouchPhase::Cancelled, {300, y});
    EXPECT_EQ(editor.director->cur_timeline, 1000) << "a cancelled touch sets nothing";
    h.tap(centre(label(h, "PLAY")));
    EXPECT_EQ(editor.director->playing, TimelinePlayer::Running);
    h.tap({300, y});
    // The running time moves on by itself, so the check is only that the tap did not set it to
    // 500.
    EXPECT_NE(editor.director->cur_timeline, 500) << "the track does nothing while playing";
    h.tap(centre(label(h, "PAUSE")));
    EXPECT_EQ(editor.director->playing, TimelinePlayer::Paused);
    h.tap(centre(label(h, "STOP")));
    EXPECT_EQ(editor.director->playing, TimelinePlayer::Stopped);

    // 0.2 * 1080 = 216, so the tab is at y = 864 and the bar slides down by 216.
    const float h20 = 0.2f * 1080;
    h.tap({960, 1080 - h20});  // the tab
    EXPECT_EQ(bar->image->y, h20);
    EXPECT_TRUE(bar->toggled);
}

TEST(EditorWidgets, EventLinesFollowKeyframesAndTheirMarkersSelect) {
    EditorHarness h("widgets-lines");
    StageEditor& editor = h.open();
    editor.open("no_such_stage");
    const auto bar = widget<EditorTimelineBar>(h);
    editor.createNewObject("image", "images/images/parents.png", 600, 400);
    const auto object = std::dynamic_pointer_cast<StageObject>(editor.selected.lock());
    ASSERT_TRUE(object);
    editor.addEvent(object, 250, 0);
    EXPECT_EQ(object->timebarposition, 3);
    ASSERT_TRUE(bar->rows.contains(3));
    // The bar keeps its lines by row, start time and object id. The start of 250 is stored as 200,
    // which places the marker at 200 + 200 / 5 = 240.
    const auto& line = bar->events.at(3).at(200).at(object->id);
    EXPECT_EQ(line.endevent->width(), 20) << "0 ms (saved as 1): the bare 20 px bar";
    EXPECT_EQ(line.event->x, 240);
    // The width is 20 px plus 20 for each 100 ms, rounded to the nearest: 149 counts as one step
    // and gives 40, 150 as two and gives 60, and 1000 as ten and gives 220.
    for (const auto& [duration, width] :
         std::vector<std::pair<double, float>>{{149, 40}, {150, 60}, {1000, 220}}) {
        editor.addEvent(object, 200, duration);
        // Looked up afresh in each round, because a save at the same start replaces the line and a
        // kept reference could be stale.
        EXPECT_EQ(bar->events.at(3).at(200).size(), 1u) << "the same start replaces the line";
        EXPECT_EQ(bar->events.at(3).at(200).at(object->id).endevent->width(), width) << duration;
    }
    // Selection and time are cleared so that the marker's tap has to set both.
    editor.deselect();
    editor.setTime(0);
    h.tap({240, bar->events.at(3).at(200).at(object->id).event->y});
    EXPECT_EQ(editor.director->cur_timeline, 200);
    EXPECT_EQ(editor.selected.lock(), object);

    editor.removeEvent(object, 200);
    // The bar keeps an empty slot for the start time, while the director's map drops it
    // altogether.
    EXPECT_TRUE(bar->events.at(3).at(200).empty());
    EXPECT_TRUE(editor.director->eventdata.empty());
}

TEST(EditorWidgets, StageChooserOpensAnotherStageOfThePack) {
    EditorHarness h("widgets-chooser");
    StageEditor& editor = h.open();
    const auto chooser = std::dynamic_pointer_cast<SelectBox>(editor.stagechooser.lock());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->textobject->text(), "phonics_landing");
    h.tap({chooser->textobject->x, chooser->textobject->y});
    // If no row is called "logo" nothing is tapped, and the check of the stage name below fails.
    for (const SelectBox::Row& row : chooser->itemoptions) {
        if (row.text == "logo") {
            h.tap(centre(row.row));
        }
    }
    EXPECT_EQ(editor.stagename, "logo");
    EXPECT_FALSE(editor.director->object("obj_18"));
    // Opening a stage that does not exist leaves this data empty, so records here show that the
    // chosen stage was really loaded.
    EXPECT_FALSE(editor.director->leveldata.empty());
}

}  // namespace
}  // namespace app::test
