// Play-throughs of the tracing game over the real start-up and asset pack: a scripted finger
// drags each current ball along its checkpoints (or off them) and the game ends into the
// results panel with its stars saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <random>
#include <set>

#include "../support/game_harness.hpp"
#include "logic/bins.hpp"
#include "logic/steering.hpp"
#include "logic/transforms.hpp"
#include "platform/core/log.hpp"
#include "platform/display/shapes.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/game3.hpp"
#include "scenes/loader.hpp"
#include "sqlclass.hpp"
#include "startup.hpp"

namespace app::test {
namespace {

class Game3Harness : public test_support::GameHarness<Game3Scene> {
  public:
    Game3Harness()
        : GameHarness({"game3", "images/backgrounds/instructionsgame3.jpg", "scenes.game3",
                       "game_3", 11}) {}

    // Hides the shared play(): the tracing game wants frames around the splash tap.
    Game3Scene& play(int stage, std::vector<std::string> letters) {
        app->globals().g_currentwordset = stage;
        app->globals().g_currentletters = std::move(letters);
        app->director().changeScene("scenes.game3");
        frames(2);
        // The instructions splash ends with a tap.
        engine->touch(platform::TouchPhase::Began, 960, 540, 5);
        engine->touch(platform::TouchPhase::Ended, 960, 540, 5);
        frames(2);
        return *game();
    }
    // Content position of a point of the letter's levels.
    platform::Point content(TracePoint p) const {
        const auto level = app->director().module()->bins().display("displaylevel2");
        return level->contentTransform().apply({static_cast<float>(p.x), static_cast<float>(p.y)});
    }
    void touch(platform::TouchPhase phase, TracePoint p) {
        const platform::Point c = content(p);
        engine->touch(phase, c.x, c.y, 1);
    }
    // Frames until the game waits for the next stroke (or is over).
    bool waitForTracing() {
        for (int i = 0; i < 400; ++i) {
            Game3Scene* g = game();
            if (!g || g->gameover >= 1) {
                return false;
            }
            if (g->stage == 1) {
                const auto& ball = g->lettersteps.at(g->currentstep)->startpoint;
                if (!ball->notouch) {
                    return true;
                }
            }
            frames(1);
        }
        return false;
    }
    // Touches the current ball and moves off the letter once.
    void failOnce() {
        const auto& stroke = *game()->lettersteps.at(game()->currentstep);
        const TracePoint start = stroke.linepoints.front();
        const TracePoint off{start.x + 3 * stroke.checkdistance, start.y};
        touch(platform::TouchPhase::Began, start);
        frames(1);
        touch(platform::TouchPhase::Moved, off);
        frames(1);
        touch(platform::TouchPhase::Ended, off);
        frames(1);
    }
    // Drags the current ball through every checkpoint, one move a frame, and once more.
    void traceCurrent() {
        const auto& stroke = *game()->lettersteps.at(game()->currentstep);
        const std::vector<TracePoint> points = stroke.linepoints;
        touch(platform::TouchPhase::Began, points.front());
        frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            touch(platform::TouchPhase::Moved, points[i]);
            frames(1);
        }
        touch(platform::TouchPhase::Moved, points.back());
        frames(1);
        touch(platform::TouchPhase::Ended, points.back());
        frames(1);
    }
    // Drags the current ball along its curve as a brisk finger does: one move a frame, each
    // `step` units along the curve give or take 20%, the last one onto the curve's end, where
    // the finger lifts. A dot is touched and let go.
    void traceBriskly(double step, std::mt19937& rng) {
        const auto& stroke = *game()->lettersteps.at(game()->currentstep);
        constexpr int kSamples = 4000;
        std::vector<TracePoint> curve;
        std::vector<double> along{0};
        for (int i = 0; i <= kSamples; ++i) {
            curve.push_back(stroke.path(static_cast<double>(i) / kSamples));
            if (i > 0) {
                along.push_back(along.back() + pointDistance(curve[i - 1], curve[i]));
            }
        }
        touch(platform::TouchPhase::Began, curve.front());
        frames(1);
        std::uniform_real_distribution<double> wobble(0.8, 1.2);
        std::size_t at = 0;
        for (double travelled = 0; travelled < along.back();) {
            travelled = std::min(along.back(), travelled + step * wobble(rng));
            while (at + 1 < along.size() && along[at] < travelled) {
                ++at;
            }
            touch(platform::TouchPhase::Moved, curve[at]);
            frames(1);
        }
        touch(platform::TouchPhase::Ended, curve.back());
        frames(1);
    }
    // Plays to the end; each stroke fails `failures` times before it is traced.
    int playAll(int failures) {
        int strokes = 0;
        while (waitForTracing()) {
            for (int f = 0; f < failures; ++f) {
                failOnce();
                if (!waitForTracing()) {
                    return strokes;
                }
            }
            traceCurrent();
            ++strokes;
        }
        frames(3);
        return strokes;
    }
};

TEST(Game3Play, PerfectTracingOfOneLetterEarnsThreeStars) {
    Game3Harness h;
    Game3Scene& game = h.play(1, {"a"});
    ASSERT_EQ(game.letters, (std::vector<std::string>{"a", "a", "c-a", "c-a"}));
    const int strokes = h.playAll(0);
    Game3Scene* over = h.game();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->gameover, 2);
    EXPECT_EQ(over->chosenletters.size(), 8u);  // two passes of four keys
    EXPECT_EQ(over->freetrace, 1);
    EXPECT_EQ(over->totalsteps, strokes);
    EXPECT_EQ(over->totalsteps, 20);  // "a" has 2 strokes, "c-a" 3, eight keys in all
    EXPECT_EQ(over->score, over->totalsteps);
    EXPECT_EQ(over->stars(), 3);
    EXPECT_EQ(h.storedStars(1, "a"), 3);
}

