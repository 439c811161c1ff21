/*
 * Checks the way from skeleton text to images on the screen. SkeletonData::load turns the text and
 * an atlas into setup values, a Skeleton makes a writable pose from them, updateWorldTransform
 * computes the bones' world transforms and places the images, and updateDisplay refreshes the
 * images after a slot changes. Most expected positions are worked out by hand from the small
 * figure in the fixture. The last tests cover text that cannot be used, which gives empty data and
 * a log line, and loading through resource paths.
 */
#include "platform/skeletal/skeleton.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../support/temp_dir.hpp"
#include "fixture.hpp"
#include "platform/files/files.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Point;
using platform::skeletal::Atlas;
using platform::skeletal::Skeleton;
using platform::skeletal::SkeletonData;
using skeletal_test::Figure;
using skeletal_test::LogCapture;

// Allows for float rounding through sine, cosine and chained transforms; values that are merely
// copied are compared exactly.
constexpr float kEps = 1e-3f;

TEST(SkeletonData, ReadsSetupPoseSlotsSkinAndAnimationsInFileOrder) {
    Figure f;
    const auto& d = *f.data;
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.width(), 200);
    ASSERT_EQ(d.bones().size(), 2u);
    // Parents are stored as indexes into bones(); 0 is root.
    EXPECT_EQ(d.bones()[1].parent, 0);
    EXPECT_EQ(d.bones()[1].scaleX, 2);
    // The slot's colour is ff000080, read as red, green, blue, alpha: ff is 255 / 255 = 1 and 80
    // is 128 / 255.
    EXPECT_EQ(d.slots()[1].color.r, 1);
    EXPECT_NEAR(d.slots()[1].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(d.skin().slots[1].size(), 2u);
    // A slot's attachment is an index into the skin's list for that same slot, not a name.
    EXPECT_EQ(d.skin().slots[1][d.slots()[1].attachment].name, "hand");
    auto names = d.animationNames();
    ASSERT_GE(names.size(), 3u);
    // An alphabetical container would put "body" first; wave first and talk last show that the
    // order of the text is kept.
    EXPECT_EQ(names[0], "wave");
    EXPECT_EQ(names[1], "step");
    EXPECT_EQ(names.back(), "talk");
    EXPECT_FLOAT_EQ(d.findAnimation("wave")->duration(), 1);
}

TEST(SkeletonData, ScaleAtLoadScalesLengthsButNotAnglesOrFactors) {
    Figure f;
    // Half scale halves the arm's x from 100 to 50 and its length from 50 to 25. Rotation 30 and
    // scaleX 2 stay, as the first is an angle and the second a factor; scaling them too would
    // change the figure's shape, not its size.
    auto half = SkeletonData::load(skeletal_test::kSkeleton, *f.atlas, 0.5f);
    const auto& arm = half->bones()[1];
    EXPECT_FLOAT_EQ(arm.x, 50);
    EXPECT_FLOAT_EQ(arm.length, 25);
    EXPECT_FLOAT_EQ(arm.rotation, 30);
    EXPECT_FLOAT_EQ(arm.scaleX, 2);
    EXPECT_FLOAT_EQ(half->skin().slots[0][0].width, 20);
    EXPECT_FLOAT_EQ(half->width(), 100);
    // Translate keys are lengths too.
    EXPECT_FLOAT_EQ(half->findAnimation("move")->boneTimelines()[0].keys[1].x, 5);
}

