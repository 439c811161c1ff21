/*
 * Builds the pieces of the letter-tracing game: strokes, the ball to drag, the end disc, arrows,
 * hint arrows and ruled lines. A stroke starts as control offsets, which are scaled and moved to
 * the screen and sampled by bezierAt into checkpoints; these serve both as the visible track and
 * as the stroke's `linepoints`. FinalLinePrototype then loads the caps, the ball and the end disc
 * through the other prototypes and links ball and end back to the stroke. The ball's handler
 * passes touches on as observer reports through the scene's bins, and places the ball itself only
 * when a touch begins. The makers that need a path return null when it is too short, so their
 * callers must expect that.
 */
#include "objects/actors/game3.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/steering.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/shared/barrier_box.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/background/star_burst.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {
namespace {

// Shared by the track, the caps at its ends and the dot in the end disc, so that track and caps
// look like one shape.
constexpr platform::Color kTrackColor{0.5f, 0, 0, 1};
constexpr platform::Color kDefaultTrace{0.4f, 0.4f, 1, 1};

platform::Point toPoint(TracePoint p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// The trace colour belongs to the scene if it is a TraceHost. A scene of another type, or none,
// makes the cast give null and leads to the default.
platform::Color traceColorOf(SceneContext& scene) {
    if (const auto* host = dynamic_cast<const TraceHost*>(scene.scene())) {
        return host->tracecolor();
    }
    return kDefaultTrace;
}

// Takes a diameter while newCircle takes a radius, so 30 becomes 15. The circle has no parent yet;
// the caller has to put it into a display level.
std::shared_ptr<platform::Circle> disc(SceneContext& scene, double x, double y, double diameter,
                                       platform::Color color) {
    auto circle = engineOf(scene).display().newCircle(
        nullptr, static_cast<float>(x), static_cast<float>(y), static_cast<float>(diameter / 2));
    circle->setFillColor(color);
    return circle;
}

// The control points of one stroke from the options, as offsets {dx, dy}.
std::vector<TracePoint> controlsFrom(const Options& options) {
    // A missing or wrong "letterpath" gives an empty list, and a malformed point is left out
    // without stopping the rest. Values after the second are ignored: [0.1, 0.2, 5] is read as
    // {0.1, 0.2}.
    std::vector<TracePoint> points;
    const auto found = options.find("letterpath");
    if (found == options.end() || !found->is_array()) {
        return points;
    }
    for (const auto& point : *found) {
        if (point.is_array() && point.size() >= 2 && point[0].is_number() && point[1].is_number()) {
            points.push_back({point[0].get<double>(), point[1].get<double>()});
        }
    }
    return points;
}

// Makes a part of a stroke through the scene's transforms instead of calling make() directly.
// Gives null when the prototype no longer exists, so the result must be tested.
InstancePtr loadWith(SceneContext& scene, const std::weak_ptr<const Prototype>& weak, double x,
                     double y, const Options& options) {
    const auto prototype = weak.lock();
    return prototype ? scene.transforms().loadInstance(*prototype, x, y, options) : nullptr;
}

// Sends one touch event to the observer with the ball as target. `ref` is filled only for a dot,
// which lets the receiver tell that report from a real move of type "touch_move".
void report(SceneContext& scene, const char* type, const platform::TouchEvent& event,
            const std::shared_ptr<TraceBall>& ball, const char* message, bool dot = false) {
    ObserverReport details;
    details.event = event;
    details.message = message;
    details.target = ball;
    if (dot) {
        details.ref = ball;
    }
    scene.bins().reportToObserver(type, std::move(details));
}

// The handler holds scene and ball weakly, because the ball's image owns the handler. When either
// is gone, or the ball is locked, it returns false and so leaves the touch unconsumed.
platform::TouchHandler ballHandler(const std::weak_ptr<SceneContext>& weakScene,
                                   const std::weak_ptr<TraceBall>& weakBall) {
    return [weakScene, weakBall](const platform::TouchEvent& event) {
        const auto scene = weakScene.lock();
        const auto ball = weakBall.lock();
        if (!scene || scene->cleaned() || !ball || !ball->image) {
            return false;
        }
        if (ball->notouch) {
            return false;
        }
        platform::Stage& stage = engineOf(*scene).stage();
        switch (event.phase) {
            case platform::TouchPhase::Began: {
                stage.setFocus(ball->image, event.id);
                // Remembers which finger holds the ball; -1 means none.
                ball->touchId = event.id;
                report(*scene, "touch_start", event, ball, "Touch Started");
                const auto line = ball->line.lock();
                // A stroke whose first checkpoint and last but one lie less than 2 apart is a dot:
                // there is no way to drag along it, so a move is reported at once. A closed loop
                // normally does not match, as its last but one point still lies off the start. The
                // size test also keeps the unsigned index from wrapping below zero for a stroke
                // with one point.
                if (line && line->linepoints.size() >= 2 &&
                    pointDistance(line->linepoints.front(),
                                  line->linepoints[line->linepoints.size() - 2]) < 2) {
                    report(*scene, "touch_move", event, ball, "Touch Moving", true);
                }
                // The event carries content coordinates, so they are converted to those of the
                // level before the ball is placed; without the level they are used as they are.
                // This comes after the reports, so the ball ends up under the finger even if a
                // receiver has moved it.
                const auto level = scene->bins().display("displaylevel2");
                const platform::Point local = level ? level->contentToLocal({event.x, event.y})
                                                    : platform::Point{event.x, event.y};
                ball->image->x = local.x;
                ball->image->y = local.y;
                break;
            }
            case platform::TouchPhase::Moved:
                // The ball is not moved here; the handler only reports where the finger is.
                report(*scene, "touch_move", event, ball, "Touch Moving");
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Cancelled:
                // Reported before `touchId` is reset, so a receiver can still read which touch has
                // ended.
                report(*scene, "touch_end", event, ball, "Touch Ended");
                ball->touchId = -1;
                stage.clearFocus(event.id);
                break;
        }
        return true;
    };
}

}  // namespace

// The point at `t` on the Bezier curve with any number of control points, by de Casteljau's
// repeated interpolation. `t` is clamped to 0..1, and an empty list gives a default point.
TracePoint bezierAt(const std::vector<TracePoint>& controls, double t) {
    if (controls.empty()) {
        return {};
    }
    t = std::clamp(t, 0.0, 1.0);
    // The ends are returned unchanged rather than calculated. checkpointsOf compares points for
    // exact equality and relies on this at 1.
    if (t == 0) {
        return controls.front();
    }
    if (t == 1) {
        return controls.back();
    }
    std::vector<TracePoint> work = controls;
    // Each pass replaces neighbours by the point between them, leaving one point fewer. For (0,0),
    // (10,20), (20,0) at 0.5 the first pass gives (5,10), (15,10) and the second (10,10). Working
    // in place is possible because `i` rises: work[i + 1] still holds its old value when work[i]
    // is set.
    for (std::size_t n = work.size(); n > 1; --n) {
        for (std::size_t i = 0; i + 1 < n; ++i) {
            work[i].x += (work[i + 1].x - work[i].x) * t;
            work[i].y += (work[i + 1].y - work[i].y) * t;
        }
    }
    return work.front();
}

// The more control points, the finer the step: 4 give 0.06, and 8 or more give the minimum 0.02.
// The count is cast to a signed type first, as an unsigned subtraction would wrap for more than 10
// points.
double sampleStep(std::size_t controlCount) {
    // In hundredths, so that multiples of the step land on 1 exactly.
    const long hundredths = std::max(2L, 10L - static_cast<long>(controlCount));
    return static_cast<double>(hundredths) / 100.0;
}

// Samples the curve from its first to its last control point, both included. Without controls the
// list is empty, and the caller must handle that before using front() or back().
std::vector<TracePoint> checkpointsOf(const std::vector<TracePoint>& controls) {
    std::vector<TracePoint> points;
    if (controls.empty()) {
        return points;
    }
    // The same formula as in sampleStep, kept as a whole number so that the loop's end is exact.
    // The two must be changed together.
    const long hundredths = std::max(2L, 10L - static_cast<long>(controls.size()));
    // With 4 controls the step is 6, so `i` runs from 0 to 16 and the last sample lies at 0.96.
    // With 5 controls the step is 5 and `i` = 20 reaches 1.
    for (long i = 0; i * hundredths <= 100; ++i) {
        points.push_back(bezierAt(controls, static_cast<double>(i * hundredths) / 100.0));
    }
    const TracePoint last = bezierAt(controls, 1);
    // Adds the end point when the steps missed it: the 17 samples of 4 controls become 18, while
    // the 21 samples of 5 controls already end there and get no duplicate.
    if (points.back().x != last.x || points.back().y != last.y) {
        points.push_back(last);
    }
    return points;
}

double pointDistance(TracePoint a, TracePoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The distance from `f` to the segment from `p` to `q`, not to the endless line through them.
double segmentDistance(TracePoint f, TracePoint p, TracePoint q) {
    const double vx = q.x - p.x;
    const double vy = q.y - p.y;
    const double length2 = vx * vx + vy * vy;
    // Both ends coincide, as between the checkpoints of a dot; the division below would be by
    // zero.
    if (length2 == 0) {
        return pointDistance(f, p);
    }
    // `u` is the place of the perpendicular's foot along the segment, 0 at `p` and 1 at `q`. For p
    // (0,0) and q (10,0), f (4,3) gives u = 0.4 and distance 3; f (13,4) gives u = 1.3, so the
    // distance is measured to `q` and is 5.
    const double u = ((f.x - p.x) * vx + (f.y - p.y) * vy) / length2;
    if (u < 0) {
        return pointDistance(f, p);
    }
    if (u > 1) {
        return pointDistance(f, q);
    }
    return pointDistance(f, {p.x + u * vx, p.y + u * vy});
}

// The first subimage is reserved for the player's trace. A newly made stroke has no subimages, so
// this is null until a line is put there, and also when the first subimage is something else.
std::shared_ptr<platform::Line> TraceStroke::trace() const {
    return subimages.empty() ? nullptr : std::dynamic_pointer_cast<platform::Line>(subimages[0]);
}

// Makes a whole stroke in a fixed order: control points, checkpoints, the track, then the four
// parts placed at the first and last checkpoint.
InstancePtr FinalLinePrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                     const Options& options) const {
    const Globals& g = globalsOf(scene);
    Bins& bins = scene.bins();
    auto stroke = std::make_shared<TraceStroke>(seed, name);
    stroke->size = option<double>(options, "size", 0.8 * g.Height_);
    stroke->step = option<int>(options, "step", 1);
    // The default tolerance grows with the letter: with Height_ 768 the size is 614.4 and the
    // check distance 86.0, times the multiplier from the globals.
    stroke->strokesize = option<double>(options, "strokesize", 30);
    stroke->checkdistance =
        option<double>(options, "checkdistance", stroke->size * 0.14 * g.Tracedistmultiplier_);
    // Offsets are fractions of the letter size, counted from the seed's position. Offset {0.5,
    // -0.25} at size 600 from (100, 200) gives (400, 50).
    for (const TracePoint& offset : controlsFrom(options)) {
        stroke->controls.push_back(
            {seed.startx + offset.x * stroke->size, seed.starty + offset.y * stroke->size});
    }
    stroke->linepoints = checkpointsOf(stroke->controls);
    // The list must hold at least one point, because front() and back() are used below. The stroke
    // is still made, with its ball and its end on the seed's position.
    if (stroke->linepoints.empty()) {
        platform::logLine("A letter stroke without control points is not traced");
        stroke->linepoints.push_back({seed.startx, seed.starty});
    }
    std::vector<platform::Point> track;
    track.reserve(stroke->linepoints.size());
    for (const TracePoint& p : stroke->linepoints) {
        track.push_back(toPoint(p));
    }
    auto line = engineOf(scene).display().newLine(nullptr, std::move(track));
    line->strokeWidth = static_cast<float>(stroke->strokesize);
    line->strokeColor = kTrackColor;
    stroke->image = line;
    bins.addToBin("actors", stroke);
    // Strokes are filed in "lines" as well, apart from the other actors.
    bins.addToBin("lines", stroke);
    bins.addToDisplayLevel(displaylevel, line);

    const TracePoint first = stroke->linepoints.front();
    const TracePoint last = stroke->linepoints.back();
    // A cap's diameter equals the width of the track, so the discs round off its two ends.
    const Options cap = {{"size", stroke->strokesize}};
    stroke->startimage = loadWith(scene, guide_, first.x, first.y, cap);
    stroke->endimage = loadWith(scene, guide_, last.x, last.y, cap);
    const Options ends = {{"step", stroke->step}, {"size", stroke->strokesize}};
    // The cast gives null if the prototype is gone or made another type, which is why both parts
    // are tested before they are linked.
    stroke->startpoint =
        std::dynamic_pointer_cast<TraceBall>(loadWith(scene, start_, first.x, first.y, ends));
    stroke->endpoint =
        std::dynamic_pointer_cast<TraceEnd>(loadWith(scene, end_, last.x, last.y, ends));
    // The ball's handler reaches the checkpoints through this link. It is weak, so a stroke and
    // its ball do not keep each other alive.
    if (stroke->startpoint) {
        stroke->startpoint->line = stroke;
    }
    if (stroke->endpoint) {
        stroke->endpoint->line = stroke;
    }
    // Collects the parts that were really made, so `attached` holds no null entries.
    for (const InstancePtr& part :
         {stroke->startimage, InstancePtr(stroke->endimage), InstancePtr(stroke->startpoint),
          InstancePtr(stroke->endpoint)}) {
        if (part) {
            stroke->attached.push_back(part);
        }
    }
    return stroke;
}

// A plain disc without a touch handler, used by FinalLinePrototype for the caps of a stroke.
InstancePtr GuidePointPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                      const Options& options) const {
    auto item = std::make_shared<Instance>(seed, name);
    item->image =
        disc(scene, seed.startx, seed.starty, option<double>(options, "size", 32), kTrackColor);
    scene.bins().addToBin("actors", item);
    scene.bins().addToDisplayLevel(displaylevel, item->image);
    return item;
}

