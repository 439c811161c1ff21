/*
 * Poses a skeleton from keyed timelines: apply() finds the key in force in each timeline, blends
 * bone values towards the next key and writes them relative to the setup pose. Bones change in
 * place, so with an alpha below 1 the outcome depends on what was posed before.
 */
#include "platform/skeletal/animation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/skeletal/skeleton.hpp"

namespace platform::skeletal {
namespace {

// The angle difference brought into -180..180, so that turns take the shorter way.
float wrapAngle(float degrees) {
    // The result runs from -180 up to, but not including, 180: 350 gives -10 and 180 gives -180.
    return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

void mixTo(float& value, float target, float alpha) {
    value = alpha >= 1 ? target : value + (target - value) * alpha;
}

// Index of the last key at or before `time`; -1 when `time` is before the first key.
template <typename Key>
int keyAt(const std::vector<Key>& keys, float time) {
    // Finds the first key later than `time`, so among keys at the same time the last one counts.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

}  // namespace

Animation::Animation(std::string name, std::vector<BoneTimeline> bones,
                     std::vector<AttachmentTimeline> attachments)
    : name_(std::move(name)), bones_(std::move(bones)), attachments_(std::move(attachments)) {
    for (const auto& t : bones_) {
        duration_ = std::max(duration_, t.keys.back().time);
    }
    for (const auto& t : attachments_) {
        duration_ = std::max(duration_, t.keys.back().time);
    }
}

void Animation::apply(Skeleton& skeleton, double elapsed, bool loop, float alpha) const {
    // Wrapped as a double, so long runs stay precise; without the duration check fmod would return
    // NaN.
    if (loop && duration_ > 0) {
        elapsed = std::fmod(elapsed, static_cast<double>(duration_));
    }
    const auto time = static_cast<float>(elapsed);
    auto& bones = skeleton.bones();
    for (const auto& t : bones_) {
        int i = keyAt(t.keys, time);
        if (i < 0) {
            continue;
        }
        const BoneKey& k = t.keys[static_cast<std::size_t>(i)];
        float vx = k.x;
        float vy = k.y;
        // The last key's value is held. Before it, k.time <= time < n.time, so the divisor is
        // above zero.
        if (static_cast<std::size_t>(i) + 1 < t.keys.size()) {
            const BoneKey& n = t.keys[static_cast<std::size_t>(i) + 1];
            float f = k.curve.apply((time - k.time) / (n.time - k.time));
            if (t.property == BoneTimeline::Property::Rotate) {
                // From 170 to -170 the raw difference is -340; wrapped it is 20, a short turn
                // through 180.
                vx += wrapAngle(n.x - k.x) * f;
            } else {
                vx += (n.x - k.x) * f;
                vy += (n.y - k.y) * f;
            }
        }
        Bone& bone = bones[static_cast<std::size_t>(t.bone)];
        const BoneData& setup = bone.data();
        // Rotation and translation keys add to the setup pose, scale keys multiply it.
        switch (t.property) {
            case BoneTimeline::Property::Rotate: {
                float target = setup.rotation + vx;
                bone.rotation =
                    alpha >= 1 ? target : bone.rotation + wrapAngle(target - bone.rotation) * alpha;
                break;
            }
            case BoneTimeline::Property::Translate:
                mixTo(bone.x, setup.x + vx, alpha);
                mixTo(bone.y, setup.y + vy, alpha);
                break;
            case BoneTimeline::Property::Scale:
                mixTo(bone.scaleX, setup.scaleX * vx, alpha);
                mixTo(bone.scaleY, setup.scaleY * vy, alpha);
                break;
        }
    }
    auto& slots = skeleton.slots();
    for (const auto& t : attachments_) {
        int i = keyAt(t.keys, time);
        // Before its first key a timeline leaves the slot as it is.
        if (i >= 0) {
            slots[static_cast<std::size_t>(t.slot)].attachment =
                t.keys[static_cast<std::size_t>(i)].attachment;
        }
    }
}

}  // namespace platform::skeletal
