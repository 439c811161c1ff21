/*
 * Turns a start request on a target into timed transitions and marks the target busy until they
 * end. The jump, pulse and run lay out their whole sequence at once as delayed tweens, with end
 * values worked out at the call, and the last tween clears the busy flag. The swim instead pairs
 * one long move with a repeating squeeze that is found again by its tag. The animating flag in
 * TweenFlags is what makes a second call on a busy target return without effect.
 */
#include "logic/tweens.hpp"

#include <utility>

namespace app {
namespace {

using platform::TransitionDef;

// Clears the flag when the animation's last tween ends; a flag whose owner is gone is left.
platform::TransitionCallback clearAnimating(const std::shared_ptr<TweenFlags>& flags) {
    // The weak pointer keeps a waiting tween from extending the life of the flags.
    std::weak_ptr<TweenFlags> weak = flags;
    return [weak](const platform::DisplayObjectPtr&) {
        if (const auto f = weak.lock()) {
            f->animating = false;
        }
    };
}

// The null tests come first, so the start functions can use object and flags without further
// checks once this passes.
bool startable(const TweenTarget& target) {
    return target.object && target.flags && !target.flags->animating;
}

// A tween from `startMs` to `endMs` after the call.
void tween(platform::Transitions& transitions, const platform::DisplayObjectPtr& object,
           double startMs, double endMs, TransitionDef def) {
    // Callers write both ends on one clock, so 300 to 600 becomes a delay of 300 and a time of
    // 300.
    def.delay = startMs;
    def.time = endMs - startMs;
    transitions.to(object, std::move(def));
}

}  // namespace

std::string swimTag(std::string_view id) {
    return "tag" + std::string(id);
}

void jumpAnimate(platform::Transitions& transitions, const TweenTarget& target) {
    if (!startable(target)) {
        return;
    }
    const auto& o = target.object;
    TweenFlags& flags = *target.flags;
    flags.origxscale = o->xScale;
    flags.origyscale = o->yScale;
    const float s = o->yScale;
    const float y0 = o->y;
    const float r0 = o->rotation;
    const float h = o->contentBounds().height();

    // With y0 = 400 and h = 100 the y values reached are 410, 400, 320, 400, 410 and 400. The
    // rotation tweens overlap the rise and the fall, which works because they touch a different
    // property.
    tween(transitions, o, 0, 300, {.y = y0 + 0.1f * h, .yScale = 0.8f * s, .easing = "inExpo"});
    tween(transitions, o, 300, 600, {.y = y0, .yScale = s, .easing = "inExpo"});
    tween(transitions, o, 600, 1100, {.y = y0 - 80, .easing = "outExpo"});
    tween(transitions, o, 1000, 1050, {.rotation = r0 + 15});
    tween(transitions, o, 1050, 1200, {.rotation = r0 - 15});
    tween(transitions, o, 1200, 1250, {.rotation = r0});
    tween(transitions, o, 1100, 1400, {.y = y0, .easing = "inExpo"});
    tween(transitions, o, 1400, 1480, {.y = y0 + 0.1f * h, .yScale = 0.9f * s});
    tween(transitions, o, 1480, 1560,
          {.y = y0, .yScale = s, .onComplete = clearAnimating(target.flags)});

    flags.animating = true;
    if (target.shadow) {
        jumpAnimate(transitions, *target.shadow);
    }
}

void singAnimate(platform::Transitions& transitions, const TweenTarget& target) {
    if (!startable(target)) {
        return;
    }
    const auto& o = target.object;
    TweenFlags& flags = *target.flags;
    const float sx = o->xScale;
    const float sy = o->yScale;
    flags.origxscale = sx;
    flags.origyscale = sy;
    const float x0 = o->x;
    const float y0 = o->y;

    tween(transitions, o, 0, 100, {.xScale = 1.1f * sx, .yScale = 1.1f * sy, .easing = "inExpo"});
    tween(transitions, o, 100, 250,
          {.x = x0 + 5, .y = y0 - 5, .xScale = 1.08f * sx, .yScale = 1.08f * sy});
    tween(transitions, o, 250, 400,
          {.x = x0 + 10, .y = y0, .xScale = 1.06f * sx, .yScale = 1.06f * sy});
    tween(transitions, o, 400, 550,
          {.x = x0 + 5, .y = y0 - 5, .xScale = 1.04f * sx, .yScale = 1.04f * sy});
    tween(
        transitions, o, 550, 700,
        {.x = x0, .y = y0, .xScale = sx, .yScale = sy, .onComplete = clearAnimating(target.flags)});

    if (target.shadow) {
        singAnimate(transitions, *target.shadow);
    }
    flags.animating = true;
}

void fishSwim(platform::Transitions& transitions, const TweenTarget& target, float targetX,
              double ms) {
    if (!startable(target)) {
        return;
    }
    const auto& o = target.object;
    TweenFlags& flags = *target.flags;
    // Scales already stored are kept, so a swim after another animation returns to the earlier
    // width and not to the current one.
    if (!flags.origxscale || !flags.origyscale) {
        flags.origxscale = o->xScale;
        flags.origyscale = o->yScale;
    }
    flags.reverse = targetX >= o->x;
    const std::string tag = swimTag(target.id);
    std::weak_ptr<TweenFlags> weakFlags = target.flags;
    platform::Transitions* engine = &transitions;  // the engine's service outlives its tweens

    transitions.to(o,
                   {.x = targetX,
                    .time = ms,
                    .onComplete = [weakFlags, engine, tag](const platform::DisplayObjectPtr& obj) {
                        // Cancelled before the flags are looked up, so the squeezing stops even if
                        // they are gone. The width is then reset because the cancel can fall in
                        // the middle of a squeeze.
                        engine->cancelTag(tag);
                        const auto f = weakFlags.lock();
                        if (!f) {
                            return;
                        }
                        if (obj && f->origxscale) {
                            obj->xScale = *f->origxscale;
                        }
                        f->animating = false;
                    }});
    // Ten squeezes of 200 ms make 2000 ms: a shorter swim cuts them off on arrival, a longer one
    // covers its last part without them.
    transitions.to(o, {.xScale = 0.8f * *flags.origxscale,
                       .time = 200,
                       .easing = "inExpo",
                       .iterations = 10,
                       .tag = tag});
    flags.animating = true;
}

void runStopAnimateX(platform::Transitions& transitions, const TweenTarget& target, float targetX,
                     double ms) {
    if (!startable(target)) {
        return;
    }
    const auto& o = target.object;
    const bool right = targetX >= o->x;
    const float a = right ? -20.0f : 20.0f;
    target.flags->reverse = right;

    tween(transitions, o, 0, 600, {.xScale = 0.9f, .rotation = a, .easing = "inExpo"});
    tween(transitions, o, 600, 1100, {.xScale = 1, .rotation = a / 2});
    // For ms = 1000 the run lasts from 700 to 1700 and the wobble from 1700 to 1950. The wobble
    // changes the same properties as the tween ending at 1100, so the two stay apart only if ms is
    // at least 400.
    tween(transitions, o, 700, 700 + ms, {.x = targetX, .easing = "inQuad"});
    tween(transitions, o, ms + 700, ms + 800, {.xScale = 1.1f, .rotation = a});
    tween(transitions, o, ms + 800, ms + 900, {.xScale = 0.9f, .rotation = a / 2});
    tween(transitions, o, ms + 900, ms + 950,
          {.xScale = 1, .rotation = 0, .onComplete = clearAnimating(target.flags)});

    if (target.shadow) {
        runStopAnimateX(transitions, *target.shadow, targetX, ms);
    }
    target.flags->animating = true;
}

}  // namespace app
