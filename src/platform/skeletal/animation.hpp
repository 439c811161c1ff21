// Animations of a skeleton: keyed timelines for bone rotation, translation and scale and for the
// attachment a slot shows. Applying an animation writes only what its timelines key.
#pragma once

#include <string>
#include <vector>

#include "platform/skeletal/curve.hpp"

namespace platform::skeletal {

class Skeleton;

struct BoneKey {
    float time = 0;
    float x = 0;  // rotate: the angle; translate and scale: x
    float y = 0;
    Curve curve;  // from this key to the next
};

struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<BoneKey> keys;  // sorted by time, never empty
};

struct AttachmentKey {
    float time = 0;
    int attachment = -1;  // index into the slot's skin attachments; -1 shows nothing
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;  // sorted by time, never empty
};

class Animation {
  public:
    Animation(std::string name, std::vector<BoneTimeline> bones,
              std::vector<AttachmentTimeline> attachments);

    const std::string& name() const { return name_; }
    // The time of the last key; 0 for an animation without keys.
    float duration() const { return duration_; }
    const std::vector<BoneTimeline>& boneTimelines() const { return bones_; }
    const std::vector<AttachmentTimeline>& attachmentTimelines() const { return attachments_; }

    // Poses the skeleton at `time` (wrapped by the duration when looping, else held at the end).
    // alpha 1 sets the keyed values; a smaller alpha moves the current pose that far towards
    // them (a cross-fade). Attachments switch whatever the alpha. The skeleton must be made
    // from the data this animation belongs to.
    void apply(Skeleton& skeleton, double time, bool loop, float alpha) const;

  private:
    std::string name_;
    std::vector<BoneTimeline> bones_;
    std::vector<AttachmentTimeline> attachments_;
    float duration_ = 0;
};

}  // namespace platform::skeletal
