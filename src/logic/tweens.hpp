// Short feedback animations on letters, pictures and cards: the jump of a right answer, the
// pulse of something being said, a fish's swim and a lean-run-stop. Each is a set of
// transitions that runs on its own once started; while one runs on a target, further calls on
// that target do nothing.
//
// Transition callbacks hold the target weakly: a target that dies mid-animation is simply left.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/display_object.hpp"
#include "platform/time/transitions.hpp"

namespace app {

// The fields the animations keep on their target. An instance holds one for itself; a bare
// display object that is animated keeps one of its own beside it, so that the two never share
// the `animating` flag.
struct TweenFlags {
    bool animating = false;           // from the start of an animation until its last tween ends
    std::optional<float> origxscale;  // the scales the animation returns to
    std::optional<float> origyscale;
    bool reverse = false;  // the last swim or run went right
};

struct TweenTarget {
    platform::DisplayObjectPtr object;  // what moves (an instance's image, or a bare object)
    std::shared_ptr<TweenFlags> flags;
    std::string id;  // the instance id; names the swim's squeeze tag
    // A second target that copies the jump, the pulse and the run.
    std::shared_ptr<const TweenTarget> shadow;
};

// The squash, rise, wiggle, fall and landing of a right answer: 1560 ms, ending at the start
// y, rotation and y scale; the x scale is not touched.
void jumpAnimate(platform::Transitions& transitions, const TweenTarget& target);
// A 700 ms pulse up and to the right that ends at the start position and scales.
void singAnimate(platform::Transitions& transitions, const TweenTarget& target);
// Moves to `targetX` over `ms` (linear) while squeezing the width ten times; on arrival the
// squeezing stops and the width returns to the stored one.
void fishSwim(platform::Transitions& transitions, const TweenTarget& target, float targetX,
              double ms);
// Leans back, runs to `targetX` over `ms` (in-quad) and stops with a wobble; 950 ms + `ms`.
// The x scales are absolute: the target is expected at x scale 1.
void runStopAnimateX(platform::Transitions& transitions, const TweenTarget& target, float targetX,
                     double ms);

// The tag of a swim's squeezes: "tag" followed by the id.
std::string swimTag(std::string_view id);

}  // namespace app
