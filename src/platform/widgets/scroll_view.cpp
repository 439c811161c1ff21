/*
 * Turns touches into an offset, position_, of an inner group and keeps that group moving after
 * release. A touch runs through beginDrag, moveDrag and endDrag, which then picks a spring back,
 * momentum or rest. Both motions share one frame listener, which calls tick until it returns
 * false. The offset changes through setPosition, so that place can turn it into the group's
 * coordinates. The scroll listener hears of drags, while momentum and timed scrolls move the
 * content without events.
 */
#include "platform/widgets/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/stage.hpp"
#include "platform/time/frame_clock.hpp"
#include "platform/widgets/widget_calls.hpp"

namespace platform {
namespace {

constexpr double kVelocityWindowMs = 100;  // moves older than this say nothing of the release speed
constexpr float kRestSpeed = 0.02f;        // units per ms under which momentum stops
constexpr float kRubber = 0.5f;            // share of a pull past the edge that moves the content
constexpr float kEdgeBrake = 0.7f;         // speed kept per frame past an edge, with bounce
constexpr double kSpringBackMs = 300;

// Halves the part of the value beyond the range: with a range of -700 to 0, 60 becomes 30 and -760
// becomes -730. At the edge itself the result equals the bound, so the content does not jump
// there.
float rubber(float value, float low, float high) {
    if (value < low) {
        return low + (value - low) * kRubber;
    }
    if (value > high) {
        return high + (value - high) * kRubber;
    }
    return value;
}

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(const WidgetServices& services, ScrollViewDef def) {
    auto view = std::make_shared<ScrollView>(Key{}, services, def);
    view->listener = std::move(def.listener);
    view->build();
    return view;
}

ScrollView::ScrollView(Key, const WidgetServices& services, const ScrollViewDef& def)
    : Container(def.width, def.height),
      services_(services),
      id_(def.id),
      content_(std::make_shared<Group>()),
      scrollWidth_(def.scrollWidth),
      scrollHeight_(def.scrollHeight) {
    x = def.x;
    y = def.y;
    horizontalScrollDisabled = def.horizontalScrollDisabled;
    verticalScrollDisabled = def.verticalScrollDisabled;
    isBounceEnabled = def.isBounceEnabled;
    friction = def.friction;
}

void ScrollView::build() {
    // Names the base version, since this class's own insert would put content_ into itself.
    Group::insert(children_.size(), content_);
    place();
    routeTouches(*this, &ScrollView::handleTouch);
}

void ScrollView::insert(const DisplayObjectPtr& child) {
    content_->insert(child);
}

void ScrollView::insert(std::size_t index, const DisplayObjectPtr& child) {
    content_->insert(index, child);
}

bool ScrollView::removeContent(const DisplayObject* child) {
    return content_->remove(child);
}

void ScrollView::setWidth(float w) {
    Container::setWidth(w);
    place();
}

void ScrollView::setHeight(float h) {
    Container::setHeight(h);
    place();
}

// Puts the group's origin at the view's top-left corner plus the offset. With width 320 and anchor
// 0.5, offset 0 gives x = -160 and offset -100 gives -260. It must run again after a change of
// size or offset.
void ScrollView::place() {
    content_->x = -width() * anchorX() + position_.x;
    content_->y = -height() * anchorY() + position_.y;
}

void ScrollView::setPosition(Point p) {
    position_ = p;
    place();
}

// View size minus content size: a view 300 wide over 1000 of content gives -700. Content smaller
// than the view gives 0, so there is nothing to scroll and the range up to 0 stays valid for
// clamping.
Point ScrollView::lowerLimit() const {
    float w = scrollWidth_;
    float h = scrollHeight_;
    if (w <= 0 || h <= 0) {
        const Bounds b = content_->contentBounds();
        // Going back to the group's own coordinates takes the current scroll offset out of the
        // measurement.
        const Point a = content_->contentToLocal({b.xMin, b.yMin});
        const Point c = content_->contentToLocal({b.xMax, b.yMax});
        if (w <= 0) {
            w = std::max(a.x, c.x);
        }
        if (h <= 0) {
            h = std::max(a.y, c.y);
        }
    }
    return {std::min(0.0f, width() - w), std::min(0.0f, height() - h)};
}

void ScrollView::scrollToPosition(std::optional<float> px, std::optional<float> py, double timeMs) {
    const Point target{px.value_or(position_.x), py.value_or(position_.y)};
    if (timeMs <= 0) {
        motion_ = Motion::None;
        // A drag under way goes on from the new place.
        dragFrom_.x += target.x - position_.x;
        dragFrom_.y += target.y - position_.y;
        setPosition(target);
        return;
    }
    startTween(target, timeMs);
}

void ScrollView::takeFocus(const TouchEvent& touch) {
    services_.stage->setFocus(shared_from_this(), touch.id);
    beginDrag(touch);
}

bool ScrollView::handleTouch(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            services_.stage->setFocus(shared_from_this(), e.id);
            beginDrag(e);
            return true;
        case TouchPhase::Moved:
            if (!dragging_ || e.id != touchId_) {
                return false;
            }
            moveDrag(e);
            emit(ScrollPhase::Moved);
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!dragging_ || e.id != touchId_) {
                return false;
            }
            endDrag(e);
            return true;
    }
    return false;
}