// Makes the green ball the player holds, with a disc in the trace colour below it.
InstancePtr TracePointStartPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                           const Options& options) const {
    auto ball = std::make_shared<TraceBall>(seed, name);
    ball->step = option<int>(options, "step", 1);
    ball->size = option<double>(options, "size", 30);
    ball->image = disc(scene, seed.startx, seed.starty, ball->size, {0, 1, 0, 1});
    // As large as the ball and so hidden at first. The touch handler moves only the ball's image,
    // so this disc stays at the start and shows once the ball has left, as the beginning of the
    // trace.
    auto under = disc(scene, seed.startx, seed.starty, ball->size, traceColorOf(scene));
    ball->subimages.push_back(under);
    ball->image->onTouch = ballHandler(scene.weak_from_this(), std::weak_ptr<TraceBall>(ball));
    Bins& bins = scene.bins();
    bins.addToBin("actors", ball);
    bins.addToDisplayLevel(displaylevel, ball->image);
    bins.addToDisplayLevel("displaylevel4", under);
    setInstance(*ball->image, ball);
    return ball;
}

// Makes the red end disc. It gets no touch handler.
InstancePtr TracePointEndPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                         const Options& options) const {
    auto end = std::make_shared<TraceEnd>(seed, name);
    end->step = option<int>(options, "step", 1);
    end->size = option<double>(options, "size", 30);
    end->image = disc(scene, seed.startx, seed.starty, end->size, {1, 0, 0, 1});
    // The dot is smaller than the red disc, 18 across for a size of 30, so a red ring remains
    // around it.
    auto dot = disc(scene, seed.startx, seed.starty, 0.6 * end->size, kTrackColor);
    auto under = disc(scene, seed.startx, seed.starty, end->size, traceColorOf(scene));
    end->subimages = {dot, under};
    Bins& bins = scene.bins();
    bins.addToBin("actors", end);
    // The trace-coloured disc lies in a level behind the red disc and its dot.
    bins.addToDisplayLevel("displaylevel4", under);
    // The red disc goes into the level before the dot, otherwise it would cover the dot.
    bins.addToDisplayLevel(displaylevel, end->image);
    bins.addToDisplayLevel(displaylevel, dot);
    return end;
}

