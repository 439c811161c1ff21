// The tracing game's factories (the object list "objects.actors.game3"): the stroke record
// "finalline" with its track, rounded caps, start ball and end point; the hidden letter marker,
// the hint arrow "linesegment" and the dashed writing guide "tracelines". Also the stroke
// geometry the game judges with: curves sampled in double, checkpoints and segment distance.
//
// The ball only posts observer reports ("touch_start", "touch_move", "touch_end", target = the
// ball); the scene judges them in its next frame. A dot touch's "touch_move" carries the ball
// in `ref` as well.
#pragma once

#include <memory>
#include <vector>

#include "logic/instance.hpp"
#include "logic/letter_paths.hpp"
#include "objects/list_registry.hpp"
#include "platform/display/shapes.hpp"

namespace app {

inline constexpr const char* kGame3ListName = "objects.actors.game3";

struct TracePoint {
    double x = 0;
    double y = 0;
};

// The Bezier curve of the points (degree = count - 1) at t in 0..1; the origin for no points.
TracePoint bezierAt(const std::vector<TracePoint>& controls, double t);
// Sample step of a stroke of n control points: 0.1 - 0.01 n, never below 0.02.
double sampleStep(std::size_t controlCount);
// path(t) for t = 0, s, 2s, ... up to 1, then path(1) unless the last sample is already it.
std::vector<TracePoint> checkpointsOf(const std::vector<TracePoint>& controls);
// Euclidean distance from f to the segment p..q (to p when they coincide).
double segmentDistance(TracePoint f, TracePoint p, TracePoint q);
double pointDistance(TracePoint a, TracePoint b);

// What the factories read from the scene they build for.
class TraceHost {
  public:
    virtual ~TraceHost() = default;
    virtual platform::Color tracecolor() const = 0;
};

class TraceStroke;

// The start ball: image a green disc (level 2), subimages[0] the trace-coloured disc (level 4)
// that stays at the start.
class TraceBall : public Instance {
  public:
    using Instance::Instance;
    int step = 1;
    double size = 0;
    std::weak_ptr<TraceStroke> line;
    int touchId = -1;  // the touch that has the focus, -1 for none
};

// The end point: image the red disc, subimages the centre dot then the trace-coloured disc.
class TraceEnd : public Instance {
  public:
    using Instance::Instance;
    int step = 1;
    double size = 0;
    std::weak_ptr<TraceStroke> line;
};

// One stroke of the letter on screen. image: the track; subimages[0], while there is one, the
// drawn trace (a platform::Line).
class TraceStroke : public Instance {
  public:
    using Instance::Instance;
    TracePoint path(double t) const { return bezierAt(controls, t); }
    // The drawn trace, or null.
    std::shared_ptr<platform::Line> trace() const;

    int step = 1;
    double size = 0;
    double strokesize = 30;
    double checkdistance = 0;
    std::vector<TracePoint> controls;    // in content units
    std::vector<TracePoint> linepoints;  // checkpoints, first to last
    std::size_t linedelta = 0;           // index of the last checkpoint reached
    InstancePtr startimage, endimage;
    std::shared_ptr<TraceBall> startpoint;
    std::shared_ptr<TraceEnd> endpoint;
};

// The hidden marker of the letter on screen.
class TraceMarker : public Instance {
  public:
    using Instance::Instance;
    std::string text;
};

// Options: size (0.8 _Height), letterpath (list of {dx, dy}), step (1), strokesize (30),
// checkdistance (size x 0.14 x _Tracedistmultiplier). The start position is the box centre.
class FinalLinePrototype : public Prototype {
  public:
    explicit FinalLinePrototype(std::weak_ptr<const Prototype> guide,
                                std::weak_ptr<const Prototype> start,
                                std::weak_ptr<const Prototype> end)
        : Prototype("finalline"),
          guide_(std::move(guide)),
          start_(std::move(start)),
          end_(std::move(end)) {
        displaylevel = "displaylevel4";
    }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;

  private:
    std::weak_ptr<const Prototype> guide_, start_, end_;
};

// Options: size (32). A dark-red disc of that diameter, level 5.
class GuidePointPrototype : public Prototype {
  public:
    GuidePointPrototype() : Prototype("guidepoint") { displaylevel = "displaylevel5"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: step, size. The start ball and its touch handler.
class TracePointStartPrototype : public Prototype {
  public:
    TracePointStartPrototype() : Prototype("tracepointstart") { displaylevel = "displaylevel2"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: step, size. The end point; it takes no touches.
class TracePointEndPrototype : public Prototype {
  public:
    TracePointEndPrototype() : Prototype("tracepointend") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: text ("a"). A plain square carrying the key; bin "actors", level 4.
class BackgroundLetterPrototype : public Prototype {
  public:
    BackgroundLetterPrototype() : Prototype("backgroundletter") { displaylevel = "displaylevel4"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// Options: linepath ([[x, y], [x, y]]), size (40), delay (100 ms). A magenta arrow on the first
// point facing the second that flashes after the delay and removes itself; bin "guidelines".
class LineSegmentPrototype : public Prototype {
  public:
    LineSegmentPrototype() : Prototype("linesegment") { displaylevel = "displaylevel3"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// A dashed grey line from the start position to _Width further right; bin "tracelines".
// A grey arrow (made by no shipped screen). Options: linepath (two points), linewidth (10).
// Bin "guidelines", display level 4.
class LineArrowPrototype : public Prototype {
  public:
    LineArrowPrototype() : Prototype("linearrow") { displaylevel = "displaylevel4"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

// A grey guide line ending in a linearrow head (made by no shipped screen). Options: linepath
// (points), linewidth (10). Bin "guidelines", display level 4.
class GuideLinePrototype : public Prototype {
  public:
    GuideLinePrototype() : Prototype("guideline") { displaylevel = "displaylevel4"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

class TraceLinesPrototype : public Prototype {
  public:
    TraceLinesPrototype() : Prototype("tracelines") { displaylevel = "displaylevel5"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

std::shared_ptr<ObjectList> makeGame3List(Scene& scene);
void registerGame3List(ObjectListRegistry& registry);

}  // namespace app
