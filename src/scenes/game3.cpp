/*
 * Runs the tracing of letters as a small state machine on `stage`, advanced by one `runGame` call
 * at a time. `startLetter` draws a random key, `layoutKey` splits it into character boxes, and
 * `loadPath` turns each box's strokes into actors numbered through in `lettersteps`. While
 * tracing, `judgeMove` and `judgeEnd` read the ball's reports against the stroke's `linepoints`,
 * with `linedelta` as the index of the last checkpoint reached. `completeStroke` opens the next
 * stroke or ends the letter, `finishLetter` then waits on two transitions, and `nextLetter` picks
 * another key, starts the second pass or ends the game.
 */
#include "scenes/game3.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "helpers.hpp"
#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "logic/steering.hpp"
#include "logic/transforms.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

constexpr int kStart = 0;
constexpr int kTracing = 1;
constexpr int kFinished = 2;
// Matches no case in `runGame`, so nothing is judged until the second transition of `finishLetter`
// sets `kNext`.
constexpr int kWaiting = -1;
constexpr int kNext = 3;

bool anyOf(const std::string& text, std::string_view set) {
    return std::any_of(text.begin(), text.end(),
                       [set](char c) { return set.find(c) != std::string_view::npos; });
}

bool isSmall(const std::string& key, const std::vector<std::string>& smallletters) {
    return std::find(smallletters.begin(), smallletters.end(), key) != smallletters.end();
}

// Strips each "c-" mark, so "c-a" becomes "a". The result serves to count the characters to lay
// out and as the word spoken at the end; path lookups for a single letter keep the mark.
std::string withoutCapital(std::string key) {
    for (std::size_t at = key.find("c-"); at != std::string::npos; at = key.find("c-")) {
        key.erase(at, 2);
    }
    return key;
}

}  // namespace

// For example, {"a"} gives a, a, c-a, c-a; {"a", "sh"} gives a, c-a, sh, sh; and {"sh"} gives sh,
// sh. An empty selection gives an empty list, on which `startLetter` ends the game.
std::vector<std::string> game3Letters(const std::vector<std::string>& current) {
    std::vector<std::string> list;
    for (const std::string& letter : current) {
        if (letter.size() > 1) {
            list.insert(list.end(), {letter, letter});
        } else if (current.size() > 1) {
            list.insert(list.end(), {letter, "c-" + letter});
        } else {
            list.insert(list.end(), {letter, letter, "c-" + letter, "c-" + letter});
        }
    }
    return list;
}

std::vector<CharBox> layoutKey(const std::string& key, double W, double H,
                               const std::vector<std::string>& smallletters) {
    const std::string K = withoutCapital(key);
    if (K.size() <= 1) {
        // Tests and returns the key with its "c-" mark still on, because the mark is what tells a
        // capital's path entry from the small letter's.
        const bool small = isSmall(key, smallletters);
        // Read as a centre and a height, 0.9 H around 0.5 H fills 0.05 H to 0.95 H, and 0.45 H
        // around 0.725 H fills 0.5 H to 0.95 H. These edges are the three guide lines drawn by
        // `beforeControls`, so the two sets of numbers must change together.
        return {{key, 0.5 * W, small ? 0.725 * H : 0.5 * H, small ? 0.45 * H : 0.9 * H}};
    }
    // The three flags describe the whole key, so one character decides the size and place of its
    // neighbours.
    const bool tall = anyOf(K, "bdfhklt");
    const bool descending = anyOf(K, "gjpqy");
    const bool wide = anyOf(K, "wm");
    double x0 = 0.5 * W;
    double dx = 0;
    // Two characters are centred at 0.35 W and 0.65 W, or 0.34 W and 0.69 W when one is wide;
    // three at 0.2, 0.5 and 0.8 W, or 0.14, 0.46 and 0.78 W.
    if (K.size() == 2) {
        x0 = wide ? 0.34 * W : 0.35 * W;
        dx = wide ? 0.35 * W : 0.3 * W;
    } else if (K.size() == 3) {
        x0 = wide ? 0.14 * W : 0.2 * W;
        dx = wide ? 0.32 * W : 0.3 * W;
    }
    std::vector<CharBox> boxes;
    for (std::size_t i = 0; i < K.size(); ++i) {
        const std::string c(1, K[i]);
        const bool small = isSmall(c, smallletters);
        double size = 0.9 * H;
        double y = 0.5 * H;
        // Without a tall letter, the small ones move to the upper half (0.05 H to 0.5 H), which
        // leaves the lower half to the tail of the descending one, drawn at full size.
        if (descending && !tall) {
            if (small) {
                size = 0.45 * H;
                y = 0.275 * H;
            }
        } else if (descending) {
            // With both kinds in one key, as in "ph", each is shrunk to 0.64 H and shifted by
            // 0.128 H: h is centred at 0.372 H and p at 0.628 H. They overlap from about 0.31 H to
            // 0.69 H, and other characters get 0.32 H in the middle of that band.
            if (anyOf(c, "bdfhklt")) {
                size = 0.64 * H;
                y = 0.5 * H - size / 5;
            } else if (anyOf(c, "gjpqy")) {
                size = 0.64 * H;
                y = 0.5 * H + size / 5;
            } else {
                size = 0.32 * H;
            }
        } else if (small) {
            size = 0.45 * H;
            y = 0.725 * H;
        }
        boxes.push_back({c, x0 + static_cast<double>(i) * dx, y, size});
    }
    return boxes;
}

