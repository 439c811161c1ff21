// Background gestures: a practically invisible full-screen rectangle above the display levels
// that, while started, turns touches on the bare screen into observer reports (start, move,
// tap, swipe, end). It never consumes a touch, so a touch's beginning also reaches what lies
// below; its later phases come here alone through the touch focus.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app_services.hpp"
#include "platform/display/shapes.hpp"

namespace app {

class Bins;

class BackgroundTouch : public std::enable_shared_from_this<BackgroundTouch> {
  public:
    enum class TouchType { Began, Held, Moved, Tapped, Swiped };
    struct TouchRecord {
        float startx = 0, starty = 0;
        TouchType touchtype = TouchType::Began;
        std::size_t refid = 0;  // position in touchids
        float touchx = 0, touchy = 0;
    };
    static constexpr double kHoldMs = 500;
    static constexpr float kMoveDistance = 32;

    // The rectangle goes into `sceneGroup`, above what is there; positions are read relative to
    // `levels`. Bins owns this object and outlives it.
    BackgroundTouch(AppServices& services, Bins& bins, platform::Group& sceneGroup,
                    platform::Group& levels);

    void start();
    void stop();
    // Stops and takes the rectangle off the display.
    void remove();
    const std::shared_ptr<platform::RectShape>& rect() const { return rect_; }
    const std::map<int, TouchRecord>& touches() const { return touches_; }

  private:
    bool handle(const platform::TouchEvent& event);
    static std::string tagOf(int touchId);

    AppServices& services_;
    Bins& bins_;
    platform::Group& levels_;
    std::shared_ptr<platform::RectShape> rect_;
    std::map<int, TouchRecord> touches_;
    std::vector<int> touchids_;
};

}  // namespace app
