// The trace builder's items on their own: stroke sampling, and the items and checks of the
// list that no screen makes or calls.
#include <gtest/gtest.h>

#include "authoring_harness.hpp"
#include "logic/bins.hpp"
#include "logic/transforms.hpp"
#include "platform/engine/engine.hpp"

namespace app::test {
namespace {

// Checks the builder's stroke sampling as plain functions, then its items inside a builder scene
// that the harness opens. The line comes from two taps, while the star, the walls and the guide
// pieces are looked up by name in the scene's actor list and made through loadInstance. From there
// the tests step frames or call the checks by hand and read the state left on the instance.
TEST(BuilderItems, SamplingStepShrinksWithMidpointsDownToAHundredth) {
    const struct {
        std::size_t midpoints;
        // The step is 0.07 less 0.01 for each midpoint, held at 0.01: three midpoints give 0.04,
        // six give 0.01, and nine would give -0.02 without the limit.
        double step;
    } cases[] = {{0, 0.07}, {1, 0.06}, {3, 0.04}, {6, 0.01}, {9, 0.01}};
    for (const auto& c : cases) {
        EXPECT_NEAR(builderSampleStep(c.midpoints), c.step, 1e-12) << c.midpoints;
    }
    const std::vector<double> times = builderSampleTimes(1);
    EXPECT_EQ(times.front(), 0);
    EXPECT_EQ(times.back(), 1);
    // Sixteen steps of 0.06 reach 0.96 and a seventeenth would pass 1, so the end is added as a
    // sample of its own and the one before it must not overshoot.
    EXPECT_LE(times[times.size() - 2], 1);
    EXPECT_EQ(times.size(), 18u) << "0, 0.06, ... 0.96, then 1";
}

TEST(BuilderItems, LineSamplesRunFromStartToEndThroughTheCurve) {
    AuthoringHarness h("pieces-line");
    h.openBuilder();
    h.tap({300, 300});
    h.tap({700, 300});
    h.frames(1);
    auto line = std::dynamic_pointer_cast<BuilderLine>(h.bins().bin("lines").begin()->second);
    ASSERT_TRUE(line && line->path);
    EXPECT_EQ(line->linedelta, 1);
    // The points are a flat list of x, y, x, y, so 18 samples make 36 numbers, and the last x sits
    // at size minus 2.
    EXPECT_EQ(line->linepoints.size(), 2 * builderSampleTimes(1).size());
    EXPECT_FLOAT_EQ(line->linepoints[0], 300);
    EXPECT_FLOAT_EQ(line->linepoints[line->linepoints.size() - 2], 700);
    EXPECT_EQ(line->midpoints.size(), 1u);
    EXPECT_FLOAT_EQ(line->midpoints[0]->image->x, 500);
}

TEST(BuilderItems, TheStarFliesGrowsShrinksAndGoes) {
    AuthoringHarness h("pieces-star");
    h.openBuilder();
    const FunctionFactory star = h.game()->objects()->actors->findFunction("starexplode1");
    auto made = h.context().transforms().loadInstance(star, 500, 500);
    ASSERT_TRUE(made && made->image);
    EXPECT_EQ(made->name, "star1");
    const float scale = made->image->xScale;
    EXPECT_GE(scale, 0.4f);
    EXPECT_LE(scale, 1.0f);
    h.frames(1);
    const platform::Point v = h.engine->physics().linearVelocity(*made->image);
    EXPECT_LE(std::abs(v.x), 200);
    EXPECT_LE(std::abs(v.y), 200);
    // The speed is a whole number on the x axis, which a plain random fraction would fail.
    EXPECT_EQ(v.x, std::round(v.x));
    h.frames(14);
    // One frame has run already, so these 14 make 15 frames of growth at 0.05 each, 0.75 in all.
    EXPECT_NEAR(made->image->xScale, scale + 15 * 0.05f, 1e-4);
    h.frames(10);
    // Ten frames at 0.1 take off 1.0, so a star that began at 0.4 ends at 0.15, still above zero.
    EXPECT_NEAR(made->image->xScale, scale + 15 * 0.05f - 10 * 0.1f, 1e-4);
    EXPECT_TRUE(made->image);
    h.frames(1);
    EXPECT_FALSE(made->image) << "removed on the 26th frame";
}

TEST(BuilderItems, TheWallsAreInvisibleStaticBodiesCarryingTheirInstance) {
    AuthoringHarness h("pieces-walls");
    h.openBuilder();
    const std::size_t bodies = h.engine->physics().bodyCount();
    const FunctionFactory walls = h.game()->objects()->actors->findFunction("barrierbox");
    auto made =
        h.context().transforms().loadInstance(walls, 800, 600, {{"width", 400}, {"height", 200}});
    ASSERT_TRUE(made && made->image);
    // One body each for the main image and its three subimages.
    EXPECT_EQ(h.engine->physics().bodyCount(), bodies + 4);
    // The box is centred on the given point: 600 less half of 200 puts this wall at 500, and 800
    // less or plus half of 400 puts the side walls at 600 and 1000.
    EXPECT_FLOAT_EQ(made->image->y, 500);
    ASSERT_EQ(made->subimages.size(), 3u);
    EXPECT_FLOAT_EQ(made->subimages[0]->x, 600);
    EXPECT_FLOAT_EQ(made->subimages[1]->x, 1000);
    for (const auto& object : {made->image, made->subimages[0], made->subimages[2]}) {
        EXPECT_FALSE(object->isVisible);
        EXPECT_EQ(instanceOf(*object), made);
    }
}

TEST(BuilderItems, PiecesCarryTheTemplateDefaultsForItsChecks) {
    AuthoringHarness h("pieces-checks");
    Game3BuilderScene& builder = h.openBuilder();
    const FunctionFactory guide = builder.objects()->actors->findFunction("tracelines");
    // Each case needs a new piece, because the damage check changes the shield and can remove the
    // image.
    const auto makePiece = [&h, &guide] {
        return std::dynamic_pointer_cast<BuilderPiece>(
            h.context().transforms().loadInstance(guide, 0, 10));
    };
    const struct {
        std::vector<double> amounts;  // second elements of the pending entries
        double shield;
        bool removed;
    } cases[] = {{{}, 4, false}, {{1}, 3, false}, {{1, 3}, 0, true}, {{5}, -1, false}};
    // The shield starts at 4 and loses the sum of the amounts: 1 and 3 bring it to 0 and the image
    // goes, while 5 brings it to -1 and the image stays.
    for (const auto& c : cases) {
        auto piece = makePiece();
        ASSERT_TRUE(piece && piece->damage);
        EXPECT_EQ(piece->team, 1);
        EXPECT_EQ(piece->velocity, 70);
        for (const double amount : c.amounts) {
            piece->damage->push_back({0.0, amount});
        }
        checkDamage(kBuilderDamageVariant, h.bins(), piece);
        // The pending entries are used up by the check, so a second call would not take them off
        // again.
        EXPECT_TRUE(piece->damage->empty());
        EXPECT_EQ(piece->shield, c.shield);
        EXPECT_EQ(piece->image == nullptr, c.removed);
    }

    auto hunter = makePiece();
    EXPECT_FALSE(checkTarget(*hunter)) << "no target";
    hunter->setTarget(builder.backimage);
    EXPECT_TRUE(checkTarget(*hunter));
    // No frame runs before the next check, so the template must be swapped while the key event is
    // handled. The target is a weak reference and does not keep the old template alive.
    h.engine->key("b", "down");  // the old template is removed
    EXPECT_FALSE(checkTarget(*hunter));
    EXPECT_TRUE(hunter->target.expired());
}

}  // namespace
}  // namespace app::test
