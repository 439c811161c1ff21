// The earlier screen list's basic items and operations, made through loadInstance on the
// real pack and driven by touches and frames.
#include <gtest/gtest.h>

#include "objects/background/oldlist_basics.hpp"
#include "oldlist_harness.hpp"
#include "platform/display/text.hpp"

namespace app::test {
namespace {

// Makes each basic item of the screen list by its factory name and drives it with touches and
// simulated time. An item counts as removed when its id is no longer in its bin, so the tests keep
// their own pointers to items and images they want to inspect afterwards. Items that navigate are
// judged by the scene name after a further frame. FramePanel isolates the frame shared by the
// panels, and onScreen() decides whether an object can really be seen.
constexpr float W = 1920;
constexpr float H = 1080;

// A null object counts as not on screen, so an image that was never made fails the check instead
// of crashing it. The bounds need a real area that overlaps the window; an object whose xMin is
// exactly 1920 only touches the edge and is rejected.
bool onScreen(const platform::DisplayObjectPtr& object) {
    if (!object || !object->isOnStage() || !object->isVisible || object->alpha <= 0) {
        return false;
    }
    const auto b = object->contentBounds();
    return b.width() > 0 && b.height() > 0 && b.xMax > 0 && b.xMin < W && b.yMax > 0 && b.yMin < H;
}

// A panel that shows only the frame and counts its closes.
class FramePanel : public OldPanel {
  public:
    FramePanel() : OldPanel("sceneselect") {}
    void loadimage(SceneContext& scene) override {
        // The title and the close handler are set before buildMenuBasics receives the panel to
        // build its frame.
        menutitle = option<std::string>(passed, "title", "Settings");
        // Counting instead of closing keeps the panel in place, so a test can tap it more than
        // once.
        blocktouch = [this]() { ++closes; };
        static_cast<Oldlist&>(*scene.scene()->objects()->background).buildMenuBasics(scene, *this);
        // Added after the frame's own four entries, which makes six in all and leaves the title at
        // index 1 and the body box at index 3.
        subimages.push_back(headicon);
        subimages.push_back(halo);
        scene.bins().addToBin("background", shared_from_this());
        scene.bins().addToDisplayLevel("displaylevel1", *this);
        scene.bins().addToDisplayLevel("displaylevel1", *this, true);
    }
    int closes = 0;
};

TEST(Oldlist, IsTheBackgroundEntryWithEveryBasicItem) {
    OldHarness h;
    h.open("scenes.game1");
    EXPECT_EQ(h.list().name(), kOldlistName);
    for (const char* name : {"mask", "background", "sidemenu", "starexplode1", "cross", "game_back",
                             "game_back_old"}) {
        EXPECT_TRUE(h.list().findFunction(name)) << name;
    }
}

TEST(Oldlist, PanelFrameScalesItsTitleAndClosesOnATapOutsideItsControls) {
    OldHarness h;
    h.open("scenes.menu");
    // Registers the test panel in the scene's own list, so that makeAs can find it by name like a
    // built-in item.
    h.list().add("framepanel", [] { return std::make_shared<FramePanel>(); });
    for (const char* title : {"Settings", "A very long title that is much wider than the bar"}) {
        auto panel = h.makeAs<FramePanel>("framepanel", 0, 0, {{"title", title}});
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->subimages.size(), 6u);
        const auto text = panel->subimages[1]->contentBounds();
        // Short or long, the title must come out 0.11 * 1080 = 118.8 high.
        EXPECT_NEAR(text.height(), 0.11 * H, 1) << title;
        EXPECT_TRUE(onScreen(panel->subimages[1]));
        EXPECT_TRUE(onScreen(panel->subimages[3])) << "the body box";
        // The panel is centred around 0.55 * 1920 = 1056, and its left side lies 0.48 of its width
        // before that. The height below is 0.75 * 1080 = 810.
        EXPECT_NEAR(panel->xside, 0.55 * W - 0.48 * panel->menuscreenwidth, 0.01);
        EXPECT_NEAR(panel->menuscreenheight, 0.75 * H, 0.01);
        EXPECT_FLOAT_EQ(panel->strokecolor.r, 208.0f / 255);

        h.tap(0.55f * W, 0.6f * H);  // the body box takes nothing: the backdrop closes
        EXPECT_EQ(panel->closes, 1);
        h.tap(panel->headicon->x + 10, panel->headicon->y + 10);
        // Exactly one more close: a tap on the icon must not be counted twice.
        EXPECT_EQ(panel->closes, 2);
        // Removed before the next title is tried, so the old panel cannot take the new one's taps.
        h.bins().removeItem(panel);
    }
}

TEST(Oldlist, CheckDamageRemovesOnlyAtExactlyZero) {
    OldHarness h;
    h.open("scenes.game1");
    // The long lifetime keeps both sparkles from expiring by themselves, so a removal can only
    // come from the damage.
    auto keep = h.makeAs<OldStarSparkle>("starexplode1", 500, 500, {{"lifetime", 100000}});
    auto gone = h.makeAs<OldStarSparkle>("starexplode1", 600, 500, {{"lifetime", 100000}});
    ASSERT_TRUE(keep && gone);
    EXPECT_EQ(keep->shield, 4);
    keep->damage = {{std::weak_ptr<Instance>(gone), 2.0}, {std::weak_ptr<Instance>(gone), 3.0}};
    gone->damage = {{std::weak_ptr<Instance>(keep), 1.0}, {std::weak_ptr<Instance>(keep), 3.0}};
    // Both shields start at 4. The first takes 2 + 3 = 5 and ends at -1, which leaves it in place;
    // the second takes 1 + 3 = 4 and reaches exactly 0, which removes it.
    h.list().checkDamage(keep);
    h.list().checkDamage(gone);
    EXPECT_EQ(keep->shield, -1);
    // Applied hits are cleared, so a later check does not subtract them again.
    EXPECT_TRUE(keep->damage->empty());
    EXPECT_TRUE(h.bins().bin("actors").contains(keep->id));
    EXPECT_FALSE(h.bins().bin("actors").contains(gone->id));
}

TEST(Oldlist, BackgroundCoversOrStretches) {
    OldHarness h;
    h.open("scenes.menu");
    const char* path = "images/backgrounds/menu.jpg";
    const auto picture = h.engine->display().pictures().load(path);
    ASSERT_TRUE(picture);
    // Covering uses the larger scale on both axes, and stretching uses each axis's own. A picture
    // of 960 by 1080, for example, has sx = 2 and sy = 1: covering draws it at 2 by 2 and crops
    // its height, while stretching draws it at 2 by 1.
    const double sx = W / picture->width();
    const double sy = H / picture->height();
    auto cover = h.make("background", W / 2, H / 2, {{"imagepath", path}});
    EXPECT_NEAR(cover->image->xScale, std::max(sx, sy), 1e-5);
    EXPECT_NEAR(cover->image->yScale, std::max(sx, sy), 1e-5);
    // The option key has to be given exactly as it is spelled here.
    auto stretch =
        h.make("background", W / 2, H / 2, {{"imagepath", path}, {"iregularscale", true}});
    EXPECT_NEAR(stretch->image->xScale, sx, 1e-5);
    EXPECT_NEAR(stretch->image->yScale, sy, 1e-5);
    EXPECT_TRUE(onScreen(stretch->image));
    // Without an image path the item is a plain rectangle of the given size and colour.
    auto plain =
        h.make("background", 10, 20, {{"width", 100}, {"height", 50}, {"color", {0, 1, 0}}});
    EXPECT_EQ(plain->image->width(), 100);
    EXPECT_TRUE(h.bins().bin("background").contains(plain->id));
}

TEST(Oldlist, CrossFadesAwayAfterTwoSecondsUnlessKept) {
    OldHarness h;
    h.open("scenes.game1");
    auto fading = h.make("cross", 400, 400);
    auto kept = h.make("cross", 800, 400, {{"autoremove", false}});
    // Keeps the image alive after the cross is removed, so that its absence from the stage can be
    // checked.
    const auto fadingImage = fading->image;
    h.advance(1000);
    EXPECT_NEAR(fadingImage->xScale, 1.2, 1e-3) << "popped in, not yet settling";
    h.advance(800);
    EXPECT_TRUE(onScreen(fadingImage));
    EXPECT_TRUE(h.bins().bin("actors").contains(fading->id));
    h.advance(250);
    // The clock stands at 1000 + 800 + 250 = 2050 ms, just past the two seconds; at 1800 ms the
    // cross was still there.
    EXPECT_FALSE(h.bins().bin("actors").contains(fading->id));
    EXPECT_FALSE(fadingImage->isOnStage());
    h.advance(1000);
    EXPECT_TRUE(onScreen(kept->image));
    EXPECT_FLOAT_EQ(kept->image->xScale, 1);
}

TEST(Oldlist, StarSparkleRemovesItselfAfterItsLifetime) {
    OldHarness h;
    h.open("scenes.game1");
    auto star = h.make("starexplode1", 960, 540, {{"lifetime", 300}});
    ASSERT_TRUE(star && star->image);
    EXPECT_EQ(star->name, "star1");
    EXPECT_TRUE(onScreen(star->image));
    // 400 ms is past the lifetime of 300, yet the sparkle is still in its bin; it has left by
    // about 500 ms. The lifetime therefore starts its ending and does not remove it at once.
    h.advance(400);
    EXPECT_TRUE(h.bins().bin("actors").contains(star->id));
    h.advance(100);
    EXPECT_FALSE(h.bins().bin("actors").contains(star->id));
}

TEST(Oldlist, BackSliderOpensTheMapOnlyAbove95) {
    OldHarness h;
    h.open("scenes.game1");
    auto slider = h.makeAs<OldBackSlider>("game_back");
    ASSERT_TRUE(slider && slider->image);
    EXPECT_TRUE(onScreen(slider->image));
    EXPECT_FLOAT_EQ(slider->image->x, W - 75) << "150 wide, at the right edge";
    auto* widget = static_cast<platform::Slider*>(slider->image.get());
    widget->setValue(95);
    // Called directly because a drag could not be relied on to stop at exactly 95. That value is
    // not enough: the handle returns to 0 and the scene stays.
    slider->sliderListener({platform::SliderPhase::Ended, 95, widget});
    EXPECT_EQ(widget->value(), 0);
    EXPECT_EQ(h.sceneName(), "scenes.game1");

    // A child drags the handle all the way right.
    const float y = 0.02f * H + 0.075f * H;
    // The touch starts at 1920 - 150 = 1770, the slider's left edge, at a height of 21.6 + 81 =
    // 102.6.
    h.engine->touch(platform::TouchPhase::Began, W - 150, y);
    // Moves run in steps of 20 from 1770 to 1930, and the touch ends at 1940, so the drag passes
    // the right edge and the value goes beyond 95.
    for (float x = W - 150; x < W + 20; x += 20) {
        h.engine->touch(platform::TouchPhase::Moved, x, y);
    }
    h.engine->touch(platform::TouchPhase::Ended, W + 20, y);
    h.frames(1);
    EXPECT_EQ(h.sceneName(), "scenes.menu");
}

TEST(Oldlist, BackTabOpensTheMapFromItsVisibleEdge) {
    OldHarness h;
    h.open("scenes.game1");
    auto tab = h.make("game_back_old");
    ASSERT_TRUE(tab && tab->image);
    EXPECT_TRUE(onScreen(tab->image));
    EXPECT_TRUE(onScreen(tab->subimages.at(0)));
    h.tap(8, static_cast<float>(0.1 * H));  // the gold edge left of the icon
    h.frames(1);
    EXPECT_EQ(h.sceneName(), "scenes.menu");
}

TEST(Oldlist, SideMenuStandsOnTheBottomLeftAndMaskHasNoImage) {
    OldHarness h;
    h.open("scenes.menu");
    auto side = h.make("sidemenu");
    ASSERT_TRUE(side && side->image);
    const auto b = side->image->contentBounds();
    EXPECT_NEAR(b.xMin, 0, 1);
    EXPECT_NEAR(b.yMax, H, 1);
    EXPECT_NEAR(b.height(), 0.9 * H, 1);
    ASSERT_EQ(side->subimages.size(), 3u);
    for (const auto& icon : side->subimages) {
        EXPECT_TRUE(onScreen(icon));
        // Only the icon's position has to lie inside the menu picture, not its whole outline.
        EXPECT_TRUE(b.contains({icon->x, icon->y}));
    }
    auto mask = h.makeAs<OldMask>("mask");
    ASSERT_TRUE(mask);
    // This item keeps its object in mask and leaves image empty, so code that goes through images
    // has to accept null here.
    EXPECT_FALSE(mask->image);
    EXPECT_TRUE(mask->mask);
    EXPECT_TRUE(h.bins().bin("background").contains(mask->id));
}

}  // namespace
}  // namespace app::test