// Draws no letter: the text travels on a marker whose image is a 10 x 10 rectangle.
InstancePtr BackgroundLetterPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                            const Options& options) const {
    auto marker = std::make_shared<TraceMarker>(seed, name);
    marker->text = option<std::string>(options, "text", "a");
    marker->image = engineOf(scene).display().newRect(nullptr, static_cast<float>(seed.startx),
                                                      static_cast<float>(seed.starty), 10, 10);
    scene.bins().addToBin("actors", marker);
    scene.bins().addToDisplayLevel(displaylevel, marker->image);
    return marker;
}

namespace {
// The points of a "linepath" option, skipping malformed ones.
std::vector<platform::Point> pathPoints(const Options& options) {
    // Since malformed points are dropped here, a path with a bad entry between two good ones still
    // counts as two points for the callers.
    std::vector<platform::Point> points;
    const auto path = options.find("linepath");
    if (path == options.end() || !path->is_array()) {
        return points;
    }
    for (const auto& p : *path) {
        if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number()) {
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
    }
    return points;
}

// A grey arrow of shaft width w from 0 to 30 along its axis and head 3 w wide from 30 to the
// tip at 50, centred on `from` and facing `to`.
std::shared_ptr<platform::Polygon> greyArrow(SceneContext& scene, platform::Point from,
                                             platform::Point to, float w) {
    // The outline is built pointing along positive y and then turned towards `to`. Its length
    // stays 50 however far away `to` is; only the width follows `w`: 10 gives a shaft from -5 to 5
    // and a head from -15 to 15.
    auto arrow = engineOf(scene).display().newPolygon(nullptr, from.x, from.y,
                                                      {{-w / 2, 0},
                                                       {-w / 2, 30},
                                                       {-1.5f * w, 30},
                                                       {0, 50},
                                                       {1.5f * w, 30},
                                                       {w / 2, 30},
                                                       {w / 2, 0}});
    arrow->setFillColor(0.4f, 0.4f, 0.4f);
    objectTargetFace(*arrow, to);
    return arrow;
}
}  // namespace

