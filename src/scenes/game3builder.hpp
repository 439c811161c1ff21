// The trace builder ("scenes.game3builder"), a developer screen that makes the tracing game's
// letter paths. It shows a letter template where the tracing game draws that letter; each step
// is one stroke: two background taps place its start and end point (with midpoints between,
// one unless "+" raised the count), dragging a point of the current step bends the stroke, and
// "Export" writes every finished stroke as one letter-path entry. A letter typed on the keyboard
// (with shift for the capital key "c-x") replaces the template.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/actors/game3builder.hpp"
#include "platform/input/key_dispatcher.hpp"
#include "scenes/scene.hpp"

namespace app {

struct ObserverReport;

class Game3BuilderScene : public Scene, public TraceBuilderHost {
  public:
    explicit Game3BuilderScene(SceneContext& context);
    ~Game3BuilderScene() override;

    void load() override;
    void runGame() override;
    void clean() override;

    int currentStep() const override { return step; }
    void initiateStep(int n) override;
    void plusStep() override;
    const std::map<int, std::vector<BuilderPointPtr>>& strokeSteps() const override {
        return steps;
    }

    // Replaces the template by the key's; false (logged, the template kept) when the letter
    // sheet has no such key.
    bool setTemplate(const std::string& key);

    int step = 1;
    std::map<int, std::vector<BuilderPointPtr>> steps;
    std::map<int, int> steppoints;                  // midpoints of a step's stroke; 1 when absent
    std::vector<BuilderPointPtr> prevletterpoints;  // the pending start point
    bool createsteps = true;
    std::shared_ptr<BuilderLetter> backimage;

  private:
    InstancePtr make(std::string_view factory, double x, double y,
                     Options options = Options::object());
    void placePoint(platform::Point at);
    void dragPoint(const ObserverReport& report);
    bool onKey(const platform::KeyEvent& event);
    void removeKeyHandler();

    platform::KeyHandlerId keyHandler_;
    bool shift_ = false;
};

}  // namespace app
