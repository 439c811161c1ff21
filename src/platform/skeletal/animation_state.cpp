/*
 * Plays animations on numbered tracks, each with a current entry, a queue and, during a
 * cross-fade, the outgoing entry. update() only moves clocks and starts queued entries; apply()
 * then writes the pose, track by track in rising order, so a later track overrides an earlier one
 * where both key the same thing.
 */
#include "platform/skeletal/animation_state.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"

namespace platform::skeletal {

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data) : data_(std::move(data)) {}

// Tracks are made on demand, with idle ones filling the gap below `index`. Growing the vector can
// move them, so the returned pointer is for immediate use only.
AnimationState::Track* AnimationState::track(int index, std::string_view name) {
    if (index < 0 || index >= kMaxTracks) {
        logLine("Animation \"" + std::string(name) + "\": no track " + std::to_string(index));
        return nullptr;
    }
    if (tracks_.size() <= static_cast<std::size_t>(index)) {
        tracks_.resize(static_cast<std::size_t>(index) + 1);
    }
    return &tracks_[static_cast<std::size_t>(index)];
}

const Animation* AnimationState::animation(std::string_view name) const {
    const Animation* a = data_->skeletonData()->findAnimation(name);
    if (!a) {
        logLine("Animation \"" + std::string(name) + "\" not found; nothing changes");
    }
    return a;
}

// Keeps one outgoing entry at most: a start in the middle of a fade drops the older one.
// `previous` is set only with a mix above zero, which is what lets apply() divide by mixDuration.
void AnimationState::start(Track& t, TrackEntry entry) const {
    float mix = t.current ? data_->mix(t.current->animation, entry.animation) : 0.0f;
    if (mix > 0) {
        t.previous = t.current;
        t.mixTime = 0;
        t.mixDuration = mix;
    } else {
        t.previous.reset();
    }
    entry.time = 0;
    t.current = entry;
}

bool AnimationState::setAnimation(int index, std::string_view name, bool loop) {
    const Animation* a = animation(name);
    Track* t = a ? track(index, name) : nullptr;
    if (!t) {
        return false;
    }
    // Queued delays are measured on the clock of the entry before them, so they mean nothing after
    // a replacement.
    t->queue.clear();
    start(*t, {.animation = a, .loop = loop});
    return true;
}

bool AnimationState::addAnimation(int index, std::string_view name, bool loop, float delay) {
    const Animation* a = animation(name);
    Track* t = a ? track(index, name) : nullptr;
    if (!t) {
        return false;
    }
    // An infinite delay would never come due and would block the queue behind it.
    if (!std::isfinite(delay)) {
        delay = 0;
    }
    TrackEntry entry{.animation = a, .loop = loop};
    const TrackEntry* before = !t->queue.empty() ? &t->queue.back()
                               : t->current      ? &*t->current
                                                 : nullptr;
    if (!before) {
        entry.delay = std::max(delay, 0.0f);
    } else {
        double duration = before->animation->duration();
        double end = duration;
        // A looping current entry ends with the pass it is in: at time 5 with duration 2, the end
        // is (2 + 1) * 2 = 6. With no delay and a mix of 0.5, the new entry starts at 5.5 and the
        // fade finishes with the pass.
        if (before == &*t->current && before->loop && duration > 0) {
            end = (std::floor(before->time / duration) + 1) * duration;
        }
        entry.delay =
            delay > 0 ? end + delay : std::max(0.0, end - data_->mix(before->animation, a));
    }
    t->queue.push_back(entry);
    return true;
}

// No skeleton is touched: one already posed keeps its last pose.
void AnimationState::clearTracks() {
    tracks_.clear();
}

void AnimationState::clearTrack(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < tracks_.size()) {
        tracks_[static_cast<std::size_t>(index)] = Track{};
    }
}

std::string AnimationState::currentAnimation(int index) const {
    const TrackEntry* e = current(index);
    return e ? e->animation->name() : std::string();
}

const TrackEntry* AnimationState::current(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= tracks_.size()) {
        return nullptr;
    }
    const auto& c = tracks_[static_cast<std::size_t>(index)].current;
    return c ? &*c : nullptr;
}

// The outgoing entry's clock runs on too, so it keeps moving while it fades out.
void AnimationState::advance(Track& t, double seconds) const {
    t.current->time += seconds;
    if (t.previous) {
        t.previous->time += seconds;
        t.mixTime += static_cast<float>(seconds);
        if (t.mixTime >= t.mixDuration) {
            t.previous.reset();
        }
    }
}

void AnimationState::update(Track& t, double seconds) const {
    // Each pass either ends the step or starts one queued entry, so this terminates.
    for (;;) {
        // With nothing playing, the first entry's delay counts down in place.
        if (!t.current) {
            if (t.queue.empty()) {
                return;
            }
            TrackEntry& next = t.queue.front();
            if (next.delay > seconds) {
                next.delay -= seconds;
                return;
            }
            seconds -= next.delay;
        } else if (!t.queue.empty() && t.queue.front().delay - t.current->time <= seconds) {
            // An entry queued after the current one ran past its end is already due; the clamp
            // keeps time from running backwards. Otherwise the step is split: at time 1 with delay
            // 1.5, a step of 0.8 spends 0.5 here and 0.3 in the new entry.
            double until = std::max(0.0, t.queue.front().delay - t.current->time);
            advance(t, until);
            seconds -= until;
        } else {
            advance(t, seconds);
            return;
        }
        TrackEntry next = t.queue.front();
        t.queue.pop_front();
        start(t, next);
    }
}

void AnimationState::update(double seconds) {
    if (!(seconds > 0)) {
        return;  // also refuses NaN
    }
    for (auto& t : tracks_) {
        update(t, seconds);
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    // Timelines address bones and slots by index, so the skeleton must share the very same data
    // object.
    if (skeleton.dataPtr() != data_->skeletonData()) {
        logLine("Animation state applied to a skeleton of other data; nothing changes");
        return;
    }
    for (const auto& t : tracks_) {
        if (!t.current) {
            continue;
        }
        float alpha = 1;
        // The outgoing pose is laid down in full first, then the current one pulls it over: 0.1 s
        // into a 0.4 s fade, alpha is 0.25.
        if (t.previous) {
            t.previous->animation->apply(skeleton, t.previous->time, t.previous->loop, 1);
            alpha = std::min(1.0f, t.mixTime / t.mixDuration);
        }
        t.current->animation->apply(skeleton, t.current->time, t.current->loop, alpha);
    }
}

}  // namespace platform::skeletal