// The flips act on the finished figure: flipX negates world x and turns a direction of 120° into
// 180 − 120 = 60°, flipY negates world y and gives −120°, and both together give −60°.
TEST(Skeleton, WorldTransformsComposeRotationScaleAndFlips) {
    struct Case {
        bool flipX;
        bool flipY;
        Point arm;          // arm origin in the group's coordinates
        float armRotation;  // direction of the arm's x axis
        Point armTip;       // the point (5, 0) of the arm
    };
    // root: (10, 20) turned 90°, so the arm's (100, 0) lands at (10, 120), its axis at 120°
    // and twice as long: (5, 0) of the arm is 10 further along that axis.
    const float c = std::cos(120 * 3.14159265f / 180) * 10;
    const float s = std::sin(120 * 3.14159265f / 180) * 10;
    const Case cases[] = {
        {false, false, {10, 120}, 120, {10 + c, 120 + s}},
        {true, false, {-10, 120}, 60, {-10 - c, 120 + s}},
        {false, true, {10, -120}, -120, {10 + c, -120 - s}},
        {true, true, {-10, -120}, -60, {-10 - c, -120 - s}},
    };
    Figure f;
    // One skeleton serves all four cases, so each update must compute the transforms anew from the
    // local pose; flips that piled up would fail from the third case on.
    Skeleton skeleton(f.data);
    for (const auto& k : cases) {
        skeleton.flipX = k.flipX;
        skeleton.flipY = k.flipY;
        skeleton.updateWorldTransform();
        const auto* arm = skeleton.findBone("arm");
        ASSERT_NE(arm, nullptr);
        EXPECT_NEAR(arm->worldX(), k.arm.x, kEps) << k.flipX << k.flipY;
        EXPECT_NEAR(arm->worldY(), k.arm.y, kEps) << k.flipX << k.flipY;
        EXPECT_NEAR(arm->worldRotation(), k.armRotation, kEps) << k.flipX << k.flipY;
        Point tip = arm->world().apply({5, 0});
        EXPECT_NEAR(tip.x, k.armTip.x, kEps) << k.flipX << k.flipY;
        EXPECT_NEAR(tip.y, k.armTip.y, kEps) << k.flipX << k.flipY;
    }
}

TEST(Skeleton, BonesAreWritableAndSetupPoseRestoresThem) {
    Figure f;
    Skeleton skeleton(f.data);
    EXPECT_EQ(skeleton.findBone("nobody"), nullptr);
    EXPECT_EQ(skeleton.findSlot("nothing"), nullptr);
    auto* arm = skeleton.findBone("arm");
    arm->rotation = 0;
    arm->x = 50;
    // -1 means that the slot shows nothing.
    skeleton.slots()[1].attachment = -1;
    skeleton.updateWorldTransform();
    // With no turn of its own and x 50, the arm starts 50 along the root's axis, which points up:
    // (10, 20 + 50).
    EXPECT_NEAR(arm->worldX(), 10, kEps);
    EXPECT_NEAR(arm->worldY(), 70, kEps);

    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    // Reads through the pointer taken before the reset, so setToSetupPose must write into the
    // existing bones and not replace them.
    EXPECT_EQ(arm->x, 100);
    EXPECT_EQ(arm->rotation, 30);
    EXPECT_EQ(skeleton.slots()[1].attachment, f.data->slots()[1].attachment);
    EXPECT_NEAR(arm->worldY(), 120, kEps);
}

// Content position of a corner of an image's own rectangle (0/1: left/right, top/bottom).
Point corner(const platform::DisplayObject& image, int right, int bottom) {
    // These are bounds in the image's own frame, before any turning, so a corner keeps its
    // identity however the image is rotated or mirrored.
    platform::Bounds b = image.localBounds();
    return image.localToContent({right ? b.xMax : b.xMin, bottom ? b.yMax : b.yMin});
}

// A failure is reported at the lines in here, so the label is what tells the calls apart.
void expectNear(Point got, Point want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
}

