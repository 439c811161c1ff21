// The timeline player: reading and building a stage, the slot clock, events, play/pause/stop.
#include <gtest/gtest.h>

#include "logic/sounds.hpp"
#include "logic/spine.hpp"
#include "stage_fixture.hpp"

namespace timeline_test {
namespace {

using app::TimelinePlayer;

// An image event at each slot, so that `played` shows which slots ran.
StageJson slotsStage(std::initializer_list<int> slots) {
    // Starting from an explicit object keeps eventdata an object even for an empty slot list,
    // where a default value would stay null.
    StageJson events = StageJson::object();
    for (const int slot : slots) {
        // The slot number serves as key, as tag prefix and as x distance, so slot 100 gives key
        // "100", tag "100_obj_1" and a move by 100.
        events[std::to_string(slot)]["obj_1"] = {
            {"eventtag", std::to_string(slot) + "_obj_1"}, {"duration", 50}, {"x", slot}};
    }
    // All slots drive the same single image, which keeps the level data out of the way of what the
    // clock tests check.
    return {{"leveldata", {{"obj_1", image(0, 0, "displaylevel4")}}}, {"eventdata", events}};
}

// The player adds up frame time in delta_trigger. Once that passes 100 it runs the slot in
// cur_timeline, moves cur_timeline on by 100 and keeps the remainder as carry.
TEST_F(StageFixture, SlotZeroRunsAtTheFirstFrameMoreThan100MsAfterPlay) {
    loadStage(slotsStage({0, 100, 150}));
    player().play();
    // Five frames of 17 ms make 85 ms, still short of a slot.
    for (int frame = 1; frame <= 5; ++frame) {
        tick(17);
        EXPECT_TRUE(player().played.empty()) << "frame " << frame;
    }
    tick(17);  // 102 ms
    EXPECT_EQ(player().played, std::set<long>{0});
    EXPECT_DOUBLE_EQ(player().delta_trigger, 2);
    // cur_timeline names the slot that runs next, not the one that has just run.
    EXPECT_EQ(player().cur_timeline, 100);
    // Twelve more frames cross two slots: 2 + 6 * 17 = 104 runs slot 100 and carries 4, then 4 +
    // 102 = 106 passes slot 200 and carries 6.
    for (int frame = 0; frame < 12; ++frame) {
        tick(17);
    }
    // Slot 150 is no multiple of 100: the clock never reaches it.
    EXPECT_EQ(player().played, (std::set<long>{0, 100}));
    // The clock also steps through slot 200, which has no events; played records only slots found
    // in eventdata.
    EXPECT_EQ(player().cur_timeline, 300);
}

// One call of runtime runs at most one slot, however much time has passed. Slots are not skipped
// by this, they run later than their nominal time.
TEST_F(StageFixture, ALongFrameRunsOneSlotAndDropsTheRest) {
    loadStage(slotsStage({0, 100, 200}));
    player().play();
    tick(250);
    EXPECT_EQ(player().played, std::set<long>{0});
    // Of the 250 ms, 100 pay for slot 0, another full 100 are dropped and 50 remain as carry.
    // Without the drop the next short frame would run slot 100 at once.
    EXPECT_DOUBLE_EQ(player().delta_trigger, 50);
    tick(17);
    tick(17);
    tick(17);  // 101 ms since the long frame's slot
    EXPECT_EQ(player().played, (std::set<long>{0, 100}));
    // The carry of 50 plus 3 * 17 gives 101, so slot 100 runs here and slot 200 is next.
    EXPECT_EQ(player().cur_timeline, 200);
}

// Build order matters because children of a display group are kept in the order they were added,
// which decides what is drawn on top.
TEST_F(StageFixture, EntriesAreBuiltInByteOrderOfTheirIds) {
    loadStage({{"leveldata",
                {{"obj_2", image(2, 0, "displaylevel4")},
                 {"obj_10", image(10, 0, "displaylevel4")},
                 {"obj_1", image(1, 0, "displaylevel4")},
                 {"obj_3", entry({{"type", "effect"}, {"path", "images/pic.png"}})}}}});
    const auto level = bins().display("displaylevel4");
    ASSERT_EQ(level->numChildren(), 3u);
    std::vector<std::string> order;
    for (const auto& child : level->children()) {
        order.push_back(app::instanceOf(*child)->id);
    }
    // Ids compare as text, not as numbers: "obj_10" comes before "obj_2" because '1' sorts before
    // '2'.
    EXPECT_EQ(order, (std::vector<std::string>{"obj_1", "obj_10", "obj_2"}));
    // Found by the intro's way: the by-name index under "image", by id.
    EXPECT_TRUE(bins().instancenames("image").contains("obj_10"));
    // The effect is a valid entry of the stage, yet it adds neither a child to the level above nor
    // a member to the effects bin.
    EXPECT_EQ(player().object("obj_3"), nullptr) << "effects get no object at load";
    EXPECT_EQ(bins().binsize("effects"), 0);
}

TEST_F(StageFixture, MissingOrMalformedStageGivesAnEmptyStage) {
    writeFile("scenes/stages/broken.json", "{ \"leveldata\": { \"obj_1\": ");
    // The scene is started without loadStage, which would write a valid file first; "absent" must
    // have no file at all.
    start();
    for (const std::string name : {"absent", "broken"}) {
        SCOPED_TRACE(name);
        // Clearing the captured lines makes the check below see only what this load wrote.
        log.clear();
        player().load(name);
        // A failed read still counts as loaded, so callers can play, stop and unload it like any
        // other stage.
        EXPECT_TRUE(player().loaded);
        EXPECT_TRUE(player().leveldata.empty());
        EXPECT_TRUE(player().eventdata.empty());
        EXPECT_TRUE(logged("Stage " + name));
        player().play();
        // 500 ms is far beyond the first slot, so an empty played means that there was nothing to
        // run, not that the clock had not got there.
        tick(500);
        EXPECT_TRUE(player().played.empty());
        // Needed before the next round, since load does nothing while a stage is loaded.
        player().unload();
    }
    // Entries without setupdata and slot keys that are no numbers are skipped alone.
    player().unload();
    // One good and one bad record on each side: obj_2 is a number instead of an object, and "soon"
    // is no slot number. Slot "0" is kept although it holds no events.
    writeStage("partly",
               {{"leveldata", {{"obj_1", image(0, 0, "displaylevel4")}, {"obj_2", 5}}},
                {"eventdata", {{"soon", StageJson::object()}, {"0", StageJson::object()}}}});
    player().load("partly");
    EXPECT_NE(player().object("obj_1"), nullptr);
    EXPECT_EQ(player().leveldata.size(), 1u);
    EXPECT_EQ(player().eventdata.size(), 1u);
}

TEST_F(StageFixture, EventsMoveToSetupPlusDifferenceAndLeaveAbsentPropertiesAlone) {
    // The offset has to be set before the stage is loaded, because correct_x is applied when the
    // picture is created.
    globals.WidthXOffset_ = 50;
    StageJson wide = image(300, 200, "displaylevel5");
    wide["setupdata"]["full_width"] = true;
    wide["setupdata"]["correct_x"] = true;
    // The width of 480 matters: the full_width stretch is worked out from it, 1920 / 480 * 1.2 =
    // 4.8. The height plays no part in the checks.
    putPicture("images/wide.png", 480, 100);
    wide["setupdata"]["path"] = "images/wide.png";
    // Event values are differences from the setup, not targets: x is 100 + 50 = 150, alpha is 1 -
    // 0.5 = 0.5 and the wide picture's y is 200 + 10 = 210.
    loadStage(
        {{"leveldata", {{"obj_1", image(100, 200, "displaylevel4")}, {"obj_2", wide}}},
         {"eventdata",
          {{"0",
            {{"obj_1", {{"eventtag", "0_obj_1"}, {"duration", 200}, {"x", 50}, {"alpha", -0.5}}},
             {"obj_2", {{"eventtag", "0_obj_2"}, {"duration", 100}, {"y", 10}}}}}}}});
    const auto pic = player().object("obj_1")->image;
    const auto widePic = player().object("obj_2")->image;
    // Created at the middle plus the offset, stretched to 1.2 of the width.
    EXPECT_FLOAT_EQ(widePic->x, 960 + 50);
    EXPECT_FLOAT_EQ(widePic->xScale, 1920.0f / 480 * 1.2f);
    pic->rotation = 30;  // not named by the event: stays
    player().play();
    // Two clocks are at work. tick moves the player's slot clock and starts the transitions of
    // slot 0, while advance runs engine frames that carry them out; 300 ms outlast both durations.
    tick(101);
    advance(300);
    EXPECT_FLOAT_EQ(pic->x, 150);
    EXPECT_FLOAT_EQ(pic->alpha, 0.5f);
    EXPECT_FLOAT_EQ(pic->y, 200);
    EXPECT_FLOAT_EQ(pic->rotation, 30);
    // The event names only y, but full_width still sends x to the plain middle, 960, so the offset
    // of 50 given at creation is lost.
    EXPECT_FLOAT_EQ(widePic->x, 960) << "an event's full_width overrides correct_x";
    EXPECT_FLOAT_EQ(widePic->y, 210);
}

TEST_F(StageFixture, StopCancelsTheStageTransitionsByTagAndNothingElse) {
    loadStage({{"leveldata",
                {{"obj_1", image(0, 0, "displaylevel4")}, {"obj_2", image(0, 0, "displaylevel4")}}},
               {"eventdata",
                {{"0",
                  {{"obj_1", {{"eventtag", "0_obj_1"}, {"duration", 1000}, {"x", 1000}}},
                   // No tag: nothing may cancel it by an empty tag.
                   {"obj_2", {{"duration", 1000}, {"x", 1000}}}}}}}});
    // A transition the stage does not own, on another level, to show that stop reaches only what
    // carries a tag of the stage.
    auto other = engine->display().newRect(bins().display("displaylevel3").get(), 0, 0, 5, 5);
    engine->transitions().to(other, {.x = 1000.0f, .time = 1000});
    player().play();
    tick(101);
    advance(500);
    const auto pic = player().object("obj_1")->image;
    const float reached = pic->x;
    // Halfway through the 1000 ms the picture must have moved clearly but not arrived; 300 is a
    // loose lower bound that does not depend on the exact frame count.
    EXPECT_GT(reached, 300);
    player().stop();
    EXPECT_EQ(player().playing, TimelinePlayer::Stopped);
    // stop also forgets which slots ran, so the next play can run slot 0 again.
    EXPECT_TRUE(player().played.empty());
    advance(600);
    EXPECT_FLOAT_EQ(pic->x, reached) << "stopped where it was, not put back";
    // 500 + 600 ms exceed the duration of 1000, so both transitions that stop left alone have
    // reached their end.
    EXPECT_FLOAT_EQ(player().object("obj_2")->image->x, 1000);
    EXPECT_FLOAT_EQ(other->x, 1000);
    // Played again without unload: from where the last run left it.
    player().play();
    tick(101);
    advance(100);
    // The target is still setup plus difference, 0 + 1000, so the second run goes on from the
    // reached position instead of jumping back to 0.
    EXPECT_GT(pic->x, reached);
}

TEST_F(StageFixture, PauseHoldsTheStageAndResumesWhereItWas) {
    // The pause falls between slots 0 and 100, so that both the carry and the list of played slots
    // have something to lose.
    loadStage(slotsStage({0, 100, 200}));
    auto other = engine->display().newRect(bins().display("displaylevel3").get(), 0, 0, 5, 5);
    engine->transitions().to(other, {.x = 1000.0f, .time = 1000});
    player().play();
    // Slot 0 runs and leaves a carry of 50.
    tick(150);
    EXPECT_EQ(player().played, std::set<long>{0});
    advance(100);
    player().pause();
    EXPECT_EQ(player().playing, TimelinePlayer::Paused);
    const float held = other->x;
    // The player's clock and the engine's frames both go on during the pause; neither may move the
    // stage.
    tick(5000);
    advance(300);
    EXPECT_FLOAT_EQ(other->x, held) << "every transition running at the pause is held";
    EXPECT_EQ(player().played, std::set<long>{0});
    player().pause();  // resumes: the paused time does not count, the carry stays
    EXPECT_EQ(player().playing, TimelinePlayer::Running);
    // 50 carried from before the pause plus 51 gives 101, just enough for slot 100. If the carry
    // were lost, 51 ms would run nothing.
    tick(51);
    EXPECT_EQ(player().played, (std::set<long>{0, 100}));
    advance(100);
    EXPECT_GT(other->x, held);
}

// pause called twice resumes, whereas play on a paused stage starts over. Both have to release the
// transitions that the pause held.
TEST_F(StageFixture, PlayAfterPauseRestartsAtSlotZeroAndReleasesThePause) {
    loadStage(slotsStage({0, 100}));
    auto other = engine->display().newRect(bins().display("displaylevel3").get(), 0, 0, 5, 5);
    engine->transitions().to(other, {.x = 1000.0f, .time = 1000});
    player().play();
    tick(101);
    // After the second tick slots 0 and 100 have run, so the reset checked below is visible in
    // both cur_timeline and played.
    tick(101);
    player().pause();
    advance(100);
    const float held = other->x;
    player().play();
    EXPECT_EQ(player().cur_timeline, 0);
    EXPECT_TRUE(player().played.empty());
    advance(100);
    // The foreign transition moves again: play released it too, without a second call of pause.
    EXPECT_GT(other->x, held);
    tick(101);
    EXPECT_EQ(player().played, std::set<long>{0});
    // Play while playing does nothing; a pause from stopped starts at slot 0 on the next pause.
    player().play();
    // A restart would have emptied played, so the unchanged set shows that the call was ignored.
    EXPECT_EQ(player().played, std::set<long>{0});
    player().stop();
    // The first call takes the stopped player into pause, the second sets it running from slot 0,
    // which the next 101 ms then run.
    player().pause();
    player().pause();
    tick(101);
    EXPECT_EQ(player().played, std::set<long>{0});
}

TEST_F(StageFixture, SpineFiguresAnimateFreezeWithThePauseAndResetOnStop) {
    globals.WidthXOffset_ = 40;
    StageJson fig = entry({{"type", "spine"},
                           {"path", "images/spines/fig.png"},
                           {"x", 500},
                           {"y", 600},
                           {"displaylevel", "displaylevel3"},
                           {"correct_x", true}});
    // Slot 0 gives a usable name for the first animation and a one-character name for the second;
    // slot 100 does it the other way round. Each state can so be seen both changing and being left
    // alone.
    loadStage({{"leveldata", {{"obj_18", fig}}},
               {"eventdata",
                {{"0",
                  {{"obj_18",
                    {{"eventtag", "0_obj_18"},
                     {"duration", 100},
                     {"x", 0},
                     {"play", 1},
                     {"animation", "forward"},
                     {"animation2", "w"}}}}},
                 {"100",
                  {{"obj_18",
                    {{"eventtag", "100_obj_18"},
                     {"duration", 100},
                     {"animation", "x"},
                     {"animation2", "wave"}}}}}}}});
    ASSERT_TRUE(bins().bin("spines").contains("obj_18"));
    const auto object = player().object("obj_18");
    app::Spine* figure = object->figure();
    ASSERT_NE(figure, nullptr);
    // At creation correct_x adds the offset: 500 + 40 = 540.
    EXPECT_FLOAT_EQ(object->image->x, 540);
    player().play();
    tick(101);
    advance(200);
    // The difference is 0, so the target is the bare setup value of 500 and the figure moves back
    // by the 40 added at creation.
    EXPECT_FLOAT_EQ(object->image->x, 500) << "a figure's event has no correct_x adjustment";
    EXPECT_EQ(figure->state().currentAnimation(0), "forward");
    EXPECT_EQ(figure->state2().currentAnimation(0), "") << "one-character names are ignored";
    tick(101);
    advance(50);
    // The name "x" is ignored, so the animation started in slot 0 keeps its place in the first
    // state while the second one starts "wave".
    EXPECT_EQ(figure->state().currentAnimation(0), "forward");
    EXPECT_EQ(figure->state2().currentAnimation(0), "wave");
    // The figure has a pause flag of its own, which the player must set and clear along with its
    // transitions.
    player().pause();
    EXPECT_TRUE(figure->pause);
    player().pause();
    EXPECT_FALSE(figure->pause);
    player().stop();
    EXPECT_EQ(figure->state().currentAnimation(0), "");
}

TEST_F(StageFixture, SpritesShowTheirSetupFrameAndSwitchSequenceWhenAnEventStarts) {
    putPicture("images/menu/flag.png", 64, 32);
    // The numbered frames form one sequence "wave" of three frames, and "still", having no digits,
    // becomes a sequence of one.
    writeFile("images/menu/flag.sheet.json", R"({"texture": "images/menu/flag.png",
      "sheetContentWidth": 64, "sheetContentHeight": 32, "frames": [
      {"name": "wave1", "x": 0, "y": 0, "width": 16, "height": 16},
      {"name": "wave2", "x": 16, "y": 0, "width": 16, "height": 16},
      {"name": "wave3", "x": 32, "y": 0, "width": 16, "height": 16},
      {"name": "still", "x": 48, "y": 0, "width": 16, "height": 16}]})");
    StageJson flag = entry({{"type", "sprite"},
                            {"path", "images/menu/flag.png"},
                            {"x", 10},
                            {"y", 10},
                            {"displaylevel", "displaylevel4"},
                            {"sequence", "wave"},
                            {"frame", 2}});
    // The sheet is listed under scenedata by its picture path, and the entry's path uses the same
    // text to find it.
    loadStage({{"scenedata", {{"sprite", {{"images/menu/flag.png", StageJson::object()}}}}},
               {"leveldata", {{"obj_1", flag}}},
               {"eventdata",
                {{"0",
                  {{"obj_1",
                    {{"eventtag", "0_obj_1"},
                     {"duration", 100},
                     {"sequence", "still"},
                     {"frame", 1},
                     {"play", 1}}}}}}}});
    const auto sprite = player().object("obj_1")->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sequence(), "wave");
    EXPECT_EQ(sprite->frame(), 2);
    EXPECT_EQ(sprite->numFrames(), 3);
    const auto& record = player().scenedata.sprite.at("images/menu/flag.png");
    // The record's sheet path is the picture path without its extension and with dots for slashes.
    EXPECT_EQ(record.imagesheetpath, "images.menu.flag");
    EXPECT_NE(record.current, nullptr);
    player().play();
    tick(101);
    // Only 20 of the event's 100 ms have passed: the sequence changes at the start of the
    // transition, not at its end.
    advance(20);
    EXPECT_EQ(sprite->sequence(), "still");
    EXPECT_TRUE(sprite->isPlaying());
    player().stop();
    // Unlike an image's position, which stays where stop found it, the sprite goes back to the
    // sequence and frame of its setup.
    EXPECT_EQ(sprite->sequence(), "wave");
    EXPECT_EQ(sprite->frame(), 2);
    EXPECT_FALSE(sprite->isPlaying());
}

