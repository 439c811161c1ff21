// The keyframe panel typed into through the engine, and the editor's main round trip done with
// touches only: an image dragged from the browser, moved in the detail panel, keyed at 1000 ms
// in the keyframe panel, saved, reopened and played to its pose.
#include <gtest/gtest.h>

#include <string>

#include "editor_harness.hpp"
#include "logic/bins.hpp"
#include "objects/director/asset_browser.hpp"
#include "objects/director/detail_bar.hpp"
#include "objects/director/keyframe_bar.hpp"
#include "objects/director/select_box.hpp"

namespace app::test {
namespace {

using platform::TouchPhase;

platform::Point middle(const platform::DisplayObjectPtr& object) {
    const platform::Bounds b = object->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

void type(EditorHarness& h, const std::shared_ptr<platform::TextField>& field,
          const std::string& text) {
    // The tap gives the field the keyboard, so the field must be on screen and uncovered.
    h.tap(middle(field));
    // Twelve presses empty a field of up to twelve characters. A longer value would leave its
    // beginning in front of the new text.
    for (int i = 0; i < 12; ++i) {
        h.engine->key("backspace", "down");
    }
    h.engine->text(text);
    h.engine->key("return", "down");
    h.frames(1);
}

// The text of that caption among the widget's pieces, or of a navbar widget's image.
platform::DisplayObjectPtr caption(EditorHarness& h, const InstancePtr& owner,
                                   const std::string& text) {
    // With an owner only that widget's pieces are searched, without one the images of the navbar
    // members. This keeps the panel's SAVE apart from the navbar's SAVE. The text must match
    // exactly, and callers hand the result straight to middle(), which needs a non-null object.
    std::vector<platform::DisplayObjectPtr> pieces;
    if (owner) {
        pieces = owner->subimages;
    } else {
        for (const auto& [id, member] : h.bins().bin("navbar")) {
            pieces.push_back(member->image);
        }
    }
    for (const auto& piece : pieces) {
        const auto shown = std::dynamic_pointer_cast<platform::Text>(piece);
        if (shown && shown->text() == text) {
            return shown;
        }
    }
    return nullptr;
}

TEST(KeyframePanel, KeysThePoseOnTheGridAndShowsWhatItStored) {
    EditorHarness h("keyframe-fields");
    StageEditor& editor = h.open();
    editor.selectById("obj_22");
    const auto panel = std::dynamic_pointer_cast<KeyframeBar>(editor.panel.lock());
    ASSERT_TRUE(panel) << "outside setup mode a selection gets the keyframe panel";
    EXPECT_EQ(panel->fields.at("duration")->text(), "100") << "no event at the start";
    // The start time is put on the 100 ms grid and the field is rewritten with the result, so 250
    // reads back as 200.
    type(h, panel->fields.at("start_time"), "250");
    EXPECT_EQ(panel->fields.at("start_time")->text(), "200");
    type(h, panel->fields.at("input_x"), "1700");
    EXPECT_EQ(editor.director->object("obj_22")->image->x, 1700) << "the pose shows at once";
    EXPECT_EQ(editor.director->leveldata.at("obj_22").setupdata.x, 1560) << "setup untouched";
    type(h, panel->fields.at("duration"), "0");
    h.tap(middle(caption(h, panel, "SAVE")));
    const StageEvent& first = editor.director->eventdata.at(200).at("obj_22");
    EXPECT_EQ(first.duration, 1) << "a duration below 1 saves as 1";
    // A keyframe stores its position relative to the setup: 1700 - 1560 = 140.
    EXPECT_EQ(first.x, 140);
    type(h, panel->fields.at("duration"), "600");
    h.tap(middle(caption(h, panel, "SAVE")));
    // Events are keyed by start time and then by object id, so a second save at 200 overwrites the
    // first instead of adding to it.
    EXPECT_EQ(editor.director->eventdata.at(200).size(), 1u) << "the same start replaces";
    EXPECT_EQ(editor.director->eventdata.at(200).at("obj_22").duration, 600);
    // Refills the fields from the stored event, so the text checked next comes from the stage and
    // not from the typing.
    panel->refresh();
    EXPECT_EQ(panel->fields.at("duration")->text(), "600");
    h.tap(middle(caption(h, panel, "DELETE")));
    // With its only event deleted, the start time itself leaves the map and no empty slot stays
    // behind.
    EXPECT_FALSE(editor.director->eventdata.contains(200));
}

TEST(KeyframePanel, EffectAndSoundFieldsFillTheirDetails) {
    EditorHarness h("keyframe-details");
    StageEditor& editor = h.open();
    editor.createNewEffect("effect", "images/bubbles/bubblesmall1.png", 500, 500);
    auto panel = std::dynamic_pointer_cast<KeyframeBar>(editor.panel.lock());
    ASSERT_TRUE(panel);
    const auto effect = std::dynamic_pointer_cast<StageObject>(editor.selected.lock());
    // The middle value counts the parts as shown, one more than the list keeps: 4 stands for three
    // stored numbers, to which the panel adds a final 1. A 0 means that no colour is stored.
    for (const auto& [typed, stored, shown] :
         std::vector<std::tuple<std::string, std::size_t, std::string>>{
             {"0.5,0.2", 0, ""}, {"1,0.5,0", 4, "1,0.5,0,1"}}) {
        type(h, panel->fields.at("fillcolor"), typed);
        // Presence is asked first, so a cleared colour counts as size 0 without being indexed.
        const bool has = effect->effectdetails.contains("fillcolor");
        EXPECT_EQ(has ? effect->effectdetails["fillcolor"].size() : 0u, stored ? stored - 1 : 0u)
            << typed << ": fewer than three parts clear the colour";
        panel->refresh();
        EXPECT_EQ(panel->fields.at("fillcolor")->text(), shown) << typed;
    }

    editor.createNewEffect("sound", "soundfiles/effects/pop.mp3", 960, 540);
    // The new sound is now the selection and has a panel of its own, so the pointer to the
    // effect's panel must not be used further.
    panel = std::dynamic_pointer_cast<KeyframeBar>(editor.panel.lock());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->fields.contains("input_x")) << "a sound has no pose fields";
    type(h, panel->fields.at("volume"), "40");
    EXPECT_EQ(std::dynamic_pointer_cast<StageObject>(editor.selected.lock())
                  ->effectdetails.value("volume", 0.0),
              40);
}

TEST(KeyframePanel, FigureAnimationChoosersOfferTheNamesAndOneEmptyOption) {
    EditorHarness h("keyframe-figure");
    StageEditor& editor = h.open();
    const auto boat = editor.director->object("obj_18");
    ASSERT_TRUE(boat && boat->figure());
    const std::vector<std::string> names = boat->figure()->animations();
    ASSERT_FALSE(names.empty());
    std::vector<std::string> offered;
    // The panel is opened twice because the empty option is added to the figure's names. If that
    // changed a shared list, the second opening would offer two empty options.
    for (int open = 0; open < 2; ++open) {
        editor.deselect();
        editor.selectById("obj_18");
        const auto panel = std::dynamic_pointer_cast<KeyframeBar>(editor.panel.lock());
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->attached.size(), 2u);
        const auto first = std::dynamic_pointer_cast<SelectBox>(panel->attached[0]);
        offered.clear();
        for (const SelectBox::Row& row : first->itemoptions) {
            offered.push_back(row.text);
        }
        std::vector<std::string> expected = names;
        expected.push_back("");
        EXPECT_EQ(offered, expected) << "opening " << open + 1;
    }
    const auto panel = std::dynamic_pointer_cast<KeyframeBar>(editor.panel.lock());
    const auto first = std::dynamic_pointer_cast<SelectBox>(panel->attached[0]);
    // Chosen by a direct call, without opening the list. The boat takes the animation at once,
    // before anything is saved.
    first->choose(first->itemoptions.front());
    EXPECT_EQ(boat->animation, names.front());
    h.tap(middle(caption(h, panel, "SAVE")));
    // The start time was not touched, so the keyframe lands at 0.
    EXPECT_EQ(editor.director->eventdata.at(0).at("obj_18").animation, names.front());
    first->choose(first->itemoptions.back());
    EXPECT_EQ(boat->animation, "") << "the empty option clears it";
}

TEST(KeyframePanel, DroppedMovedKeyedSavedAndPlayedBackByTouch) {
    EditorHarness h("keyframe-roundtrip");
    StageEditor& editor = h.open();
    std::shared_ptr<AssetBrowser> images;
    // The navbar holds more than one kind of widget, and a browser may list effects. The image
    // browser is the one whose effects flag is off.
    for (const auto& [id, member] : h.bins().bin("navbar")) {
        if (auto b = std::dynamic_pointer_cast<AssetBrowser>(member); b && !b->effects) {
            images = b;
        }
    }
    ASSERT_TRUE(images);
    h.tap({1919, 540});  // the browser's tab on the right edge slides it in
    ASSERT_FALSE(images->toggled);
    // Measured only after the browser has slid in, since the row's place on screen moves with it.
    const platform::Point from = middle(images->loadableitems.at(0)->text);
    h.touch(TouchPhase::Began, from);
    // Three equal steps along a straight line. At i = 3 the fraction is 1, so the last move is
    // exactly at (900, 600), where the finger lifts.
    for (int i = 1; i <= 3; ++i) {
        h.touch(TouchPhase::Moved,
                {from.x + (900 - from.x) * i / 3, from.y + (600 - from.y) * i / 3});
        h.frames(1);
    }
    h.touch(TouchPhase::Ended, {900, 600});
    h.frames(1);
    const InstancePtr dropped = editor.selected.lock();
    ASSERT_TRUE(dropped);
    const std::string id = dropped->id;

    // Turns setup mode on, in which a selection gets the detail panel. The object is tapped again
    // so that the panel is made for this mode.
    h.tap(middle(caption(h, nullptr, "SETUP")));
    h.tap(middle(editor.director->object(id)->image));
    const auto detail = std::dynamic_pointer_cast<DetailBar>(editor.panel.lock());
    ASSERT_TRUE(detail);
    type(h, detail->fields.at("input_x"), "800");
    type(h, detail->fields.at("input_y"), "500");
    EXPECT_EQ(editor.director->leveldata.at(id).setupdata.x, 800);

    // The same label turns setup mode off again, and the next tap brings up the keyframe panel.
    h.tap(middle(caption(h, nullptr, "SETUP")));
    h.tap(middle(editor.director->object(id)->image));
    const auto keys = std::dynamic_pointer_cast<KeyframeBar>(editor.panel.lock());
    ASSERT_TRUE(keys);
    type(h, keys->fields.at("start_time"), "1000");
    type(h, keys->fields.at("duration"), "300");
    type(h, keys->fields.at("input_x"), "1100");
    type(h, keys->fields.at("alpha"), "0.5");
    // Two different saves, and the order matters: the panel's stores the keyframe in the stage,
    // then the navbar's writes the stage to its file. The other way round the file would lack the
    // keyframe.
    h.tap(middle(caption(h, keys, "SAVE")));
    h.tap(middle(caption(h, nullptr, "SAVE")));
    ASSERT_NE(h.document("stages/phonics_landing.json"), "(missing)");

    StageEditor& reopened = h.open();
    const auto object = reopened.director->object(id);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->image->x, 800);
    EXPECT_EQ(object->image->y, 500);
    reopened.play();
    // 1450 ms runs past the keyframe's end at 1300 ms. y was not keyed to a new value, so it must
    // still be 500.
    h.frames(test_support::framesFor(1000 + 100 + 300 + 50));
    EXPECT_NEAR(object->image->x, 1100, 0.01);
    EXPECT_NEAR(object->image->y, 500, 0.01);
    EXPECT_NEAR(object->image->alpha, 0.5, 0.01);
}

}  // namespace
}  // namespace app::test
