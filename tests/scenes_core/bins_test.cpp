// The bins registry: display levels, bins and name index, scroll containers, the observer
// mailbox over frame steps, background gestures and clean.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "harness.hpp"

namespace app::test {
namespace {

// Enters the alpha scene during construction, so scene() and bins() can be used as soon as a test
// has one. The harness is built first, from the test's name.
struct Started {
    explicit Started(const std::string& name) : h(name) { h.director->changeScene("scenes.alpha"); }
    TestScene& scene() { return *h.scene(); }
    Bins& bins() { return h.bins(); }
    Harness h;
};

// Position of an object in the drawing order of the whole stage (0 drawn first).
long drawIndex(const platform::Group& root, const platform::DisplayObject* target) {
    // Walks the tree depth first, counting a group before its children, which is the order of
    // drawing. The root itself is not counted, and -1 means the target is not in the tree.
    long index = 0;
    long found = -1;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const platform::Group&)> walk = [&](const platform::Group& group) {
        for (const auto& child : group.children()) {
            if (child.get() == target) {
                found = index;
            }
            ++index;
            if (auto sub = std::dynamic_pointer_cast<platform::Group>(child)) {
                walk(*sub);
            }
        }
    };
    walk(root);
    return found;
}

TEST(Bins, DisplayLevelsDrawSevenAtTheBackAndTheGestureRectangleOnTop) {
    Started s("levels");
    const auto& root = *s.h.engine->stage().root();
    // The boxes are made out of drawing order on purpose: level 7 comes after a box of level 6 and
    // must still be drawn behind it. Two boxes share level 6 to show that the newer one lies on
    // top.
    auto front = s.scene().makeBox(0, 0, {{"displaylevel", "displaylevel6"}});
    auto back = s.scene().makeBox(0, 0, {{"displaylevel", "displaylevel7"}});
    auto later = s.scene().makeBox(0, 0, {{"displaylevel", "displaylevel6"}});
    auto top = s.scene().makeBox(0, 0, {{"displaylevel", "displaylevel1"}});
    EXPECT_LT(drawIndex(root, back->image.get()), drawIndex(root, front->image.get()));
    EXPECT_LT(drawIndex(root, front->image.get()), drawIndex(root, later->image.get()));
    EXPECT_LT(drawIndex(root, later->image.get()), drawIndex(root, top->image.get()));
    EXPECT_LT(drawIndex(root, top->image.get()), drawIndex(root, s.bins().backgroundtouch().get()));
    // Inserting again moves the object to the top of the named level.
    s.bins().addToDisplayLevel("displaylevel6", *front);
    EXPECT_GT(drawIndex(root, front->image.get()), drawIndex(root, later->image.get()));
}

TEST(Bins, MakeBinEmptiesWithoutDestroyingAndNameIndexFollowsAddAndRemove) {
    Started s("makebin");
    Bins& bins = s.bins();
    bins.makeBin("cards");
    auto card = s.scene().makeBox(0, 0, {{"bins", {"cards"}}, {"name", "card"}});
    EXPECT_EQ(bins.binsize("cards"), 1);
    EXPECT_EQ(bins.instancenames("card").size(), 1u);
    // Making a bin that exists empties the registry's list only. The card keeps its image and
    // still names "cards" among its own bins, so the two sides differ until the card is added
    // again.
    bins.makeBin("cards");
    EXPECT_EQ(bins.binsize("cards"), 0);
    EXPECT_TRUE(card->image);
    EXPECT_TRUE(card->bins.contains("cards"));
    bins.addToBin("cards", card);
    // Unlike remaking the bin, this updates both sides: the registry's list and the card's own
    // set.
    bins.removeFromBin("cards", *card);
    EXPECT_EQ(bins.binsize("cards"), 0);
    EXPECT_FALSE(card->bins.contains("cards"));
    EXPECT_EQ(bins.instancenames("card").size(), 1u) << "removeFromBin keeps the name index";
    bins.addToBin("nosuchbin", card);  // logged, nothing else
    EXPECT_FALSE(card->bins.contains("nosuchbin"));
}

TEST(Bins, ReportsKeepTheirOrderAndDefaults) {
    Started s("reports");
    Bins& bins = s.bins();
    // Sent without details, to show what the other fields hold by default.
    bins.reportToObserver("pressed");
    auto box = s.scene().makeBox(0, 0);
    bins.reportToObserver("pressed", {.ref = box, .message = "b Pushed"});
    bins.reportToObserver("pressed", {.message = "third"});
    const auto& pressed = bins.observer("pressed");
    ASSERT_EQ(pressed.size(), 3u);
    EXPECT_EQ(pressed[0].type, "pressed");
    EXPECT_FALSE(pressed[0].ref);
    EXPECT_EQ(pressed[0].message, "");
    EXPECT_FALSE(pressed[0].func);
    EXPECT_FALSE(pressed[0].target);
    EXPECT_EQ(pressed[1].ref, box);
    EXPECT_EQ(pressed[2].message, "third");
    EXPECT_EQ(bins.observerNumber(), 3);
}

TEST(Bins, MailboxLivesOneFrameStepAndWaitsOutThePause) {
    Started s("mailbox");
    int seen = -1;
    // Looks at the mailbox from inside a frame step, the only time at which a report can be seen
    // before the step empties it.
    s.h.scripts["scenes.alpha"].onRunGame = [&](TestScene& scene) {
        seen = static_cast<int>(scene.bins().observer("pressed").size());
    };
    s.bins().reportToObserver("pressed");
    s.h.frame();
    EXPECT_EQ(seen, 1);
    // The step first ran the scene's script, which saw the report, and then cleared the mailbox.
    // The other way round, scripts would never see a report.
    EXPECT_EQ(s.bins().observerNumber(), 0);
    s.h.frame();
    EXPECT_EQ(seen, 0);

    // While paused, 50 ms of steps must neither deliver nor drop the report. The first step after
    // the pause delivers it once and clears it; seen was 0 before, so the 1 comes from that step.
    s.h.globals.g_paused = true;
    s.bins().reportToObserver("pressed");
    s.h.advance(50);
    EXPECT_EQ(s.bins().observerNumber(), 1);
    s.h.globals.g_paused = false;
    s.h.frame();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(s.bins().observerNumber(), 0);
}

TEST(Bins, ScrollGroupIsMadeOnceAndRaisedOnEveryCall) {
    Started s("scroll");
    Bins& bins = s.bins();
    auto first = bins.makeScrollGroup("menuscroll", 800, 400, {.novertscroll = true});
    auto other = bins.makeScrollGroup("PlayerScroll", 100, 100);
    // The name already exists, so the same group comes back with its width of 800 and the new size
    // is ignored.
    auto again = bins.makeScrollGroup("menuscroll", 10, 10);
    EXPECT_EQ(first, again);
    EXPECT_FLOAT_EQ(again->width(), 800);
    auto level3 = bins.display("displaylevel3");
    // The repeated call has put the group back at the end of its level, where it is drawn last.
    EXPECT_EQ(level3->children().back(), first);
    auto box = s.scene().makeBox(0, 0, {{"subimages", 1}});
    bins.addToContainer("menuscroll", *box);
    ASSERT_EQ(first->content()->numChildren(), 2u);
    EXPECT_EQ(first->content()->child(0), box->image);
    EXPECT_EQ(first->content()->child(1), box->subimages[0]);
    bins.removeContainer("menuscroll");
    // Removing a name that is already gone must do no harm.
    bins.removeContainer("menuscroll");
    EXPECT_FALSE(first->parent());
    EXPECT_FALSE(bins.container("menuscroll"));
    EXPECT_TRUE(other->parent());
}

TEST(Bins, ScrollGroupIsAScrollViewThatLocksAxesJumpsAndTakesOverATouch) {
    Started s("scrollview");
    Bins& bins = s.bins();
    const auto view = bins.makeScrollGroup("menuscroll", 400, 300, {.novertscroll = true});
    const auto column = bins.makeScrollGroup("parentscroll", 400, 300, {.nohorizscroll = true});
    view->x = 100;  // placed by its top-left corner
    view->y = 100;
    column->x = 1000;
    // Content wider than the view; a piece that hands a sideways drag over to the view.
    auto wide = s.scene().makeBox(1000, 150, {{"width", 2000}, {"height", 300}});
    auto piece = s.scene().makeBox(150, 150, {{"width", 60}, {"height", 60}});
    bins.addToContainer("menuscroll", *wide);
    bins.addToContainer("menuscroll", *piece);
    // The handler is stored in the piece itself, so a strong pointer to the piece captured in it
    // would keep the piece alive forever.
    const platform::DisplayObjectWeak self = piece->image;
    const std::weak_ptr<ScrollGroup> weakView = view;
    piece->image->onTouch = [&s, self, weakView](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::Began) {
            // Taking the focus sends the later moves of this touch to the piece, even when the
            // finger leaves it, until the view takes the touch over.
            s.h.engine->stage().setFocus(self.lock(), e.id);
        } else if (e.phase == platform::TouchPhase::Moved) {
            weakView.lock()->takeFocus(e);
        }
        return true;
    };