TEST(Game3Play, FailedMovesCostAPointEachAndRestartTheStroke) {
    Game3Harness h;
    h.play(2, {"ch"});
    ASSERT_TRUE(h.waitForTracing());
    Game3Scene& game = *h.game();
    const auto stroke = game.lettersteps.at(1);
    // Two checkpoints traced, then off the letter: the trace is gone and the stroke restarts.
    const auto& points = stroke->linepoints;
    h.touch(platform::TouchPhase::Began, points[0]);
    h.frames(1);
    h.touch(platform::TouchPhase::Moved, points[1]);
    h.frames(1);
    h.touch(platform::TouchPhase::Moved, points[2]);
    h.frames(1);
    EXPECT_EQ(stroke->linedelta, 2u);
    EXPECT_NE(stroke->trace(), nullptr);
    h.touch(platform::TouchPhase::Moved, {points[2].x, points[2].y + 5 * stroke->checkdistance});
    h.frames(1);
    EXPECT_EQ(stroke->linedelta, 0u);
    EXPECT_EQ(stroke->trace(), nullptr);
    EXPECT_EQ(game.score, -1);
    EXPECT_TRUE(stroke->startpoint->notouch);
    EXPECT_FLOAT_EQ(stroke->startpoint->image->x, static_cast<float>(points[0].x));

    // Lifting the finger one checkpoint short of the end restarts without a penalty.
    const auto traceTo = [&h, &points](std::size_t last) {
        ASSERT_TRUE(h.waitForTracing());
        h.touch(platform::TouchPhase::Ended, points[0]);  // release whatever was held
        h.frames(1);
        h.touch(platform::TouchPhase::Began, points[0]);
        h.frames(1);
        for (std::size_t i = 1; i <= last; ++i) {
            h.touch(platform::TouchPhase::Moved, points[i]);
            h.frames(1);
        }
        h.touch(platform::TouchPhase::Ended, points[last]);
        h.frames(1);
    };
    traceTo(points.size() - 2);
    EXPECT_EQ(stroke->linedelta, 0u);
    EXPECT_EQ(game.score, -1);
    EXPECT_EQ(game.currentstep, 1);

    // Lifting it on the last checkpoint, with no move after, completes the stroke.
    traceTo(points.size() - 1);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.currentstep, 2);
    EXPECT_FALSE(stroke->endpoint->image->isVisible);
    EXPECT_NE(stroke->trace(), nullptr);
}

// Traces every key of the selection's game at 18 units a move, give or take 20%, with the
// finger lifted at each stroke's end: each stroke must complete at the first try. Returns the
// keys traced.
std::set<std::string> traceBriskly(const std::vector<std::string>& letters, std::mt19937& rng) {
    std::set<std::string> traced;
    Game3Harness h;
    h.play(1, letters);
    while (h.waitForTracing()) {
        Game3Scene& game = *h.game();
        const std::string key = game.chosenletters.back();
        const int step = game.currentstep;
        const auto stroke = game.lettersteps.at(step);
        const int before = game.score;
        h.traceBriskly(18, rng);
        traced.insert(key);
        if (game.score != before + 1 || stroke->startpoint->image->isVisible) {
            ADD_FAILURE() << key << " stroke " << step << " did not complete";
            h.traceCurrent();
        }
    }
    h.frames(3);
    EXPECT_NE(h.game(), nullptr);
    if (h.game()) {
        EXPECT_EQ(h.game()->score, h.game()->totalsteps);
        EXPECT_EQ(h.game()->stars(), 3);
    }
    return traced;
}

// Every letter and capital, each in its own box.
TEST(Game3Play, EveryLetterTracesAtABriskPace) {
    const std::vector<std::vector<std::string>> groups{{"a", "b", "c", "d"},
                                                       {"e", "f", "g", "h"},
                                                       {"i", "j", "k", "l"},
                                                       {"m", "n", "o", "p"},
                                                       {"q", "r", "s", "t"},
                                                       {"u", "v", "w", "x"},
                                                       {"y", "z"}};
    std::mt19937 rng(5);
    std::set<std::string> traced;
    for (const auto& letters : groups) {
        traced.merge(traceBriskly(letters, rng));
    }
    EXPECT_EQ(traced.size(), 52u);
}

