/*
 * Plays a small hand-written skeleton through app::Spine and checks bone angles, positions and
 * physics bodies at chosen moments. The fixture writes skeleton, atlas and picture under a
 * temporary root, and most tests build a figure from them, choose animations on one or both of its
 * states and then step it. Stepping goes through spineruntime, whose argument is an absolute time
 * in milliseconds and not a length, so the calls on one figure must go forward in time. The last
 * test loads the asset pack instead and only looks names up.
 */
#include "logic/spine.hpp"

#include "platform/display/shapes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/pictures.hpp"
#include "../support/temp_dir.hpp"

namespace {

using app::Spine;
using app::SpineConfig;
namespace fs = std::filesystem;

// The region names must equal the attachment names in the skeleton, or the slots find no image.
// The page is 64 by 64 like the picture SetUp stores, and the regions have the attachments' own
// sizes, 40 by 20 and 10 by 10.
constexpr const char* kAtlas = R"(
fig.png
size: 64, 64
format: RGBA8888
filter: Linear, Linear
repeat: none
body
  xy: 0, 0
  size: 40, 20
mouth
  xy: 0, 24
  size: 10, 10
)";

// body sits 50 right of the root; the animations turn body and mouth by known angles.
constexpr const char* kSkeleton = R"({
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "x": 50 },
    { "name": "mouth", "parent": "root", "y": 30 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "mouth", "bone": "mouth", "attachment": "mouth" }
  ],
  "skins": { "default": {
    "body": { "body": { "width": 40, "height": 20 } },
    "mouth": { "mouth": { "width": 10, "height": 10 } }
  } },
  "animations": {
    "swim": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } },
    "talk": { "bones": { "mouth": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 40 } ] } } },
    "over": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 10 }, { "time": 1, "angle": 10 } ] } } },
    "a": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 20 }, { "time": 0.5, "angle": 20 } ] } } },
    "b": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 80 }, { "time": 1, "angle": 80 } ] } } }
  }
})";

// A resource root holding the fixture figure, and a picture store with its image.
struct SpineTest : ::testing::Test {
    // The order of these members matters, since they are initialised from top to bottom: root
    // reads dir, and both stores read root.
    test_support::TempDir dir{"spine"};
    fs::path root = dir.path();
    platform::PictureStore pictures{root};
    platform::Files files{root, root / "documents"};

    void SetUp() override {
        // An ofstream does not create directories, so this has to come first. The streams below
        // are temporaries that close at the end of their statements, which puts the text on disk
        // before a test builds a figure.
        fs::create_directories(root / "images/spines");
        std::ofstream(root / "images/spines/fig.json") << kSkeleton;
        std::ofstream(root / "images/spines/fig.atlas") << kAtlas;
        test_support::putPicture(pictures, "images/spines/fig.png", 64, 64);
    }

    // The paths are relative to root. Place, flips and scale keep their defaults, and a test that
    // needs others changes its own copy.
    SpineConfig config() const {
        return {.skeleton = "images/spines/fig.json",
                .atlaspath = "images/spines/fig.atlas",
                .imagepath = "images/spines/fig.png"};
    }
};

// Gives the bone's local angle in degrees. The name must exist, because getBone returns null for
// an unknown one and the result is dereferenced here.
float rotationOf(Spine& figure, const char* bone) {
    return figure.getBone(bone)->rotation;
}

TEST_F(SpineTest, BuildsTheFigureInItsSetupPoseAtThePlaceAndFlipsGiven) {
    SpineConfig c = config();
    c.x = 300;
    c.y = 200;
    Spine figure(files, pictures, c);
    // The names come in the order of the JSON text, not sorted.
    EXPECT_EQ(figure.animations(), (std::vector<std::string>{"swim", "talk", "over", "a", "b"}));
    EXPECT_EQ(figure.group()->x, 300);
    EXPECT_EQ(figure.group()->y, 200);
    EXPECT_TRUE(figure.skeleton().flipY) << "y-up data drawn upright on the y-down screen";
    // World coordinates leave out the group's place: the body is at 50, not at 350. The mouth's 30
    // in the data becomes -30, because the skeleton is flipped even though the config asks for no
    // flip.
    EXPECT_FLOAT_EQ(figure.getBone("body")->worldX(), 50);
    EXPECT_FLOAT_EQ(figure.getBone("mouth")->worldY(), -30) << "up on screen";
    EXPECT_EQ(figure.getBone("nobone"), nullptr);
    EXPECT_EQ(figure.group()->numChildren(), 2u);

    // A requested flipy cancels the flip that is there by default, so the mouth's 30 stays 30,
    // while flipx turns the body's 50 into -50.
    c.flipx = true;
    c.flipy = true;
    Spine mirrored(files, pictures, c);
    EXPECT_FLOAT_EQ(mirrored.getBone("body")->worldX(), -50) << "faces the other way";
    EXPECT_FLOAT_EQ(mirrored.getBone("mouth")->worldY(), 30) << "upside down";
}

