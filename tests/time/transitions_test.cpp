/*
 * Runs transitions on display objects against a simulated clock and checks the values they write,
 * the order of their callbacks, and how pausing, cancelling and holding act on them. Each test
 * describes a transition in a TransitionDef, starts it with to, and then steps frames; the clock
 * moves first and the transitions are updated with its new time. The fixture owns the clock, the
 * engine and one box, and the engine holds the box only weakly. Much of the later part is about
 * callbacks that change the list of transitions while it is being updated.
 */
#include "platform/time/transitions.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/shapes.hpp"

namespace platform {
namespace {

// A simulated frame loop; times in the tests are multiples of 50 ms, which fall on frames exactly.
class TransitionsTest : public ::testing::Test {
  protected:
    // Takes an absolute time and does nothing if the clock is already there. The slack stops a
    // rounding error from running one frame too many, which would spoil the checks of half-way
    // values.
    void advanceTo(double ms) {
        while (clock.now() < ms - 1e-9) {
            clock.advanceFrame();
            transitions.update(clock.now());
        }
    }
    void advance(double ms) { advanceTo(clock.now() + ms); }

    // Sets only the target x and the time; a property left unset in the definition is not touched
    // by the transition.
    static TransitionDef moveX(float x, double time) {
        TransitionDef d;
        d.x = x;
        d.time = time;
        return d;
    }

