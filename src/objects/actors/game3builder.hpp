// The trace builder's pieces (the object list "objects.actors.game3builder"), all function-style
// factories: the letter template, the start, end and midpoints of strokes, the stroke lines, the
// writing guide lines, the step, "Add Step" and "Export" buttons; and, made by nothing, the
// physics walls "barrierbox" and the star "starexplode1"; the game-object template's fields and
// checks serve the list.
//
// Pieces that refer to other pieces take their ids among the options: `start` (the start point's
// id) and `points` for an end point; `start`, `mids` (ids in order) and `endpoint` for a line.
// "Export" writes the finished strokes as one entry of the tracing game's letter-path table, in
// that table's own form (LetterPaths::format), to "<key>.txt" in the documents directory.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/function_factory.hpp"
#include "logic/letter_paths.hpp"
#include "objects/list_registry.hpp"
#include "objects/weapons/game_object.hpp"
#include "platform/core/geometry.hpp"

namespace app {

inline constexpr const char* kGame3BuilderListName = "objects.actors.game3builder";
inline constexpr const char* kLetterPathExportExtension = ".txt";

class BuilderPoint;
using BuilderPointPtr = std::shared_ptr<BuilderPoint>;

// What the pieces read from and call on the builder scene they are made in.
class TraceBuilderHost {
  public:
    virtual ~TraceBuilderHost() = default;
    virtual int currentStep() const = 0;
    virtual void initiateStep(int n) = 0;
    // The "+" of a step button, on the current step.
    virtual void plusStep() = 0;
    // Step number -> the finished stroke's points: start, midpoints in order, end.
    virtual const std::map<int, std::vector<BuilderPointPtr>>& strokeSteps() const = 0;
};

// The defaults every piece of the list carries but the walls and the star: the game-object
// template's fields, which only checkDamage and checkTarget read.
class BuilderPiece : public FunctionRecord, public GameObjectFields {
  public:
    explicit BuilderPiece(std::string name) : FunctionRecord(std::move(name)) {
        giveListDefaults(*this);
    }
};

// The list's checkDamage is the template's second-element variant (a piece goes when its shield
// ends at exactly 0); its checkTarget is the template's.
inline constexpr DamageVariant kBuilderDamageVariant = DamageVariant::SecondElement;

// The template: the key's frame of the letter sheet at the height the tracing game draws it.
class BuilderLetter : public BuilderPiece {
  public:
    BuilderLetter() : BuilderPiece("letter") {}
    void loadimage(SceneContext& scene) override;
    std::string text;  // the letter key
    double size = 0;   // the drawn height
};

class BuilderLine;

// A start ("tracestart"), end ("traceend") or midpoint ("tracemid") of a stroke.
class BuilderPoint : public BuilderPiece {
  public:
    BuilderPoint(std::string name, platform::Color color)
        : BuilderPiece(std::move(name)), color(color) {}
    void loadimage(SceneContext& scene) override;
    platform::Color color;
    int step = 1;  // the builder's current step when it was made
    std::weak_ptr<BuilderLine> line;
};

// The end point makes the stroke's midpoints and its line.
class BuilderEndPoint : public BuilderPoint {
  public:
    BuilderEndPoint();
    void loadimage(SceneContext& scene) override;
    BuilderPointPtr startpoint;
    std::vector<BuilderPointPtr> midpoints;
};

// The stroke line: a polyline through samples of the Bezier curve of its points.
class BuilderLine : public BuilderPiece {
  public:
    BuilderLine() : BuilderPiece("line") {}
    void loadimage(SceneContext& scene) override;
    BuilderPointPtr startpoint;
    std::vector<BuilderPointPtr> midpoints;
    BuilderPointPtr endpoint;
    std::function<platform::Point(double)> path;
    std::vector<double> linepoints;  // x, y, x, y, ...
    int linedelta = 1;
};

// Sample step of a stroke line with n midpoints: 0.07 - 0.01 n, at least 0.01.
double builderSampleStep(std::size_t midpoints);
// t = 0, s, 2s, ... by repeated addition while t <= 1, then 1 once more.
std::vector<double> builderSampleTimes(std::size_t midpoints);

// A grey writing guide line from the position to _Width further right.
class BuilderGuideLine : public BuilderPiece {
  public:
    BuilderGuideLine() : BuilderPiece("tracelines") {}
    void loadimage(SceneContext& scene) override;
};

// "step N" with its " + ", "Add Step" or "Export".
class BuilderButton : public BuilderPiece {
  public:
    enum class Kind { Step, AddStep, Export };
    explicit BuilderButton(Kind kind) : BuilderPiece("stepbutton"), kind(kind) {}
    void loadimage(SceneContext& scene) override;
    Kind kind;
    int step = 1;
};

// Invisible static walls: a top bar (image) and two posts and a circle (subimages).
class BuilderBarrier : public FunctionRecord, public GameObjectFields {
  public:
    BuilderBarrier() : FunctionRecord("barrierbox") { team = 10; }
    void loadimage(SceneContext& scene) override;
};

// A tinted star with a kinematic sensor body that flies, grows, shrinks and removes itself.
class BuilderStar : public FunctionRecord {
  public:
    BuilderStar() : FunctionRecord("star1") { logictimer = 25; }
    void loadimage(SceneContext& scene) override;
    void logic() override;

  private:
    std::weak_ptr<SceneContext> scene_;
};

// Makes a piece of the scene's actor list through loadInstance; null (logged) when the list has
// no such piece.
InstancePtr makeBuilderPiece(SceneContext& scene, std::string_view factory, double x, double y,
                             Options options = Options::object());

// The drag handler of a point, installed and removed by the builder: reports "touch_start",
// "touch_move" and "touch_end" with the touch event (and the point as the report's target).
void giveDragHandler(SceneContext& scene, BuilderPoint& point);
void takeDragHandler(BuilderPoint& point);

// The export entry of the builder's finished strokes, relative to the template named "letter".
std::string letterPathExport(SceneContext& scene);
// Writes it to "<key>.txt" in the documents directory, replacing an earlier file atomically.
// False (logged by the file layer, naming the file) when it cannot be written.
bool writeLetterPathExport(SceneContext& scene);

std::shared_ptr<ObjectList> makeGame3BuilderList(Scene& scene);
void registerGame3BuilderList(ObjectListRegistry& registry);

}  // namespace app
