/*
 * Builds the pieces of an on-screen editor for letter strokes and writes the finished strokes out
 * as a letter path. makeBuilderPiece finds a factory by name in the scene's actor list, and the
 * new piece's loadimage creates its display object and enters it in the bins. Pieces find each
 * other by id in the "actors" bin, so a start point must exist before its end point, which in turn
 * makes the middle points and the curve. Drags leave here as observer reports, while button taps
 * call the TraceBuilderHost scene. The export reads the points' current positions, measured
 * against the template letter.
 */
#include "objects/actors/game3builder.hpp"

#include <algorithm>

#include "globals.hpp"
#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/letterintro.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/background/star_body.hpp"
#include "objects/background/star_burst.hpp"
#include "platform/core/font_names.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"

namespace app {
namespace {

constexpr float kPointRadius = 15;
constexpr float kButtonTextSize = 40;
constexpr platform::Color kStartColor{1, 0, 1, 1};
constexpr platform::Color kMidColor{0, 1, 0, 1};
constexpr platform::Color kEndColor{1, 1, 0, 1};
constexpr platform::Color kLabelColor{0, 1, 0, 1};
constexpr int kStarTopSpeed = 200;

// Null when the scene is no TraceBuilderHost; callers then fall back to step 1, no strokes or a
// tap without effect.
TraceBuilderHost* hostOf(SceneContext& scene) {
    return dynamic_cast<TraceBuilderHost*>(scene.scene());
}

int currentStepOf(SceneContext& scene) {
    const TraceBuilderHost* host = hostOf(scene);
    return host ? host->currentStep() : 1;
}

// The point of that id among the actors, or null.
BuilderPointPtr pointById(SceneContext& scene, const Options& id) {
    // An option that was not passed arrives here as an empty value, so this also covers a missing
    // "start" or "endpoint".
    if (!id.is_string()) {
        return nullptr;
    }
    const auto& actors = scene.bins().bin("actors");
    const auto found = actors.find(id.get<std::string>());
    // The cast gives null when the id belongs to an actor that is not a point, so callers have one
    // failure to test for.
    return found == actors.end() ? nullptr : std::dynamic_pointer_cast<BuilderPoint>(found->second);
}

// The image wins over startx and starty because the two can differ: a small letter's picture is
// placed at 0.725 of the height while its starty stays as given. The start position serves only
// pieces without an image.
platform::Point positionOf(const Instance& piece) {
    if (piece.image) {
        return {piece.image->x, piece.image->y};
    }
    return {static_cast<float>(piece.startx), static_cast<float>(piece.starty)};
}

std::shared_ptr<platform::Text> buttonText(SceneContext& scene, const std::string& text, double x,
                                           double y) {
    return engineOf(scene).display().newText(nullptr, text, static_cast<float>(x),
                                             static_cast<float>(y), platform::kSystemFont,
                                             kButtonTextSize);
}

// The piece named "letter", or null.
std::shared_ptr<BuilderLetter> templateOf(SceneContext& scene) {
    // Takes the first match in the bin's order; further letters would not affect the export.
    for (const auto& [id, member] : scene.bins().instancenames("letter")) {
        if (auto letter = std::dynamic_pointer_cast<BuilderLetter>(member)) {
            return letter;
        }
    }
    return nullptr;
}

}  // namespace

// Small letters get half the size of the others and a fixed height on the screen. With Height_
// 1000 a small letter has size 450 and y 725; a frame 300 high is then scaled by 450 / 300 = 1.5.
// The export divides by this same size, so changing it here changes the exported numbers.
void BuilderLetter::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    text = option<std::string>(passed, "text", "a");
    const bool small = in_array(text, g.g_smallletters);
    size = (small ? 0.45 : 0.9) * g.Height_;
    const double y = small ? 0.725 * g.Height_ : starty;
    if (auto frame = sheetFrame(scene, kLettersSheet, text)) {
        frame->x = static_cast<float>(startx);
        frame->y = static_cast<float>(y);
        // A frame without height keeps its own scale, which avoids a division by zero.
        if (frame->height() > 0) {
            frame->xScale = frame->yScale = static_cast<float>(round(size / frame->height(), 6));
        }
        image = frame;
    } else {
        starty = y;  // the export measures from here
    }
    // The letter joins "actors" even without a picture, since its text, size and position still
    // count; only the display level needs an image.
    scene.bins().addToBin("actors", shared_from_this());
    if (image) {
        scene.bins().addToDisplayLevel("displaylevel4", *this);
    }
}