Game3Scene::Game3Scene(SceneContext& context)
    : Game3Scene(context, LetterPaths::load(context.services().engine.files())) {}

Game3Scene::Game3Scene(SceneContext& context, LetterPaths letterpath)
    : GameScene(context, gameRules(3)), letterpath_(std::move(letterpath)) {
    letters = game3Letters(globals().g_currentletters);
    // `startLetter` erases keys from this copy only; `letters` stays whole because `nextLetter`
    // refills from it for the second pass.
    unusedletters = letters;
}

void Game3Scene::beforeControls() {
    const Globals& g = globals();
    for (const double fy : {0.05, 0.5, 0.95}) {
        loadActor("tracelines", 0, fy * g.Height_);
    }
}

// Called once per character box, with `firstStep` carrying the numbering on: two strokes from step
// 3 return 5 and leave `maxsteps` at 4. Each new stroke's ball and end are hidden first and those
// of step 1 shown last, so repeated calls still leave just the first stroke open.
int Game3Scene::loadPath(const LetterStrokes& strokes, double x, double y, double size,
                         double width, int firstStep) {
    int step = firstStep;
    for (const LetterStroke& stroke : strokes) {
        Options points = Options::array();
        for (const LetterPoint& p : stroke) {
            points.push_back({p.dx, p.dy});
        }
        const auto record = std::dynamic_pointer_cast<TraceStroke>(loadActor(
            "finalline", x, y,
            {{"size", size}, {"letterpath", points}, {"step", step}, {"strokesize", width}}));
        if (record) {
            lettersteps[step] = record;
            for (const InstancePtr& part :
                 {InstancePtr(record->startpoint), InstancePtr(record->endpoint)}) {
                if (part) {
                    Transforms::hideInstance(*part);
                }
            }
        }
        // Advances even when no stroke actor came back, so a number may have no entry in
        // `lettersteps`; look steps up with `find`.
        ++step;
    }
    maxsteps = step - 1;
    currentstep = 1;
    if (const auto first = lettersteps.find(1); first != lettersteps.end()) {
        for (const InstancePtr& part :
             {InstancePtr(first->second->startpoint), InstancePtr(first->second->endpoint)}) {
            if (part) {
                Transforms::showInstance(*part);
            }
        }
    }
    return step;
}

