// A posable instance of skeleton data: bones with writable local transforms, slots showing
// attachments, world transforms, and a display group with one image per slot attachment.
// The skeleton's coordinates are y up with counter-clockwise angles; the flips are applied at
// the roots, so with flipY set (as the app draws figures) the world transforms are the group's
// y-down coordinates with the figure upright.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/skeletal/skeleton_data.hpp"

namespace platform::skeletal {

class Bone {
  public:
    Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { setToSetupPose(); }

    const BoneData& data() const { return *data_; }
    Bone* parent() const { return parent_; }

    // Local pose, relative to the parent; written by animations and by callers alike.
    float x = 0;
    float y = 0;
    float rotation = 0;  // degrees counter-clockwise
    float scaleX = 1;
    float scaleY = 1;

    void setToSetupPose();

    // World transform from the last updateWorldTransform: bone coordinates to the group's.
    const Affine& world() const { return world_; }
    float worldX() const { return world_.tx; }
    float worldY() const { return world_.ty; }
    // Direction of the bone's x axis in the group's coordinates, degrees from +x towards +y.
    float worldRotation() const;

  private:
    friend class Skeleton;
    const BoneData* data_;
    Bone* parent_;
    Affine world_;
};

class Slot {
  public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) { setToSetupPose(); }

    const SlotData& data() const { return *data_; }
    Bone& bone() const { return *bone_; }
    // Index into the skin's attachments of this slot; -1 shows nothing.
    int attachment = -1;

    void setToSetupPose() { attachment = data_->attachment; }

  private:
    const SlotData* data_;
    Bone* bone_;
};

class Skeleton {
  public:
    // Starts in the setup pose with its world transform and display up to date. Empty data gives
    // a skeleton without bones and an empty group.
    explicit Skeleton(SkeletonDataPtr data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const SkeletonDataPtr& dataPtr() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    // Null when no bone or slot has the name.
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);
    // The image of the slot's current attachment; null when the slot is unknown, shows nothing
    // or its region has no picture.
    std::shared_ptr<Image> slotImage(std::string_view name) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Mirror the figure about its origin: horizontally (x → −x) and vertically (y → −y).
    bool flipX = false;
    bool flipY = false;

    // Recomputes every bone's world transform from the local poses, then updateDisplay().
    void updateWorldTransform();
    // Shows each slot's current attachment image, placed from its bone's world transform; the
    // other attachment images are hidden. Drawing order is slot order.
    void updateDisplay();

    // The figure's display object: its x and y place the figure; the app inserts it where it
    // is drawn. The skeleton keeps its own reference.
    const GroupPtr& group() const { return group_; }

  private:
    SkeletonDataPtr data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    GroupPtr group_;
    struct AttachmentImage {
        std::shared_ptr<Image> image;  // null where the region has no picture
        Affine imageToBone;            // from the image's centred pixels to its bone
    };
    // Per slot, one image per skin attachment.
    std::vector<std::vector<AttachmentImage>> images_;
};

}  // namespace platform::skeletal