// Shared by start, middle and end points. The circle has to exist before the display level is
// filled, and the bin entry is what lets pointById find the point afterwards.
void BuilderPoint::loadimage(SceneContext& scene) {
    auto circle = engineOf(scene).display().newCircle(nullptr, static_cast<float>(startx),
                                                      static_cast<float>(starty), kPointRadius);
    circle->setFillColor(color);
    image = circle;
    // Read once, at creation: a later change of the scene's step leaves this point with the stroke
    // it was made for.
    step = currentStepOf(scene);
    Bins& bins = scene.bins();
    bins.addToBin("actors", shared_from_this());
    // This tests the name given to the constructor, "tracemid", not the factory name
    // "tracemidpoint".
    if (name == "tracemid") {
        bins.addToBin("midpoints", shared_from_this());
    }
    bins.addToDisplayLevel("displaylevel3", *this);
}

BuilderEndPoint::BuilderEndPoint() : BuilderPoint("traceend", kEndColor) {}

// Completing a stroke happens here: the end point makes the middle points and then the line. The
// base call comes first because it gives this point its image, which positionOf reads, and its
// place in "actors", where the line looks it up.
void BuilderEndPoint::loadimage(SceneContext& scene) {
    BuilderPoint::loadimage(scene);
    startpoint = pointById(scene, passed.value("start", Options()));
    // The end point is already on the display by now and stays there, without middle points or a
    // line.
    if (!startpoint) {
        platform::logLine("Trace builder: an end point without its start point");
        return;
    }
    // A count of zero or less is raised to 1, which also keeps the divisor below from being zero.
    const int n = std::max(1, option<int>(passed, "points", 1));
    const platform::Point s = positionOf(*startpoint);
    const platform::Point e = positionOf(*this);
    Options mids = Options::array();
    for (int k = 1; k <= n; ++k) {
        // Spaces the middle points evenly from the start up to halfway. For n = 2 the fractions
        // are 0.25 and 0.5, so between x 100 and x 300 they land at 150 and 200.
        const double f = static_cast<double>(k) / (2.0 * n);
        auto mid = std::dynamic_pointer_cast<BuilderPoint>(
            makeBuilderPiece(scene, "tracemidpoint", s.x + f * (e.x - s.x), s.y + f * (e.y - s.y)));
        // Null when the factory is missing or makes something other than a point; such a point is
        // left out of both lists, which keeps them in step.
        if (mid) {
            midpoints.push_back(mid);
            mids.push_back(mid->id);
        }
    }
    // Only ids are passed, and the line resolves them in "actors", so it has to be made after all
    // its points. Its shape comes from them, not from the position given here.
    makeBuilderPiece(scene, "lineconnect", startx, starty,
                     {{"start", startpoint->id}, {"mids", mids}, {"endpoint", id}});
}

// More middle points mean finer sampling: 0.06 for one, 0.05 for two, and the floor of 0.01 from
// six upwards. Without the floor the step would reach zero at seven and the sampling loop would
// not end.
double builderSampleStep(std::size_t midpoints) {
    return std::max(0.01, 0.07 - 0.01 * static_cast<double>(midpoints));
}

std::vector<double> builderSampleTimes(std::size_t midpoints) {
    const double s = builderSampleStep(midpoints);
    std::vector<double> times;
    for (double t = 0; t <= 1; t += s) {
        times.push_back(t);
    }
    // The steps rarely land on 1, so it is appended to make the curve finish on its end point.
    // With one middle point the loop gives 0 to 0.96 in steps of 0.06, 17 values, and this makes
    // 18.
    times.push_back(1);
    return times;
}

// Turns the point ids into a sampled curve. Middle points that cannot be found are skipped, but
// without a start or end the line gets no image and enters no bin.
void BuilderLine::loadimage(SceneContext& scene) {
    startpoint = pointById(scene, passed.value("start", Options()));
    endpoint = pointById(scene, passed.value("endpoint", Options()));
    for (const auto& mid : passed.value("mids", Options::array())) {
        if (auto point = pointById(scene, mid)) {
            midpoints.push_back(point);
        }
    }
    if (!startpoint || !endpoint) {
        platform::logLine("Trace builder: a stroke line without its start or end point");
        return;
    }
    // The order start, middle points, end sets the direction of the curve: path(0) belongs to the
    // start and path(1) to the end.
    std::vector<BuilderPointPtr> controls{startpoint};
    controls.insert(controls.end(), midpoints.begin(), midpoints.end());
    controls.push_back(endpoint);
    std::vector<float> xs, ys;
    const auto self = std::static_pointer_cast<BuilderLine>(shared_from_this());
    for (const BuilderPointPtr& point : controls) {
        const platform::Point at = positionOf(*point);
        xs.push_back(at.x);
        ys.push_back(at.y);
        // The link back lets code that holds a point reach its stroke. A point used by a second
        // line would then refer to that later one.
        point->line = self;
    }
    // The curve is built from the coordinates as they are now; moving a point afterwards does not
    // change path, linepoints or the drawn line.
    path = Transforms::curve(std::move(xs), std::move(ys));
    std::vector<platform::Point> samples;
    for (const double t : builderSampleTimes(midpoints.size())) {
        const platform::Point p = path(t);
        samples.push_back(p);
        // Stored flat, x then y: sample i is at 2i and 2i + 1, so 18 samples fill 36 entries.
        linepoints.push_back(p.x);
        linepoints.push_back(p.y);
    }
    auto polyline = engineOf(scene).display().newLine(nullptr, std::move(samples));
    polyline->strokeWidth = 15;
    polyline->setStrokeColor(1, 0, 0);
    image = polyline;
    Bins& bins = scene.bins();
    bins.addToBin("actors", self);
    bins.addToBin("lines", self);
    bins.addToDisplayLevel("displaylevel4", *this);
}