void Game3Scene::createLetterMeta(const std::string& key) {
    const Globals& g = globals();
    lettersteps.clear();
    maxsteps = 0;
    int next = 1;
    for (const CharBox& box : layoutKey(key, g.Width_, g.Height_, g.g_smallletters)) {
        const LetterStrokes* strokes = letterpath_.find(box.key);
        if (!strokes) {
            platform::logLine("No letter path for " + box.key + ": it is not traced");
            // `next` is left as it was, so the following character's strokes carry on without a
            // gap in the numbers.
            continue;
        }
        next = loadPath(*strokes, box.x, box.y, box.size, strokesize, next);
    }
    // Comes to 0 when no character had strokes, which `startLetter` takes as the sign to skip the
    // key.
    maxsteps = next - 1;
    currentstep = 1;
}

// Lays hint segments along the stroke from eleven samples at t = 0, 0.1 up to 1. Each segment
// appears 75 ms after the one before, so a delay of 1000 gives 1075, 1150 and so on. A step
// without an entry shows nothing.
void Game3Scene::showStepPathAnimated(int step, double delayMs) {
    const auto found = lettersteps.find(step);
    if (found == lettersteps.end()) {
        return;
    }
    const TraceStroke& stroke = *found->second;
    std::vector<TracePoint> samples;
    for (int j = 0; j <= 10; ++j) {
        samples.push_back(stroke.path(j / 10.0));
    }
    std::size_t anchor = 0;
    int arrow = 1;
    for (std::size_t j = 0; j < 10; ++j) {
        const TracePoint a = samples[anchor];
        const TracePoint to = samples[j + 1];
        // The distance runs from the anchor, but the segment drawn covers just the last sample
        // interval. If the distance grows by 15 a sample, sample 3 is the first past 40 and the
        // segment runs from 2 to 3; with the anchor now at 2, the next runs from 4 to 5. Strokes
        // too short to pass 40 get none.
        if (diagDistance(a.x, a.y, to.x, to.y) > 40) {
            loadActor("linesegment", samples[j].x, samples[j].y,
                      {{"linepath", {{samples[j].x, samples[j].y}, {to.x, to.y}}},
                       {"size", stroke.strokesize},
                       {"delay", delayMs + 75.0 * arrow}});
            ++arrow;
            anchor = j;
        }
    }
}

void Game3Scene::showStepPath(int step) {
    const auto found = lettersteps.find(step);
    if (found == lettersteps.end()) {
        return;
    }
    std::vector<InstancePtr> shown;
    bins().forEach("guidelines", [&shown](const InstancePtr& arrow) { shown.push_back(arrow); });
    for (const InstancePtr& arrow : shown) {
        bins().removeItem(arrow);
    }
    const TracePoint from = found->second->path(0.1);
    const TracePoint to = found->second->path(0.2);
    loadActor("linearrow", from.x, from.y,
              {{"linepath", {{from.x, from.y}, {to.x, to.y}}}, {"linewidth", 17}});
}

void Game3Scene::runGame() {
    switch (stage) {
        case kStart:
            startLetter();
            break;
        case kTracing: {
            Bins& registry = bins();
            if (registry.observerNumber() == 0) {
                break;
            }
            // Copies: judging may post or remove.
            const std::vector<ObserverReport> moves = registry.observer("touch_move");
            const std::vector<ObserverReport> ends = registry.observer("touch_end");
            for (const ObserverReport& report : moves) {
                // After a restart or a completion, the moves left in this frame belong to the old
                // ball position, so they are dropped.
                if (!judgeMove(report)) {
                    break;
                }
            }
            // A move may have just completed the last stroke and set `kFinished`; a lift in the
            // same frame must not be judged after that.
            if (stage == kTracing) {
                for (const ObserverReport& report : ends) {
                    judgeEnd(report);
                }
            }
            break;
        }
        case kFinished:
            finishLetter();
            break;
        case kNext:
            nextLetter();
            break;
        default:
            break;
    }
}

