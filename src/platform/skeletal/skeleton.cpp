/*
 * Builds bones, slots and one image per attachment from skeleton data, then turns local poses into
 * world transforms and image placement. Callers change poses, flips or attachments and then call
 * updateWorldTransform; until then the world transforms and images show the earlier state. The
 * data must list each parent bone before its children, because both construction and the world
 * pass go through the bones once, in order.
 */
#include "platform/skeletal/skeleton.hpp"

#include <cmath>
#include <numbers>

namespace platform::skeletal {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

Affine poseTransform(float x, float y, float rotation, float sx, float sy) {
    float r = rotation / kDegrees;
    float cs = std::cos(r);
    float sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

// From the image's own centred, y-down pixel coordinates to its bone's coordinates: the
// attachment's pose, the original image stretched over width × height with its top edge towards
// the bone's +y, the trimmed pixels' place in the original, and the 90° turn of a stored region.
Affine imageToBone(const RegionAttachment& a) {
    const AtlasRegion& g = a.region;
    Affine pose = poseTransform(a.x, a.y, a.rotation, a.scaleX, a.scaleY);
    Affine stretch{a.width / static_cast<float>(g.originalWidth),    0, 0,
                   -a.height / static_cast<float>(g.originalHeight), 0, 0};
    Affine trim{1,
                0,
                0,
                1,
                g.offsetX + g.width / 2.0f - g.originalWidth / 2.0f,
                g.offsetY + g.height / 2.0f - g.originalHeight / 2.0f};
    // Stored right (1, 0) becomes upright up (0, -1) in y-down pixels, which undoes the clockwise
    // turn.
    Affine turn = g.rotate ? Affine{0, -1, 1, 0, 0, 0} : Affine{};
    // The rightmost factor acts first: turn, trim, stretch, then pose.
    return pose * stretch * trim * turn;
}

}  // namespace

void Bone::setToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

float Bone::worldRotation() const {
    // A mirrored figure gives the mirrored direction: a root at 30° with positive scales and flipX
    // set reads 150°.
    return std::atan2(world_.b, world_.a) * kDegrees;
}

Skeleton::Skeleton(SkeletonDataPtr data)
    : data_(std::move(data)), group_(std::make_shared<Group>()) {
    // Child bones and slots keep pointers into bones_, so it must not reallocate while it fills,
    // nor grow later.
    bones_.reserve(data_->bones().size());
    for (const auto& b : data_->bones()) {
        Bone* parent = b.parent >= 0 ? &bones_[static_cast<std::size_t>(b.parent)] : nullptr;
        bones_.emplace_back(b, parent);
    }
    slots_.reserve(data_->slots().size());
    images_.resize(data_->slots().size());
    for (std::size_t i = 0; i < data_->slots().size(); ++i) {
        const SlotData& s = data_->slots()[i];
        slots_.emplace_back(s, bones_[static_cast<std::size_t>(s.bone)]);
        for (const auto& a : data_->skin().slots[i]) {
            std::shared_ptr<Image> image;
            if (a.region.sheet) {
                image = std::make_shared<Image>(a.region.sheet, a.region.frame);
                image->setWidth(static_cast<float>(a.region.storedWidth()));
                image->setHeight(static_cast<float>(a.region.storedHeight()));
                image->setFillColor(s.color.r, s.color.g, s.color.b);
                image->alpha = s.color.a;
                image->isVisible = false;
                group_->insert(image);
            }
            // Added even when the image is null, so that positions here still match the slot's
            // attachment indices.
            images_[i].push_back({std::move(image), imageToBone(a)});
        }
    }
    updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
    int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

Slot* Skeleton::findSlot(std::string_view name) {
    int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& b : bones_) {
        b.setToSetupPose();
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (auto& s : slots_) {
        s.setToSetupPose();
    }
}

void Skeleton::updateWorldTransform() {
    const Affine flip{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0};
    for (auto& b : bones_) {
        Affine local = poseTransform(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        // Only roots take the flip; children inherit it through their parent, whose world_ is
        // already from this pass.
        b.world_ = (b.parent_ ? b.parent_->world_ : flip) * local;
    }
    updateDisplay();
}

std::shared_ptr<Image> Skeleton::slotImage(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const int shown = slots_[i].attachment;
        if (slots_[i].data().name == name && shown >= 0 &&
            static_cast<std::size_t>(shown) < images_[i].size()) {
            return images_[i][static_cast<std::size_t>(shown)].image;
        }
    }
    return nullptr;
}

void Skeleton::updateDisplay() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        for (std::size_t k = 0; k < images_[i].size(); ++k) {
            Image* image = images_[i][k].image.get();
            if (!image) {
                continue;
            }
            // An attachment of -1, or one past the end, matches no image and hides them all.
            image->isVisible = static_cast<int>(k) == slot.attachment;
            if (!image->isVisible) {
                continue;
            }
            // Rotation and scale only: a shear from a non-uniform parent scale is dropped.
            Affine m = slot.bone().world() * images_[i][k].imageToBone;
            // The length of the transformed x axis is the x scale, never negative; mirroring shows
            // up in the y scale instead.
            float sx = std::hypot(m.a, m.b);
            image->x = m.tx;
            image->y = m.ty;
            image->rotation = sx > 0 ? std::atan2(m.b, m.a) * kDegrees : 0;
            image->xScale = sx;
            // The determinant over sx gives the signed y scale: for a = 2, d = -3 and no b or c,
            // it is -6 / 2 = -3. A collapsed x axis gives 0 instead of a division by zero.
            image->yScale = sx > 0 ? (m.a * m.d - m.b * m.c) / sx : 0;
        }
    }
}

}  // namespace platform::skeletal
