// Plays animations on a skeleton over time: numbered tracks, each with a current entry, the
// entry it cross-fades from, and a queue of entries waiting their turn. Track 0 is applied
// first and higher tracks over it; a second state applied after a first one overrides only
// what its own animations key.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeletal/animation_state_data.hpp"
#include "platform/skeletal/skeleton.hpp"

namespace platform::skeletal {

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    double time = 0;   // seconds since the entry started
    double delay = 0;  // queued: seconds after the previous entry's start (or, on an empty
                       // track, after now) at which this one starts
};

class AnimationState {
  public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(std::shared_ptr<AnimationStateData> data);

    // Replaces what plays on the track (and what is queued there), cross-fading from the
    // current entry over the pair's mix time. Unknown names or tracks give a log line and change
    // nothing.
    bool setAnimation(int track, std::string_view name, bool loop);
    // Queues an animation after the last entry of the track. It starts `delay` seconds after
    // that entry ends, or, with delay <= 0, when it ends minus the pair's mix time, so that the
    // cross-fade is complete at its end. A looping entry that plays now ends with its current
    // loop. On an empty track the entry starts after `delay`.
    bool addAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track);

    // Name of the animation playing on the track; empty when none.
    std::string currentAnimation(int track = 0) const;
    const TrackEntry* current(int track = 0) const;

    // Advances every track by `seconds`, starting queued entries whose time has come (one long
    // step may pass several).
    void update(double seconds);
    // Poses the skeleton (which must be made from this state's skeleton data). Only bones and
    // slots that the playing animations key are written.
    void apply(Skeleton& skeleton) const;

    const std::shared_ptr<AnimationStateData>& data() const { return data_; }

  private:
    struct Track {
        std::optional<TrackEntry> current;
        std::optional<TrackEntry> previous;  // the entry being mixed out
        float mixTime = 0;
        float mixDuration = 0;
        std::deque<TrackEntry> queue;
    };

    Track* track(int index, std::string_view name);
    const Animation* animation(std::string_view name) const;
    void start(Track& track, TrackEntry entry) const;
    void advance(Track& track, double seconds) const;
    void update(Track& track, double seconds) const;

    std::shared_ptr<AnimationStateData> data_;
    std::vector<Track> tracks_;
};

}  // namespace platform::skeletal