void Game3Scene::startLetter() {
    Bins& registry = bins();
    registry.forEach("actors",
                     [&registry](const InstancePtr& member) { registry.removeItem(member); });
    lettersteps.clear();
    if (unusedletters.empty()) {
        // No letters at all: nothing can be traced.
        platform::logLine("Game 3 has no letters to trace");
        gameover = 1;
        return;
    }
    // Both bounds are inclusive, and `size() - 1` would wrap round on an empty list, so the check
    // above has to come first.
    std::uniform_int_distribution<std::size_t> pick(0, unusedletters.size() - 1);
    const auto at = unusedletters.begin() + static_cast<std::ptrdiff_t>(pick(globals().rng));
    // Copied out because the erase below invalidates the iterator.
    const std::string key = *at;
    unusedletters.erase(at);
    chosenletters.push_back(key);
    const Globals& g = globals();
    backimage = loadActor("backgroundletter", g.Width_ / 2, g.Height_ / 2, {{"text", key}});
    if (backimage) {
        Transforms::hideInstance(*backimage);
    }
    createLetterMeta(key);
    if (maxsteps < 1) {
        // A key without strokes cannot be completed: go on to the next.
        stage = kNext;
        return;
    }
    // Counted when the letter is laid out, over both passes, so a letter of two strokes and one of
    // three make `divisor()` return 5.
    totalsteps += maxsteps;
    showStepPathAnimated(1, 1000);
    stage = kTracing;
}

// Brings the touch into the local coordinates of displaylevel2 for comparison with `linepoints`.
// Without that level the event's own coordinates are used, and without an event the result is a
// default point.
TracePoint Game3Scene::fingerOf(const ObserverReport& report) const {
    if (!report.event) {
        return {};
    }
    platform::Point p{report.event->x, report.event->y};
    if (const auto level = bins().display("displaylevel2")) {
        p = level->contentToLocal(p);
    }
    return {p.x, p.y};
}

void Game3Scene::effect(const char* name) {
    if (Sounds* sounds = gameSounds()) {
        sounds->playEffect(name);
    }
}

void Game3Scene::burst(TracePoint at) {
    loadPiece("starexplode1", at.x, at.y);
}

// A negative `touchId` means that no touch is held, so calling this twice does no harm.
void Game3Scene::releaseFocus(TraceBall& ball) {
    if (ball.touchId >= 0) {
        services().engine.stage().clearFocus(ball.touchId);
        ball.touchId = -1;
    }
}

void Game3Scene::ignoreTouches(const std::shared_ptr<TraceBall>& ball, double ms) {
    ball->notouch = true;
    const std::weak_ptr<TraceBall> weak = ball;
    // The transition has no target and serves purely as a timer. Its callback holds the ball
    // weakly, since the ball may be gone with its letter before the time is up.
    services().engine.transitions().to(
        nullptr, {.time = ms, .onComplete = [weak](const platform::DisplayObjectPtr&) {
                      if (const auto self = weak.lock()) {
                          self->notouch = false;
                      }
                  }});
}

// Puts the ball back on the first checkpoint, gives up its touch, removes the drawn trace and
// replays the hint without delay. The stroke must have at least one point. The score is left to
// the caller: `judgeMove` takes a point, `judgeEnd` does not.
void Game3Scene::restartStroke(TraceStroke& stroke) {
    if (const auto& ball = stroke.startpoint; ball && ball->image) {
        ball->image->x = static_cast<float>(stroke.linepoints.front().x);
        ball->image->y = static_cast<float>(stroke.linepoints.front().y);
        releaseFocus(*ball);
    }
    stroke.linedelta = 0;
    if (const auto trace = stroke.trace()) {
        trace->removeSelf();
        // Relies on `judgeMove` inserting the trace at the front of `subimages`.
        stroke.subimages.erase(stroke.subimages.begin());
    }
    showStepPathAnimated(currentstep, 0);
}

void Game3Scene::extendTrace(TraceStroke& stroke, TracePoint to) {
    if (const auto trace = stroke.trace()) {
        trace->append({static_cast<float>(to.x), static_cast<float>(to.y)});
    }
}

