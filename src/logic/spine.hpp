// A skeletal figure of a scene: one skeleton drawn into its own group, two animation states
// layered on it (the second applied over the first) sharing one set of mix times, and the
// per-frame step the scene calls for every figure of bin "spines".
//
// The figure owns its skeleton and states; the group is the figure's display object, which the
// instance holding the figure inserts where it is drawn. Bad files give an empty figure that
// draws nothing (the loaders log them).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/picture.hpp"
#include "platform/files/files.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/skeletal/animation_state.hpp"
#include "platform/skeletal/animation_state_data.hpp"
#include "platform/skeletal/atlas.hpp"
#include "platform/skeletal/skeleton.hpp"
#include "platform/skeletal/skeleton_data.hpp"

namespace app {

struct SpineConfig {
    std::string skeleton;   // ".json"
    std::string atlaspath;  // ".atlas"
    std::string imagepath;  // the one picture every atlas page uses
    float scale = 1;
    float x = 0;
    float y = 0;
    bool flipx = false;  // mirrored horizontally
    bool flipy = false;  // upside down; false draws the y-up data upright on the y-down screen
};

class Spine {
  public:
    Spine(const platform::Files& files, platform::PictureStore& pictures,
          const SpineConfig& config);
    Spine(const Spine&) = delete;
    Spine& operator=(const Spine&) = delete;

    // One step at the frame time `timeMs` (ms since the app started). The step is the time
    // since the previous call (the first call counts from 0), and is dropped while `pause` is set.
    void spineruntime(double timeMs);

    // Track 0 of the first state; set replaces what plays (cross-fading by the pair's mix), add
    // queues after what is there (a delay of 0 starts it as the entry before ends).
    void setAnimation(std::string_view name, bool loop = false);
    void addAnimation(std::string_view name, bool loop = false, float delay = 0);
    // The same on the second state.
    void setAnimation2(std::string_view name, bool loop = false);
    void addAnimation2(std::string_view name, bool loop = false, float delay = 0);
    // Cross-fade seconds for the ordered pair, for both states.
    void setMix(std::string_view from, std::string_view to, float seconds);
    // The bone with its writable local pose, or null. Owned by the figure.
    platform::skeletal::Bone* getBone(std::string_view name);
    // Clears both states and shows the setup pose.
    void reset();
    // Gives the image of the slot's current attachment a body of the given type, with the rest
    // of `options`. False when the slot shows no image.
    bool addObjectPhysics(platform::PhysicsWorld& physics, std::string_view slot,
                          platform::BodyType type = platform::BodyType::Dynamic,
                          platform::BodyDef options = {});

    // Set and cleared by the timeline player: the step leaves the pose as it is.
    bool pause = false;

    const platform::GroupPtr& group() const { return skeleton_.group(); }
    platform::skeletal::Skeleton& skeleton() { return skeleton_; }
    const platform::skeletal::SkeletonDataPtr& skeletondata() const { return data_; }
    const std::shared_ptr<platform::skeletal::AnimationStateData>& statedata() const {
        return stateData_;
    }
    platform::skeletal::AnimationState& state() { return state_; }
    platform::skeletal::AnimationState& state2() { return state2_; }
    // The data's animation names in file order.
    const std::vector<std::string>& animations() const { return animations_; }

  private:
    void applyBoth();

    platform::skeletal::AtlasPtr atlas_;
    platform::skeletal::SkeletonDataPtr data_;
    platform::skeletal::Skeleton skeleton_;
    std::shared_ptr<platform::skeletal::AnimationStateData> stateData_;
    platform::skeletal::AnimationState state_;
    platform::skeletal::AnimationState state2_;
    std::vector<std::string> animations_;
    double previousSeconds_ = 0;
};

}  // namespace app
