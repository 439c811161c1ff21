/*
 * Keeps cross-fade times under ordered pairs of animation pointers and looks them up, falling back
 * to the default for pairs never set.
 */
#include "platform/skeletal/animation_state_data.hpp"

#include <cmath>
#include <string>

#include "platform/core/log.hpp"

namespace platform::skeletal {

bool AnimationStateData::setMix(std::string_view from, std::string_view to, float seconds) {
    const Animation* a = data_->findAnimation(from);
    const Animation* b = data_->findAnimation(to);
    if (!a || !b) {
        logLine("Mix from \"" + std::string(from) + "\" to \"" + std::string(to) +
                "\": no such animation");
        return false;
    }
    // Zero, negative, NaN and infinite times are all stored as 0, which still overrides defaultMix
    // for this pair.
    mixes_[{a, b}] = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    return true;
}

float AnimationStateData::mix(const Animation* from, const Animation* to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix : it->second;
}

}  // namespace platform::skeletal