InstancePtr LineArrowPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                     const Options& options) const {
    const std::vector<platform::Point> points = pathPoints(options);
    // Only the first two points matter: the place of the arrow and the point it faces. With fewer
    // nothing is created and the result is null.
    if (points.size() < 2) {
        platform::logLine("An arrow needs a path of two points");
        return nullptr;
    }
    auto arrow = std::make_shared<Instance>(seed, name);
    arrow->image = greyArrow(scene, points[0], points[1],
                             static_cast<float>(option<double>(options, "linewidth", 10)));
    scene.bins().addToBin("guidelines", arrow);
    scene.bins().addToDisplayLevel(displaylevel, *arrow);
    return arrow;
}

InstancePtr GuideLinePrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                     const Options& options) const {
    const std::vector<platform::Point> points = pathPoints(options);
    // At least two points are needed, as the last two set the place and direction of the arrow and
    // the line takes all but the last.
    if (points.size() < 2) {
        platform::logLine("A guide line needs a path of two points");
        return nullptr;
    }
    const auto w = static_cast<float>(option<double>(options, "linewidth", 10));
    auto guide = std::make_shared<Instance>(seed, name);
    // Through every point but the last; the arrow head points at the last.
    auto line = engineOf(scene).display().newLine(
        nullptr, std::vector<platform::Point>(points.begin(), points.end() - 1));
    line->strokeColor = {0.4f, 0.4f, 0.4f, 1};
    line->strokeWidth = w;
    guide->image = line;
    // For points A, B, C the line runs from A to B, and the arrow stands on B facing C.
    guide->subimages = {greyArrow(scene, points[points.size() - 2], points.back(), w)};
    Bins& bins = scene.bins();
    bins.addToBin("guidelines", guide);
    bins.addToDisplayLevel(displaylevel, *guide);
    bins.addToDisplayLevel(displaylevel, *guide, true);
    return guide;
}

