/*
 * Follows touches on an invisible screen-sized rectangle and reports to Bins how they begin, move
 * and end. The constructor only places the rectangle; touches arrive once start has attached the
 * handler, until stop or remove detaches it. handle keeps one record per touch id in touches_, and
 * its touchtype, changed by movement and by a hold timer, decides which report the release gives.
 * The object must be held by a shared_ptr, because the handler and the timer reach it through
 * weak_from_this.
 */
#include "logic/background_touch.hpp"

#include <cmath>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "platform/engine/engine.hpp"

namespace app {

BackgroundTouch::BackgroundTouch(AppServices& services, Bins& bins, platform::Group& sceneGroup,
                                 platform::Group& levels)
    : services_(services), bins_(bins), levels_(levels) {
    const Globals& g = services.globals;
    // The position is the middle of the screen area: for 1920 by 1080 it is 960, 540.
    rect_ = services.engine.display().newRect(
        &sceneGroup, static_cast<float>(g.Width_ / 2), static_cast<float>(g.Height_ / 2),
        static_cast<float>(g.Width_), static_cast<float>(g.Height_));
    // Invisible yet touchable: drawn at 1 % it would cost a blend of the whole window in every
    // frame that redraws it, for a tint nobody can see.
    rect_->alpha = 0;
    rect_->isHitTestable = true;
}

// Cancels hold timers still pending on the rectangle, then sets the handler; a repeated call just
// replaces it. It must not follow remove, which gives up the rectangle used here.
void BackgroundTouch::start() {
    services_.engine.transitions().cancelObject(rect_.get());
    // This object owns the rectangle and the rectangle owns the handler, so a strong capture would
    // form a cycle that keeps both alive.
    std::weak_ptr<BackgroundTouch> weak = weak_from_this();
    rect_->onTouch = [weak](const platform::TouchEvent& event) {
        const auto self = weak.lock();
        return self ? self->handle(event) : false;
    };
}

// Detaches the handler but leaves the rectangle in place, so start can attach it again. The null
// check lets it run after remove.
void BackgroundTouch::stop() {
    if (rect_) {
        rect_->onTouch = nullptr;
    }
}

void BackgroundTouch::remove() {
    stop();
    if (rect_) {
        // Pending hold timers are cancelled while the rectangle still exists, before it leaves the
        // display. A second remove finds rect_ null and changes nothing.
        services_.engine.transitions().cancelObject(rect_.get());
        rect_->removeSelf();
        rect_.reset();
    }
    touches_.clear();
    touchids_.clear();
}

// One tag per touch, "backtouch3" for id 3, so that the end of one touch cancels its own hold
// timer and not those of other fingers.
std::string BackgroundTouch::tagOf(int touchId) {
    return "backtouch" + std::to_string(touchId);
}

bool BackgroundTouch::handle(const platform::TouchEvent& event) {
    platform::Engine& engine = services_.engine;
    const platform::Point local = levels_.contentToLocal({event.x, event.y});
    switch (event.phase) {
        case platform::TouchPhase::Began: {
            engine.stage().setFocus(rect_, event.id);
            // Pushed before the record is built, so that size() already counts this touch: the
            // first finger gets refid 1, a second one 2.
            touchids_.push_back(event.id);
            touches_[event.id] =
                TouchRecord{local.x, local.y, TouchType::Began, touchids_.size(), local.x, local.y};
            // No target value is set, so this transition serves as a timer that fires after
            // kHoldMs.
            platform::TransitionDef hold;
            hold.time = kHoldMs;
            hold.tag = tagOf(event.id);
            std::weak_ptr<BackgroundTouch> weak = weak_from_this();
            const int id = event.id;
            hold.onComplete = [weak, id](const platform::DisplayObjectPtr&) {
                const auto self = weak.lock();
                if (!self) {
                    return;
                }
                // Looks the record up by id instead of capturing a reference, since the touch may
                // have ended by then. Held replaces Began, so a later release is no longer a tap,
                // while a move beyond the distance still turns it into Moved.
                const auto found = self->touches_.find(id);
                if (found != self->touches_.end()) {
                    found->second.touchtype = TouchType::Held;
                }
            };
            engine.transitions().to(rect_, hold);
            bins_.reportToObserver("back_touch_start",
                                   {.event = event, .message = "Touch Started"});
            break;
        }
        case platform::TouchPhase::Moved: {
            const auto found = touches_.find(event.id);
            if (found == touches_.end()) {
                break;
            }
            TouchRecord& record = found->second;
            // Measured from where the touch began, not from the last event. From 100,100 to
            // 120,124 is about 31.2 and counts as still; to 120,125 is about 32.02 and counts as a
            // move. Once Moved, returning near the start does not make it a tap again.
            if (std::hypot(local.x - record.startx, local.y - record.starty) > kMoveDistance) {
                record.touchtype = TouchType::Moved;
                record.touchx = local.x;
                record.touchy = local.y;
                bins_.reportToObserver("back_touch_move",
                                       {.event = event, .message = "Touch Moving"});
            }
            break;
        }
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled: {
            // Cancelled before the lookup, so the timer goes even when no record exists for this
            // id.
            engine.transitions().cancelTag(tagOf(event.id));
            const auto found = touches_.find(event.id);
            if (found == touches_.end()) {
                break;
            }
            TouchRecord& record = found->second;
            record.touchx = local.x;
            record.touchy = local.y;
            if (record.touchtype == TouchType::Began) {
                record.touchtype = TouchType::Tapped;
                bins_.reportToObserver("back_touch_tap",
                                       {.event = event, .message = "Touch Tapped"});
            } else if (record.touchtype == TouchType::Moved) {
                record.touchtype = TouchType::Swiped;
                bins_.reportToObserver("back_touch_swipe",
                                       {.event = event, .message = "Touch Swiped"});
            } else {
                bins_.reportToObserver("back_touch_end",
                                       {.event = event, .message = "Touch Ended"});
            }
            // `record` refers into the map and is invalid from here on, so its last use has to
            // come before this line.
            touches_.erase(found);
            std::erase(touchids_, event.id);
            engine.stage().clearFocus(event.id);
            break;
        }
    }
    return false;
}

}  // namespace app