void ScrollView::beginDrag(const TouchEvent& e) {
    motion_ = Motion::None;
    dragging_ = true;
    touchId_ = e.id;
    dragTouch_ = contentToLocal({e.x, e.y});
    lastTouch_ = dragTouch_;
    dragFrom_ = position_;
    const Point low = lowerLimit();
    // The widening keeps content that was set outside the bounds, or caught in mid spring, from
    // jumping at the first move. With a limit of -700 and a position of -800, low_ becomes -800.
    low_ = {std::min(low.x, position_.x), std::min(low.y, position_.y)};
    high_ = {std::max(0.0f, position_.x), std::max(0.0f, position_.y)};
    samples_.clear();
    samples_.push_back({e.time, dragTouch_});
    emit(ScrollPhase::Began);
}

void ScrollView::moveDrag(const TouchEvent& e) {
    const Point p = contentToLocal({e.x, e.y});
    lastTouch_ = p;
    Point next = position_;
    auto follow = [&](float from, float delta, float low, float high) {
        // Reckoned from the start of the drag, not from the last position, so resistance is not
        // applied twice: a pull of 80 past 0 shows 40, and moving back by 80 returns to 0.
        const float raw = from + delta;
        return isBounceEnabled ? rubber(raw, low, high) : std::clamp(raw, low, high);
    };
    if (!horizontalScrollDisabled) {
        next.x = follow(dragFrom_.x, p.x - dragTouch_.x, low_.x, high_.x);
    }
    if (!verticalScrollDisabled) {
        next.y = follow(dragFrom_.y, p.y - dragTouch_.y, low_.y, high_.y);
    }
    setPosition(next);
    samples_.push_back({e.time, p});
    while (samples_.size() > 2 && samples_.front().time < e.time - kVelocityWindowMs) {
        samples_.pop_front();
    }
}

void ScrollView::endDrag(const TouchEvent& e) {
    // Applies the release point and records it, so samples_ has a last entry below.
    moveDrag(e);
    dragging_ = false;
    // The focus may have passed to another object meanwhile, and clearing it would take it from
    // that object.
    if (services_.stage->focus(e.id).get() == this) {
        services_.stage->clearFocus(e.id);
    }
    // Release speed over the last moves; a touch that rested before lifting has none.
    velocity_ = {0, 0};
    const Sample& last = samples_.back();
    // The first sample that fits is the oldest within the window. With samples at 40, 90 and 130
    // ms and 45 units covered since the first, the speed is 45 / 90 = 0.5. Requiring dt > 0 avoids
    // a division by zero.
    for (const Sample& s : samples_) {
        const double dt = last.time - s.time;
        if (last.time - s.time <= kVelocityWindowMs && dt > 0) {
            velocity_ = {static_cast<float>((last.point.x - s.point.x) / dt),
                         static_cast<float>((last.point.y - s.point.y) / dt)};
            break;
        }
    }
    if (horizontalScrollDisabled) {
        velocity_.x = 0;
    }
    if (verticalScrollDisabled) {
        velocity_.y = 0;
    }
    const Point low = lowerLimit();
    // With bounce the real bounds replace the widened ones, so content left outside is pulled
    // back. Without it the widened ones stay, and content placed outside may rest there.
    if (isBounceEnabled) {
        low_ = low;
        high_ = {0, 0};
    }
    const Point inside{std::clamp(position_.x, low_.x, high_.x),
                       std::clamp(position_.y, low_.y, high_.y)};
    if (!(inside == position_)) {
        startTween(inside, kSpringBackMs);
    } else if (std::hypot(velocity_.x, velocity_.y) > kRestSpeed) {
        motion_ = Motion::Momentum;
        lastTick_ = services_.clock->now();
        startTicking();
    }
    // Sent after the motion is chosen, so the listener can read isMoving() or start a scroll of
    // its own instead.
    emit(ScrollPhase::Ended);
}