    // The piece shows where its content position says, on screen at once.
    view->scrollToPosition(-300, std::nullopt);
    EXPECT_FLOAT_EQ(view->contentPosition().x, -300);
    const platform::Bounds shown = piece->image->contentBounds();
    // The view's left edge is at 100 and the piece's is at 150 - 30 = 120 within the content, so
    // scrolling by -300 puts it at -80.
    EXPECT_FLOAT_EQ(shown.xMin, 100 + 120 - 300);
    view->scrollToPosition(0, std::nullopt);

    s.h.drag(250, 250, 150, 200);  // begins on the piece, which hands the drag to the view
    // The finger moves 100 to the left, but part of that may be used up before the handover, so
    // only a lower limit is checked.
    EXPECT_LT(view->contentPosition().x, -50) << "the view took over the piece's touch";
    EXPECT_FLOAT_EQ(view->contentPosition().y, 0) << "vertical scrolling is off";
    EXPECT_TRUE(view->verticalScrollDisabled);
    EXPECT_FALSE(view->horizontalScrollDisabled);
    EXPECT_TRUE(column->horizontalScrollDisabled);
    EXPECT_FALSE(column->verticalScrollDisabled);
}

TEST(Bins, AddToSnapshotInsertsAsADisplayLevelDoes) {
    Started s("snapshot");
    auto snapshot = s.h.engine->display().newGroup(s.bins().displaygroup().get());
    auto box = s.scene().makeBox(0, 0, {{"subimages", 2}});
    // Without the last argument only the main image goes in.
    s.bins().addToSnapshot(*snapshot, *box);
    ASSERT_EQ(snapshot->numChildren(), 1u);
    EXPECT_EQ(snapshot->child(0), box->image);
    s.bins().addToSnapshot(*snapshot, *box, true);
    // The image is moved, not added twice, so the count is 1 + 2. The subimages follow it in their
    // own order.
    ASSERT_EQ(snapshot->numChildren(), 3u);
    EXPECT_EQ(snapshot->child(1), box->subimages[0]);
    EXPECT_EQ(snapshot->child(2), box->subimages[1]);
    EXPECT_EQ(box->displaylevel, "displaylevel3") << "a snapshot is no display level";
}

