// The stage-object factories' effects: timing of both kinds, tints, flicker, replacement.
#include <gtest/gtest.h>

#include "objects/director/play.hpp"
#include "stage_fixture.hpp"

namespace timeline_test {
namespace {

// Builds the record of one effect. Null details and an empty level leave their keys out
// altogether, so that tests can reach the defaults used for a missing key.
StageJson effect(StageJson details, std::string level = "") {
    StageJson setup = {
        {"type", "effect"}, {"path", "images/star.png"}, {"x", 400}, {"y", 300}, {"name", "burst"}};
    if (!details.is_null()) {
        setup["effectdetails"] = std::move(details);
    }
    if (!level.empty()) {
        setup["displaylevel"] = level;
    }
    return entry(setup);
}

// Loads a stage holding a single effect, obj_5, and steps the engine.
class EffectFixture : public StageFixture {
  protected:
    void load(const StageJson& details, const std::string& level = "") {
        // The picture is put in place before loading the stage that names it.
        putPicture("images/star.png", 100, 100);
        loadStage({{"leveldata", {{"obj_5", effect(details, level)}}}});
    }
    // Looks the object up again on each call, so it gives null once the effect has ended and the
    // new object after a replacement.
    app::StageObjectPtr burst() { return player().object("obj_5"); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->frame(false);
        }
    }
};

TEST_F(EffectFixture, ExplodeGrowsForTwoThirdsThenShrinksAndEndsItself) {
    load({{"type", "explode"}, {"duration", 200}});
    player().loadEffect("obj_5", false);
    // The object and its image are kept in locals, because the player drops the object at the end
    // and the object lets go of its image; the last checks need both.
    const auto object = burst();
    ASSERT_NE(object, nullptr);
    const auto image = object->image;
    EXPECT_TRUE(bins().bin("effects").contains("obj_5"));
    EXPECT_EQ(object->displaylevel, "displaylevel2") << "no setup level: level 2";
    EXPECT_EQ(image->rotation, 0) << "randrotation is off";
    EXPECT_TRUE(engine->physics().hasBody(*image));
    const platform::Point v = engine->physics().linearVelocity(*image);
    EXPECT_LE(std::abs(v.x), 2000);  // k = 200 / 2, w = 100 / 5
    EXPECT_LE(std::abs(v.y), 2000);
    frames(7);  // 116.7 ms
    const float growing = image->xScale;
    // One frame before the peak. A straight run from 1 to 1.5 over eight frames would be at 1 +
    // 0.5 * 7 / 8 = 1.4375 here.
    EXPECT_GT(growing, 1.4f);
    // Two thirds of 200 ms is 133.3 ms, exactly eight frames, so the peak falls on a frame and can
    // be checked closely.
    frames(1);  // 133.3 ms: the peak
    EXPECT_NEAR(image->xScale, 1.5f, 1e-4);
    EXPECT_GT(image->xScale, growing);
    frames(1);
    EXPECT_LT(image->xScale, 1.5f);
    // 13 frames in all, or 216.7 ms, so the effect has removed itself from both the player and its
    // bin.
    frames(4);  // past 200 ms
    EXPECT_EQ(player().object("obj_5"), nullptr);
    EXPECT_EQ(object->image, nullptr);
    EXPECT_FALSE(bins().bin("effects").contains("obj_5"));
}

TEST_F(EffectFixture, EmphasisUndoesItsRandomRotationWithinItsFirstTenth) {
    load({{"type", "emphasis"},
          {"randrotation", 1},
          {"duration", 1000},
          {"xscale", 2},
          {"yscale", 3}},
         "displaylevel5");
    player().loadEffect("obj_5", false);
    const auto image = burst()->image;
    EXPECT_EQ(burst()->displaylevel, "displaylevel5");
    // Unlike an explosion, an emphasis gets no physics body.
    EXPECT_FALSE(engine->physics().hasBody(*image));
    // A tenth of the 1000 ms duration. The starting angle is random, so the test checks only that
    // it has come back to 0.
    advance(100);
    EXPECT_NEAR(image->rotation, 0, 1e-3);
    EXPECT_NEAR(image->xScale, 1.2f, 1e-4);
    advance(700);  // 800 ms: settled at the record's scales
    EXPECT_NEAR(image->xScale, 2, 1e-4);
    EXPECT_NEAR(image->yScale, 3, 1e-4);
    EXPECT_NEAR(image->alpha, 1, 1e-4);
    // 1010 ms in all, just past the duration.
    advance(210);
    EXPECT_EQ(player().object("obj_5"), nullptr);
}

TEST_F(EffectFixture, TintsFollowFillcolorElseTheRandomWarmTint) {
    struct Case {
        const char* name;
        StageJson details;
        bool warm;  // random: red 1, green 0.7..1, blue 0..0.5
        platform::Color fixed;
    };
    // A full fillcolor wins even when the random tint is asked for. One with fewer than three
    // parts is ignored: the tint is then random if fillcolorrand is set, and plain white if not.
    // With no details at all it is random.
    const std::vector<Case> cases = {
        {"fill colour",
         {{"fillcolor", {0.2, 0.4, 0.6}}, {"fillcolorrand", 1}, {"duration", 200}},
         false,
         {0.2f, 0.4f, 0.6f, 1}},
        {"short colour, random",
         {{"fillcolor", {0.2, 0.4}}, {"fillcolorrand", 1}, {"duration", 200}},
         true,
         {}},
        {"short colour, none", {{"fillcolor", {0.2, 0.4}}, {"duration", 200}}, false, {1, 1, 1, 1}},
        {"defaults", nullptr, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the previous case's stage before the next one is loaded under the same object name.
        director.reset();
        load(c.details);
        player().loadEffect("obj_5", false);
        const platform::Color fill = burst()->image->fill->color;
        // The random tint can only be checked by its bounds, the fixed ones by value.
        if (c.warm) {
            EXPECT_FLOAT_EQ(fill.r, 1);
            EXPECT_GE(fill.g, 0.7f);
            EXPECT_LE(fill.b, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(fill.r, c.fixed.r);
            EXPECT_FLOAT_EQ(fill.g, c.fixed.g);
            EXPECT_FLOAT_EQ(fill.b, c.fixed.b);
            EXPECT_FLOAT_EQ(fill.a, c.fixed.a);
        }
    }
}

TEST_F(EffectFixture, FlickerActsOnlyInTheLiveMode) {
    load({{"extra", "flicker"}, {"duration", 400}});
    // The second argument asks for the still marker shown in the editor; false asks for the live
    // effect.
    player().loadEffect("obj_5", true);
    const auto marker = burst()->image;
    advance(50);
    EXPECT_EQ(marker->effect, platform::FillEffect::None);
    EXPECT_FLOAT_EQ(marker->xScale, 1) << "a marker does not animate";
    // Loading the same name again replaces the marker. The local copy keeps the old image alive so
    // that its missing parent can be checked.
    player().loadEffect("obj_5", false);
    const auto live = burst()->image;
    EXPECT_EQ(marker->parent(), nullptr) << "the marker was replaced";
    EXPECT_EQ(live->effect, platform::FillEffect::Brightness);
    advance(50);
    EXPECT_GT(live->effectParam, 0.4f);
    // 350 of the 400 ms have passed, and the flicker has already faded out before the effect ends.
    advance(300);
    EXPECT_NEAR(live->effectParam, 0, 1e-4);
}

TEST_F(EffectFixture, AReplacedBurstGoesAtOnceAndItsEndLeavesTheNewOne) {
    // Used here for the picture it puts in place; the stage itself is replaced below by one whose
    // events play the effect twice.
    load({{"duration", 200}});
    StageJson stage = {
        {"leveldata", {{"obj_5", effect({{"duration", 200}})}}},
        {"eventdata",
         {{"0", {{"obj_5", StageJson::object()}}}, {"100", {{"obj_5", StageJson::object()}}}}}};
    director.reset();
    loadStage(stage);
    player().play();
    tick(101);
    const auto first = burst();
    ASSERT_NE(first, nullptr);
    // Half of the first burst's 200 ms, so it is still running when the second event replaces it.
    advance(100);
    tick(100);
    const auto second = burst();
    ASSERT_NE(second, first);
    // The first burst lost its image at the replacement, not at its own end.
    EXPECT_EQ(first->image, nullptr);
    // The new burst takes the old one's place in the bin under the same name, so the count stays
    // at one.
    EXPECT_EQ(bins().binsize("effects"), 1);
    // 250 ms after the first burst began but only 150 after the second: an end still pending from
    // the first would remove the second here.
    advance(150);  // past the first burst's end
    EXPECT_EQ(burst(), second);
    // stop removes the running burst.
    player().stop();
    EXPECT_EQ(burst(), nullptr);
    EXPECT_EQ(bins().binsize("effects"), 0);
}

TEST_F(EffectFixture, TheEditorTouchHookSelectsDragsAndPassesOnLockedLevels) {
    // Stands in for the editor: it records the selection and counts the refreshes.
    struct Host : app::StageEditorHost {
        void select(const app::InstancePtr& instance) override { selected = instance; }
        void toggleRefresh() override { ++refreshes; }
        int refreshes = 0;
    };
    load({{"duration", 200}}, "displaylevel4");
    player().loadEffect("obj_5", true);
    auto host = std::make_shared<Host>();
    auto* list = dynamic_cast<app::StageFactories*>(scene().objects()->play.get());
    ASSERT_NE(list, nullptr);
    list->link->host = host;
    const auto prototype =
        std::dynamic_pointer_cast<const app::StagePrototype>(list->find("effect"));
    ASSERT_NE(prototype, nullptr);
    const auto object = burst();
    // Calls the prototype's listener directly with made-up touches, so no hit test of the engine
    // takes part.
    const auto touch = [&](platform::TouchPhase phase, float x, float y) {
        return prototype->touchlistener(engine->stage(), *object, {.phase = phase, .x = x, .y = y});
    };
    EXPECT_TRUE(touch(platform::TouchPhase::Began, 400, 300));
    EXPECT_TRUE(touch(platform::TouchPhase::Moved, 500, 350));
    EXPECT_FLOAT_EQ(object->image->x, 400) << "only the selected object follows the touch";
    // The selection is made when the touch ends, so the first gesture only selects and a second
    // one is needed to drag.
    EXPECT_TRUE(touch(platform::TouchPhase::Ended, 500, 350));
    EXPECT_EQ(host->selected.lock(), object);
    touch(platform::TouchPhase::Began, 400, 300);
    touch(platform::TouchPhase::Moved, 500, 350);
    // The drag moves the image by the touch's own movement: 400 + (500 - 400) = 500 and 300 + (350
    // - 300) = 350.
    EXPECT_FLOAT_EQ(object->image->x, 500);
    EXPECT_FLOAT_EQ(object->image->y, 350);
    touch(platform::TouchPhase::Ended, 500, 350);
    // Counted over both gestures: selecting and dragging together ask for a single refresh.
    EXPECT_EQ(host->refreshes, 1);
    host->lockedlevels.insert("displaylevel4");
    // False lets the touch pass on to what lies beneath, even though this object is still the
    // selected one.
    EXPECT_FALSE(touch(platform::TouchPhase::Began, 500, 350));
}

TEST_F(EffectFixture, AnEffectWithoutDetailsKeysItsDefaultsIntoAnEditorEvent) {
    load(nullptr);
    player().loadEffect("obj_5", false);
    const auto object = burst();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->image->effect, platform::FillEffect::Brightness) << "it flickers";
    player().addEvent(*object, 300, 500);
    const StageJson& keyed = player().leveldata.at("obj_5").setupdata.effectdetails;
    // Compares the whole record, so a default that is missing or an extra key fails the test.
    EXPECT_EQ(keyed, (StageJson{{"type", "explode"},
                                {"fillcolorrand", 1},
                                {"randrotation", 1},
                                {"extra", "flicker"},
                                {"duration", 500}}));
    // Played again from what was keyed, it keeps its tint, its turn and its flicker.
    const app::EffectDetails replay = app::EffectDetails::fromJson(keyed);
    // The keyed record is read back here, so writing and reading must agree: the numbers 1 become
    // true, and the extra entry turns into the flicker flag.
    EXPECT_TRUE(replay.fillcolorrand);
    EXPECT_TRUE(replay.randrotation);
    EXPECT_TRUE(replay.flicker);
    EXPECT_EQ(replay.duration, 500);
}

}  // namespace
}  // namespace timeline_test