// Measures the finger against the segment from the last checkpoint reached, p, to the next one, q.
// With a `checkdistance` of 100, a finger 100 or more from the segment fails, one 80 away merely
// drags the ball along, and one less than 65 from q reaches it. With three points, `linedelta`
// goes 0, 1, 2 over two such moves, and the next move completes the stroke.
bool Game3Scene::judgeMove(const ObserverReport& report) {
    const auto ball = std::dynamic_pointer_cast<TraceBall>(report.target);
    const auto stroke = ball ? ball->line.lock() : nullptr;
    if (!stroke) {
        return true;
    }
    // When the report's `ref` is the ball itself, no path is checked and the first move completes
    // the stroke.
    const bool dot = report.ref == report.target;
    const std::size_t qi = stroke->linedelta + 1;
    if (qi < stroke->linepoints.size() && !dot) {
        const TracePoint f = fingerOf(report);
        const TracePoint p = stroke->linepoints[stroke->linedelta];
        const TracePoint q = stroke->linepoints[qi];
        const double d = segmentDistance(f, p, q);
        if (d >= stroke->checkdistance) {
            restartStroke(*stroke);
            --score;
            loadPiece("cross", f.x, f.y, {{"size", stroke->strokesize}});
            effect("boing1.wav");
            ignoreTouches(ball, 300);
            return false;
        }
        if (ball->image) {
            ball->image->x = static_cast<float>(f.x);
            ball->image->y = static_cast<float>(f.y);
        }
        if (pointDistance(f, q) < 0.65 * stroke->checkdistance) {
            // The first checkpoint creates the line with both p and q; later ones append to it.
            // `linedelta` is therefore raised after this block, not before.
            if (stroke->linedelta == 0) {
                auto trace = services().engine.display().newLine(
                    nullptr, {{static_cast<float>(p.x), static_cast<float>(p.y)},
                              {static_cast<float>(q.x), static_cast<float>(q.y)}});
                trace->strokeWidth = static_cast<float>(stroke->strokesize);
                trace->strokeColor = tracecolor_;
                if (const auto old = stroke->trace()) {
                    old->removeSelf();
                    stroke->subimages.erase(stroke->subimages.begin());
                }
                stroke->subimages.insert(stroke->subimages.begin(), trace);
                bins().addToDisplayLevel("displaylevel4", trace);
                burst(q);
                effect("tinyding2.wav");
            } else {
                effect("tinyding2.wav");
                // The first pass joins the checkpoints themselves, whatever the finger's wobble;
                // the second appends the finger's position.
                if (freetrace == 0) {
                    extendTrace(*stroke, q);
                    burst(q);
                } else {
                    extendTrace(*stroke, f);
                    burst(f);
                    // A finger may stop up to 0.65 of `checkdistance` short, so the last
                    // checkpoint is added to bring the line to the stroke's end.
                    if (qi + 1 == stroke->linepoints.size()) {
                        extendTrace(*stroke, q);
                    }
                }
            }
            stroke->linedelta = qi;
        }
        return true;
    }
    completeStroke(*stroke);
    return false;
}

// Reached from a move past the last checkpoint, from a lift there, or from a dot. It scores the
// stroke, then either ends the letter or reveals the next stroke. `linepoints` must not be empty,
// since the clamp below subtracts one from its size.
void Game3Scene::completeStroke(TraceStroke& stroke) {
    const auto& ball = stroke.startpoint;
    if (ball && ball->image) {
        const TracePoint at =
            stroke.linepoints[std::min(stroke.linedelta, stroke.linepoints.size() - 1)];
        ball->image->x = static_cast<float>(at.x);
        ball->image->y = static_cast<float>(at.y);
        ball->image->isVisible = false;
    }
    if (const auto& end = stroke.endpoint; end && end->image) {
        // Besides clearing the screen, this is the mark by which `judgeEnd` knows a completed
        // stroke, so a later lift does not restart it.
        end->image->isVisible = false;
        if (!end->subimages.empty() && end->subimages[0]) {
            end->subimages[0]->isVisible = false;
        }
    }
    ++score;
    if (currentstep == maxsteps) {
        Bins& registry = bins();
        registry.forEach("guidelines",
                         [&registry](const InstancePtr& member) { registry.removeItem(member); });
        stage = kFinished;
        return;
    }
    const auto next = lettersteps.find(stroke.step + 1);
    if (next == lettersteps.end()) {
        return;
    }
    if (ball) {
        releaseFocus(*ball);
    }
    currentstep = next->first;
    for (const InstancePtr& part :
         {InstancePtr(next->second->startpoint), InstancePtr(next->second->endpoint)}) {
        if (part) {
            Transforms::showInstance(*part);
        }
    }
    if (next->second->startpoint) {
        // The finger that ended this stroke may still be down where the next one starts, so the
        // new ball is flagged `notouch` for 300 ms.
        ignoreTouches(next->second->startpoint, 300);
    }
    showStepPathAnimated(currentstep, 0);
}