TEST(Bins, CleanLeavesNothingOfTheSceneOnTheDisplay) {
    Started s("clean");
    Bins& bins = s.bins();
    // Made without a parent and known to the registry only through the level it is put in. The
    // test keeps a strong pointer, so what can be checked is that it has left the tree.
    auto bare = s.h.engine->display().newRect(nullptr, 0, 0, 5, 5);
    bins.addToDisplayLevel("displaylevel4", bare);
    bins.makeScrollGroup("parentscroll", 100, 100);
    // Weak pointers show that nobody, the scene included, still holds the box or the group after
    // clean.
    std::weak_ptr<Instance> box = s.scene().makeBox(0, 0);
    std::weak_ptr<platform::Group> group = bins.displaygroup();
    bins.clean();
    EXPECT_FALSE(bare->parent());
    EXPECT_TRUE(box.expired());
    EXPECT_TRUE(group.expired());
    EXPECT_FALSE(bins.backgroundtouch());
    EXPECT_EQ(bins.binsize("actors"), 0);
    // A cleaned registry takes calls quietly.
    s.scene().makeBox(0, 0);
    bins.reportToObserver("pressed");
    EXPECT_FALSE(bins.makeScrollGroup("x", 1, 1));
}

// One way of touching the background and the reports expected from it, grouped by type in the
// order the test collects them.
struct Gesture {
    std::string name;
    std::function<void(Harness&)> perform;
    std::vector<std::string> reports;
};

