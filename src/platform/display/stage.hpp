// The stage: the root of the display tree, the screen's letterbox metrics and the touch focus.
// Content is 1920 × 1080 landscape, scaled uniformly and anchored left and top, so the spare
// space of a window of another shape lies to the right and below.
#pragma once

#include <map>
#include <memory>

#include "platform/display/group.hpp"

namespace platform {

struct ScreenMetrics {
    float contentWidth = 1920;  // the configured content area
    float contentHeight = 1080;
    float scale = 1;                  // window pixels per content unit
    float actualContentWidth = 1920;  // the whole window in content units
    float actualContentHeight = 1080;
    float safeWidth = 1920;  // safe area in content units (the whole window on desktop)
    float safeHeight = 1080;
    int pixelWidth = 1920;  // window size in pixels
    int pixelHeight = 1080;

    static ScreenMetrics forWindow(int pixelWidth, int pixelHeight, float contentWidth = 1920,
                                   float contentHeight = 1080);
    // Window pixels to content units and back.
    Point toContent(float px, float py) const { return {px / scale, py / scale}; }
    // Content coordinates to window pixels, the transform the tree is drawn through.
    Affine toPixels() const { return {scale, 0, 0, scale, 0, 0}; }
};

class Stage {
  public:
    Stage();
    const std::shared_ptr<Group>& root() const { return root_; }
    const ScreenMetrics& metrics() const { return metrics_; }
    void setMetrics(const ScreenMetrics& m) { metrics_ = m; }

    // Per-touch focus: the focused object gets every later phase of that touch.
    void setFocus(const DisplayObjectPtr& object, int touchId = 0);
    void clearFocus(int touchId = 0);
    // The focused object while it is still in the tree; removal releases the focus.
    DisplayObjectPtr focus(int touchId = 0) const;

  private:
    std::shared_ptr<Group> root_;
    ScreenMetrics metrics_;
    std::map<int, DisplayObjectWeak> focus_;
};

}  // namespace platform
