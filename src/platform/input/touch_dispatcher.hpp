// Touch dispatch over the display tree. A touch that begins goes to the frontmost object under
// it that has a touch handler and can be seen, and on to the objects behind while handlers
// return false. Later phases of a touch go to the stage's focused object for that touch, or, when
// there is none, by hit test like a beginning. Invisible objects and groups, and objects at alpha
// 0 that are not hit-testable, take no touches; a container takes none outside its clip, nor do
// its children. A plain group with a handler is hit where any of its children is hit, and comes
// after them.
#pragma once

#include <map>
#include <vector>

#include "platform/display/stage.hpp"

namespace platform {

class TouchDispatcher {
  public:
    // The stage must outlive the dispatcher.
    explicit TouchDispatcher(Stage& stage) : stage_(stage) {}

    // Coordinates in content units, time in ms of the frame clock. Returns whether a handler
    // reported the touch handled.
    bool dispatch(TouchPhase phase, float x, float y, int touchId, double timeMs);

    // The objects that would be offered a touch at the point, frontmost first.
    std::vector<DisplayObjectPtr> hitCandidates(Point p) const;

  private:
    bool deliver(const DisplayObjectPtr& object, TouchEvent& event) const;

    Stage& stage_;
    std::map<int, Point> starts_;  // where each live touch began
};

}  // namespace platform