// Makes a hint arrow that fades in, fades out and removes itself.
InstancePtr LineSegmentPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                       const Options& options) const {
    const auto path = options.find("linepath");
    if (path == options.end() || !path->is_array() || path->size() < 2) {
        platform::logLine("A hint arrow needs a path of two points");
        return nullptr;
    }
    // Unlike pathPoints this skips nothing: the first two entries must both be well formed or no
    // arrow is made, and later entries are ignored.
    const auto pointAt = [&path](std::size_t i) {
        const auto& p = (*path)[i];
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) {
            return std::optional<platform::Point>{};
        }
        return std::optional<platform::Point>{{p[0].get<float>(), p[1].get<float>()}};
    };
    const auto from = pointAt(0);
    const auto to = pointAt(1);
    if (!from || !to) {
        platform::logLine("A hint arrow needs a path of two points");
        return nullptr;
    }
    const auto s = static_cast<float>(option<double>(options, "size", 40));
    const double delay = option<double>(options, "delay", 100);
    platform::Engine& engine = engineOf(scene);
    auto arrow = std::make_shared<Instance>(seed, name);
    // With size 40 the shaft is 20 wide and 40 long, the head is 40 wide, and the tip lies at 48.
    auto polygon = engine.display().newPolygon(
        nullptr, from->x, from->y,
        {{-s / 4, 0}, {-s / 4, s}, {-s / 2, s}, {0, 1.2f * s}, {s / 2, s}, {s / 4, s}, {s / 4, 0}});
    polygon->setFillColor(1, 0, 1);
    polygon->setStrokeColor(1, 0, 1);
    polygon->strokeWidth = 2;
    // Starts invisible, so nothing shows during the delay.
    polygon->alpha = 0;
    objectTargetFace(*polygon, *to);
    arrow->image = polygon;
    Bins& bins = scene.bins();
    bins.addToBin("guidelines", arrow);
    bins.addToDisplayLevel(displaylevel, polygon);
    platform::Transitions& transitions = engine.transitions();
    transitions.to(polygon, {.alpha = 1.0f, .time = 100, .delay = delay});
    const std::weak_ptr<SceneContext> weakScene = scene.weak_from_this();
    const std::weak_ptr<Instance> weakArrow = arrow;
    // The second fade starts when the first has ended. With the default delay of 100 the arrow
    // appears from 100 to 200 ms, fades until 250 and is then removed. The callback holds scene
    // and arrow weakly, so a pending transition does not keep them alive.
    transitions.to(polygon,
                   {.alpha = 0.0f,
                    .time = 50,
                    .delay = delay + 100,
                    .onComplete = [weakScene, weakArrow](const platform::DisplayObjectPtr&) {
                        removeThrough(weakScene, weakArrow);
                    }});
    return arrow;
}

