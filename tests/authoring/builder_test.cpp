// The trace builder driven by touches through the engine: strokes placed and bent, the step
// states, the export text and file, the template keys, and the round trip into the tracing game.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "../support/screenshot.hpp"
#include "authoring_harness.hpp"
#include "logic/bins.hpp"
#include "platform/engine/engine.hpp"
#include "platform/files/files.hpp"

namespace app::test {
namespace {

// The c-o template: 0.9 of the height, centred on the 1920 x 1080 screen.
constexpr float kCx = 960;
constexpr float kCy = 540;
constexpr float kSize = 972;

// Turns a distance from the template's centre, in template sizes, into a screen point: (0, -0.45)
// becomes (960, 102.6). The export writes the same units, so the arguments used here can be read
// back in the expected text.
platform::Point offset(float dx, float dy) {
    return {kCx + dx * kSize, kCy + dy * kSize};
}

TEST(TraceBuilder, LoadsTheTemplateButtonsAndGuidesAndLiftsThePause) {
    AuthoringHarness h("builder-load");
    Game3BuilderScene& builder = h.openBuilder();
    // Opening the builder has to clear the pause by itself; the test sends no touch first.
    EXPECT_FALSE(h.globals().g_paused);
    ASSERT_TRUE(builder.backimage && builder.backimage->image);
    EXPECT_EQ(builder.backimage->text, "c-o");
    EXPECT_NEAR(builder.backimage->image->contentBounds().height(), kSize, 1);
    EXPECT_TRUE(builder.backimage->image->isVisible);
    EXPECT_EQ(h.bins().binsize("tracelines"), 3);
    EXPECT_EQ(builder.step, 1);
    EXPECT_TRUE(builder.createsteps);
    EXPECT_TRUE(h.bins().backgroundtouch()->onTouch) << "background gestures run";
    // With no step given, button() returns the first of that kind, which is enough for the two
    // kinds looked up without a step.
    const auto add = h.button(BuilderButton::Kind::AddStep);
    const auto save = h.button(BuilderButton::Kind::Export);
    const auto first = h.button(BuilderButton::Kind::Step, 1);
    ASSERT_TRUE(add && save && first);
    EXPECT_EQ(AuthoringHarness::at(add).y, 50);
    // The step buttons start at 150 and lie 50 apart, which is why step 3 is expected at 250
    // further down.
    EXPECT_EQ(AuthoringHarness::at(first).y, 150);
    EXPECT_EQ(AuthoringHarness::at(save).y, 980);
}

TEST(TraceBuilder, ExportWritesTheEntryByteExactAndReplacesTheFile) {
    AuthoringHarness h("builder-export");
    Game3BuilderScene& builder = h.openBuilder();
    h.press(h.button(BuilderButton::Kind::Export));
    h.frames(1);
    // Also shows that the file is written before a stroke exists, so the second export below has
    // something to replace.
    EXPECT_EQ(h.document("c-o.txt"), "letterpath['c-o'] = {}") << "no stroke: an empty list";

    h.tap(offset(0, -0.45f));
    h.frames(1);
    h.tap(offset(0, 0.45f));
    h.frames(1);
    // A step starts with one midpoint, so a finished stroke holds start, midpoint and end in that
    // order, and index 1 is the midpoint.
    ASSERT_EQ(builder.steps.at(1).size(), 3u);
    const auto mid = builder.steps.at(1)[1];
    EXPECT_NEAR(mid->image->y, kCy, 0.01) << "one midpoint lies halfway";
    // A point whose end is not placed is not written.
    h.press(h.button(BuilderButton::Kind::AddStep));
    h.frames(1);
    h.tap(offset(0.2f, 0.2f));
    h.frames(1);
    // A lone start point waits in prevletterpoints and enters steps only with its end, so the
    // export, which must show one stroke, leaves it out.
    ASSERT_EQ(builder.prevletterpoints.size(), 1u);
    // Only the current step's points can be dragged, so step 1 is chosen again before its midpoint
    // is bent.
    h.press(h.button(BuilderButton::Kind::Step, 1));
    h.frames(1);
    h.drag(AuthoringHarness::at(mid), offset(-0.3f, 0));
    h.press(h.button(BuilderButton::Kind::Export));
    h.frames(1);
    // The midpoint was dropped at x = 960 - 0.3 * 972 = 668.4, which comes back as -0.3 once the
    // centre is taken off and the rest divided by the template size.
    EXPECT_EQ(h.document("c-o.txt"), "letterpath['c-o'] = {{{0,-0.45},{-0.3,0},{0,0.45}}}");
    EXPECT_EQ(LetterPaths::parse(h.document("c-o.txt")).find("c-o")->size(), 1u);
}

TEST(TraceBuilder, TwoTapsInOneFrameMakeOneStrokeAndFurtherTapsAreIgnored) {
    AuthoringHarness h("builder-taps");
    Game3BuilderScene& builder = h.openBuilder();
    // No frame runs between the taps, so start and end have to be handled from the same batch, and
    // the third tap finds the stroke already finished.
    h.tap({700, 300});
    h.tap({900, 700});
    h.tap({1000, 200});
    h.frames(1);
    ASSERT_EQ(builder.steps.size(), 1u);
    const auto& points = builder.steps.at(1);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.front()->name, "tracestart");
    EXPECT_EQ(AuthoringHarness::at(points.back()), (platform::Point{900, 700}));
    EXPECT_TRUE(builder.prevletterpoints.empty());
    EXPECT_FALSE(builder.createsteps);
    EXPECT_EQ(h.bins().binsize("lines"), 1);
    EXPECT_EQ(h.bins().binsize("midpoints"), 1);
    // The background handler is taken off once the stroke is complete; this is what keeps later
    // taps from placing points.
    EXPECT_FALSE(h.bins().backgroundtouch()->onTouch);
}

TEST(TraceBuilder, DraggingRedrawsTheStrokeButOnlyForTheCurrentStep) {
    AuthoringHarness h("builder-drag");
    Game3BuilderScene& builder = h.openBuilder();
    h.tap({600, 300});
    h.tap({600, 800});
    h.frames(1);
    const auto end = builder.steps.at(1).back();
    // Holding the old line with a strong pointer keeps the instance alive after the redraw, so its
    // image can be checked for removal. The points themselves refer to their line weakly.
    const auto before = end->line.lock();
    ASSERT_TRUE(before);
    h.drag(AuthoringHarness::at(end), {800, 800});
    EXPECT_EQ(AuthoringHarness::at(end), (platform::Point{800, 800}));
    const auto after = end->line.lock();
    ASSERT_TRUE(after && after != before);
    EXPECT_FALSE(before->image) << "the old line is removed";
    EXPECT_EQ(h.bins().binsize("lines"), 1);
    // The samples are x, y pairs, so size minus 2 is the x of the stroke's end, which must follow
    // the drag to 800.
    EXPECT_NEAR(after->linepoints[after->linepoints.size() - 2], 800, 0.01);
    for (const auto& point : builder.steps.at(1)) {
        EXPECT_EQ(point->line.lock(), after) << "every point of the stroke has the new line";
    }

    // Step 2 current: step 1's points no longer drag, and taps place step 2's stroke.
    h.press(h.button(BuilderButton::Kind::AddStep));
    h.frames(1);
    EXPECT_EQ(builder.step, 2);
    h.drag({800, 800}, {900, 900});
    EXPECT_EQ(AuthoringHarness::at(end), (platform::Point{800, 800}));
    h.press(h.button(BuilderButton::Kind::Step, 1));
    h.frames(1);
    // The same drag as before, now with step 1 current again, so the different result comes from
    // the current step and not from where the finger lands.
    h.drag({800, 800}, {900, 900});
    EXPECT_EQ(AuthoringHarness::at(end), (platform::Point{900, 900}));
}

TEST(TraceBuilder, PlusRaisesTheMidpointsAndRestartsAFinishedStroke) {
    AuthoringHarness h("builder-plus");
    Game3BuilderScene& builder = h.openBuilder();
    h.pressPlus(1);
    h.pressPlus(1);
    h.frames(1);
    // One midpoint to begin with, plus one for each of the two presses.
    EXPECT_EQ(builder.steppoints.at(1), 3);
    h.tap({500, 200});
    h.tap({500, 800});
    h.frames(1);
    ASSERT_EQ(builder.steps.at(1).size(), 5u) << "three midpoints and both ends";
    // Midpoints fill the first half: S + k (E - S) / 2n.
    EXPECT_NEAR(builder.steps.at(1)[1]->image->y, 300, 0.01);
    // With S = 200, E = 800 and n = 3 the spacing is 600 / 6 = 100, so the midpoints lie at 300,
    // 400 and 500. With n = 1 the same formula gives the halfway point.
    EXPECT_NEAR(builder.steps.at(1)[3]->image->y, 500, 0.01);

    // Weak references, so that the test itself does not keep the images alive; they expire only if
    // the builder and the display have let go of them too.
    std::vector<platform::DisplayObjectWeak> old;
    for (const auto& point : builder.steps.at(1)) {
        old.push_back(point->image);
    }
    h.pressPlus(1);
    h.frames(1);
    // The count of midpoints is fixed when a stroke is made, so a finished one is dropped and has
    // to be placed again with two new taps.
    EXPECT_FALSE(builder.steps.contains(1)) << "the finished stroke is discarded";
    EXPECT_TRUE(builder.createsteps);
    EXPECT_EQ(h.bins().binsize("lines"), 0);
    for (const auto& weak : old) {
        EXPECT_TRUE(weak.expired());
    }
    h.tap({400, 200});
    h.tap({400, 800});
    h.frames(1);
    // The third press made it four midpoints, and the two ends bring it to six.
    EXPECT_EQ(builder.steps.at(1).size(), 6u);
}

TEST(TraceBuilder, AddStepTwiceLeavesAGapThatTheExportSkips) {
    AuthoringHarness h("builder-gap");
    Game3BuilderScene& builder = h.openBuilder();
    h.tap(offset(-0.1f, -0.4f));
    h.tap(offset(-0.1f, 0.4f));
    h.frames(1);
    h.press(h.button(BuilderButton::Kind::AddStep));
    h.frames(1);
    // The pending start point is carried over to whichever step is current when the end comes.
    h.tap(offset(0.1f, -0.4f));
    h.frames(1);
    h.press(h.button(BuilderButton::Kind::AddStep));
    h.frames(1);
    EXPECT_EQ(builder.step, 3);
    EXPECT_EQ(AuthoringHarness::at(h.button(BuilderButton::Kind::Step, 3)).y, 250);
    // The stroke is stored under the step that is current when its end is placed, so it lands in
    // step 3 and step 2 gets no entry at all.
    h.tap(offset(0.1f, 0.4f));
    h.frames(1);
    EXPECT_FALSE(builder.steps.contains(2));
    EXPECT_TRUE(builder.steps.contains(3));
    h.press(h.button(BuilderButton::Kind::Export));
    h.frames(1);
    // Exactly two lists, with no empty one for step 2: the tracing game sees consecutive strokes
    // whatever the step numbers were.
    EXPECT_EQ(
        h.document("c-o.txt"),
        "letterpath['c-o'] = {{{-0.1,-0.4},{-0.1,0},{-0.1,0.4}},{{0.1,-0.4},{0.1,0},{0.1,0.4}}}");
}

TEST(TraceBuilder, TypedLettersPickTheTemplateAndOtherKeysKeepIt) {
    AuthoringHarness h("builder-keys");
    Game3BuilderScene& builder = h.openBuilder();
    const Globals& g = h.globals();
    struct Case {
        std::vector<std::string> keys;  // pressed in order, each down then up
        std::string template_;
        // Both template sizes stand on the same bottom edge. At a height of 1080, 0.9 gives 972
        // centred on 540 and 0.45 gives 486 centred on 783, and both end at 1026.
        double size;
        double y;
        bool logged;
    };
    // The rows build on each other: the last two keep c-x only because the third has just chosen
    // it, so their order matters.
    const Case cases[] = {
        {{"b"}, "b", 0.9 * g.Height_, 540, false},
        {{"o"}, "o", 0.45 * g.Height_, 0.725 * g.Height_, false},
        {{"left shift", "x"}, "c-x", 0.9 * g.Height_, 540, false},
        {{"1"}, "c-x", 0.9 * g.Height_, 540, true},
        {{"left"}, "c-x", 0.9 * g.Height_, 540, true},
    };
    for (const Case& c : cases) {
        // Cleared for each row, or the message from the row for 1 would also satisfy the row for
        // the left key.
        h.log.lines.clear();
        // All keys of a row go down before the first is released, so x arrives while left shift is
        // still held and picks c-x.
        for (const auto& key : c.keys) {
            h.engine->key(key, "down");
        }
        for (const auto& key : c.keys) {
            h.engine->key(key, "up");
        }
        h.frames(1);
        ASSERT_TRUE(builder.backimage);
        EXPECT_EQ(builder.backimage->text, c.template_) << c.keys.back();
        EXPECT_EQ(h.bins().instancenames("letter").size(), 1u) << "the old template is gone";
        EXPECT_NEAR(builder.backimage->size, c.size, 1e-9);
        EXPECT_NEAR(builder.backimage->image->y, c.y, 1e-3);
        // Compared with the flag in both directions, so a key that picks a template must not log
        // the message either.
        EXPECT_EQ(h.log.contains("the template stays c-x"), c.logged) << c.keys.back();
    }
    // The export names the file and measures from the template on screen.
    h.engine->key("o", "down");
    // At a height of 1080 the small template is 486 high around 783, so the taps fall at 564.3 and
    // 1001.7. Measured against the large size of 972 they would come out as 0.225 and not 0.45.
    h.tap({960, static_cast<float>(0.725 * g.Height_ - 0.45 * 0.45 * g.Height_)});
    h.tap({960, static_cast<float>(0.725 * g.Height_ + 0.45 * 0.45 * g.Height_)});
    h.frames(1);
    h.press(h.button(BuilderButton::Kind::Export));
    h.frames(1);
    EXPECT_EQ(h.document("o.txt"), "letterpath['o'] = {{{0,-0.45},{0,0},{0,0.45}}}");
}

TEST(TraceBuilder, AnExportThatCannotBeWrittenIsLoggedAndTheBuilderGoesOn) {
    AuthoringHarness h("builder-fail");
    Game3BuilderScene& builder = h.openBuilder();
    // A folder in the file's place: the rename fails whoever runs the test.
    std::filesystem::create_directories(h.dir.path() / "c-o.txt" / "keep");
    // Drops what the start-up logged, so that the count below starts with the export.
    h.log.lines.clear();
    h.press(h.button(BuilderButton::Kind::Export));
    h.frames(1);
    int lines = 0;
    for (const auto& line : h.log.lines) {
        // Counts only lines that name the file, so other messages neither help nor spoil the
        // result.
        lines += line.find("c-o.txt") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    // The folder inside must survive as well: a failed export may not clear away what stands in
    // its place.
    EXPECT_TRUE(std::filesystem::is_directory(h.dir.path() / "c-o.txt" / "keep"));
    h.tap({700, 300});
    h.frames(1);
    EXPECT_EQ(builder.prevletterpoints.size(), 1u) << "the builder still places points";
}

// The round trip: two strokes placed by touches, one bent, exported, read by the tracing
// game's own parser, and traced to three stars.
TEST(TraceBuilder, AnExportedEntryIsWonInTheTracingGame) {
    AuthoringHarness h("builder-roundtrip");
    Game3BuilderScene& builder = h.openBuilder();
    h.tap(offset(0, -0.45f));
    h.frames(1);
    h.tap(offset(-0.05f, 0.45f));
    h.frames(1);
    // The bend has to come before the next step is added, while step 1 is still the current one.
    h.drag(AuthoringHarness::at(builder.steps.at(1)[1]), offset(-0.35f, 0));
    h.press(h.button(BuilderButton::Kind::AddStep));
    h.frames(1);
    h.tap(offset(0, -0.45f));
    h.frames(1);
    h.tap(offset(0.05f, 0.45f));
    h.frames(1);
    // Bent the opposite way to the first stroke, so the two sides of the letter differ in the
    // exported entry.
    h.drag(AuthoringHarness::at(builder.steps.at(2)[1]), offset(0.35f, 0));
    h.press(h.button(BuilderButton::Kind::Export));
    h.frames(1);

    const std::string entry = h.document("c-o.txt");
    const LetterPaths exported = LetterPaths::parse(entry);
    ASSERT_NE(exported.find("c-o"), nullptr) << entry;
    ASSERT_EQ(exported.find("c-o")->size(), 2u);
    // An exact comparison works here because the value has passed through the short decimal text
    // of the export.
    EXPECT_EQ(exported.find("c-o")->at(0)[1], (LetterPoint{-0.35, 0}));

    // The pack's table with the exported entry in place of its own.
    const auto pack = h.engine->files().readText(kLetterPathsPath);
    ASSERT_TRUE(pack);
    *h.table = LetterPaths::parse(*pack + "\n" + entry + "\n");
    // The entry was appended after the pack's text, so the parser must let the later one win. The
    // table was also assigned through the pointer on purpose: the registered game scene reads that
    // same object, and pointing h.table at a new one would not reach it. Both must hold before the
    // game is opened.
    ASSERT_EQ(*h.table->find("c-o"), *exported.find("c-o"));
    h.playTracing({"o"});
    const int traced = h.traceToTheEnd();
    // Asked for after the tracing, as the result is null if the director has moved on to another
    // scene.
    Game3Scene* game = h.tracing();
    ASSERT_NE(game, nullptr);
    // The helper stops its loop as soon as gameover reaches 1 and then runs three more frames, in
    // which the game has to arrive at 2.
    EXPECT_EQ(game->gameover, 2);
    EXPECT_GE(traced, 8) << "c-o's two strokes, twice in each of two passes";
    // Every stroke the helper dragged counts as one step of the game and each one scores, so no
    // drag was lost or had to be repeated.
    EXPECT_EQ(traced, game->totalsteps);
    EXPECT_EQ(game->score, game->totalsteps);
    EXPECT_EQ(game->stars(), 3);
}

// What the developer sees: the stroke's points in front of its red line, the guides behind.
TEST(TraceBuilder, AScreenshotShowsThePointsOverTheLineOverTheGuides) {
    AuthoringHarness h("builder-shot");
    h.openBuilder();
    h.tap({300, 200});
    h.tap({300, 800});
    // Lets the builder handle both taps and draw the stroke before the picture is taken.
    h.frames(1);
    const auto file = h.dir.path() / "builder.png";
    ASSERT_TRUE(h.engine->saveScreenshot(file));
    const test_support::Screenshot shot(file);
    ASSERT_TRUE(shot.valid());
    // The sample points below are screen coordinates, which match pixels only when the picture is
    // 1920 wide.
    ASSERT_EQ(shot.width(), 1920);
    // The stroke runs straight down x = 300 from 200 to 800 with its midpoint at 500. The sample
    // at 350 lies between two points and shows the bare line, and 540 is where the line crosses a
    // guide, clear of the midpoint.
    const struct {
        int x, y;
        std::array<int, 3> colour;
        const char* what;
    } cases[] = {
        {300, 200, {255, 0, 255}, "start point"},  {300, 500, {0, 255, 0}, "midpoint"},
        {300, 800, {255, 255, 0}, "end point"},    {300, 350, {255, 0, 0}, "stroke line"},
        {100, 540, {204, 204, 204}, "guide line"}, {300, 540, {255, 0, 0}, "line over guide"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(shot.near(c.x, c.y, c.colour)) << c.what;
    }
}

}  // namespace
}  // namespace app::test