TEST_F(StageFixture, UnloadRemovesEveryStageObjectAndAllowsAFreshLoad) {
    loadStage(slotsStage({0}));
    const auto pic = player().object("obj_1");
    player().unload();
    EXPECT_FALSE(player().loaded);
    EXPECT_TRUE(player().leveldata.empty());
    // The object outlives the unload here, but its image has been let go, so code that keeps an
    // object must expect null.
    EXPECT_EQ(pic->image, nullptr);
    EXPECT_EQ(bins().display("displaylevel4")->numChildren(), 0u);
    // "test" is the default name used by loadStage, and its file is still on disk.
    player().load("test");
    EXPECT_NE(player().object("obj_1"), nullptr);
    // A load while loaded reads nothing.
    player().load("test");
    // A second build would have put another copy of obj_1 on the level.
    EXPECT_EQ(bins().display("displaylevel4")->numChildren(), 1u);
    // After clean nothing acts.
    player().clean();
    player().play();
    EXPECT_EQ(player().playing, TimelinePlayer::Stopped);
}

TEST_F(StageFixture, AddEventKeysDifferencesAtTheFlooredSlot) {
    loadStage({{"leveldata", {{"obj_1", image(100, 100, "displaylevel4")}}}});
    // A small recorder in place of the time bar, keeping each row the player asks for.
    struct Bar : app::TimelineBar {
        void addSidebarObject(int position, const std::string& name) override {
            rows.emplace_back(position, name);
        }
        std::vector<std::pair<int, std::string>> rows;
    };
    auto bar = std::make_shared<Bar>();
    player().timebar = bar;
    const auto object = player().object("obj_1");
    // Events store the distance from the setup: 130 - 100 = 30 for x and 0.25 - 1 = -0.75 for
    // alpha. Both are exact in binary, so plain equality holds below.
    object->image->x = 130;
    object->image->alpha = 0.25f;
    player().addEvent(*object, 750, 400);
    // 750 and 799 both floor to slot 700, so this call replaces the first event and its duration
    // of 300 wins over 400.
    player().addEvent(*object, 799, 300);
    const auto& event = player().eventdata.at(700).at("obj_1");
    EXPECT_EQ(event.eventtag, "700_obj_1");
    EXPECT_EQ(event.duration, 300);
    EXPECT_EQ(event.x, 30);
    EXPECT_EQ(event.y, 0);
    EXPECT_EQ(event.alpha, -0.75);
    EXPECT_EQ(event.easing, "linear");
    // Two events for one object give a single row.
    EXPECT_EQ(bar->rows, (std::vector<std::pair<int, std::string>>{{3, "image"}}));
    EXPECT_EQ(object->timebarposition, 3);
}