// The graphemes of the word data, whose letters stand in smaller boxes side by side.
TEST(Game3Play, EveryGraphemeOfTheWordDataTracesAtABriskPace) {
    std::vector<std::vector<std::string>> groups;
    {
        Game3Harness h;
        for (const auto& stage : h.globals().g_letterlist) {
            std::vector<std::string> graphemes;
            std::copy_if(stage.begin(), stage.end(), std::back_inserter(graphemes),
                         [](const std::string& l) { return l.size() > 1; });
            if (!graphemes.empty()) {
                groups.push_back(graphemes);
            }
        }
    }
    ASSERT_FALSE(groups.empty());
    std::mt19937 rng(6);
    for (const auto& letters : groups) {
        SCOPED_TRACE(letters.front());
        traceBriskly(letters, rng);
    }
}

TEST(Game3Play, CarelessTracingEarnsNoStarsAndSavesThem) {
    Game3Harness h;
    h.play(3, {"ch"});
    h.playAll(1);
    Game3Scene* over = h.game();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->gameover, 2);
    EXPECT_EQ(over->score, 0);  // one failure and one success per stroke
    EXPECT_EQ(over->stars(), 0);
    EXPECT_EQ(h.storedStars(3, "ch"), 0);
}

InstancePtr makeActor(Game3Harness& h, const char* factory, double x, double y,
                      const Options& options = Options::object()) {
    const PrototypePtr prototype = h.game()->objects()->actors->find(factory);
    EXPECT_TRUE(prototype) << factory;
    return prototype ? h.context().transforms().loadInstance(*prototype, x, y, options) : nullptr;
}

TEST(Game3Extras, ShowStepPathReplacesTheHintArrowsWithOneStillArrow) {
    Game3Harness h;
    Game3Scene& game = h.play(1, {"a"});
    game.showStepPathAnimated(1, 0);
    ASSERT_GT(h.bins().binsize("guidelines"), 1);
    game.showStepPath(1);
    ASSERT_EQ(h.bins().binsize("guidelines"), 1);
    const InstancePtr arrow = h.bins().bin("guidelines").begin()->second;
    ASSERT_TRUE(arrow->image);
    EXPECT_EQ(arrow->name, "linearrow");
    EXPECT_EQ(arrow->displaylevel, "displaylevel4");
    const auto& stroke = *game.lettersteps.at(1);
    const TracePoint from = stroke.path(0.1);
    const TracePoint to = stroke.path(0.2);
    EXPECT_NEAR(arrow->image->x, from.x, 1e-3);
    EXPECT_NEAR(arrow->image->y, from.y, 1e-3);
    EXPECT_NEAR(arrow->image->rotation, targetFace(from.x, from.y, to.x, to.y), 1e-3)
        << "its tip points along the stroke";
    EXPECT_FLOAT_EQ(arrow->image->width(), 3 * 17) << "a head three shafts wide";
    EXPECT_FLOAT_EQ(arrow->image->alpha, 1) << "still, not faded";
    h.frames(60);
    EXPECT_EQ(h.bins().binsize("guidelines"), 1) << "it stays";
    game.showStepPath(99);  // no such stroke
    EXPECT_EQ(h.bins().binsize("guidelines"), 1);
}

TEST(Game3Extras, AGuideLineRunsToItsLastPointAndEndsInAnArrowHead) {
    Game3Harness h;
    h.play(1, {"a"});
    const InstancePtr guide =
        makeActor(h, "guideline", 0, 0,
                  {{"linepath", {{100, 100}, {300, 100}, {300, 400}}}, {"linewidth", 8}});
    ASSERT_TRUE(guide && guide->image);
    ASSERT_EQ(guide->subimages.size(), 1u);
    const auto line = std::dynamic_pointer_cast<platform::Line>(guide->image);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->points().size(), 2u) << "every point but the last";
    EXPECT_FLOAT_EQ(line->strokeWidth, 8);
    const auto& head = guide->subimages.front();
    EXPECT_FLOAT_EQ(head->x, 300);
    EXPECT_FLOAT_EQ(head->y, 100);
    EXPECT_NEAR(head->rotation, 0, 1e-3) << "facing straight down to the last point";
    EXPECT_EQ(head->parent(), h.bins().display("displaylevel4").get());
    EXPECT_TRUE(h.bins().bin("guidelines").contains(guide->id));
    EXPECT_FALSE(makeActor(h, "guideline", 0, 0, {{"linepath", {{1, 1}}}}))
        << "one point is no line";

    const InstancePtr box = makeActor(h, "barrierbox", 960, 540, {{"width", 600}, {"height", 400}});
    ASSERT_TRUE(box && box->image);
    EXPECT_TRUE(h.engine->physics().hasBody(*box->image));
    EXPECT_FLOAT_EQ(box->image->y, 340) << "the top bar half the height above";
    EXPECT_FLOAT_EQ(box->subimages[0]->x, 660);
    EXPECT_FLOAT_EQ(box->subimages[1]->x, 1260);
    const InstancePtr burst = makeActor(h, "starexplode1", 500, 500);
    ASSERT_TRUE(burst && burst->image);
    EXPECT_EQ(burst->displaylevel, "displaylevel1");
}

}  // namespace
}  // namespace app::test