TEST(Skeleton, ImagesCoverTheirAttachmentsAtContentPositions) {
    Figure f;
    Skeleton skeleton(f.data);
    skeleton.flipY = true;  // as the app draws figures
    skeleton.group()->x = 500;
    skeleton.group()->y = 300;
    // This alone also places the images; no separate updateDisplay is needed after it.
    skeleton.updateWorldTransform();

    const auto& group = *skeleton.group();
    // There is one image for each attachment in the skin, shown or not, so switching an attachment
    // only changes which child is visible and child indexes stay fixed.
    ASSERT_EQ(group.numChildren(), 3u);  // body, hand, fist: slot order, then skin order
    const auto& body = *group.child(0);
    const auto& hand = *group.child(1);
    const auto& fist = *group.child(2);
    EXPECT_TRUE(body.isVisible);
    EXPECT_TRUE(hand.isVisible);
    EXPECT_FALSE(fist.isVisible);

    // The root is turned 90° counter-clockwise, so the body's top edge runs up the screen from
    // (0, 0) of the root's frame.
    expectNear(corner(body, 0, 0), {500, 300}, "body top-left");
    expectNear(corner(body, 1, 0), {500, 260}, "body top-right");
    expectNear(corner(body, 0, 1), {520, 300}, "body bottom-left");

    // The hand's region is stored turned: the stored rectangle's top-left pixel is the upright
    // picture's bottom-left. Attachment corners are taken through the arm's world transform.
    const auto& arm = *skeleton.findBone("arm");
    // The world transform already contains flipY, so only the group's position is added; negating
    // y here would flip twice.
    auto onScreen = [&](Point inArm) {
        Point p = arm.world().apply(inArm);
        return Point{p.x + 500, p.y + 300};
    };
    // The hand is 20 × 10 centred at x 10, so it covers x 0 to 20 and y -5 to 5 of the arm.
    expectNear(corner(hand, 0, 0), onScreen({0, -5}), "hand stored top-left");
    expectNear(corner(hand, 1, 0), onScreen({0, 5}), "hand stored top-right");
    expectNear(corner(hand, 1, 1), onScreen({20, 5}), "hand stored bottom-right");
    EXPECT_FLOAT_EQ(hand.alpha, 128 / 255.0f);
    EXPECT_EQ(hand.fill->color.g, 0);

    // The fist's 8 × 8 pixels lie 1 pixel inside its 10 × 10 original.
    skeleton.slots()[1].attachment = 1;
    // The bones have not moved, so refreshing the display is enough; it must also place the fist,
    // which was hidden during the earlier update.
    skeleton.updateDisplay();
    EXPECT_FALSE(hand.isVisible);
    EXPECT_TRUE(fist.isVisible);
    expectNear(corner(fist, 0, 0), onScreen({-4, 4}), "fist top-left");
    expectNear(corner(fist, 1, 1), onScreen({4, -4}), "fist bottom-right");
}

// The group stays at the origin, so mirroring is a plain change of sign in x. The same corner is
// compared in both figures, which proves that the picture itself is mirrored: the body's
// bottom-right goes from (20, -40) to (-20, -40). An image that was only moved would have its left
// and right corners swapped.
TEST(Skeleton, MirroredFigureFacesTheOtherWay) {
    Figure f;
    Skeleton plain(f.data);
    Skeleton mirrored(f.data);
    plain.flipY = mirrored.flipY = true;
    mirrored.flipX = true;
    plain.updateWorldTransform();
    mirrored.updateWorldTransform();
    for (std::size_t i = 0; i < plain.group()->numChildren(); ++i) {
        const auto& a = *plain.group()->child(i);
        const auto& b = *mirrored.group()->child(i);
        if (!a.isVisible) {
            continue;  // hidden images are not placed
        }
        expectNear(corner(b, 0, 0), {-corner(a, 0, 0).x, corner(a, 0, 0).y}, "mirrored corner");
        expectNear(corner(b, 1, 1), {-corner(a, 1, 1).x, corner(a, 1, 1).y}, "mirrored corner");
    }
}