void Game3Scene::judgeEnd(const ObserverReport& report) {
    const auto ball = std::dynamic_pointer_cast<TraceBall>(report.target);
    const auto stroke = ball ? ball->line.lock() : nullptr;
    // A stroke whose end point is already uncovered is complete and stays so.
    if (!stroke ||
        (stroke->endpoint && stroke->endpoint->image && !stroke->endpoint->image->isVisible)) {
        return;
    }
    // A finger lifted once the last checkpoint is reached has finished the stroke.
    if (stroke->linedelta + 1 >= stroke->linepoints.size()) {
        completeStroke(*stroke);
        return;
    }
    restartStroke(*stroke);
}

void Game3Scene::finishLetter() {
    // The traces in `subimages` are not hidden: they lie on displaylevel4 and make up the letter
    // that moves below.
    for (const auto& [step, stroke] : lettersteps) {
        for (const InstancePtr& part :
             {InstancePtr(stroke), stroke->startimage, stroke->endimage}) {
            if (part && part->image) {
                part->image->isVisible = false;
            }
        }
    }
    // Set before the transitions start, or the next frame would enter `finishLetter` again.
    stage = kWaiting;
    const auto level = bins().display("displaylevel4");
    if (!level) {
        // Without the level there is no transition whose end could set this.
        stage = kNext;
        return;
    }
    const std::weak_ptr<Scene> weak = weak_from_this();
    const std::string word = withoutCapital(chosenletters.empty() ? "" : chosenletters.back());
    platform::Transitions& transitions = services().engine.transitions();
    // The letter rises by a seventh of the height in 200 ms, then the ding plays. The second
    // transition waits until 500 ms, says the word as it starts, and is back at 0 by 2000 ms, when
    // the next letter may come.
    transitions.to(level, {.y = static_cast<float>(-globals().Height_ / 7),
                           .time = 200,
                           .onComplete = [weak](const platform::DisplayObjectPtr&) {
                               const auto self = std::static_pointer_cast<Game3Scene>(weak.lock());
                               if (self && !self->retired()) {
                                   self->effect("ding.mp3");
                               }
                           }});
    transitions.to(level,
                   {.y = 0.0f,
                    .time = 1500,
                    .delay = 500,
                    .onStart =
                        [weak, word](const platform::DisplayObjectPtr&) {
                            const auto self = std::static_pointer_cast<Game3Scene>(weak.lock());
                            if (self && !self->retired()) {
                                if (Sounds* sounds = self->gameSounds()) {
                                    sounds->sayWord(word);
                                }
                            }
                        },
                    .onComplete =
                        [weak](const platform::DisplayObjectPtr&) {
                            const auto self = std::static_pointer_cast<Game3Scene>(weak.lock());
                            // Moves on from the waiting state alone, so a stage set by something
                            // else in the meantime is kept.
                            if (self && !self->retired() && self->stage == kWaiting) {
                                self->stage = kNext;
                            }
                        }});
}

// `freetrace` doubles as the pass marker: 0 refills the keys once and becomes 1, and the next time
// they run out the game is over. A selection of one letter thus gives four keys a pass and eight
// tracings.
void Game3Scene::nextLetter() {
    if (!unusedletters.empty()) {
        stage = kStart;
    } else if (freetrace == 0) {
        freetrace = 1;
        unusedletters = letters;
        stage = kStart;
    } else {
        gameover = 1;
    }
}

}  // namespace app
