// Skeleton data read from a skeleton file (format: docs/skeleton-format.md): the setup pose of
// bones and slots, the default skin's region attachments and the animations. Immutable once
// loaded and shared by every Skeleton and AnimationStateData made from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/skeletal/animation.hpp"
#include "platform/skeletal/atlas.hpp"

namespace platform {
class Files;
}

namespace platform::skeletal {

// Lengths and positions are in skeleton units (load scale applied), y up; angles in degrees
// counter-clockwise.
struct BoneData {
    std::string name;
    int parent = -1;  // index of a bone listed earlier; -1 for a root
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float length = 0;
};

struct RegionAttachment {
    std::string name;
    float x = 0;  // centre in the bone's coordinates
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float width = 0;  // drawn size of the region's original image
    float height = 0;
    AtlasRegion region;  // a copy: the data does not need the atlas once loaded
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // setup attachment: index into the skin's attachments of this slot
    Color color;
};

// The default skin: for every slot (by index), the attachments it can show.
struct Skin {
    std::vector<std::vector<RegionAttachment>> slots;
    // Index of the slot's attachment of that name, or -1.
    int find(int slot, std::string_view name) const;
};

class SkeletonData;
using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// Loaders never fail: a malformed file, an unknown name or a region the atlas lacks gives one
// log line and empty data (no bones, no animations), which animates and draws nothing.
class SkeletonData {
  public:
    [[nodiscard]] static SkeletonDataPtr load(std::string_view json, const Atlas& atlas,
                                              float scale = 1, std::string_view source = "text");
    [[nodiscard]] static SkeletonDataPtr loadFile(const Files& files, std::string_view path,
                                                  const Atlas& atlas, float scale = 1);

    bool empty() const { return bones_.empty(); }
    float width() const { return width_; }
    float height() const { return height_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const Skin& skin() const { return skin_; }
    // In file order.
    const std::vector<Animation>& animations() const { return animations_; }
    std::vector<std::string> animationNames() const;

    // -1 / null when nothing has the name.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;

  private:
    friend class SkeletonReader;
    float width_ = 0;
    float height_ = 0;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    Skin skin_;
    std::vector<Animation> animations_;
};

}  // namespace platform::skeletal
