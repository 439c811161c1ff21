/*
 * Lets strokes be laid out by hand over a template letter. Background taps go from `runGame` to
 * `placePoint`, which makes a start point on the first tap and an end point with its midpoints on
 * the second, then files them in `steps` under the current `step`. From then on `initiateStep`
 * gives that step's points drag handlers, and `dragPoint` redraws the line after each move.
 * `createsteps` tells the two modes apart, while a separate key handler swaps the template.
 */
#include "scenes/game3builder.hpp"

#include <algorithm>

#include "globals.hpp"
#include "images/sheet_registry.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "objects/actors/letterintro.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

constexpr const char* kFirstKey = "c-o";

bool isShift(const std::string& key) {
    return key == "left shift" || key == "right shift";
}

Options idsOf(const std::vector<BuilderPointPtr>& points) {
    Options ids = Options::array();
    for (const BuilderPointPtr& point : points) {
        ids.push_back(point->id);
    }
    return ids;
}

}  // namespace

Game3BuilderScene::Game3BuilderScene(SceneContext& context)
    : Scene(context, FrameStep::TraceBuilder) {
    makeObjects("game3builder");
}

// The handler lives in the engine, not in the scene, so it is removed here too in case `clean` has
// not run. A second removal does nothing.
Game3BuilderScene::~Game3BuilderScene() {
    removeKeyHandler();
}

InstancePtr Game3BuilderScene::make(std::string_view factory, double x, double y, Options options) {
    return makeBuilderPiece(parent(), factory, x, y, std::move(options));
}

void Game3BuilderScene::load() {
    const Globals& g = services().globals;
    for (const char* bin : {"midpoints", "lines", "tracelines"}) {
        bins().makeBin(bin);
    }
    backimage = std::dynamic_pointer_cast<BuilderLetter>(
        make("backgroundletter", g.Width_ / 2, g.Height_ / 2, {{"text", kFirstKey}}));
    make("stepbuttonadd", g.Width_ - 150, 50);
    make("stepbutton", g.Width_ - 150, 150, {{"step", 1}});
    make("exportbutton", g.Width_ - 150, g.Height_ - 100);
    for (const double fy : {0.05, 0.5, 0.95}) {
        make("tracelines", 0, fy * g.Height_);
    }
    registerRuntime();
    registerCollision();
    const std::weak_ptr<Scene> weak = weak_from_this();
    // The engine keeps this callback, so it holds the scene weakly; once the scene is gone or
    // retired, keys are reported as not handled.
    keyHandler_ = services().engine.keys().add([weak](const platform::KeyEvent& event) {
        const auto self = std::static_pointer_cast<Game3BuilderScene>(weak.lock());
        return self && !self->retired() && self->onKey(event);
    });
    unpause();
}

// Takes the drag handlers from the points of every step before giving them to those of step n, so
// one step can be moved at a time. A step with no points yet opens the background for taps
// instead.
void Game3BuilderScene::initiateStep(int n) {
    step = n;
    for (const auto& [number, points] : steps) {
        for (const BuilderPointPtr& point : points) {
            takeDragHandler(*point);
        }
    }
    const auto found = steps.find(n);
    if (found == steps.end()) {
        bins().startBackgroundTouch();
        createsteps = true;
        return;
    }
    createsteps = false;
    for (const BuilderPointPtr& point : found->second) {
        giveDragHandler(parent(), *point);
    }
}

// Raises the step's midpoint count, which starts from a default of 1, so the first call gives 2
// and the next 3. A step already placed is discarded, because its midpoints were made for the old
// count.
void Game3BuilderScene::plusStep() {
    const auto count = steppoints.find(step);
    steppoints[step] = (count == steppoints.end() ? 1 : count->second) + 1;
    const auto finished = steps.find(step);
    if (finished == steps.end()) {
        return;
    }
    // The points are moved out first, so they outlive the map entry that is erased next.
    const std::vector<BuilderPointPtr> points = std::move(finished->second);
    steps.erase(finished);
    for (const BuilderPointPtr& point : points) {
        bins().removeItem(point->line.lock());
        bins().removeItem(point);
    }
    // With the entry gone, this finds no step and turns background taps on again.
    initiateStep(step);
}