void BuilderGuideLine::loadimage(SceneContext& scene) {
    const auto x = static_cast<float>(startx);
    const auto y = static_cast<float>(starty);
    // Runs one screen width to the right of the start position, so it spans the whole screen only
    // when startx is 0.
    auto line = engineOf(scene).display().newLine(
        nullptr, {{x, y}, {x + static_cast<float>(globalsOf(scene).Width_), y}});
    line->strokeWidth = 10;
    line->setStrokeColor(0.8f, 0.8f, 0.8f);
    image = line;
    scene.bins().addToBin("tracelines", shared_from_this());
    scene.bins().addToDisplayLevel("displaylevel5", *this);
}

// One class serves three buttons, told apart by kind. The handlers hold the scene weakly, so a tap
// after the scene is gone does nothing.
void BuilderButton::loadimage(SceneContext& scene) {
    const std::weak_ptr<SceneContext> weak = scene.weak_from_this();
    step = option<int>(passed, "step", 1);
    const char* fallback =
        kind == Kind::AddStep ? "Add Step" : (kind == Kind::Export ? "Export" : nullptr);
    // A passed text wins; otherwise the label is fixed for AddStep and Export, and a step button
    // shows its number, such as "step 3".
    const std::string label =
        option<std::string>(passed, "text", fallback ? fallback : "step " + std::to_string(step));
    auto text = buttonText(scene, label, startx, starty);
    text->setFillColor(kLabelColor);
    image = text;
    Bins& bins = scene.bins();
    bins.addToBin("actors", shared_from_this());
    bins.addToDisplayLevel("displaylevel2", *this);
    switch (kind) {
        case Kind::Step: {
            text->onTouch = recordTapHandler(weak, text, [weak](FunctionRecord& self) {
                const auto context = weak.lock();
                if (TraceBuilderHost* host = context ? hostOf(*context) : nullptr) {
                    // The step is read from the record at the time of the tap. The cast relies on
                    // the label being tied to this button.
                    host->initiateStep(static_cast<BuilderButton&>(self).step);
                }
            });
            // Placed by the measured label, so longer texts push it further out: a label 200 wide
            // puts the plus 120 to the right of startx.
            auto plus = buttonText(scene, " + ", startx + 0.6 * text->width(), starty);
            // The plus is a second object of the same button, so it is tied to this record as
            // well.
            setInstance(*plus, shared_from_this());
            plus->onTouch = recordTapHandler(weak, plus, [weak](FunctionRecord&) {
                const auto context = weak.lock();
                if (TraceBuilderHost* host = context ? hostOf(*context) : nullptr) {
                    host->plusStep();
                }
            });
            subimages.push_back(plus);
            bins.addToDisplayLevel("displaylevel2", plus);
            // Making a step button also starts its step, without waiting for a tap.
            if (TraceBuilderHost* host = hostOf(scene)) {
                host->initiateStep(step);
            }
            break;
        }
        case Kind::AddStep:
            text->onTouch = recordTapHandler(weak, text, [weak](FunctionRecord&) {
                const auto context = weak.lock();
                if (!context || context->cleaned()) {
                    return;
                }
                // The new button's place follows from its number: step 2 sits at y 200, step 3 at
                // 250.
                const int next = currentStepOf(*context) + 1;
                const Globals& g = globalsOf(*context);
                makeBuilderPiece(*context, "stepbutton", g.Width_ - 150, 100 + 50 * next,
                                 {{"step", next}});
            });
            break;
        case Kind::Export:
            text->onTouch = recordTapHandler(weak, text, [weak](FunctionRecord&) {
                if (const auto context = weak.lock(); context && !context->cleaned()) {
                    writeLetterPathExport(*context);
                }
            });
            break;
    }
}