    // The engine is built from the clock, so the clock must come first here and be destroyed last.
    FrameClock clock{FrameClock::Mode::Simulated};
    Transitions transitions{clock};
    std::shared_ptr<RectShape> box = std::make_shared<RectShape>(100.f, 50.f);
};

TEST_F(TransitionsTest, LinearTimingAndCompletionAfterFinalValues) {
    float xSeenAtComplete = -1;
    int completions = 0;
    TransitionDef d = moveX(100, 300);
    d.alpha = 0;
    d.onComplete = [&](const DisplayObjectPtr& o) {
        ++completions;
        // Copies x at the moment of the call, which proves that the final values are written
        // before onComplete runs; reading the box after the update could not show that.
        xSeenAtComplete = o->x;
        EXPECT_EQ(o.get(), box.get());
    };
    const TransitionHandle h = transitions.to(box, d);
    advanceTo(150);
    EXPECT_FLOAT_EQ(box->x, 50);
    EXPECT_FLOAT_EQ(box->alpha, 0.5f);
    EXPECT_EQ(box->y, 0);  // untouched
    EXPECT_TRUE(transitions.isActive(h));
    advanceTo(300);
    // Compared exactly, not nearly: the last step must land on the target itself, whatever the
    // rounding on the way.
    EXPECT_EQ(box->x, 100);
    EXPECT_EQ(box->alpha, 0);
    EXPECT_EQ(xSeenAtComplete, 100);
    advance(500);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(transitions.isActive(h));
    EXPECT_EQ(transitions.size(), 0u);
}

TEST_F(TransitionsTest, NamedAndCustomEasings) {
    auto other = std::make_shared<RectShape>(10.f, 10.f);
    TransitionDef d = moveX(100, 200);
    d.easing = "inQuad";
    transitions.to(box, d);
    TransitionDef custom = moveX(100, 200);
    // A step function: at 100 of 200 ms it gets t = 0.5 and returns 1, so x is already 100, while
    // inQuad gives 0.25 and x = 25.
    custom.easingFunction = [](double t) { return t < 0.5 ? 0.0 : 1.0; };
    transitions.to(other, custom);
    advanceTo(100);
    EXPECT_FLOAT_EQ(box->x, 25);
    EXPECT_FLOAT_EQ(other->x, 100);
}

TEST_F(TransitionsTest, StartValuesAreReadWhenTheDelayEnds) {
    std::vector<std::string> log;
    TransitionDef d = moveX(100, 100);
    d.delay = 100;
    d.onStart = [&](const DisplayObjectPtr& o) { log.push_back("start " + std::to_string(o->x)); };
    d.onComplete = [&](const DisplayObjectPtr& o) { log.push_back("end " + std::to_string(o->x)); };
    transitions.to(box, d);
    advanceTo(50);
    EXPECT_TRUE(log.empty());
    // At 150 ms the move is half done, so x = 60 + (100 - 60) / 2 = 80; a start value read when to
    // was called would give 50.
    box->x = 60;  // moved during the delay
    advanceTo(150);
    EXPECT_FLOAT_EQ(box->x, 80);  // half way from 60, not from 0
    advanceTo(200);
    EXPECT_EQ(log, (std::vector<std::string>{"start 60.000000", "end 100.000000"}));
}

TEST_F(TransitionsTest, DeltaTargetsAreOffsetsFromTheStart) {
    box->x = 20;
    box->yScale = 2;
    TransitionDef d = moveX(50, 100);
    d.yScale = -0.5f;
    d.delta = true;
    d.delay = 50;
    transitions.to(box, d);
    // Offsets are added to the values found when the delay ends: x goes to 30 + 50 = 80, not 20 +
    // 50, and yScale to 2 - 0.5 = 1.5.
    box->x = 30;  // read at the start, after the delay
    advance(200);
    EXPECT_EQ(box->x, 80);
    EXPECT_EQ(box->yScale, 1.5f);
}

TEST_F(TransitionsTest, IterationsRestartFromTheStartValues) {
    int completions = 0;
    TransitionDef d = moveX(100, 100);
    d.iterations = 3;
    d.onComplete = [&](const DisplayObjectPtr&) { ++completions; };
    transitions.to(box, d);
    advanceTo(150);
    EXPECT_FLOAT_EQ(box->x, 50);  // second round, from 0 again
    advanceTo(250);
    EXPECT_FLOAT_EQ(box->x, 50);
    // Two rounds have ended by 250 ms, but onComplete belongs to the whole transition and waits
    // for the third.
    EXPECT_EQ(completions, 0);
    advanceTo(300);
    EXPECT_EQ(box->x, 100);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionsTest, ZeroOrNegativeIterationsRunForEver) {
    for (int iterations : {0, -1}) {
        // The endless transition of the previous round of this loop is still running and would go
        // on moving the same box.
        transitions.cancelAll();
        box->x = 0;
        bool completed = false;
        TransitionDef d = moveX(100, 100);
        d.iterations = iterations;
        d.onComplete = [&](const DisplayObjectPtr&) { completed = true; };
        const TransitionHandle h = transitions.to(box, d);
        // Ten full rounds and half of the eleventh, so x is back at 50. The tolerance allows for
        // rounding gathered over many rounds.
        advance(1050);
        EXPECT_TRUE(transitions.isActive(h)) << iterations;
        EXPECT_FALSE(completed) << iterations;
        EXPECT_NEAR(box->x, 50, 1e-3) << iterations;
    }
}

TEST_F(TransitionsTest, ContinuousLoopGoesThereAndBackEachIteration) {
    // The help button's pulse: towards alpha 1 and back, twice.
    box->alpha = 0.6f;
    box->xScale = box->yScale = 0.6f;
    TransitionDef d;
    d.time = 300;
    d.alpha = 1;
    d.xScale = d.yScale = 0.7f;
    d.easing = "continuousLoop";
    d.iterations = 2;
    transitions.to(box, d);
    // The loop curve reaches 1 half-way through a round, so the peaks fall at 150 and 450 ms and
    // the start values return at 300 and 600.
    advanceTo(150);
    EXPECT_FLOAT_EQ(box->alpha, 1);
    advanceTo(450);
    EXPECT_FLOAT_EQ(box->xScale, 0.7f);
    advanceTo(600);
    EXPECT_EQ(box->alpha, 0.6f);  // exactly back
    EXPECT_EQ(box->xScale, 0.6f);
    EXPECT_EQ(transitions.size(), 0u);
}

TEST_F(TransitionsTest, TweensEffectParameterAndSize) {
    box->effect = FillEffect::Brightness;
    TransitionDef d;
    d.time = 100;
    d.effectParam = 0.8f;
    d.width = 200;
    d.height = 10;
    transitions.to(box, d);
    advanceTo(50);
    // Half-way values: the parameter goes from 0 to 0.8, giving 0.4, and the width from 100 to
    // 200, giving 150.
    EXPECT_FLOAT_EQ(box->effectParam, 0.4f);
    EXPECT_FLOAT_EQ(box->width(), 150);
    advanceTo(100);
    EXPECT_EQ(box->effectParam, 0.8f);
    EXPECT_EQ(box->width(), 200);
    EXPECT_EQ(box->height(), 10);
}

TEST_F(TransitionsTest, TimeOnlyTransitionRunsItsCallbacks) {
    std::vector<std::string> log;
    TransitionDef d;
    d.time = 100;
    d.delay = 100;
    d.onStart = [&](const DisplayObjectPtr& o) { log.push_back(o ? "start obj" : "start"); };
    d.onComplete = [&](const DisplayObjectPtr& o) { log.push_back(o ? "end obj" : "end"); };
    // With no object there is nothing to write, but the delay and the time still run, and both
    // callbacks get a null pointer.
    transitions.to(nullptr, d);
    advanceTo(150);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    advanceTo(200);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
}

TEST_F(TransitionsTest, ObjectThatDiesEndsSilently) {
    bool completed = false;
    TransitionDef d = moveX(100, 100);
    d.onComplete = [&](const DisplayObjectPtr&) { completed = true; };
    const TransitionHandle h = transitions.to(box, d);
    advanceTo(50);
    // This was the last owner, so the box dies here. The next updates must drop the entry without
    // calling onComplete, which would have no object to pass.
    box.reset();  // the transition held it weakly
    advanceTo(200);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(transitions.isActive(h));
    EXPECT_EQ(transitions.size(), 0u);
}

// Gives three ways of selecting transitions one shared signature, so the tests below can loop over
// them; each function uses the argument it needs and ignores the rest.
struct Selection {
    const char* what;
    std::function<void(Transitions&, TransitionHandle, const DisplayObject*)> pause;
    std::function<void(Transitions&, TransitionHandle, const DisplayObject*)> resume;
    std::function<void(Transitions&, TransitionHandle, const DisplayObject*)> cancel;
};

// Each way of naming a transition: the chosen one (on `box`, tag "chosen") is affected, a second
// on another object with another tag is not.
const Selection kSelections[] = {
    {"handle", [](Transitions& t, TransitionHandle h, const DisplayObject*) { t.pause(h); },
     [](Transitions& t, TransitionHandle h, const DisplayObject*) { t.resume(h); },
     [](Transitions& t, TransitionHandle h, const DisplayObject*) { t.cancel(h); }},
    {"object", [](Transitions& t, TransitionHandle, const DisplayObject* o) { t.pauseObject(o); },
     [](Transitions& t, TransitionHandle, const DisplayObject* o) { t.resumeObject(o); },
     [](Transitions& t, TransitionHandle, const DisplayObject* o) { t.cancelObject(o); }},
    {"tag", [](Transitions& t, TransitionHandle, const DisplayObject*) { t.pauseTag("chosen"); },
     [](Transitions& t, TransitionHandle, const DisplayObject*) { t.resumeTag("chosen"); },
     [](Transitions& t, TransitionHandle, const DisplayObject*) { t.cancelTag("chosen"); }},
};

TEST_F(TransitionsTest, PauseAndResumeBySelection) {
    for (const Selection& s : kSelections) {
        // Clears what an earlier selection left, so that the tag and the object match only the
        // transition started in this round.
        transitions.cancelAll();
        box->x = 0;
        auto other = std::make_shared<RectShape>(10.f, 10.f);
        TransitionDef d = moveX(100, 200);
        d.tag = "chosen";
        const TransitionHandle h = transitions.to(box, d);
        TransitionDef o = moveX(100, 200);
        o.tag = "other";
        transitions.to(other, o);
        advance(100);
        s.pause(transitions, h, box.get());
        EXPECT_TRUE(transitions.isPaused(h)) << s.what;
        // The other transition reaches its end at 200 ms while the chosen one stays at its
        // half-way value, so the pause did not spread.
        advance(100);
        EXPECT_FLOAT_EQ(box->x, 50) << s.what;
        EXPECT_EQ(other->x, 100) << s.what;
        advance(500);  // paused time does not count
        EXPECT_FLOAT_EQ(box->x, 50) << s.what;
        s.resume(transitions, h, box.get());
        advance(50);
        // Half of the 200 ms had run before the pause; 50 more make 150, or three quarters of the
        // way, however long the pause lasted.
        EXPECT_FLOAT_EQ(box->x, 75) << s.what;
        advance(50);
        EXPECT_EQ(box->x, 100) << s.what;
        EXPECT_FALSE(transitions.isActive(h)) << s.what;
    }
}

TEST_F(TransitionsTest, CancelBySelection) {
    for (const Selection& s : kSelections) {
        transitions.cancelAll();
        box->x = 0;
        auto other = std::make_shared<RectShape>(10.f, 10.f);
        bool completed = false;
        TransitionDef d = moveX(100, 200);
        d.tag = "chosen";
        d.onComplete = [&](const DisplayObjectPtr&) { completed = true; };
        const TransitionHandle h = transitions.to(box, d);
        TransitionDef o = moveX(100, 200);
        o.tag = "other";
        transitions.to(other, o);
        advance(100);
        s.cancel(transitions, h, box.get());
        // Long enough for the cancelled transition to have ended had it gone on, so a late
        // onComplete would show.
        advance(200);
        EXPECT_FLOAT_EQ(box->x, 50) << s.what;  // left where it was
        EXPECT_FALSE(completed) << s.what;
        EXPECT_EQ(other->x, 100) << s.what;
    }
}

TEST_F(TransitionsTest, CancelAllEndsEverything) {
    transitions.to(box, moveX(100, 100));
    // One with no object, which cancelAll must find as well.
    transitions.to(nullptr, moveX(0, 100));
    transitions.cancelAll();
    EXPECT_EQ(transitions.size(), 0u);
    advance(200);
    // Cancelled before the first update, so no value was ever written.
    EXPECT_EQ(box->x, 0);
}

TEST_F(TransitionsTest, PauseAllHoldsWhatRunsAndLetsNewOnesRun) {
    // The help button: a fade started before the pause waits; the timer started after it runs.
    TransitionDef fade;
    fade.alpha = 0.6f;
    fade.time = 500;
    box->alpha = 1;
    transitions.to(box, fade);
    advance(250);
    // The fade is half done here: alpha is 1 - 0.4 / 2 = 0.8, and it must stay there until the
    // hold is released.
    const PauseId hold = transitions.pauseAll();
    bool timerDone = false;
    TransitionDef timer;
    timer.time = 300;
    timer.onComplete = [&](const DisplayObjectPtr&) { timerDone = true; };
    transitions.to(nullptr, timer);
    advance(300);
    EXPECT_TRUE(timerDone);
    EXPECT_FLOAT_EQ(box->alpha, 0.8f);
    advance(1000);
    EXPECT_FLOAT_EQ(box->alpha, 0.8f);
    transitions.resumeAll(hold);
    // Exactly the 250 ms the fade still had to run when it was held.
    advance(250);
    EXPECT_EQ(box->alpha, 0.6f);
}

TEST_F(TransitionsTest, HoldsAreReleasedOneByOneAndKeepSinglePauses) {
    auto a = std::make_shared<RectShape>(10.f, 10.f);
    auto b = std::make_shared<RectShape>(10.f, 10.f);
    auto c = std::make_shared<RectShape>(10.f, 10.f);
    const TransitionHandle ha = transitions.to(a, moveX(100, 200));
    const TransitionHandle hc = transitions.to(c, moveX(100, 200));
    transitions.pause(hc);                         // paused on its own before any hold
    const PauseId first = transitions.pauseAll();  // holds a
    const TransitionHandle hb = transitions.to(b, moveX(100, 200));
    // A hold takes only what is running, and a is already held by the first and c paused by hand.
    // If it took a as well, releasing this hold would wake a too early.
    const PauseId second = transitions.pauseAll();  // holds b only
    transitions.resumeAll(second);
    EXPECT_TRUE(transitions.isPaused(ha));
    EXPECT_FALSE(transitions.isPaused(hb));
    transitions.resumeAll(first);
    EXPECT_FALSE(transitions.isPaused(ha));
    EXPECT_TRUE(transitions.isPaused(hc));  // a hold's release leaves it alone
    // Both a and b run again, so this hold takes the two of them; c is still paused on its own.
    const PauseId third = transitions.pauseAll();
    (void)third;
    // Called without an id, it releases every hold, yet c stays paused because no hold ever took
    // it.
    transitions.resumeAll();  // every hold
    EXPECT_FALSE(transitions.isPaused(ha));
    EXPECT_FALSE(transitions.isPaused(hb));
    EXPECT_TRUE(transitions.isPaused(hc));
}

TEST_F(TransitionsTest, PauseAllHoldsTransitionsStillInTheirDelay) {
    bool started = false;
    TransitionDef d;
    d.delay = 200;
    d.time = 0;
    d.onStart = [&](const DisplayObjectPtr&) { started = true; };
    transitions.to(nullptr, d);
    advance(100);
    const PauseId hold = transitions.pauseAll();
    // The hold is longer than the whole delay, so onStart would run here if the delay still
    // counted down. 100 of its 200 ms remain, reached by the two steps of 50 after the release.
    advance(500);
    EXPECT_FALSE(started);
    transitions.resumeAll(hold);
    advance(50);
    EXPECT_FALSE(started);
    advance(50);
    EXPECT_TRUE(started);
}

TEST_F(TransitionsTest, CallbacksMayCancelAndStartTransitions) {
    auto victim = std::make_shared<RectShape>(10.f, 10.f);
    auto late = std::make_shared<RectShape>(10.f, 10.f);
    bool victimCompleted = false;
    // Both handles are captured by reference: the victim's is assigned only after the callback
    // that cancels it has been written.
    TransitionHandle victimHandle;
    TransitionHandle started;
    TransitionDef first = moveX(100, 100);
    first.onComplete = [&](const DisplayObjectPtr&) {
        transitions.cancel(victimHandle);  // later in the same update
        started = transitions.to(late, moveX(100, 100));
    };
    transitions.to(box, first);
    TransitionDef v = moveX(100, 100);
    v.onComplete = [&](const DisplayObjectPtr&) { victimCompleted = true; };
    victimHandle = transitions.to(victim, v);
    advanceTo(100);
    EXPECT_FALSE(victimCompleted);
    // Both would end on frame 6, at 100 ms. The victim was started second, so it is cancelled
    // before its turn and keeps the value of frame 5, 5/6 of the way.
    EXPECT_FLOAT_EQ(victim->x, 100 * (5.0f / 6.0f));  // its last update was the frame before
    EXPECT_TRUE(transitions.isActive(started));
    EXPECT_EQ(late->x, 0);  // first advanced by the next update
    advanceTo(150);
    // Started at 100 ms, so its own time counts from there and it is half-way at 150.
    EXPECT_FLOAT_EQ(late->x, 50);
    advanceTo(200);
    EXPECT_EQ(late->x, 100);
}

TEST_F(TransitionsTest, CancelAllInsideACallbackThenStartAnew) {
    // A scene change from a completion handler: everything goes, the new scene's tweens run.
    auto next = std::make_shared<RectShape>(10.f, 10.f);
    TransitionDef first = moveX(100, 100);
    first.onComplete = [&](const DisplayObjectPtr&) {
        // This empties the list while an update is walking through it, and the next line adds to
        // it at once; the update must neither touch the removed entries nor lose the new one.
        transitions.cancelAll();
        transitions.to(next, moveX(100, 100));
    };
    transitions.to(nullptr, first);
    transitions.to(box, moveX(100, 400));
    advanceTo(100);
    // Whatever the box had reached by then is the value to keep; the check below shows that
    // nothing moves it afterwards.
    const float boxX = box->x;
    EXPECT_EQ(transitions.size(), 1u);
    advanceTo(200);
    EXPECT_EQ(box->x, boxX);
    EXPECT_EQ(next->x, 100);
}

TEST_F(TransitionsTest, OnStartMayCancelItsOwnTransition) {
    TransitionHandle h;
    TransitionDef d = moveX(100, 100);
    // Relies on onStart running in an update and not inside to, because h is still empty until to
    // returns.
    d.onStart = [&](const DisplayObjectPtr&) { transitions.cancel(h); };
    d.onComplete = [&](const DisplayObjectPtr&) { FAIL() << "cancelled at its start"; };
    h = transitions.to(box, d);
    advance(200);
    // No value may be written after the cancel, not even in the update that ran onStart.
    EXPECT_EQ(box->x, 0);
}

TEST_F(TransitionsTest, HandlesOfFinishedTransitionsDoNothing) {
    const TransitionHandle h = transitions.to(box, moveX(100, 50));
    advance(100);
    // A new transition on the same box must not be reachable through the old handle, even if the
    // finished entry's place is used again.
    const TransitionHandle next = transitions.to(box, moveX(0, 100));
    transitions.pause(h);
    transitions.cancel(h);
    EXPECT_TRUE(transitions.isActive(next));
    EXPECT_FALSE(transitions.isPaused(next));
    // A default handle names no transition.
    EXPECT_FALSE(transitions.isActive(TransitionHandle{}));
}

TEST_F(TransitionsTest, ZeroTimeCompletesAtItsStart) {
    int completions = 0;
    TransitionDef d = moveX(40, 0);
    d.delay = 10;  // the "10 ms transition" that defers work to a later frame
    d.onComplete = [&](const DisplayObjectPtr&) { ++completions; };
    transitions.to(box, d);
    // The delay ends within the first frame, at 16.7 ms, and with no time to run the final value
    // and onComplete follow at once; the remaining frames show that it completes only once.
    advance(100);
    EXPECT_EQ(box->x, 40);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace platform
