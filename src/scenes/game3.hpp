// Game 3 ("scenes.game3"), letter tracing: every key of the letter list is traced stroke by
// stroke, in random order, in two passes (the second draws the trace through the finger). A
// stroke is judged from the ball's reports one checkpoint per move; a move too far off costs a
// point and restarts the stroke. The score is divided by the number of strokes traced.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/letter_paths.hpp"
#include "objects/actors/game3.hpp"
#include "scenes/game_frame.hpp"

namespace app {

// The letter keys of one pass for the current selection: a grapheme twice; in a review (several
// entries) each letter and its capital; a single letter twice, then its capital twice.
std::vector<std::string> game3Letters(const std::vector<std::string>& current);

// One character box of a laid-out key, in content units.
struct CharBox {
    std::string key;  // the letter-path entry it is drawn from
    double x = 0;
    double y = 0;
    double size = 0;
};
std::vector<CharBox> layoutKey(const std::string& key, double width, double height,
                               const std::vector<std::string>& smallletters);

struct ObserverReport;

class Game3Scene : public GameScene, public TraceHost {
  public:
    explicit Game3Scene(SceneContext& context);
    // The table is given by tests; otherwise it is read from the pack.
    Game3Scene(SceneContext& context, LetterPaths letterpath);

    void runGame() override;
    double divisor() const override { return totalsteps; }
    platform::Color tracecolor() const override { return tracecolor_; }

    // Lays the key out: its strokes under 1 to maxsteps, only stroke 1's ball and end showing.
    void createLetterMeta(const std::string& key);
    // Returns the next free step number.
    int loadPath(const LetterStrokes& strokes, double x, double y, double size, double strokesize,
                 int firstStep = 1);
    void showStepPathAnimated(int step, double delayMs = 0);
    // One still arrow on the stroke, from its point at t = 0.1 to the one at 0.2, in place of
    // every hint arrow shown; no shipped step calls it.
    void showStepPath(int step);

    std::vector<std::string> letters;
    std::vector<std::string> unusedletters;
    std::vector<std::string> chosenletters;
    double strokesize = 120;
    std::map<int, std::shared_ptr<TraceStroke>> lettersteps;
    int currentstep = 1;
    int maxsteps = 1;
    int totalsteps = 0;
    int freetrace = 0;
    InstancePtr backimage;
    const LetterPaths& letterpath() const { return letterpath_; }

  protected:
    void beforeControls() override;

  private:
    // Fails, completes or advances on one move report; false when the rest are not judged.
    bool judgeMove(const ObserverReport& report);
    void judgeEnd(const ObserverReport& report);
    void restartStroke(TraceStroke& stroke);
    void completeStroke(TraceStroke& stroke);
    void extendTrace(TraceStroke& stroke, TracePoint to);
    void ignoreTouches(const std::shared_ptr<TraceBall>& ball, double ms);
    void releaseFocus(TraceBall& ball);
    void burst(TracePoint at);
    void effect(const char* name);
    void startLetter();
    void finishLetter();
    void nextLetter();
    TracePoint fingerOf(const ObserverReport& report) const;

    LetterPaths letterpath_;
    platform::Color tracecolor_{0.4f, 0.4f, 1, 1};
};

}  // namespace app
