// Finds what a frame must redraw: walks only the paths of the display tree that objects flagged
// as changed, refreshes where each subtree lies on screen, and returns the union of the old and
// new places of what changed (and of what was removed) as a few window-pixel rectangles.
#pragma once

#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/stage.hpp"

namespace platform {

class DamageTracker {
  public:
    // Rectangles in whole window pixels, within the window, merged where they overlap.
    // With `everything`, all records are refreshed for a full redraw and no rectangle returned.
    const std::vector<Bounds>& collect(const Stage& stage, int pixelWidth, int pixelHeight,
                                       bool everything);
    // The area the rectangles cover, in pixels.
    double area() const;

  private:
    Bounds update(const DisplayObject& o, const Affine& parent, float parentAlpha,
                  const Bounds& clip, bool forced);
    void add(const Bounds& b);
    void insert(Bounds b);
    std::vector<Bounds> rects_;
    Bounds screen_;
    bool everything_ = false;
};

}  // namespace platform