void ScrollView::startTween(Point to, double timeMs) {
    motion_ = Motion::Tween;
    tweenFrom_ = position_;
    tweenTo_ = to;
    tweenStart_ = services_.clock->now();
    tweenTime_ = timeMs;
    startTicking();
}

void ScrollView::startTicking() {
    if (ticker_) {
        return;  // the registered listener carries on with the new motion
    }
    // The listener needs its own id to remove itself, but add returns the id only after the lambda
    // is made, so a shared box carries it in. Comparing the box with ticker_ also shows whether
    // this listener is still the view's current one.
    auto box = std::make_shared<FrameListenerId>();
    ticker_ = box;
    FrameListeners* frames = services_.frames;
    std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
    *box = frames->add([weak, frames, box](const FrameEvent& event) {
        auto self = weak.lock();
        if (self && self->ticker_ == box && self->tick(event.time)) {
            return;
        }
        if (self && self->ticker_ == box) {
            self->ticker_.reset();
        }
        frames->remove(*box);
    });
}

bool ScrollView::tick(double nowMs) {
    if (dragging_) {
        return false;  // the drag stopped the motion
    }
    if (motion_ == Motion::Tween) {
        const double t =
            tweenTime_ > 0 ? std::clamp((nowMs - tweenStart_) / tweenTime_, 0.0, 1.0) : 1.0;
        // Halfway through the time, 1 - 0.5 * 0.5 = 0.75 of the way is done.
        const auto eased = static_cast<float>(1 - (1 - t) * (1 - t));  // out-quad
        setPosition({tweenFrom_.x + (tweenTo_.x - tweenFrom_.x) * eased,
                     tweenFrom_.y + (tweenTo_.y - tweenFrom_.y) * eased});
        if (t >= 1) {
            motion_ = Motion::None;
        }
        return motion_ != Motion::None;
    }
    if (motion_ != Motion::Momentum) {
        return false;
    }
    const double dt = std::max(0.0, nowMs - lastTick_);
    lastTick_ = nowMs;
    Point next{position_.x + velocity_.x * static_cast<float>(dt),
               position_.y + velocity_.y * static_cast<float>(dt)};
    // Clamped: a friction of 1 or more would never let the content rest.
    const auto keep =
        static_cast<float>(std::pow(std::clamp(friction, 0.0f, 0.999f), dt / FrameClock::kFrameMs));
    // The exponent is the number of frames passed, so one late frame slows the content as much as
    // the frames it replaces: at 0.972, two frames keep about 0.945.
    velocity_.x *= keep;
    velocity_.y *= keep;
    auto edge = [&](float& value, float& speed, float low, float high) {
        if (value >= low && value <= high) {
            return;
        }
        if (isBounceEnabled) {
            // Comes on top of friction: 0.972 * 0.7 keeps about 0.68 of the speed per frame.
            speed *= static_cast<float>(std::pow(kEdgeBrake, dt / FrameClock::kFrameMs));
        } else {
            value = std::clamp(value, low, high);
            speed = 0;
        }
    };
    edge(next.x, velocity_.x, low_.x, high_.x);
    edge(next.y, velocity_.y, low_.y, high_.y);
    setPosition(next);
    if (std::hypot(velocity_.x, velocity_.y) > kRestSpeed) {
        return true;
    }
    motion_ = Motion::None;
    const Point inside{std::clamp(position_.x, low_.x, high_.x),
                       std::clamp(position_.y, low_.y, high_.y)};
    // Momentum that ended past an edge hands over to a tween, and returning true keeps the
    // registered listener running for it.
    if (!(inside == position_)) {
        startTween(inside, kSpringBackMs);
        return true;
    }
    return false;
}

void ScrollView::emit(ScrollPhase phase) {
    if (!listener) {
        return;
    }
    ScrollEvent event;
    event.phase = phase;
    event.position = position_;
    event.target = this;
    callListener(*this, listener, event);
}

}  // namespace platform