TEST_F(StageFixture, SoundsAreLoadedWithTheStageAndPlayedAtTheirSlot) {
    // Half a second of sound, so the channel is still busy when it is checked right after the
    // slot.
    writeWav("soundfiles/effects/pop.wav", 500);
    StageJson pop = entry({{"type", "sound"},
                           {"path", "soundfiles/effects/pop.wav"},
                           {"effectdetails", {{"volume", 50}, {"loops", 0}}}});
    // The sound's event is empty: being named in a slot is enough to play it. obj_99 has no entry
    // in leveldata and must be passed over without disturbing obj_8.
    loadStage({{"leveldata", {{"obj_8", pop}}},
               {"eventdata",
                {{"0", {{"obj_8", StageJson::object()}, {"obj_99", StageJson::object()}}}}}});
    auto* sounds = dynamic_cast<app::Sounds*>(&scene().sounds());
    ASSERT_NE(sounds, nullptr);
    // The file is in the soundboard before play, so the slot itself does not have to load it.
    EXPECT_TRUE(sounds->soundboard().contains("soundfiles/effects/pop.wav"));
    platform::Audio& audio = engine->audio();
    player().play();
    tick(101);
    // The channel is picked by the sound code, so it is read from its map; 0 stands for nothing
    // playing and ends the test below.
    const int channel = sounds->playing().empty() ? 0 : sounds->playing().begin()->first;
    ASSERT_NE(channel, 0);
    EXPECT_TRUE(audio.isChannelActive(channel));
    // The stage gives volume in percent, the audio layer takes 0 to 1: 50 becomes 0.5.
    EXPECT_DOUBLE_EQ(audio.volume(channel), 0.5);
    EXPECT_EQ(player().object("obj_8"), nullptr) << "playback builds no sound object";
    player().stop();
    EXPECT_FALSE(audio.isChannelActive(channel));
}

}  // namespace
}  // namespace timeline_test
