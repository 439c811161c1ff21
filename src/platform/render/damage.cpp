/*
 * Walks the display tree for one frame and turns the objects' damage records into a short list of
 * window-pixel rectangles. Collect resets the list and starts update at the root; update skips
 * subtrees with no flag set, refreshes the stored place of the others and hands old and new places
 * to add. Add widens and clips each rectangle, and insert merges it with those it meets. The
 * records live in the display objects and carry the last drawn place from one frame to the next,
 * so each walk relies on what the previous one stored.
 */
#include "platform/render/damage.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/display/group.hpp"

namespace platform {
namespace {

// Edges of a transformed shape may touch the pixel beyond its rounded bounds.
constexpr float kMarginPx = 2;
// Past this many rectangles, the two that cost least to unite are united.
constexpr std::size_t kMaxRects = 16;

// An empty side adds nothing, so update can start from an empty box and gather the children's
// places one by one.
Bounds unite(const Bounds& a, const Bounds& b) {
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax),
            std::max(a.yMax, b.yMax)};
}

double areaOf(const Bounds& b) {
    return static_cast<double>(b.width()) * b.height();
}

// Edges count: boxes that merely touch, such as x 0 to 10 and x 10 to 20, are merged as well.
bool overlap(const Bounds& a, const Bounds& b) {
    return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}

// Nothing under an object that is not drawn is on screen: its flags are simply dropped.
void forget(const DisplayObject& o) {
    // A record without flags ends the walk here, so a subtree with nothing pending costs one
    // check.
    DisplayObject::DamageRecord& r = o.damageRecord();
    if (!r.changed && !r.below && !r.hasRemoved) {
        return;
    }
    r.changed = false;
    r.below = false;
    r.hasRemoved = false;
    r.hasDrawn = false;
    if (o.kind() == ObjectKind::Group || o.kind() == ObjectKind::Container) {
        for (const auto& c : static_cast<const Group&>(o).children()) {
            forget(*c);
        }
    }
}

}  // namespace

const std::vector<Bounds>& DamageTracker::collect(const Stage& stage, int pixelWidth,
                                                  int pixelHeight, bool everything) {
    rects_.clear();
    everything_ = everything;
    screen_ = {0, 0, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    // The screen bounds must be set before this call: they are the outermost clip here and the
    // limit in add. With everything set, the walk still clears flags and stores places, which
    // readies the records for a later partial frame.
    update(*stage.root(), stage.metrics().toPixels(), 1.0f, screen_, everything);
    return rects_;
}

double DamageTracker::area() const {
    double sum = 0;
    for (const Bounds& b : rects_) {
        sum += areaOf(b);
    }
    return sum;
}

void DamageTracker::add(const Bounds& raw) {
    if (everything_ || raw.empty()) {
        return;
    }
    // Rounds outwards after adding the margin: an x range of 10.3 to 20.6 becomes 8 to 23.
    Bounds b = intersect({std::floor(raw.xMin - kMarginPx), std::floor(raw.yMin - kMarginPx),
                          std::ceil(raw.xMax + kMarginPx), std::ceil(raw.yMax + kMarginPx)},
                         screen_);
    if (b.empty()) {
        return;
    }
    insert(b);
    // Many small changes spread over the window (bubbles, say) stay many small rectangles: one
    // box around them all would redraw most of the window.
    while (rects_.size() > kMaxRects) {
        std::size_t best0 = 0;
        std::size_t best1 = 1;
        double bestCost = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                // The cost is the area the union covers beyond its two parts. Two 10 by 10 squares
                // with a gap of 10 between them unite to 30 by 10, so they cost 300 - 200 = 100.
                const double cost =
                    areaOf(unite(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
                if (cost < bestCost) {
                    bestCost = cost;
                    best0 = i;
                    best1 = j;
                }
            }
        }
        const Bounds united = unite(rects_[best0], rects_[best1]);
        // The higher index goes first, since erasing the lower one would shift it. Two rectangles
        // leave and one comes back, so the loop always ends.
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best1));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best0));
        insert(united);
    }
}

void DamageTracker::insert(Bounds b) {
    // Swallow every rectangle this one meets, again and again as it grows.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (overlap(*it, b)) {
                b = unite(*it, b);
                // Erasing invalidates the iterator, and the grown box may now meet rectangles
                // already passed, so the scan starts over.
                rects_.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(b);
}

// Returns where the subtree is drawn now, in window pixels (empty when nothing of it shows).
Bounds DamageTracker::update(const DisplayObject& o, const Affine& parent, float parentAlpha,
                             const Bounds& clip, bool forced) {
    DisplayObject::DamageRecord& r = o.damageRecord();
    const bool changed = forced || r.changed;
    // Nothing changed here or below, so the stored place still holds and the parent can unite it
    // with those of its other children.
    if (!changed && !r.below) {
        return r.hasDrawn ? r.drawn : Bounds{};
    }
    if (r.hasRemoved) {
        add(r.removed);
        r.hasRemoved = false;
    }
    const Bounds old = r.hasDrawn ? r.drawn : Bounds{};
    r.changed = false;
    r.below = false;
    const float alpha = parentAlpha * std::clamp(o.alpha.get(), 0.0f, 1.0f);
    Bounds now;
    if (!o.isVisible || alpha <= 0) {
        if (o.kind() == ObjectKind::Group || o.kind() == ObjectKind::Container) {
            for (const auto& c : static_cast<const Group&>(o).children()) {
                forget(*c);
            }
        }
    } else {
        const Affine m = parent * o.localTransform();
        if (o.kind() == ObjectKind::Group || o.kind() == ObjectKind::Container) {
            // A Container cuts its children off at its own bounds, while a Group passes the clip
            // on as it is.
            const Bounds inner = o.kind() == ObjectKind::Container
                                     ? intersect(clip, transformBounds(m, o.localBounds()))
                                     : clip;
            if (!inner.empty()) {
                for (const auto& c : static_cast<const Group&>(o).children()) {
                    // Children of a changed object are forced: their places are refreshed, but
                    // they add no rectangles of their own for moving, since this object's old and
                    // new places already cover them.
                    now = unite(now, update(*c, m, alpha, inner, changed));
                }
            } else {
                for (const auto& c : static_cast<const Group&>(o).children()) {
                    forget(*c);
                }
            }
        } else {
            // The box grows by the full stroke width on each side before the transform, so the
            // stroke scales and turns with the shape.
            const Bounds lb = o.localBounds();
            const float sw = o.strokeWidth;
            now = intersect(
                clip, transformBounds(m, {lb.xMin - sw, lb.yMin - sw, lb.xMax + sw, lb.yMax + sw}));
            if (now.empty()) {
                now = {};
            }
        }
    }
    r.drawn = now;
    r.hasDrawn = !now.empty();
    // An object that is visited only because of something below it adds nothing itself, which
    // keeps a small change in a large group small.
    if (changed && !forced) {
        add(old);
        add(now);
    }
    return now;
}

}  // namespace platform
