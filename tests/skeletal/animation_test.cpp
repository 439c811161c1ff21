#include "platform/skeletal/animation.hpp"

#include <gtest/gtest.h>

#include "fixture.hpp"

namespace {

using platform::skeletal::Skeleton;
using skeletal_test::Figure;

// Arm rotation after applying `animation` at `time` (the arm's setup rotation is 30).
float armRotationAt(const Figure& f, const char* animation, double time, bool loop = false) {
    Skeleton skeleton(f.data);
    f.data->findAnimation(animation)->apply(skeleton, time, loop, 1);
    return skeleton.findBone("arm")->rotation;
}

TEST(Animation, InterpolatesBetweenKeysByTheirCurve) {
    struct Case {
        const char* animation;
        double time;
        bool loop;
        float rotation;
    };
    const Case cases[] = {
        {"wave", 0, false, 30},
        {"wave", 0.25, false, 30 + 22.5f},
        {"wave", 1, false, 120},
        {"wave", 7, false, 120},           // past the end: holds the last key
        {"wave", 2.25, true, 30 + 22.5f},  // looping wraps by the duration
        {"step", 0.99, false, 30},
        {"step", 1, false, 120},
        {"smooth", 0.25, false, 30 + 90 * 0.15625f},  // x(s) = s, y(s) = 3s² − 2s³
        {"smooth", 0.75, false, 30 + 90 * 0.84375f},
        {"symmetric", 0.5, false, 30 + 45},
        {"spin", 0.5, false, 30 + 180},  // 170 → −170 turns 20° through 180, not 340° back
        {"late", 0.2, false, 30},        // before a timeline's first key nothing is written
        {"late", 0.5, false, 70},
    };
    Figure f;
    for (const auto& c : cases) {
        EXPECT_NEAR(armRotationAt(f, c.animation, c.time, c.loop), c.rotation, 1e-3)
            << c.animation << " at " << c.time;
    }
    // An ease-in curve lags the straight line early on.
    EXPECT_LT(armRotationAt(f, "symmetric", 0.25), 30 + 22.5f);
}

TEST(Animation, TranslateAddsToAndScaleMultipliesTheSetupPose) {
    Figure f;
    Skeleton skeleton(f.data);
    f.data->findAnimation("move")->apply(skeleton, 0.5, false, 1);
    EXPECT_FLOAT_EQ(skeleton.findBone("root")->x, 15);
    EXPECT_FLOAT_EQ(skeleton.findBone("root")->y, 10);
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->scaleX, 2 * 2);
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->scaleY, 1.5f);
    // Only keyed properties move.
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->rotation, 30);
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->x, 100);
}

TEST(Animation, AttachmentKeysSwitchWhatASlotShows) {
    Figure f;
    Skeleton skeleton(f.data);
    const auto* fist = f.data->findAnimation("fist");
    fist->apply(skeleton, 0.1, false, 0.3f);  // attachments switch whatever the alpha
    EXPECT_EQ(skeleton.slots()[1].attachment, 1);
    skeleton.updateDisplay();
    EXPECT_TRUE(skeleton.group()->child(2)->isVisible);
    fist->apply(skeleton, 0.6, false, 1);
    EXPECT_EQ(skeleton.slots()[1].attachment, -1);
    skeleton.updateDisplay();
    EXPECT_FALSE(skeleton.group()->child(1)->isVisible);
    EXPECT_FALSE(skeleton.group()->child(2)->isVisible);
}

}  // namespace
