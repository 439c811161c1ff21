/*
 * Checks the timing of playing, queueing and cross-fading in AnimationState, mostly by reading the
 * rotation of one bone. A test sets or queues entries on a track, update moves their time on, and
 * apply writes the resulting pose to a skeleton. Expected angles are the arm's setup rotation of
 * 30 plus the animation's own turn, weighted by how far a cross-fade has come. Mix times belong to
 * the shared AnimationStateData, so several states can follow the same ones.
 */
#include "platform/skeletal/animation_state.hpp"

#include <gtest/gtest.h>

#include "fixture.hpp"

namespace {

using platform::skeletal::AnimationState;
using platform::skeletal::AnimationStateData;
using platform::skeletal::Skeleton;
using skeletal_test::Figure;
using skeletal_test::LogCapture;

// A figure with one state over shared mix data; the arm's setup rotation is 30.
struct Stage : Figure {
    // Declaration order matters: the state is built from mixes, which in turn needs the data from
    // Figure.
    std::shared_ptr<AnimationStateData> mixes = std::make_shared<AnimationStateData>(data);
    AnimationState state{mixes};
    Skeleton skeleton{data};

    // The bone changes in apply, not in update, so both are needed before it is read. Time adds up
    // over calls: 0.4 followed by 0.2 stands at 0.6.
    float armAfter(double seconds) {
        state.update(seconds);
        state.apply(skeleton);
        return skeleton.findBone("arm")->rotation;
    }
};

TEST(AnimationState, SetAnimationCrossFadesOverThePairsMixTime) {
    Stage s;
    ASSERT_TRUE(s.mixes->setMix("pose0", "pose90", 0.5f));
    s.state.setAnimation(0, "pose0", true);
    EXPECT_FLOAT_EQ(s.armAfter(0.25), 30);
    s.state.setAnimation(0, "pose90", true);
    // 0.125 s of a 0.5 s mix is a quarter, so the arm has made a quarter of its 90 degree turn and
    // stands at 52.5.
    EXPECT_NEAR(s.armAfter(0.125), 30 + 90 * 0.25f, 1e-3);
    EXPECT_NEAR(s.armAfter(0.125), 30 + 90 * 0.5f, 1e-3);
    EXPECT_NEAR(s.armAfter(0.25), 120, 1e-3);
    // Without a mix for the pair the change is immediate.
    s.state.setAnimation(0, "pose0", true);
    // The mix was set from pose0 to pose90 and doesn't apply in the opposite direction.
    EXPECT_NEAR(s.armAfter(0.01), 30, 1e-3);
}

TEST(AnimationState, QueuedEntryStartsAtTheEndOfAOneOffMinusTheMix) {
    Stage s;
    s.mixes->setMix("pose0", "pose90", 0.5f);
    s.state.setAnimation(0, "pose0", false);
    s.state.addAnimation(0, "pose90", true);
    // pose0 lasts 1 s and the mix 0.5 s, so the queued entry is due at 1 − 0.5 = 0.5. At 0.4
    // nothing has changed yet.
    EXPECT_FLOAT_EQ(s.armAfter(0.4), 30);
    EXPECT_EQ(s.state.currentAnimation(), "pose0");
    // Started at 0.5 of the one-off, 0.1 into its 0.5 s cross-fade.
    EXPECT_NEAR(s.armAfter(0.2), 30 + 90 * 0.2f, 1e-3);
    EXPECT_EQ(s.state.currentAnimation(), "pose90");
    EXPECT_NEAR(s.state.current()->time, 0.1, 1e-6);
    // At 1.0 s in total the mix has run its full 0.5 s, so pose90 counts completely.
    EXPECT_NEAR(s.armAfter(0.4), 120, 1e-3);
}

// Each row gives the moment at which the queued entry must take over. A loop has no end of its
// own, so the end of its current round is used: added at 1.3 into a 1 s loop, the entry starts at
// 2.0.
TEST(AnimationState, QueueDelaysCountFromTheEntryBefore) {
    struct Case {
        const char* first;
        bool firstLoops;
        double playedBeforeAdd;
        float delay;
        double startsAt;  // of the queued entry, from the first entry's start
    };
    const Case cases[] = {
        {"pose0", false, 0, 0.5f, 1.5},  // positive delay: after the end
        {"pose0", false, 0, -3, 1.0},    // no mix: at the end
        {"pose90", true, 1.3, 0, 2.0},   // a playing loop ends with its current round
        {"pose90", true, 0, 0, 1.0},
    };
    for (const auto& c : cases) {
        Stage s;
        s.state.setAnimation(0, c.first, c.firstLoops);
        s.state.update(c.playedBeforeAdd);
        s.state.addAnimation(0, "raise", false, c.delay);
        // Stops 0.05 s before the expected start, and the next step of 0.1 goes 0.05 s past it. In
        // the third row that means 1.95 and then 2.05. This pins the start from both sides and
        // shows that the time left over goes to the new entry.
        s.state.update(c.startsAt - c.playedBeforeAdd - 0.05);
        EXPECT_EQ(s.state.currentAnimation(), c.first) << c.first << " " << c.delay;
        s.state.update(0.1);
        EXPECT_EQ(s.state.currentAnimation(), "raise") << c.first << " " << c.delay;
        EXPECT_NEAR(s.state.current()->time, 0.05, 1e-6) << c.first << " " << c.delay;
    }

    // On an empty track the delay counts from now.
    Stage s;
    s.state.addAnimation(0, "raise", false, 0.3f);
    s.state.update(0.2);
    EXPECT_EQ(s.state.currentAnimation(), "");
    // 0.4 s have passed and the delay was 0.3, so the entry is 0.1 s old. With nothing before it
    // there is no cross-fade, and the arm has its full 60 degree turn.
    EXPECT_EQ(s.armAfter(0.2), 30 + 60);
    EXPECT_NEAR(s.state.current()->time, 0.1, 1e-6);
}

TEST(AnimationState, OneLongStepCrossesSeveralQueuedEntries) {
    Stage s;
    s.mixes->setMix("raise", "wave", 0.2f);
    s.state.setAnimation(0, "pose0", false);  // 0 .. 1
    s.state.addAnimation(0, "raise", false);  // 1 .. 1.5, then "wave" from 1.3
    s.state.addAnimation(0, "wave", true);
    // One step must start both queued entries and pass on the time that is left. raise ends at 1.5
    // and its mix into wave is 0.2, so wave starts at 1.3 and is 2.05 − 1.3 = 0.75 s old.
    s.state.update(2.05);
    EXPECT_EQ(s.state.currentAnimation(), "wave");
    EXPECT_NEAR(s.state.current()->time, 0.75, 1e-6);
    s.state.apply(s.skeleton);
    EXPECT_NEAR(s.skeleton.findBone("arm")->rotation, 30 + 90 * 0.75f, 1e-3);
}

TEST(AnimationState, FinishedOneOffHoldsItsLastPose) {
    Stage s;
    s.state.setAnimation(0, "wave", false);
    // Five seconds is far past the end of wave. A one-off neither returns to the setup pose nor
    // leaves the track when it ends.
    EXPECT_NEAR(s.armAfter(5), 120, 1e-3);
    EXPECT_NEAR(s.armAfter(1), 120, 1e-3);
    EXPECT_EQ(s.state.currentAnimation(), "wave");
}

TEST(AnimationState, SecondStateOverridesOnlyTheBonesItKeys) {
    Stage s;
    AnimationState layer(s.mixes);
    s.state.setAnimation(0, "body", true);
    layer.setAnimation(0, "talk", true);
    s.skeleton.findBone("arm")->x = 55;  // nothing keys it: it stays
    s.state.update(0.1);
    layer.update(0.1);
    // The order of the two apply calls matters: the layer writes second, so its values win on the
    // bones it keys, while the root keeps what the first state gave it.
    s.state.apply(s.skeleton);
    layer.apply(s.skeleton);
    EXPECT_FLOAT_EQ(s.skeleton.findBone("root")->rotation, 90 + 45);
    EXPECT_FLOAT_EQ(s.skeleton.findBone("arm")->rotation, 30 + 70);
    EXPECT_FLOAT_EQ(s.skeleton.findBone("arm")->x, 55);

    // A mix set on the shared data after both states exist holds for the layer too.
    s.mixes->setMix("talk", "pose0", 1);
    layer.setAnimation(0, "pose0", false);
    layer.update(0.5);
    s.state.apply(s.skeleton);
    layer.apply(s.skeleton);
    // Halfway through the 1 s mix from talk to pose0, half of talk's 70 degrees remain, which is
    // 35.
    EXPECT_NEAR(s.skeleton.findBone("arm")->rotation, 30 + 35, 1e-3);
}

TEST(AnimationState, UnknownNamesAndTracksChangeNothing) {
    Stage s;
    s.state.setAnimation(0, "wave", true);
    LogCapture log;
    EXPECT_FALSE(s.state.setAnimation(0, "dance", false));
    EXPECT_FALSE(s.state.addAnimation(0, "jig", true, 0));
    // Valid tracks run from 0 to kMaxTracks − 1, so these two calls sit just outside each end.
    EXPECT_FALSE(s.state.setAnimation(-1, "wave", false));
    EXPECT_FALSE(s.state.setAnimation(AnimationState::kMaxTracks, "wave", false));
    EXPECT_FALSE(s.mixes->setMix("wave", "dance", 1));
    EXPECT_TRUE(log.contains("\"dance\""));
    EXPECT_TRUE(log.contains("\"jig\""));
    EXPECT_TRUE(log.contains("track"));
    EXPECT_EQ(s.state.currentAnimation(0), "wave");
    // The rejected calls must not have restarted or replaced wave: after 0.5 s it has turned the
    // arm by 45 degrees.
    EXPECT_NEAR(s.armAfter(0.5), 75, 1e-3);

    // Applying to a skeleton of other data is refused.
    Figure other;
    Skeleton stranger(other.data);
    // Both figures are built alike, so it is the identity of the data that counts, not its
    // contents. Had the pose been applied, the arm would stand at 75.
    s.state.apply(stranger);
    EXPECT_FLOAT_EQ(stranger.findBone("arm")->rotation, 30);
}

TEST(AnimationState, ClearTracksStopsEverythingAndKeepsThePose) {
    Stage s;
    s.state.setAnimation(0, "wave", false);
    s.state.addAnimation(0, "raise", false);
    s.state.setAnimation(1, "talk", true);
    // Both tracks have now written to the arm, and talk on the higher track has the last word with
    // 30 + 70.
    s.armAfter(0.5);
    s.state.clearTracks();
    EXPECT_EQ(s.state.currentAnimation(0), "");
    EXPECT_EQ(s.state.currentAnimation(1), "");
    // Three more seconds would be enough for the queued raise to begin, so an unchanged arm shows
    // that the queue was cleared too. With no entries left, apply leaves the bone as it was and
    // doesn't reset it.
    float held = s.armAfter(3);
    EXPECT_FLOAT_EQ(held, 30 + 70);
}

}  // namespace