TEST_F(SpineTest, TheSecondStateOverridesOnlyTheBonesItKeys) {
    Spine figure(files, pictures, config());
    figure.setAnimation("swim", true);
    figure.setAnimation2("talk", true);
    // A quarter of each one-second animation: 90 * 0.25 = 22.5 for the body and 40 * 0.25 = 10 for
    // the mouth. Both bones move at once because the two states key different ones.
    figure.spineruntime(250);
    EXPECT_NEAR(rotationOf(figure, "body"), 22.5, 1e-3);
    EXPECT_NEAR(rotationOf(figure, "mouth"), 10, 1e-3);

    // Now both states key the body. At 500 ms "swim" alone would give 45, so an angle of 10 shows
    // that the second state is applied over the first, which still reports "swim" as its current
    // animation.
    figure.setAnimation2("over", true);
    figure.spineruntime(500);
    EXPECT_NEAR(rotationOf(figure, "body"), 10, 1e-3);
    EXPECT_EQ(figure.state().currentAnimation(), "swim");
}

TEST_F(SpineTest, AQueuedAnimationFollowsAOneOffAndCrossFadesByTheSharedMix) {
    // The mix is set once and holds for both states.
    for (const bool second : {false, true}) {
        // A new figure for each pass, so that its time starts at 0 again and the mix has to be set
        // again.
        Spine figure(files, pictures, config());
        figure.setMix("a", "b", 0.2f);
        if (second) {
            // Without the loop argument the animation plays once, and its end is what lets the
            // queued "b" take over. "a" lasts 0.5 s, the time of its last key.
            figure.setAnimation2("a");
            figure.addAnimation2("b", true);
        } else {
            figure.setAnimation("a");
            figure.addAnimation("b", true);
        }
        // Both states drive the same bone with the same animations, so one set of expected angles
        // serves both passes.
        auto& state = second ? figure.state2() : figure.state();
        // 250 ms lies before the fade, which begins at 0.5 - 0.2 = 0.3 s, so the angle is still
        // the constant 20 of "a".
        figure.spineruntime(250);
        EXPECT_NEAR(rotationOf(figure, "body"), 20, 1e-3) << second;
        EXPECT_EQ(state.currentAnimation(), "a");
        // "b" starts 0.2 s before "a" ends and is half faded in 0.1 s later.
        figure.spineruntime(400);
        EXPECT_EQ(state.currentAnimation(), "b") << second;
        EXPECT_NEAR(rotationOf(figure, "body"), 50, 1e-3) << second;
        // At 600 ms the fade, which ended at 500 ms, is over and "b" alone gives 80.
        figure.spineruntime(600);
        EXPECT_NEAR(rotationOf(figure, "body"), 80, 1e-3) << second;
    }
}

TEST_F(SpineTest, PausedTimeIsDroppedWhileTimeWithoutCallsIsAppliedWhole) {
    Spine figure(files, pictures, config());
    figure.setAnimation("swim", true);
    // The first step counts from 0: the whole time since the start.
    figure.spineruntime(100);
    EXPECT_NEAR(rotationOf(figure, "body"), 9, 1e-3);
    figure.pause = true;
    // These steps move no bone but must still note the time, so that the next unpaused step counts
    // from 600 and not from 100.
    figure.spineruntime(300);
    figure.spineruntime(600);
    EXPECT_NEAR(rotationOf(figure, "body"), 9, 1e-3);
    figure.pause = false;
    // Only the 100 ms since the last paused step are added: 200 ms played, 90 * 0.2 = 18. Had the
    // pause counted, 700 ms would give 63.
    figure.spineruntime(700);
    EXPECT_NEAR(rotationOf(figure, "body"), 18, 1e-3) << "goes on without a jump";
    // No calls at all (the scene skips its steps while globally paused): all of it counts.
    figure.spineruntime(1200);
    EXPECT_NEAR(rotationOf(figure, "body"), 63, 1e-3);
}

TEST_F(SpineTest, ResetClearsBothStatesAndShowsTheSetupPose) {
    Spine figure(files, pictures, config());
    figure.setAnimation("swim", true);
    figure.setAnimation2("talk", true);
    figure.spineruntime(500);
    // Neither animation keys a position, so only the reset can bring this bone back to 50. The
    // checks below read worldX with no step in between, so reset must also bring the world
    // positions up to date.
    figure.getBone("body")->x = 99;
    figure.reset();
    // An empty name means that the state has no current animation.
    EXPECT_EQ(figure.state().currentAnimation(), "");
    EXPECT_EQ(figure.state2().currentAnimation(), "");
    EXPECT_FLOAT_EQ(rotationOf(figure, "body"), 0);
    EXPECT_FLOAT_EQ(rotationOf(figure, "mouth"), 0);
    EXPECT_FLOAT_EQ(figure.getBone("body")->worldX(), 50);
    figure.spineruntime(900);
    EXPECT_FLOAT_EQ(rotationOf(figure, "body"), 0) << "nothing plays after a reset";
}

