/*
 * Builds single pieces of the level map and checks the frame they show, their size and their place
 * on the 1920 by 1080 screen. Pieces come from the factories of the open map, so a test calls
 * openMap before make. Sizes are compared as drawn, that is width times scale, which keeps the
 * checks free of the size of the source pictures. What a sprite shows is found by matching its
 * source position with the sheet's descriptor.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "helpers.hpp"
#include "images/sheet_registry.hpp"
#include "menu_fixture.hpp"
#include "platform/display/sheet.hpp"
#include "platform/display/text.hpp"

namespace app::test {
namespace {

class MenuPiecesTest : public MenuTest {
  protected:
    // Looks the factory up by name among the map's actors and lets the map's transforms place the
    // piece. The map must be the current scene, as map() is null otherwise.
    InstancePtr make(const std::string& factory, double x, double y, const Options& options) {
        const auto prototype = map()->objects()->actors->find(factory);
        EXPECT_TRUE(prototype) << factory;
        return map()->transforms().loadInstance(*prototype, x, y, options);
    }
    // The name of the sheet frame a sprite shows.
    std::string frameName(const platform::Sprite& sprite, const char* module) {
        // The corner alone identifies a frame, which works as long as no two frames of the sheet
        // share one. A position that is not in the sheet gives "?", which no expected name equals.
        SheetRegistry sheets(engine_->files());
        const auto descriptor = sheets.descriptor(module);
        const platform::SheetFrame shown = sprite.currentSource();
        for (const auto& frame : descriptor->frames) {
            if (frame.x == shown.x && frame.y == shown.y) {
                return frame.name;
            }
        }
        return "?";
    }
    // Returns the texts in the order of the subimages and skips those that are not text.
    static std::vector<std::string> texts(const Instance& piece) {
        std::vector<std::string> out;
        for (const auto& sub : piece.subimages) {
            if (const auto* text = dynamic_cast<const platform::Text*>(sub.get())) {
                out.push_back(text->text());
            }
        }
        return out;
    }
};

TEST_F(MenuPiecesTest, IconShowsItsStarFrameOrTheLockAt210By273) {
    openMap();
    struct Case {
        int stars;
        bool unlocked;
        const char* frame;
    };
    // The number after the dash is the star count. The last case has two stars but is locked, and
    // the lock wins.
    const std::vector<Case> cases = {{0, true, "game4-0"},
                                     {1, true, "game4-1"},
                                     {2, true, "game4-2"},
                                     {3, true, "game4-3"},
                                     {2, false, "game4-l"}};
    for (const auto& c : cases) {
        const auto piece = make("gameselect", 500, 500,
                                {{"text", {"s", "a"}},
                                 {"game", 4},
                                 {"stars", c.stars},
                                 {"unlocked", c.unlocked},
                                 {"isreview", true}});
        const auto& sprite = dynamic_cast<const platform::Sprite&>(*piece->image);
        EXPECT_EQ(frameName(sprite, "images.menu.reviewicons"), c.frame);
        EXPECT_NEAR(sprite.width() * sprite.xScale, 210, 0.01) << c.frame;
        EXPECT_NEAR(sprite.height() * sprite.yScale, 273, 0.01) << c.frame;
    }
    // The letter columns' sheet holds the same frames in the same order.
    const auto letter = make("gameselect", 500, 500,
                             {{"text", {"s"}}, {"game", 5}, {"stars", 1}, {"unlocked", true}});
    EXPECT_EQ(
        frameName(dynamic_cast<const platform::Sprite&>(*letter->image), "images.menu.selecticons"),
        "game5-1");
}

TEST_F(MenuPiecesTest, LighthouseFrameFollowsTheStarTotal) {
    openMap();
    // Up to 2 stars show frame 1, then two star counts share a frame: 3 and 4 give 2, 7 and 8 give
    // 4. Frame 5 lasts from 9 to 11, and 12 stars give the last one.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {2, 1}, {3, 2}, {4, 2},  {5, 3}, {6, 3},
                                                    {7, 4}, {8, 4}, {9, 5}, {11, 5}, {12, 6}};
    for (const auto& [stars, frame] : cases) {
        EXPECT_EQ(lighthouseFrame(stars), frame) << stars;
        const auto piece = make("lighthouse", 300, 400, {{"stars", stars}});
        const auto& sprite = dynamic_cast<const platform::Sprite&>(*piece->image);
        EXPECT_EQ(frameName(sprite, "images.menu.lighthouse"),
                  "lighthouse" + std::to_string(frame));
        // It stands on the given point, no higher than the sky above it allows, so that its
        // light at the top is on screen.
        const auto b = sprite.contentBounds();
        // The anchor is at the bottom, so the given y of 400 is the lower edge. The top stops at
        // 0.06 * 1080 = 64.8, which leaves a height of about 335.
        EXPECT_NEAR(b.yMax, 400, 0.5);
        EXPECT_NEAR(b.yMin, 0.06 * 1080, 0.5);
        EXPECT_FLOAT_EQ(sprite.anchorY(), 1);
    }
    // With room enough it covers its box.
    const auto low = make("lighthouse", 300, 1000, {})->image->contentBounds();
    EXPECT_GE(low.width() + 0.01, 0.24 * 1920);
    EXPECT_GE(low.height() + 0.01, 0.38 * 1080);
}

TEST_F(MenuPiecesTest, TheLighthouseTouchLogicOpensItsGameOnRelease) {
    openMap();
    auto lighthouse = std::dynamic_pointer_cast<MenuLighthouse>(
        make("lighthouse", 300, 400, {{"stars", 4}, {"game", 1}}));
    ASSERT_TRUE(lighthouse && lighthouse->image);
    EXPECT_FALSE(lighthouse->image->onTouch) << "no lighthouse attaches it";
    // Attached by hand here. The logic is given the current module, through which it can change
    // the scene.
    lighthouse->image->onTouch = lighthouseTouchlogic(*app_->director().module(), lighthouse);
    // A point of the lighthouse in front of everything else there.
    map()->scrollgroup()->scrollToPosition(0, std::nullopt);
    const auto b = lighthouse->image->contentBounds();
    // In the middle across and a fifth of the height below the top.
    const platform::Point p{(b.xMin + b.xMax) / 2, b.yMin + 0.2f * b.height()};
    const auto under = engine_->touches().hitCandidates(p);
    ASSERT_FALSE(under.empty());
    // The candidates are listed from front to back. The lighthouse has to be the first one, or
    // another piece could take the touch and the scene checks would say nothing about this logic.
    ASSERT_EQ(under.front(), lighthouse->image);
    engine_->touch(platform::TouchPhase::Began, p.x, p.y);
    EXPECT_EQ(sceneName(), "scenes.menu") << "nothing on the press";
    engine_->touch(platform::TouchPhase::Ended, p.x, p.y);
    // The name comes from the game option, 1. No frame runs after the release, so the change
    // happens within the touch itself.
    EXPECT_EQ(sceneName(), "scenes.game1");
}

TEST_F(MenuPiecesTest, HeaderShowsTheLetterAndItsCapitalOrTheWholeStage) {
    openMap();
    struct Case {
        std::vector<std::string> letters;
        std::vector<std::string> shown;
    };
    // A single entry gives two texts, as written and with only its first letter raised, so "ch"
    // becomes "Ch". Several entries give one text joined by spaces.
    const std::vector<Case> cases = {
        {{"b"}, {"b", "B"}}, {{"ch"}, {"ch", "Ch"}}, {{"s", "a", "t", "p"}, {"s a t p"}}};
    for (const auto& c : cases) {
        const auto piece = make("header", 700, 300, {{"text", c.letters}, {"stage", 2}});
        EXPECT_EQ(texts(*piece), c.shown);
        EXPECT_NEAR(piece->image->width() * piece->image->xScale, 430, 0.01);
        EXPECT_NEAR(piece->image->height() * piece->image->yScale, 140, 0.01);
    }
    const auto single = make("header", 700, 300, {{"text", {"b"}}});
    // 107.5 is a quarter of the plate's 430, so each of the two texts stands in the middle of its
    // half.
    EXPECT_FLOAT_EQ(single->subimages[0]->x, 700 - 107.5f);
    EXPECT_FLOAT_EQ(single->subimages[1]->x, 700 + 107.5f);
}

TEST_F(MenuPiecesTest, LongTextsShrinkToFitThePlate) {
    openMap();
    const auto wide =
        make("header", 700, 300,
             {{"text", {"str", "spl", "squ", "scr", "thr", "shr"}}, {"isreview", true}});
    const auto& text = *wide->subimages.at(0);
    // The text must be wider than the plate at full size, or the shrinking would not be tested.
    ASSERT_GT(text.width(), 430);
    // The text may fill 95 percent of the plate, 0.95 * 430 = 408.5. A text 500 wide would get the
    // scale 0.817. The same rounding to six places and the cast to float are repeated here so that
    // the values agree.
    EXPECT_FLOAT_EQ(text.xScale, static_cast<float>(app::round(0.95 * 430 / text.width(), 6)));
    EXPECT_NEAR(text.width() * text.xScale, 408.5, 0.01);
}

TEST_F(MenuPiecesTest, LongPlayerNameIsScaledToAFifthOfTheScreen) {
    // The name is changed and reloaded before the map opens, because the badge is made together
    // with the map.
    db().editPlayer(player(), "Maximiliana Wolkenstein");
    db().loadPlayer(player());
    openMap();
    const auto badge = pieces<PlayerBadge>("background").at(0);
    const auto& text = *badge->image;
    ASSERT_GT(text.width(), 384);
    // A fifth of 1920 is 384. The scale keeps only two decimals, so the drawn width can miss 384
    // slightly: 500 wide gives 0.77 and thus 385. The checks below therefore use the real width w.
    EXPECT_FLOAT_EQ(text.xScale, static_cast<float>(app::round(384 / text.width(), 2)));
    const double w = text.width() * text.xScale;
    // With x at the middle of the text, its right edge stays 10 short of the screen's edge.
    EXPECT_NEAR(text.x, 1920 - w / 2 - 10, 0.01);
    const auto& tab = *badge->subimages.at(0);
    // The tab is 120 wider than the text and its middle lies further right. It begins 25 to the
    // left of the text and runs 85 past the screen's edge.
    EXPECT_NEAR(tab.width(), w + 120, 0.01);
    EXPECT_NEAR(tab.x, 1920 - w / 2 + 25, 0.01);
}

TEST_F(MenuPiecesTest, UnusedPiecesCanStillBeMade) {
    openMap();
    const auto wave = make("wavetop", 100, 100, Options::object());
    EXPECT_NEAR(wave->image->width() * wave->image->xScale, 430, 0.01);
    const auto boat = make("boat", 800, 900, {{"stars", 4}});
    const auto& sprite = dynamic_cast<const platform::Sprite&>(*boat->image);
    EXPECT_EQ(frameName(sprite, "images.menu.boat"), "boat1");
    // The given y of 900 has no effect: the boat's lower edge rests at 0.35 * 1080 = 378, whatever
    // its drawn height.
    EXPECT_NEAR(sprite.y, 0.35 * 1080 - sprite.height() * sprite.yScale / 2, 0.01);
}

}  // namespace
}  // namespace app::test