TEST(SkeletonData, MalformedFilesGiveALogLineAndAnInertFigure) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // Each text is cut down to what reaches one check. The case without a width names its
    // attachment body, a region the atlas has, so the region lookup cannot be what fails. A curve
    // starting with 2 leaves the 0..1 range for x, and 1e300 is a valid double but too large for a
    // float.
    const Case cases[] = {
        {"{ \"bones\": [ ", "not valid JSON"},
        {"[]", "expected an object"},
        {"{}", "missing \"bones\""},
        {R"({"bones": [{"x": 1}]})", "missing \"name\""},
        {R"({"bones": [{"name": "a", "x": "ten"}]})", "bones[0].x"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "parent \"b\""},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "twice"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "bone \"b\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
         "colour"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
         "not in the default skin"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"x": {"width": 1, "height": 1, "path": "gone"}}}}})",
         "region \"gone\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"body": {"height": 1}}}}})",
         "missing \"width\""},
        {R"({"bones": [{"name": "a"}], "skins": {"default": {"t": {}}}})", "slot \"t\""},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"b": {}}}}})", "bone \"b\""},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"slots": {"s": {}}}}})", "slot \"s\""},
        {R"({"bones": [{"name": "a"}],
             "animations": {"go": {"bones": {"a": {"rotate": [{"time": -1}]}}}}})",
         "negative"},
        {R"({"bones": [{"name": "a"}],
             "animations": {"go": {"bones": {"a": {"rotate": [{"curve": "bouncy"}]}}}}})",
         "curve"},
        {R"({"bones": [{"name": "a"}],
             "animations": {"go": {"bones": {"a": {"rotate": [{"curve": [2, 0, 0, 1]}]}}}}})",
         "0..1"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "animations": {"go": {"slots": {"s": {"attachment": [{"name": "x"}]}}}}})",
         "attachment \"x\""},
        {R"({"bones": [{"name": "a"}], "animations": {"go": {"bones": {"a": {"rotate": {}}}}}})",
         "expected an array"},
        {R"({"bones": [{"name": "a", "x": 1e300}]})", "out of range"},
    };
    Figure f;
    for (const auto& c : cases) {
        LogCapture log;
        auto data = SkeletonData::load(c.json, *f.atlas);
        // Several texts hold a valid bone before the part that fails; nothing of it may survive,
        // since a half-loaded figure could refer to bones or slots that are not there.
        EXPECT_TRUE(data->empty()) << c.json;
        EXPECT_TRUE(data->animations().empty()) << c.json;
        EXPECT_TRUE(log.contains(c.logged)) << c.json << "\n"
                                            << (log.lines.empty() ? "" : log.lines[0]);
    }
    LogCapture log;
    // The text is the good one here, so only the scale of 0 can be the reason for the empty
    // result.
    EXPECT_TRUE(SkeletonData::load(skeletal_test::kSkeleton, *f.atlas, 0)->empty());
    EXPECT_TRUE(log.contains("scale"));

    // An inert figure is harmless to use.
    Skeleton inert(SkeletonData::load("{", *f.atlas));
    inert.updateWorldTransform();
    EXPECT_EQ(inert.group()->numChildren(), 0u);
    EXPECT_EQ(inert.findBone("arm"), nullptr);
}

TEST(SkeletonData, MissingRegionMakesTheFigureInert) {
    LogCapture log;
    platform::PictureStore pictures("/nonexistent-root");
    // The atlas has body but not hand-region, so the first attachment resolves and the second does
    // not. The log must name the region looked for, not the attachment, which is called hand.
    auto atlas = Atlas::load("p.png\nsize: 8, 8\nbody\n xy: 0, 0\n size: 4, 4\n", pictures, "");
    auto data = SkeletonData::load(skeletal_test::kSkeleton, *atlas);
    EXPECT_TRUE(data->empty());
    EXPECT_TRUE(log.contains("region \"hand-region\" is not in the atlas"));
}

class SkeletalFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root_ / "res" / "spines");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(root_ / "res" / "spines" / "fig.atlas") << skeletal_test::kAtlas;
        std::ofstream(root_ / "res" / "spines" / "fig.json") << skeletal_test::kSkeleton;
        // A good atlas beside the resource root: the file exists and would parse, so an empty
        // result must come from refusing the path.
        std::ofstream(root_ / "outside.atlas") << skeletal_test::kAtlas;
    }
    test_support::TempDir dir_{"skeletal"};
    // Initialised from dir_, so it has to be declared after it.
    fs::path root_ = dir_.path();
};

TEST_F(SkeletalFiles, LoadsFromResourcePathsAndRefusesPathsLeavingTheRoot) {
    platform::Files files(root_ / "res", root_ / "docs");
    platform::PictureStore pictures(root_ / "res");
    // SetUp writes no image file, so the picture is put into the store under the name that the
    // atlas's folder and page name form.
    auto picture = skeletal_test::putPicture(pictures, "spines/fig.png", 64, 64);

    // Pages resolve next to the atlas file.
    auto atlas = Atlas::loadFile(files, "spines/fig.atlas", pictures);
    ASSERT_EQ(atlas->regions().size(), 3u);
    EXPECT_EQ(atlas->pages()[0].sheet->picture(), picture);
    auto data = SkeletonData::loadFile(files, "spines/fig.json", *atlas, 1);
    EXPECT_EQ(data->bones().size(), 2u);

    LogCapture log;
    // Seen from res, this path leads to the real file written in SetUp, and the picture name given
    // is valid too.
    EXPECT_TRUE(Atlas::loadFile(files, "../outside.atlas", pictures, "spines/fig.png")->empty());
    EXPECT_TRUE(SkeletonData::loadFile(files, "spines/missing.json", *atlas)->empty());
    // Both failed loads have to leave a trace, hence at least two lines.
    EXPECT_GE(log.lines.size(), 2u);
}

}  // namespace