TEST(Bins, BackgroundGesturesReportStartMoveTapSwipeAndEnd) {
    // Distance and time decide the outcome. A move of 20 counts as a tap and reports no move,
    // while 200 in two steps reports both moves and a swipe. Holding for 520 ms gives a plain end
    // in place of a tap, and also in place of a swipe if the finger had moved before.
    const std::vector<Gesture> gestures = {
        {"tap", [](Harness& h) { h.tap(500, 500); }, {"back_touch_start", "back_touch_tap"}},
        {"swipe",
         [](Harness& h) { h.drag(500, 500, 700, 500, 2); },
         {"back_touch_start", "back_touch_move", "back_touch_move", "back_touch_swipe"}},
        {"short move is a tap",
         [](Harness& h) { h.drag(500, 500, 520, 500, 2); },
         {"back_touch_start", "back_touch_tap"}},
        {"hold",
         [](Harness& h) {
             h.engine->touch(platform::TouchPhase::Began, 500, 500);
             h.advance(520);
             h.engine->touch(platform::TouchPhase::Ended, 500, 500);
         },
         {"back_touch_start", "back_touch_end"}},
        {"drag then hold",
         [](Harness& h) {
             h.engine->touch(platform::TouchPhase::Began, 500, 500);
             h.engine->touch(platform::TouchPhase::Moved, 600, 500);
             h.advance(520);
             h.engine->touch(platform::TouchPhase::Ended, 600, 500);
         },
         {"back_touch_start", "back_touch_move", "back_touch_end"}},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        // A new harness for each gesture, so no report or touch state carries over.
        Started s("gesture");
        s.h.globals.g_paused = true;  // keep the mailbox from being emptied by frame steps
        std::vector<std::string> reports;
        s.bins().startBackgroundTouch();
        gesture.perform(s.h);
        // Collects by type in this fixed order, so the comparison checks which reports came and
        // how many, but not their order in time between types.
        for (const char* type : {"back_touch_start", "back_touch_move", "back_touch_tap",
                                 "back_touch_swipe", "back_touch_end"}) {
            for (const auto& report : s.bins().observer(type)) {
                reports.push_back(report.type);
                EXPECT_TRUE(report.event.has_value());
            }
        }
        EXPECT_EQ(reports, gesture.reports);
        // However the gesture ended, it must give the focus back, or later touches would not reach
        // other objects.
        EXPECT_FALSE(s.h.engine->stage().focus());
    }
}

TEST(Bins, StoppedBackgroundTouchLetsTouchesThrough) {
    Started s("gesturestop");
    auto box = s.scene().makeBox(300, 300, {{"tappable", true}, {"width", 40}, {"height", 40}});
    int taps = 0;
    s.h.onTap = [&](Box&) { ++taps; };
    // While active, the gesture rectangle lies above the box and would take the tap. Starting it
    // first shows that stopping really undoes it: the box gets the tap and the mailbox gets
    // nothing.
    s.bins().startBackgroundTouch();
    s.bins().stopBackgroundTouch();
    s.h.tap(300, 300);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(s.bins().observerNumber(), 0);
}

}  // namespace
}  // namespace app::test
