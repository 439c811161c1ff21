// The asset browsers: which names they list, dragging a name onto the stage, and the round trip
// of an object dropped from the browser, keyed, saved with the "SAVE" label and played back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_harness.hpp"
#include "logic/bins.hpp"
#include "objects/director/asset_browser.hpp"
#include "objects/director/level_bar.hpp"
#include "objects/director/select_box.hpp"

namespace app::test {
namespace {

using platform::TouchPhase;

// Both browsers sit in the "navbar" bin among other members, so the cast filters by type and the
// effects flag picks between the two. The result is null when neither matches.
std::shared_ptr<AssetBrowser> browser(EditorHarness& h, bool effects) {
    for (const auto& [id, member] : h.bins().bin("navbar")) {
        auto found = std::dynamic_pointer_cast<AssetBrowser>(member);
        if (found && found->effects == effects) {
            return found;
        }
    }
    return nullptr;
}

// Takes the middle of the drawn text, averaging its edges, so that a touch there lands on the
// name.
platform::Point at(const std::shared_ptr<platform::Text>& text) {
    const platform::Bounds b = text->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Slides the browser in and drags its item `index` by (dx, dy) in three moves.
void dragItem(EditorHarness& h, AssetBrowser& panel, std::size_t index, float dx, float dy) {
    // toggled means the panel is slid out of view. Testing it first lets a test slide the panel in
    // itself without this call sending it away again, and the position is read only once the panel
    // is in place.
    if (panel.toggled) {
        panel.toggle();
    }
    const platform::Point from = at(panel.loadableitems.at(index)->text);
    h.touch(TouchPhase::Began, from);
    for (int i = 1; i <= 3; ++i) {
        // dx is a float and is multiplied first, so the division keeps fractions. A dx of -600
        // gives moves at -200, -400 and -600, and the touch ends at the same spot as the last
        // move.
        h.touch(TouchPhase::Moved, {from.x + dx * i / 3, from.y + dy * i / 3});
        h.frames(1);
    }
    h.touch(TouchPhase::Ended, {from.x + dx, from.y + dy});
    h.frames(1);
}

TEST(AssetBrowsers, ListAnyNameWithTheLettersAfterOneCharacter) {
    const std::vector<std::string> images = {"png", "jpg"};
    for (const auto& [name, listed] :
         std::vector<std::pair<std::string, bool>>{{"boat.png", true},
                                                   {"sky.jpg", true},
                                                   {"png", false},  // nothing before the letters
                                                   {"xpng.txt", true},
                                                   {"notes.txt", false},
                                                   {"clip.mp3", false}}) {
        // The letters may stand anywhere after the first character, not just at the end:
        // "xpng.txt" counts, while "png" has nothing in front and does not.
        EXPECT_EQ(listsName(name, images), listed) << name;
    }
    EXPECT_TRUE(listsName("clip.mp3", {"png", "jpg", "wav", "mp3"}));
}

TEST(AssetBrowsers, ListTheFolderAndRebuildItOnEveryChoice) {
    EditorHarness h("browser-list");
    h.open();
    const auto images = browser(h, false);
    ASSERT_TRUE(images);
    ASSERT_FALSE(images->loadableitems.empty());
    // rfind with start 0 can only match at the beginning, which makes it a prefix test.
    EXPECT_EQ(images->loadableitems[0]->details.rfind("images/images/", 0), 0u);
    // The list starts at a twentieth of the height, 54, and each name sits 32 further down: 86 for
    // the first and 118 for the second.
    EXPECT_NEAR(images->loadableitems[0]->text->y, 0.05 * 1080 + 32, 0.01);
    if (images->loadableitems.size() > 1) {
        EXPECT_NEAR(images->loadableitems[1]->text->y, 0.05 * 1080 + 64, 0.01);
    }
    const auto box = images->selectbox.lock();
    ASSERT_TRUE(box);
    box->choose(box->itemoptions.at(4));  // "spatial", which the pack lacks
    EXPECT_TRUE(images->loadableitems.empty());
    box->choose(box->itemoptions.at(1));  // "backgrounds"
    // The previous choice emptied the list, so names found here must come from a rebuild for the
    // new folder.
    ASSERT_FALSE(images->loadableitems.empty());
    EXPECT_EQ(images->loadableitems[0]->type, "backgrounds");

    const auto effects = browser(h, true);
    ASSERT_TRUE(effects);
    EXPECT_TRUE(effects->loadableitems.empty()) << "the pack has no images/effects";
}

TEST(AssetBrowsers, ShortDragsCreateNothingSoundsLandInTheCentreParticlesNowhere) {
    EditorHarness h("browser-drag");
    StageEditor& editor = h.open();
    const auto images = browser(h, false);
    const std::size_t before = editor.director->leveldata.size();
    // The coordinates are copied as numbers because the drag moves the text itself.
    const platform::Point home = {images->loadableitems[0]->text->x,
                                  images->loadableitems[0]->text->y};
    dragItem(h, *images, 0, -100, 0);  // 100 < 108, a tenth of the height
    EXPECT_EQ(editor.director->leveldata.size(), before);
    EXPECT_EQ(images->loadableitems[0]->text->x, home.x) << "the name goes back";
    EXPECT_EQ(images->loadableitems[0]->text->alpha, 1);

    const auto effects = browser(h, true);
    const auto box = effects->selectbox.lock();
    box->choose(box->itemoptions.at(1));  // "particles"
    ASSERT_FALSE(effects->loadableitems.empty());
    // This drag is far longer than the 108 needed, so the entry's type is the only thing left that
    // can stop it from creating an object.
    dragItem(h, *effects, 0, -600, 100);
    EXPECT_EQ(editor.director->leveldata.size(), before) << "a particles entry creates nothing";

    // A sound: the editor's own folder list reaches images/sounds, which this pack lacks, so
    // the drop is driven with a listed item of the sounds kind.
    box->choose(box->itemoptions.at(2));
    EXPECT_TRUE(effects->loadableitems.empty());
    // Going back to "particles" supplies a real listed item, whose type and details are then
    // overwritten to stand for a sound.
    box->choose(box->itemoptions.at(1));
    effects->loadableitems[0]->type = "sounds";
    effects->loadableitems[0]->details = "soundfiles/effects/pop.mp3";
    dragItem(h, *effects, 0, -600, 300);
    ASSERT_EQ(editor.director->leveldata.size(), before + 1);
    // The map is ordered by id, so its last entry is the new object only as long as a fresh id
    // sorts after the existing ones.
    const StageSetup& sound = editor.director->leveldata.rbegin()->second.setupdata;
    EXPECT_EQ(sound.type, "sound");
    // The drop ended elsewhere, yet the sound is placed at 960, 540, the middle of the stage.
    EXPECT_EQ(sound.x, 960);
    EXPECT_EQ(sound.y, 540);
}

TEST(AssetBrowsers, DroppedImageKeyedSavedAndPlayedBackReachesItsPose) {
    EditorHarness h("browser-roundtrip");
    StageEditor& editor = h.open();
    const auto images = browser(h, false);
    const std::string path = images->loadableitems[0]->details;
    images->toggle();  // slide it in
    const platform::Point from = at(images->loadableitems[0]->text);
    // The offset is measured from where the finger starts, so the touch ends at exactly 700, 500.
    // The panel is already in, so dragItem leaves it there.
    dragItem(h, *images, 0, 700 - from.x, 500 - from.y);
    const auto made = std::dynamic_pointer_cast<StageObject>(editor.selected.lock());
    ASSERT_TRUE(made) << "the dropped object is selected";
    EXPECT_EQ(made->path, path);
    const std::string id = made->id;
    EXPECT_EQ(editor.director->leveldata.at(id).setupdata.x, 700);
    EXPECT_EQ(editor.director->leveldata.at(id).setupdata.y, 500);
    EXPECT_TRUE(made->image->isVisible);

    editor.setItemPosition(made, {{"x", 650}, {"y", 450}});  // what the detail panel sends
    // Setting the position can rebuild the object, so it is fetched again by id; changes to made
    // might not reach the one on the stage.
    const auto posed = editor.director->object(id);
    posed->image->x = 900;  // what the keyframe panel's fields do
    posed->image->rotation = 45;
    // The keyframe captures the pose just set, x 900 and rotation 45, to start at 1000 ms and run
    // for 400 ms.
    editor.addEvent(posed, 1000, 400);

    // Finds the button by its label. Without a match the empty bounds would send the tap to 0, 0,
    // and the check for the saved document would then fail.
    const platform::Bounds save = [&h] {
        for (const auto& [key, member] : h.bins().bin("navbar")) {
            const auto text = std::dynamic_pointer_cast<platform::Text>(member->image);
            if (text && text->text() == "SAVE") {
                return text->contentBounds();
            }
        }
        return platform::Bounds{};
    }();
    h.tap({(save.xMin + save.xMax) / 2, (save.yMin + save.yMax) / 2});
    ASSERT_NE(h.document("stages/phonics_landing.json"), "(missing)");

    StageEditor& reopened = h.open();
    const auto object = reopened.director->object(id);
    ASSERT_TRUE(object);
    // The reopened object starts from its saved setup, 650, and not from the keyframe's 900, so
    // the two were stored apart.
    EXPECT_EQ(object->image->x, 650);
    reopened.play();
    h.frames(test_support::framesFor(1000 + 100));
    // At 1100 ms the move has begun but has 300 ms to go. The next wait brings the total to 1550
    // ms, past its end at 1400.
    EXPECT_LT(object->image->x, 900) << "not there before its keyframe has run";
    h.frames(test_support::framesFor(400 + 50));
    EXPECT_NEAR(object->image->x, 900, 0.01);
    // The keyframe left y alone, so it must still be the 450 from the setup.
    EXPECT_NEAR(object->image->y, 450, 0.01);
    EXPECT_NEAR(object->image->rotation, 45, 0.01);
}

}  // namespace
}  // namespace app::test
