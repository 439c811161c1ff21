/*
 * Loads an atlas and skeleton data, then drives one skeleton with two animation states that share
 * their mix times. The animation setters only change track 0 of a state; the pose follows when
 * applyBoth runs, which the constructor, spineruntime and reset do.
 */
#include "logic/spine.hpp"

namespace app {
namespace {

namespace sk = platform::skeletal;

sk::AtlasPtr loadAtlas(const platform::Files& files, platform::PictureStore& pictures,
                       const SpineConfig& config) {
    return sk::Atlas::loadFile(files, config.atlaspath, pictures, config.imagepath);
}

}  // namespace

// Members are built in declaration order and lean on it: data_ reads the atlas, skeleton_ and
// stateData_ take data_, and both states take stateData_.
Spine::Spine(const platform::Files& files, platform::PictureStore& pictures,
             const SpineConfig& config)
    : atlas_(loadAtlas(files, pictures, config)),
      data_(sk::SkeletonData::loadFile(files, config.skeleton, *atlas_, config.scale)),
      skeleton_(data_),
      stateData_(std::make_shared<sk::AnimationStateData>(data_)),
      state_(stateData_),
      state2_(stateData_),
      animations_(data_->animationNames()) {
    skeleton_.group()->x = config.x;
    skeleton_.group()->y = config.y;
    skeleton_.flipX = config.flipx;
    // The data is y up and the screen y down: unflipped vertically, a figure stands on its head.
    skeleton_.flipY = !config.flipy;
    skeleton_.setToSetupPose();
    applyBoth();
}

void Spine::applyBoth() {
    // The order matters: the second state is layered over the first, and the world transforms are
    // derived last from the finished local poses.
    state_.apply(skeleton_);
    state2_.apply(skeleton_);
    skeleton_.updateWorldTransform();
}

void Spine::spineruntime(double timeMs) {
    const double now = timeMs / 1000;
    const double step = now - previousSeconds_;
    // The clock moves on even while paused, so the pause is not caught up later. With calls at
    // 1000, 2000 (paused) and 2016 ms, the last step is 0.016 s, not 1.016 s.
    previousSeconds_ = now;
    if (pause) {
        return;
    }
    state_.update(step);
    state2_.update(step);
    applyBoth();
}

void Spine::setAnimation(std::string_view name, bool loop) {
    state_.setAnimation(0, name, loop);
}

void Spine::addAnimation(std::string_view name, bool loop, float delay) {
    state_.addAnimation(0, name, loop, delay);
}

void Spine::setAnimation2(std::string_view name, bool loop) {
    state2_.setAnimation(0, name, loop);
}

void Spine::addAnimation2(std::string_view name, bool loop, float delay) {
    state2_.addAnimation(0, name, loop, delay);
}

void Spine::setMix(std::string_view from, std::string_view to, float seconds) {
    stateData_->setMix(from, to, seconds);
}

sk::Bone* Spine::getBone(std::string_view name) {
    return skeleton_.findBone(name);
}

void Spine::reset() {
    state_.clearTracks();
    state2_.clearTracks();
    skeleton_.setToSetupPose();
    applyBoth();
}

bool Spine::addObjectPhysics(platform::PhysicsWorld& physics, std::string_view slot,
                             platform::BodyType type, platform::BodyDef options) {
    const auto image = skeleton_.slotImage(slot);
    if (!image) {
        return false;
    }
    // The type argument replaces whatever type the options carried.
    options.type = type;
    physics.addBody(image, options);
    return true;
}

}  // namespace app