// Hidden static walls along three sides of a box, plus a disc. For a box of 400 by 300 at (500,
// 400) the walls are at y 250, x 300 and x 700; the side at y 550 stays open. The disc ignores the
// box and takes its place and radius from the screen width.
void BuilderBarrier::loadimage(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    platform::Engine& engine = engineOf(scene);
    const auto x = static_cast<float>(startx);
    const auto y = static_cast<float>(starty);
    const auto width = static_cast<float>(option<double>(passed, "width", 100));
    const auto height = static_cast<float>(option<double>(passed, "height", 100));
    const auto self = shared_from_this();
    // Hides an object, ties it to this piece and gives it a body that does not move but that other
    // bodies can hit.
    const auto wall = [&](platform::DisplayObjectPtr object, platform::BodyShape shape) {
        object->isVisible = false;
        setInstance(*object, self);
        engine.physics().addBody(object, {.type = platform::BodyType::Static, .shape = shape});
        return object;
    };
    image = engine.display().newRect(nullptr, x, y - height / 2, width, 10);
    subimages.push_back(engine.display().newRect(nullptr, x - width / 2, y, 10, height));
    subimages.push_back(engine.display().newRect(nullptr, x + width / 2, y, 10, height));
    const auto radius = static_cast<float>(0.095 * g.Width_);
    subimages.push_back(engine.display().newCircle(nullptr, static_cast<float>(0.014 * g.Width_),
                                                   static_cast<float>(0.07 * g.Width_), radius));
    Bins& bins = scene.bins();
    bins.addToBin("actors", self);
    bins.addToDisplayLevel("displaylevel2", *this);
    bins.addToDisplayLevel("displaylevel2", *this, true);
    // Bodies once on the display, where they take the objects' content positions.
    wall(image, platform::BodyShape::objectSize());
    // The indexes depend on the order of the push_backs above: left wall, right wall, disc. The
    // disc needs its own shape, with the radius it was drawn with.
    wall(subimages[0], platform::BodyShape::objectSize());
    wall(subimages[1], platform::BodyShape::objectSize());
    wall(subimages[2], platform::BodyShape::circle(radius));
}

void BuilderStar::loadimage(SceneContext& scene) {
    // Kept because logic() is called without a scene; it is weak, so the star does not keep the
    // scene alive.
    scene_ = scene.weak_from_this();
    auto star = makeTintedStar(scene, InstanceSeed{id, startx, starty}, 1);
    const double scale = myRand(globalsOf(scene).rng, 0.4, 1);
    star->xScale = star->yScale = static_cast<float>(scale);
    image = star;
    scene.bins().addToBin("actors", shared_from_this());
    scene.bins().addToDisplayLevel("displaylevel1", *this);
    // The body comes last, when the star has its random scale and is on the display.
    addStarBody(engineOf(scene).physics(), star);
}

void BuilderStar::logic() {
    if (const auto scene = scene_.lock()) {
        stepStarBurst(*scene, *this, logictimer, kStarTopSpeed);
    }
}

// The lookup goes through the scene's own actor list, so the same name can yield another class in
// another scene. A scene without such a list, or a name not in it, is logged and gives null, which
// callers must expect.
InstancePtr makeBuilderPiece(SceneContext& scene, std::string_view factory, double x, double y,
                             Options options) {
    const Scene* owner = scene.scene();
    const FunctionFactory function = owner && owner->objects() && owner->objects()->actors
                                         ? owner->objects()->actors->findFunction(factory)
                                         : FunctionFactory{};
    if (!function) {
        platform::logLine("Trace builder: no piece " + std::string(factory));
        return nullptr;
    }
    return scene.transforms().loadInstance(function, x, y, std::move(options));
}

