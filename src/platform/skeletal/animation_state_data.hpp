// Cross-fade (mix) times between pairs of animations of one skeleton data, shared by every
// AnimationState made over it: a mix set here holds for all of them.
#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "platform/skeletal/skeleton_data.hpp"

namespace platform::skeletal {

class AnimationStateData {
  public:
    explicit AnimationStateData(SkeletonDataPtr data) : data_(std::move(data)) {}

    const SkeletonDataPtr& skeletonData() const { return data_; }

    // Mix time for pairs without a mix of their own, in seconds.
    float defaultMix = 0;

    // Sets the mix time from one animation to another (an ordered pair). Unknown names give a
    // log line and change nothing.
    bool setMix(std::string_view from, std::string_view to, float seconds);
    float mix(const Animation* from, const Animation* to) const;

  private:
    SkeletonDataPtr data_;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

}  // namespace platform::skeletal