// Makes a striped horizontal line that starts at the seed's position and runs one screen width to
// the right, so it spans the whole screen only from x = 0. The options are not used.
InstancePtr TraceLinesPrototype::make(SceneContext& scene, const InstanceSeed& seed,
                                      const Options&) const {
    const Globals& g = globalsOf(scene);
    auto item = std::make_shared<Instance>(seed, name);
    const auto x = static_cast<float>(seed.startx);
    const auto y = static_cast<float>(seed.starty);
    auto line =
        engineOf(scene).display().newLine(nullptr, {{x, y}, {x + static_cast<float>(g.Width_), y}});
    line->strokeWidth = 10;
    line->setStrokeColor(0.8f, 0.8f, 0.8f);
    line->effect = platform::FillEffect::Stripes;
    item->image = line;
    scene.bins().addToBin("tracelines", item);
    scene.bins().addToDisplayLevel(displaylevel, line);
    return item;
}

std::shared_ptr<ObjectList> makeGame3List(Scene& scene) {
    auto list = std::make_shared<ObjectList>(kGame3ListName, scene);
    // These three are made first because the stroke prototype takes them to build its caps, ball
    // and end. They must also be added to the list: loadWith reaches them through weak pointers,
    // and the list's shared pointers keep them alive.
    auto guide = std::make_shared<GuidePointPrototype>();
    auto start = std::make_shared<TracePointStartPrototype>();
    auto end = std::make_shared<TracePointEndPrototype>();
    list->add(std::make_shared<FinalLinePrototype>(guide, start, end));
    list->add(guide);
    list->add(start);
    list->add(end);
    list->add(std::make_shared<BackgroundLetterPrototype>());
    list->add(std::make_shared<LineSegmentPrototype>());
    list->add(std::make_shared<LineArrowPrototype>());
    list->add(std::make_shared<GuideLinePrototype>());
    list->add(std::make_shared<BarrierBoxPrototype>());
    list->add(std::make_shared<StarBurstPrototype>("starexplode1", kActorBurst));
    list->add(std::make_shared<TraceLinesPrototype>());
    return list;
}

void registerGame3List(ObjectListRegistry& registry) {
    registry.add(kGame3ListName, [](Scene& scene) { return makeGame3List(scene); });
}

}  // namespace app