// The point must have its image first, so call this after loadimage. The handler does not move the
// point; it turns each touch phase into a report and leaves the reaction to whoever observes it.
void giveDragHandler(SceneContext& scene, BuilderPoint& point) {
    if (!point.image) {
        return;
    }
    const std::weak_ptr<SceneContext> weak = scene.weak_from_this();
    point.image->onTouch =
        tableListener(weak, point.image,
                      [weak](FunctionRecord& self, platform::DisplayObject& object,
                             const platform::TouchEvent& event) {
                          const auto context = weak.lock();
                          platform::Stage& stage = engineOf(*context).stage();
                          ObserverReport report;
                          report.event = event;
                          report.target = self.shared_from_this();
                          std::string type;
                          switch (event.phase) {
                              case platform::TouchPhase::Began:
                                  // With the focus set, later moves of this touch still reach the
                                  // disc when the finger runs ahead of it.
                                  stage.setFocus(object.shared_from_this(), event.id);
                                  type = "touch_start";
                                  report.message = "Touch Started";
                                  break;
                              case platform::TouchPhase::Moved:
                                  type = "touch_move";
                                  report.message = "Touch Moving";
                                  break;
                              case platform::TouchPhase::Ended:
                              // A cancelled touch ends the drag just like a lifted finger;
                              // otherwise the focus would stay on this point.
                              case platform::TouchPhase::Cancelled:
                                  type = "touch_end";
                                  report.message = "Touch Tapped";
                                  stage.clearFocus(event.id);
                                  break;
                          }
                          context->bins().reportToObserver(type, std::move(report));
                          return true;
                      });
}

// Stops the reports while the point stays on the display; a second call changes nothing.
void takeDragHandler(BuilderPoint& point) {
    if (point.image) {
        point.image->onTouch = nullptr;
    }
}

// Gives every point as an offset from the letter's centre in units of its size, so the result does
// not depend on the screen. With centre (500, 725) and size 450, a point at (590, 635) becomes
// (0.2, -0.2).
std::string letterPathExport(SceneContext& scene) {
    const Globals& g = globalsOf(scene);
    std::string key = "a";
    // These defaults match the size and height BuilderLetter gives a small letter, so an export
    // without a template keeps the same scale.
    double size = 0.45 * g.Height_;
    platform::Point centre{static_cast<float>(g.Width_ / 2), static_cast<float>(0.725 * g.Height_)};
    if (const auto letter = templateOf(scene)) {
        key = letter->text;
        size = letter->size;
        centre = positionOf(*letter);
    }
    LetterStrokes strokes;
    if (const TraceBuilderHost* host = hostOf(scene)) {
        // Strokes come out in the order of the host's steps; a step without points still yields an
        // empty stroke.
        for (const auto& [step, points] : host->strokeSteps()) {
            LetterStroke stroke;
            for (const BuilderPointPtr& point : points) {
                const platform::Point at = positionOf(*point);
                stroke.push_back({(at.x - centre.x) / size, (at.y - centre.y) / size});
            }
            strokes.push_back(std::move(stroke));
        }
    }
    return LetterPaths::format(key, strokes);
}

bool writeLetterPathExport(SceneContext& scene) {
    const auto letter = templateOf(scene);
    // The fallback has to equal the one in letterPathExport, or the file name and the key inside
    // would differ.
    const std::string key = letter ? letter->text : "a";
    return engineOf(scene).files().writeDocumentAtomic(key + kLetterPathExportExtension,
                                                       letterPathExport(scene));
}

// The names are a contract: makeBuilderPiece asks for "tracemidpoint", "lineconnect" and
// "stepbutton" by string, and a renamed entry would only show up as a log line and a null piece.
// Several names also exist in the tracing game's list, where they make different classes.
std::shared_ptr<ObjectList> makeGame3BuilderList(Scene& scene) {
    auto list = std::make_shared<ObjectList>(kGame3BuilderListName, scene);
    list->add("backgroundletter", [] { return std::make_shared<BuilderLetter>(); });
    list->add("tracepointstart",
              [] { return std::make_shared<BuilderPoint>("tracestart", kStartColor); });
    list->add("tracepointend", [] { return std::make_shared<BuilderEndPoint>(); });
    list->add("tracemidpoint",
              [] { return std::make_shared<BuilderPoint>("tracemid", kMidColor); });
    list->add("lineconnect", [] { return std::make_shared<BuilderLine>(); });
    list->add("tracelines", [] { return std::make_shared<BuilderGuideLine>(); });
    list->add("stepbutton",
              [] { return std::make_shared<BuilderButton>(BuilderButton::Kind::Step); });
    list->add("stepbuttonadd",
              [] { return std::make_shared<BuilderButton>(BuilderButton::Kind::AddStep); });
    list->add("exportbutton",
              [] { return std::make_shared<BuilderButton>(BuilderButton::Kind::Export); });
    list->add("barrierbox", [] { return std::make_shared<BuilderBarrier>(); });
    list->add("starexplode1", [] { return std::make_shared<BuilderStar>(); });
    return list;
}

void registerGame3BuilderList(ObjectListRegistry& registry) {
    // Only the recipe is registered; a list is built when the registry calls it with a scene.
    registry.add(kGame3BuilderListName, [](Scene& scene) { return makeGame3BuilderList(scene); });
}

}  // namespace app