TEST_F(SpineTest, ASlotGetsABodyWhereItsAttachmentIsShown) {
    SpineConfig c = config();
    c.x = 300;
    c.y = 200;
    Spine figure(files, pictures, c);
    platform::PhysicsWorld physics;
    std::vector<platform::DisplayObjectPtr> met;
    // The handler has to be in place before the step that causes the contact. It keeps one object
    // of the pair, and the last check accepts either, so the test does not depend on their order.
    physics.setCollisionHandler(
        [&met](const platform::CollisionEvent& e) { met.push_back(e.object1); });
    // ASSERT, because without this body nothing below could meet. An unknown slot gives false, and
    // a slot that was not asked for, like "body", stays without a body.
    ASSERT_TRUE(figure.addObjectPhysics(physics, "mouth", platform::BodyType::Kinematic,
                                        {.isSensor = true}));
    EXPECT_FALSE(figure.addObjectPhysics(physics, "noslot"));
    const auto mouth = figure.skeleton().slotImage("mouth");
    ASSERT_TRUE(mouth);
    EXPECT_TRUE(physics.hasBody(*mouth));
    EXPECT_FALSE(physics.hasBody(*figure.skeleton().slotImage("body")));
    // A dynamic box over the mouth (30 above the figure's origin) meets it; one over the body
    // slot's place does not.
    auto over = std::make_shared<platform::RectShape>(6, 6);
    // The figure stands at 300, 200 and the mouth is 30 up, which puts it at 300, 170 on screen.
    // The body is thus placed in the group's coordinates and not in the skeleton's own.
    over->x = 300;
    over->y = 170;
    auto away = std::make_shared<platform::RectShape>(6, 6);
    away->x = 900;
    away->y = 900;
    physics.addBody(over);
    physics.addBody(away);
    physics.step(16);
    // The size is checked with ASSERT because met[0] is read next. Exactly one event also shows
    // that the far box touched nothing.
    ASSERT_EQ(met.size(), 1u);
    EXPECT_TRUE(met[0] == mouth || met[0] == over);
}

TEST_F(SpineTest, MissingFilesGiveAnEmptyFigureThatStillSteps) {
    SpineConfig c = config();
    // Only the skeleton is missing, while atlas and picture are there. Choosing an unknown
    // animation and stepping must then both be harmless, and the group stays without children.
    c.skeleton = "images/spines/none.json";
    Spine figure(files, pictures, c);
    EXPECT_TRUE(figure.animations().empty());
    EXPECT_EQ(figure.getBone("body"), nullptr);
    figure.setAnimation("swim", true);
    figure.spineruntime(100);
    EXPECT_EQ(figure.group()->numChildren(), 0u);
}

// The pack's figures, with every animation and bone the screens ask for.
TEST(SpinePack, TheGreenyBoatAndSeagullFiguresHaveEveryAnimationTheScreensUse) {
    const fs::path pack = TAMBERLO_DEFAULT_ASSET_DIR;
    // Stops here with a plain message, where otherwise each lookup below would fail on its own.
    ASSERT_TRUE(fs::exists(pack / "images/spines/greeny.json"))
        << "the asset pack is missing under " << pack << ": build the pack before the tests";
    platform::PictureStore pictures{pack};
    platform::Files files{pack, pack / "unused-documents"};
    struct Case {
        const char* name;
        float scale;
        std::vector<std::string> animations;
        std::vector<std::string> bones;
    };
    // An empty list of bones means that none is looked up for that figure.
    const Case cases[] = {
        {"boat",
         1,
         {"forward", "forwardidle", "roddown", "roddownidle", "rodup", "leave", "cheer"},
         {}},
        {"greeny",
         0.51f,
         {"swim", "idle", "mouthopen", "moidle", "happyswim", "idletalk", "moidletalk", "motalk",
          "mocheer", "star0", "star1", "star2", "star3"},
         {}},
        {"seagull", 1, {"walk", "idle", "talk", "saysound", "cheer"}, {"headbone"}},
    };
    for (const auto& c : cases) {
        // A figure's three files share one base name: "images/spines/boat" leads to its .json,
        // .atlas and .png.
        const std::string base = std::string("images/spines/") + c.name;
        Spine figure(files, pictures,
                     {.skeleton = base + ".json",
                      .atlaspath = base + ".atlas",
                      .imagepath = base + ".png",
                      .scale = c.scale});
        // The two checks catch different failures: the first that the skeleton was not read, the
        // second that no slot got an image.
        EXPECT_FALSE(figure.skeletondata()->empty()) << c.name;
        EXPECT_GT(figure.group()->numChildren(), 0u) << c.name;
        for (const auto& a : c.animations) {
            // EXPECT and not ASSERT, so that a single run names all missing animations and bones.
            EXPECT_NE(figure.skeletondata()->findAnimation(a), nullptr) << c.name << " " << a;
        }
        for (const auto& b : c.bones) {
            EXPECT_NE(figure.getBone(b), nullptr) << c.name << " " << b;
        }
    }
}

}  // namespace