void Game3BuilderScene::runGame() {
    if (bins().observerNumber() == 0) {
        return;
    }
    // Copies: placing and redrawing post no reports, but they may change the mailbox's lists.
    const std::vector<ObserverReport> taps = bins().observer("back_touch_tap");
    for (const ObserverReport& tap : taps) {
        if (!createsteps || retired()) {
            break;  // a finished step ignores further taps
        }
        if (tap.event) {
            placePoint(bins().displaygroup()->contentToLocal({tap.event->x, tap.event->y}));
        }
    }
    const std::vector<ObserverReport> moves = bins().observer("touch_move");
    for (const ObserverReport& move : moves) {
        dragPoint(move);
    }
}

// The first tap merely stores a start point in `prevletterpoints`; the second uses it up and
// closes the background to further taps.
void Game3BuilderScene::placePoint(platform::Point at) {
    if (prevletterpoints.empty()) {
        if (auto start =
                std::dynamic_pointer_cast<BuilderPoint>(make("tracepointstart", at.x, at.y))) {
            prevletterpoints = {start};
        }
        return;
    }
    const BuilderPointPtr start = prevletterpoints.front();
    const auto count = steppoints.find(step);
    // The same default of 1 as in `plusStep`; the two must agree.
    const int midpoints = count == steppoints.end() ? 1 : count->second;
    auto end = std::dynamic_pointer_cast<BuilderEndPoint>(
        make("tracepointend", at.x, at.y, {{"start", start->id}, {"points", midpoints}}));
    prevletterpoints.clear();
    bins().stopBackgroundTouch();
    createsteps = false;
    if (end) {
        // Kept in path order: start, midpoints, end.
        std::vector<BuilderPointPtr> points{start};
        points.insert(points.end(), end->midpoints.begin(), end->midpoints.end());
        points.push_back(end);
        steps[step] = std::move(points);
    }
    // If no end point was made, nothing was filed, so this reopens the background and the step can
    // be tapped afresh.
    initiateStep(step);
}

void Game3BuilderScene::dragPoint(const ObserverReport& report) {
    const auto point = std::dynamic_pointer_cast<BuilderPoint>(report.target);
    if (!point || !point->image || !report.event) {
        return;
    }
    const platform::Point at =
        bins().displaygroup()->contentToLocal({report.event->x, report.event->y});
    point->image->x = at.x;
    point->image->y = at.y;
    const auto line = point->line.lock();
    if (!line || !line->startpoint || !line->endpoint) {
        return;
    }
    // The ids are read while the old line still exists; the new line is then built from the same
    // points at their current places.
    const Options options = {{"start", line->startpoint->id},
                             {"mids", idsOf(line->midpoints)},
                             {"endpoint", line->endpoint->id}};
    bins().removeItem(line);
    make("lineconnect", 0, 0, options);
}

// A key must be both a required letter path and a frame of the letter sheet. The old template is
// removed after its replacement exists, so a failure leaves it in place.
bool Game3BuilderScene::setTemplate(const std::string& key) {
    const std::string current = backimage ? backimage->text : kFirstKey;
    const auto& keys = LetterPaths::requiredKeys();
    SheetRegistry& sheets = services().sheets();
    if (std::find(keys.begin(), keys.end(), key) == keys.end() ||
        !sheets.descriptor(kLettersSheet)->getFrameIndex(key)) {
        platform::logLine("Trace builder: the letter sheet has no key \"" + key +
                          "\"; the template stays " + current);
        return false;
    }
    const Globals& g = services().globals;
    auto replacement = std::dynamic_pointer_cast<BuilderLetter>(
        make("backgroundletter", g.Width_ / 2, g.Height_ / 2, {{"text", key}}));
    if (!replacement) {
        return false;
    }
    bins().removeItem(backimage);
    backimage = std::move(replacement);
    return true;
}

// Tracks shift on press and release without consuming it, so a with shift held asks for "c-a".
// Single letters a to z count as handled even when `setTemplate` refuses them; other names are
// tried whole but passed on.
bool Game3BuilderScene::onKey(const platform::KeyEvent& event) {
    if (isShift(event.keyName)) {
        shift_ = event.phase == "down";
        return false;
    }
    if (event.keyName == "back" || event.phase != "down") {
        return false;
    }
    const std::string& name = event.keyName;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        setTemplate(shift_ ? "c-" + name : name);
        return true;
    }
    setTemplate(name);  // logs why the template stays
    return false;
}

void Game3BuilderScene::removeKeyHandler() {
    if (keyHandler_) {
        services().engine.keys().remove(keyHandler_);
        keyHandler_ = {};
    }
}

// Drops the scene's own references to points and template before the base class cleans up.
void Game3BuilderScene::clean() {
    removeKeyHandler();
    prevletterpoints.clear();
    steps.clear();
    backimage.reset();
    Scene::clean();
}

}  // namespace app
