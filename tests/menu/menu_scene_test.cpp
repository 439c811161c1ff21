/*
 * Builds the level map in a running engine and checks it from the player's side: which icons are
 * open, where the map and the boat stand, what a tap or drag does and what the screen shows.
 * Stars, stored settings and queued unlocks go into the database and globals before openMap(),
 * because the map takes them up as it is built. From then on advance() moves simulated time in
 * milliseconds, and the effect of a touch is read back from the scene name, the globals and the
 * open alert.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "../support/shot.hpp"
#include "images/sheet_registry.hpp"
#include "logic/spine.hpp"
#include "menu_fixture.hpp"
#include "platform/skeletal/animation.hpp"
#include "platform/widgets/slider.hpp"

namespace app::test {
namespace {

// Reads what plays on animation track 0. A track with no entry, or an entry with no animation,
// gives an empty string, so a comparison fails with a readable message instead of crashing on a
// null pointer.
std::string animationOf(MenuBoat& boat) {
    const auto* entry = boat.figure->state().current(0);
    return entry && entry->animation ? entry->animation->name() : "";
}

TEST_F(MenuTest, NewPlayerSeesOnlyTheFirstGameOpenAndTheBoatSailsIn) {
    MenuScene& menu = openMap();
    const int columns = static_cast<int>(MenuScene::columns(globals().g_letterlist).size());
    // Letter and review columns alike hold four icons. This is an ASSERT because counting open
    // icons means nothing on a map that lacks some.
    ASSERT_EQ(static_cast<int>(pieces<GameSelect>().size()), 4 * columns);
    EXPECT_EQ(static_cast<int>(pieces<MenuHeader>().size()), columns);
    int open = 0;
    // Counting over the whole map also catches an icon opened by mistake in a far column, which
    // the lookups by name below would miss.
    for (const auto& i : pieces<GameSelect>()) {
        open += i->unlocked ? 1 : 0;
    }
    EXPECT_EQ(open, 1);
    ASSERT_TRUE(icon(1, "s", 1));
    EXPECT_TRUE(icon(1, "s", 1)->unlocked);
    EXPECT_FALSE(icon(1, "s", 2)->unlocked);
    EXPECT_EQ(menu.scrollgroup()->contentPosition().x, 0);
    ASSERT_TRUE(menu.boat());
    // The boat starts 500 left of the view's left edge and stops 300 inside it. The trip fits in
    // the 2500 ms below, after which the sailing animation has given way to the idle one.
    EXPECT_FLOAT_EQ(menu.boat()->image->x, -500);
    EXPECT_EQ(animationOf(*menu.boat()), "forward");
    EXPECT_TRUE(bins().bin("spines").count(menu.boat()->id));
    advance(2500);
    EXPECT_FLOAT_EQ(menu.boat()->image->x, 300);
    EXPECT_EQ(animationOf(*menu.boat()), "forwardidle");
    EXPECT_TRUE(engine_->audio().isChannelActive(1));  // the music
}

// Games open in the order of their column, 1, 2, 3, 5 for a letter and 4, 3, 5, 6 for a review, so
// a star opens the next game in that order and not the next number. Game 5 of "s" has no star here
// and yet "a" opens: the carry to the next column comes from game 3.
TEST_F(MenuTest, StarsOpenTheNextGamesAndCarryAcrossColumns) {
    saveStars(1, "s", 1, 1);
    saveStars(1, "s", 2, 1);
    saveStars(1, "s", 3, 2);        // opens game 5 and the next column's game 1
    saveStars(1, "p", 3, 1);        // the stage's last letter: opens the review column's game 4
    saveStars(1, "s a t p", 6, 3);  // stars open a game whatever comes before it
    openMap();
    EXPECT_TRUE(icon(1, "s", 5)->unlocked);
    EXPECT_TRUE(icon(1, "a", 1)->unlocked);
    EXPECT_FALSE(icon(1, "a", 2)->unlocked);
    // The carry reaches one column and no further: "a" has no stars of its own, so "t" gets
    // nothing from it.
    EXPECT_FALSE(icon(1, "t", 1)->unlocked);
    EXPECT_TRUE(icon(1, "p", 5)->unlocked);
    EXPECT_TRUE(icon(1, "s a t p", 4)->unlocked);
    // Game 4 is open but has no star, so game 3 after it stays locked, and so does game 5 after
    // that. Game 6 is open by its own three stars.
    EXPECT_FALSE(icon(1, "s a t p", 3)->unlocked);
    EXPECT_FALSE(icon(1, "s a t p", 5)->unlocked);
    EXPECT_TRUE(icon(1, "s a t p", 6)->unlocked);
    // The review column's last game is open, so the next stage's first column is too.
    EXPECT_TRUE(icon(2, "i", 1)->unlocked);
}

TEST_F(MenuTest, UnlockAllOpensEveryIcon) {
    db().updateUnlockAll(1);
    openMap();
    // The first locked icon ends the test, and the message tells its stage, column key and game.
    for (const auto& i : pieces<GameSelect>()) {
        ASSERT_TRUE(i->unlocked) << i->stage << " " << Sqlclass::levelKey(i->text) << " "
                                 << i->game;
    }
}

TEST_F(MenuTest, OpensAtTheLastStage) {
    db().updateLastWordList(player(), 3);
    MenuScene& menu = openMap();
    // Stage 3 lies two stage widths into the map: 2 * 2442 = 4884.
    EXPECT_FLOAT_EQ(menu.scrollgroup()->contentPosition().x, -4884);
    // The boat's x counts along the map, not the screen: it starts at 4884 - 500 = 4384 and ends
    // at 4884 + 300 = 5184, the same places in the view as at stage 1.
    EXPECT_FLOAT_EQ(menu.boat()->image->x, 4384);
    // Stage 3's first column stands at screen x 240.
    EXPECT_NEAR(centreOf(*header(3, "g")).x, 240, 0.5);
    advance(2500);
    EXPECT_FLOAT_EQ(menu.boat()->image->x, 5184);
}

TEST_F(MenuTest, BackgroundFollowsAtOneTwentiethAndStaysAtItsStart) {
    MenuScene& menu = openMap();
    const auto& image = menu.backgroundimage()->image;
    // The image's x is its centre, so half of the scaled width comes off to give the left edge.
    const auto leftEdge = [&] { return image->x - image->width() * image->xScale / 2; };
    EXPECT_FLOAT_EQ(leftEdge(), 0);
    // A twentieth of -2000 is -100. The scroll itself takes no time; the short advance gives the
    // background a frame in which to follow.
    menu.scrollgroup()->scrollToPosition(-2000, std::nullopt, 0);
    advance(20);
    EXPECT_NEAR(leftEdge(), -100, 0.01);
    // Pulled 150 past its start, the map would take the background to 7.5 and bare a strip at the
    // left of the screen, so the edge has to stay at 0.
    menu.scrollgroup()->scrollToPosition(150, std::nullopt, 0);
    advance(20);
    EXPECT_NEAR(leftEdge(), 0, 0.01);
}

TEST_F(MenuTest, OpenIconStartsTheLetterIntroAndStoresTheStage) {
    // One star on game 1 opens game 2, and naming stage 2 as the last one makes the map open
    // there, with the column in reach of the tap.
    saveStars(2, "i", 1, 1);
    db().updateLastWordList(player(), 2);
    openMap();
    // Set to the opposite of what is expected, so that the check below proves the tap clears it.
    globals().g_introonly = true;
    tap(centreOf(*icon(2, "i", 2)));
    EXPECT_EQ(sceneName(), "scenes.letterintro");
    EXPECT_EQ(globals().g_currentwordset, 2);
    EXPECT_EQ(globals().g_currentletters, (std::vector<std::string>{"i"}));
    EXPECT_EQ(globals().g_currentgame, 2);
    EXPECT_FALSE(globals().g_introonly);
    EXPECT_EQ(db().getLastWordList(player()), 2);
}

TEST_F(MenuTest, ReviewIconSelectsTheWholeStage) {
    // Without this, game 6 of the review column would be locked for a player with no stars, and
    // the tap would only raise the alert.
    db().updateUnlockAll(1);
    openMap().scrollgroup()->scrollToPosition(-1000, std::nullopt, 0);  // it lies off screen
    tap(centreOf(*icon(1, "s a t p", 6)));
    EXPECT_EQ(sceneName(), "scenes.letterintro");
    // The column's key is the single string "s a t p", but the intro gets its letters one by one.
    EXPECT_EQ(globals().g_currentletters, (std::vector<std::string>{"s", "a", "t", "p"}));
    EXPECT_EQ(globals().g_currentgame, 6);
}

TEST_F(MenuTest, LockedIconExplainsTheLockAndChangesNothing) {
    openMap();
    // A value that choosing game 2 would overwrite: finding 4 again afterwards shows that the lock
    // stopped the tap before it picked a game.
    globals().g_currentgame = 4;
    tap(centreOf(*icon(1, "s", 2)));
    EXPECT_EQ(sceneName(), "scenes.menu");
    ASSERT_TRUE(engine_->alerts().isOpen());
    EXPECT_EQ(engine_->alerts().top()->title, "Complete Previous Level");
    EXPECT_EQ(engine_->alerts().top()->message, kLockedMessage);
    EXPECT_EQ(engine_->alerts().top()->buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(globals().g_currentgame, 4);
}

TEST_F(MenuTest, HeaderOfALockedColumnStartsTheIntroAlone) {
    openMap();
    // The header picks no game, so this value has to survive the tap, even though the stage and
    // the letters do change to those of the column.
    globals().g_currentgame = 3;
    tap(centreOf(*header(1, "t")));
    EXPECT_EQ(sceneName(), "scenes.letterintro");
    EXPECT_EQ(globals().g_currentwordset, 1);
    EXPECT_EQ(globals().g_currentletters, (std::vector<std::string>{"t"}));
    EXPECT_TRUE(globals().g_introonly);
    EXPECT_EQ(globals().g_currentgame, 3);
    EXPECT_EQ(db().getLastWordList(player()), 1);
}

// An icon acts on release unless the finger has moved more than 80 sideways: exactly 80 still
// acts, 81 does not. Vertical distance does not count, however long, and the finger may be far
// from the icon when it lifts.
TEST_F(MenuTest, SidewaysDragOfMoreThan80ScrollsInsteadOfActing) {
    struct Case {
        const char* what;
        platform::Point by;
        bool acts;
    };
    const std::vector<Case> cases = {
        {"80 to the side", {-80, 0}, true},
        {"81 to the side", {-81, 0}, false},
        {"a long vertical drag", {0, -300}, true},
        {"released far away", {0, 400}, true},
    };
    for (const auto& c : cases) {
        // Built anew for each case, because a case that acts leaves the map for the letter intro.
        MenuScene& menu = openMap();
        const auto target = icon(1, "s", 1);
        const platform::Point start = centreOf(*target);
        press(start);
        EXPECT_FLOAT_EQ(target->image->alpha, 0.8f) << c.what;
        const platform::Point end{start.x + c.by.x, start.y + c.by.y};
        // The drag goes by way of its midpoint. For 81 that is 40.5, still within the limit, so it
        // is the second move that crosses it.
        moveTo({start.x + c.by.x / 2, start.y + c.by.y / 2});
        moveTo(end);
        // Past the limit the icon gives up the touch: it is bright again, and the same finger now
        // moves the map. Another 200 to the left makes that movement show in the scroll position.
        if (!c.acts) {
            EXPECT_FLOAT_EQ(target->image->alpha, 1) << c.what;
            moveTo({end.x - 200, end.y});
            EXPECT_LT(menu.scrollgroup()->contentPosition().x, 0) << c.what;
        }
        release(end);
        EXPECT_EQ(sceneName(), c.acts ? "scenes.letterintro" : "scenes.menu") << c.what;
    }
}

TEST_F(MenuTest, QueuedGamesFlashOneAfterAnotherAndTheirMarksGo) {
    // Marks are keyed by stage, then column key, then game.
    UnlockQueue& queue = globals().g_tounlock;
    queue[1]["s"][2] = true;
    queue[1]["a"][1] = true;  // built locked: flashes all the same
    queue[1]["s a t p"][4] = true;
    queue[99]["zz"][1] = true;  // no such icon
    MenuScene& menu = openMap();
    // Three marks have an icon and take 1100 ms each, 3 * 1100 = 3300. The mark at stage 99 adds
    // no time.
    EXPECT_EQ(menu.unlockdelay(), 3300);
    // The size comes first because operator[] in the next check would insert an entry that was
    // missing. What remains is the mark without an icon; the others were used up.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_TRUE(queue[99]["zz"][1]);
    const auto first = icon(1, "s", 2);
    const auto second = icon(1, "a", 1);
    const auto third = icon(1, "s a t p", 4);
    for (const auto& i : {first, second, third}) {
        EXPECT_TRUE(i->flashed);
        EXPECT_EQ(i->image->effect, platform::FillEffect::Exposure);
    }
    EXPECT_FALSE(icon(1, "s", 1)->flashed);
    // A flash is brightest 400 ms after it starts, and the starts are 1100 ms apart, so the peaks
    // fall at 400, 1100 + 400 = 1500 and 2200 + 400 = 2600 ms. At each peak the neighbours are
    // back at 0 or have not begun.
    advance(400);
    EXPECT_FLOAT_EQ(first->image->effectParam, 0.8f);
    EXPECT_FLOAT_EQ(second->image->effectParam, 0);
    advance(1100);  // 1500 ms
    EXPECT_FLOAT_EQ(first->image->effectParam, 0);
    EXPECT_FLOAT_EQ(second->image->effectParam, 0.8f);
    EXPECT_FLOAT_EQ(third->image->effectParam, 0);
    advance(1100);  // 2600 ms
    EXPECT_FLOAT_EQ(third->image->effectParam, 0.8f);
    // Built again, nothing flashes: the marks are gone.
    MenuScene& again = openMap();
    EXPECT_EQ(again.unlockdelay(), 0);
    EXPECT_FALSE(icon(1, "s", 2)->flashed);
}

TEST_F(MenuTest, PlayStructureQuestionIsAskedOnceAndUnlockAllRebuilds) {
    globals().firstPlay_ = true;
    openMap();
    ASSERT_TRUE(engine_->alerts().isOpen());
    EXPECT_EQ(engine_->alerts().top()->title, "Play Structure");
    EXPECT_EQ(engine_->alerts().top()->message, MenuScene::kQuestionMessage);
    EXPECT_EQ(engine_->alerts().top()->buttons,
              (std::vector<std::string>{"Normal Play", "Unlock All"}));
    EXPECT_FALSE(globals().firstPlay_);
    const MenuScene* before = map();
    // Buttons count from 1, so 2 is "Unlock All".
    ASSERT_TRUE(engine_->alerts().press(2));
    // The answer has to reach both the settings in memory and the row in the database.
    EXPECT_EQ(globals().g_loadedplayer.settings->unlock_all, 1);
    EXPECT_EQ(db().getResult("select unlock_all from settings").at(0)["unlock_all"], 1);
    EXPECT_NE(map(), before);  // built again
    EXPECT_TRUE(icon(5, "h", 5)->unlocked);
    EXPECT_FALSE(engine_->alerts().isOpen());
}

TEST_F(MenuTest, NormalPlayStoresZeroAndClosingStoresNothing) {
    // Starting from 1 keeps the two outcomes apart: closing the question must leave 1, while
    // "Normal Play" must write 0.
    db().updateUnlockAll(1);
    globals().firstPlay_ = true;
    const MenuScene* built = &openMap();
    ASSERT_TRUE(engine_->alerts().cancelTop());
    EXPECT_EQ(globals().g_loadedplayer.settings->unlock_all, 1);
    openMap();
    EXPECT_FALSE(engine_->alerts().isOpen());  // once per run
    // Asking clears the flag, so it has to be set again to bring the question back.
    globals().firstPlay_ = true;
    built = &openMap();
    ASSERT_TRUE(engine_->alerts().press(1));
    EXPECT_EQ(globals().g_loadedplayer.settings->unlock_all, 0);
    EXPECT_EQ(map(), built);  // the map stays as built
}

TEST_F(MenuTest, BackSliderAndBadgeAreThere) {
    openMap();
    auto badges = pieces<PlayerBadge>("background");
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_EQ(badges[0]->text, "Player");
    const auto b = badges[0]->image->contentBounds();
    // The badge ends 10 short of the right edge, with its middle at 0.23 * 1080 = 248.4.
    EXPECT_NEAR(b.xMax, 1910, 0.5);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 0.23 * 1080, 0.5);

    // The back slider stands at the top right, in front, and a child who slides it all the way
    // to the right goes back to the intro.
    std::shared_ptr<platform::Slider> slider;
    // The slider is found by its type among the layer's children; the id check below makes sure
    // that it is the one meant.
    for (const auto& child : bins().display("displaylevel1")->children()) {
        if (auto found = std::dynamic_pointer_cast<platform::Slider>(child)) {
            slider = found;
        }
    }
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->id(), "game_back");
    ASSERT_TRUE(slider->isVisible && slider->handle()->isVisible);
    const auto handle = slider->handle()->contentBounds();
    const auto track = slider->contentBounds();
    EXPECT_GT(handle.xMin, 1920 / 2);
    EXPECT_LT(handle.yMax, 1080 / 4);
    EXPECT_LE(handle.xMax, 1920);
    const platform::Point grip{(handle.xMin + handle.xMax) / 2, (handle.yMin + handle.yMax) / 2};
    // Candidates come front first. If anything but the slider or its handle led the list, it would
    // lie over the grip and could take the finger.
    const auto front = engine_->touches().hitCandidates(grip);
    ASSERT_FALSE(front.empty());
    EXPECT_TRUE(front.front() == slider || front.front() == slider->handle());
    // As far as a finger gets: the screen's right edge.
    const float edge = std::min(track.xMax, 1919.0f);
    press(grip);
    moveTo({(grip.x + edge) / 2, grip.y});
    moveTo({edge, grip.y});
    release({edge, grip.y});
    EXPECT_EQ(sceneName(), "scenes.intro");
}

// The lighthouses' tops carry their star-total lights: all of each lighthouse of the opening
// view is on screen, and the badge covers no pixel of the fourth (from screenshots: what the
// lighthouse draws is what changes when it is hidden, with the badge hidden too).
TEST_F(MenuTest, LighthousesShowWholeAndClearOfTheBadge) {
    openMap();
    advance(100);
    std::vector<InstancePtr> lighthouses;
    for (const auto& [id, piece] : bins().bin("actors")) {
        if (piece->name.rfind("lighthouse", 0) == 0 && piece->image) {
            lighthouses.push_back(piece);
        }
    }
    // The order of the bin says nothing about place, so the lighthouses are sorted from left to
    // right; index 3 is then the fourth one in the view.
    std::sort(lighthouses.begin(), lighthouses.end(), [](const auto& a, const auto& b) {
        return a->image->contentBounds().xMin < b->image->contentBounds().xMin;
    });
    ASSERT_GE(lighthouses.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_GE(lighthouses[i]->image->contentBounds().yMin, 0) << "lighthouse " << i + 1;
    }
    const auto badge = pieces<PlayerBadge>("background").at(0);
    const auto tab = badge->subimages.at(0);
    const auto covered = tab->contentBounds();
    // The badge must be hidden in both shots: where it covers the lighthouse the two would look
    // alike, and the overlap would go uncounted. Its bounds were taken above.
    badge->image->isVisible = tab->isVisible = false;
    const test_support::Shot with(*engine_, tempDir_.path() / "with.png");
    // No time is advanced between the shots, so the lighthouse is what makes them differ.
    lighthouses[3]->image->isVisible = false;
    const test_support::Shot without(*engine_, tempDir_.path() / "without.png");
    ASSERT_TRUE(with.ok() && without.ok());
    int drawn = 0;
    int underBadge = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 960; x < with.width(); ++x) {
            if (with.at(x, y) == without.at(x, y)) {
                continue;
            }
            ++drawn;
            underBadge +=
                covered.xMin <= x && x <= covered.xMax && covered.yMin <= y && y <= covered.yMax
                    ? 1
                    : 0;
        }
    }
    // Guards the next check, which would pass for nothing if the lighthouse had drawn no pixels at
    // all.
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(underBadge, 0);
}

// A game opened beyond the right edge of the opening view: the map scrolls it in as it flashes.
TEST_F(MenuTest, ANewlyOpenedGameOffScreenIsScrolledIntoView) {
    globals().g_tounlock[1]["s a t p"][4] = true;
    openMap();
    const auto opened = icon(1, "s a t p", 4);
    ASSERT_TRUE(opened && opened->flashed);
    // Just after building, the icon still sticks out past the right edge, so being inside the
    // screen later is the work of the scroll.
    EXPECT_GT(opened->image->contentBounds().xMax, 1920);
    advance(400);  // the flash is at its brightest
    const auto seen = opened->image->contentBounds();
    EXPECT_GE(seen.xMin, 0);
    EXPECT_LE(seen.xMax, 1920);
}

// The screen shows the open icon's picture where the icon is, and the badge's dark tab.
TEST_F(MenuTest, ScreenshotShowsTheIconAndTheBadge) {
    openMap();
    advance(100);
    const auto file = tempDir_.path() / "menu.png";
    ASSERT_TRUE(engine_->saveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, which the reader below relies
    // on. The conversion makes a new surface, so the loaded one can be freed at once.
    SDL_Surface* screen = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width * 4.
    const auto rgba = [](SDL_Surface* s, int x, int y) {
        const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 4>{px[0], px[1], px[2], px[3]};
    };
    // Allows a difference of 6 in each colour channel and leaves alpha out.
    const auto near = [](std::array<int, 4> a, std::array<int, 4> b) {
        return std::abs(a[0] - b[0]) <= 6 && std::abs(a[1] - b[1]) <= 6 &&
               std::abs(a[2] - b[2]) <= 6;
    };
    // Game 1 of the first column with no stars: sheet frame 2 ("game1-0") of the letter icons.
    SheetRegistry sheets(engine_->files());
    const auto descriptor = sheets.descriptor("images.menu.selecticons");
    // The list counts from 0, so frame 2 is at index 1.
    const SheetFrameRecord& frame = descriptor->frames.at(1);
    SDL_Surface* sheetFile =
        IMG_Load((std::string(TAMBERLO_DEFAULT_ASSET_DIR) + "/" + descriptor->texture).c_str());
    ASSERT_NE(sheetFile, nullptr);
    SDL_Surface* sheet = SDL_ConvertSurfaceFormat(sheetFile, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(sheetFile);
    const auto box = icon(1, "s", 1)->image->contentBounds();
    int compared = 0;
    // Samples a coarse grid, keeping 30 and 40 pixels away from the frame's edges.
    for (int dy = 40; dy < frame.height - 40; dy += 37) {
        for (int dx = 30; dx < frame.width - 30; dx += 29) {
            const auto want = rgba(sheet, frame.x + dx, frame.y + dy);
            // Where the picture is not fully opaque the background shows through, and the screen's
            // colour would not match the sheet's.
            if (want[3] < 255) {
                continue;
            }
            ++compared;
            // The icon is drawn at the sheet's own size, so the same offset from its top left
            // corner meets the same pixel.
            EXPECT_TRUE(
                near(rgba(screen, static_cast<int>(box.xMin) + dx, static_cast<int>(box.yMin) + dy),
                     want))
                << dx << "," << dy;
        }
    }
    // Makes sure the loop did not skip nearly everything as transparent and pass without
    // comparing.
    EXPECT_GT(compared, 5);
    // The badge's tab beside the name, very dark green.
    const auto tab = rgba(screen, 1916, 290);
    EXPECT_TRUE(near(tab, {10, 46, 20, 255})) << tab[0] << " " << tab[1] << " " << tab[2];
    SDL_FreeSurface(sheet);
    SDL_FreeSurface(screen);
}

}  // namespace
}  // namespace app::test
