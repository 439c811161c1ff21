// The intro scene over the app's start-up and asset pack, headless: the sign row, choosing a
// player by sign or by the figure, leaving for the level map, the add-player and parents'
// buttons, the keyboard it owns, and a screenshot with the keyboard up.
#include "scenes/intro.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "intro_fixture.hpp"
#include "logic/sounds.hpp"
#include "objects/actors/parentbar.hpp"

namespace app::test {
namespace {

// Drives the intro scene by tapping and dragging at points worked out from live display bounds,
// then reads the outcome from the scene, the bins, the player database and rendered pixels. The
// usual order is to add players, advance until the animations have settled, look up the signs or
// figures, and then touch them, because positions taken earlier can be stale. Stage 1 is the scene
// waiting for a choice, and stage 2 is the departure that a choice sets off. Tables that need a
// clean app call TearDown and SetUp themselves in each round, so no stage, player or scroll offset
// carries over.
TEST_F(IntroTest, BuildsTheScreenAndPlaysTheStageWithItsMusic) {
    IntroScene* scene = intro();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->stage, 1);
    EXPECT_EQ(scene->director()->playing, TimelinePlayer::Running);
    for (const char* id : {"obj_18", "obj_57"}) {
        EXPECT_NE(figure(id), nullptr) << id;
    }
    for (const char* id : {"obj_21", "obj_22"}) {
        EXPECT_NE(stageImage(id), nullptr) << id;
    }
    ASSERT_EQ(bins().instancenames("logo").size(), 1u);
    const auto logo = bins().instancenames("logo").begin()->second;
    EXPECT_FLOAT_EQ(logo->image->x, 680);
    EXPECT_FLOAT_EQ(logo->image->xScale, 0.8f);
    ASSERT_NE(scene->sidebar(), nullptr);
    EXPECT_TRUE(scene->sidebar()->image->isVisible);
    // The scene hands out its sounds through a more general type, so the cast is needed to read
    // the table of playing channels.
    auto* sounds = dynamic_cast<Sounds*>(&scene->sounds());
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->playing().contains(1));
    EXPECT_EQ(sounds->playing().at(1).path, "soundfiles/music/radio martini.mp3");
    const auto row = bins().container("PlayerScroll");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(scene->playerScroll(), row) << "the bins' scroll view itself";
    // The row starts fully transparent and has faded in by 600, which is why later tests advance
    // at least that far before they touch a sign.
    EXPECT_FLOAT_EQ(row->alpha, 0);
    advance(600);
    EXPECT_FLOAT_EQ(row->alpha, 1);
    EXPECT_FALSE(scene->director()->played.empty());
}

TEST_F(IntroTest, TheSignRowOpensAtAnOffsetSetByThePlayerCount) {
    struct Case {
        std::vector<std::string> added;  // after the default player
        float offset;
    };
    // The opening offset moves 300 to the left for each added player and stops at two: one added
    // gives -300, two give -600, and three still give -600.
    const std::vector<Case> cases = {
        {{}, 0}, {{"Ann"}, -300}, {{"Ann", "Bo"}, -600}, {{"Ann", "Bo", "Cy"}, -600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added.size() + 1);
        // The first round tears down what the framework set up, and the last SetUp is left for the
        // framework to tear down, so the calls stay paired.
        TearDown();
        SetUp();
        withPlayers(c.added);
        const auto row = signs();
        ASSERT_EQ(row.size(), c.added.size() + 1);
        EXPECT_FLOAT_EQ(intro()->playerScroll()->contentPosition().x, c.offset);
        // The first sign is at 960 in all four cases although the offset differs, so x here is a
        // place inside the scrolled content, not on the screen.
        EXPECT_FLOAT_EQ(row[0]->image->x, 960);
        EXPECT_FLOAT_EQ(row[0]->image->y, 150);
        for (std::size_t i = 1; i < row.size(); ++i) {
            // Spacing follows the measured width of the sign to the left plus 15: a sign 500 wide
            // puts the next one 515 further on.
            EXPECT_FLOAT_EQ(row[i]->image->x - row[i - 1]->image->x,
                            row[i - 1]->image->contentBounds().width() + 15);
            EXPECT_EQ(row[i]->label->text(), c.added[i - 1]);
        }
    }
}

TEST_F(IntroTest, EveryPieceAChildTapsIsWholeAndReachableWhereItIsSeen) {
    withPlayers({"Ann", "Bo", "Cy", "Di"});
    advance(900);
    const auto rowBox = bins().container("PlayerScroll")->contentBounds();
    for (const auto& sign : signs()) {
        const auto b = sign->image->contentBounds();
        // Height alone is checked, since signs may run past the left and right edges of a row that
        // scrolls sideways.
        EXPECT_GE(b.yMin, rowBox.yMin) << sign->label->text() << ": the board is cut off";
        EXPECT_LE(b.yMax, rowBox.yMax) << sign->label->text() << ": the post is cut off";
    }
    // Wherever the boat is drawn, whichever signs the row shows, a tap there reaches it.
    const auto& boat = *figure("obj_18")->image;
    for (const float offset : {-600.0f, -1200.0f, 0.0f}) {
        // Nothing advances after this call, so the row must already stand at the new offset when
        // the points below are tested.
        intro()->playerScroll()->scrollToPosition(offset, std::nullopt, 0);
        const auto b = boat.contentBounds();
        int onBoat = 0;
        // Nine steps each way give 81 points strictly inside the box: on a boat 200 wide, the
        // first column lies 20 in from the left edge.
        for (int i = 1; i < 10; ++i) {
            for (int j = 1; j < 10; ++j) {
                const Point p{b.xMin + b.width() * static_cast<float>(i) / 10,
                              b.yMin + b.height() * static_cast<float>(j) / 10};
                // The call with the extra flag picks the points to test, and the plain call must
                // then hold at the same point.
                if (frontmostAt(boat, p, true)) {
                    ++onBoat;
                    EXPECT_TRUE(frontmostAt(boat, p)) << "boat covered at " << p.x << ", " << p.y;
                }
            }
        }
        // Without this count the test would pass with nothing checked if no point were picked.
        // More than 20 of the 81 must qualify.
        EXPECT_GT(onBoat, 20);
    }
    for (const char* id : {"obj_21", "obj_22"}) {
        const auto& button = *stageImage(id)->image;
        EXPECT_TRUE(frontmostAt(button, centre(button))) << id;
    }
}

TEST_F(IntroTest, TheLogoAndLandingStagesCoverTallerScreensToTheBottom) {
    struct Case {
        int width, height;  // 16:10 and 4:3 windows: 1200 and 1440 content units high
        const char* scene;
    };
    for (const Case& c : {Case{1920, 1200, "scenes.logo"}, Case{1920, 1440, "scenes.logo"},
                          Case{1920, 1200, "scenes.intro"}, Case{1920, 1440, "scenes.intro"}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.height));
        TearDown();
        // Window size and first scene have to be set between TearDown and SetUp, before the next
        // app is built.
        windowWidth = c.width;
        windowHeight = c.height;
        firstScene = c.scene;
        SetUp();
        advance(900);
        // Confirms that the wanted scene is still up after the wait; otherwise the pixels would be
        // judged for another one.
        ASSERT_EQ(app->director().scene(), c.scene);
        const Shot frame = shot();
        ASSERT_TRUE(frame.valid());
        ASSERT_EQ(frame.height(), c.height);
        // The rows probe the part below the 1080 units of a 16:9 screen. At height 1440 they are
        // 1438, 1290 and 1085, and at 1200 they are 1198, 1050 and 1085.
        for (const int y : {c.height - 2, c.height - 150, 1085}) {
            for (const int x : {10, 960, 1900}) {
                const auto px = frame.pixel(x, y);
                // The three channels are summed, so a dark grey of 70, 70, 70 passes with 210
                // while 60, 60, 60 fails with 180.
                EXPECT_GT(px[0] + px[1] + px[2], 200) << "black at " << x << ", " << y;
            }
        }
    }
}

TEST_F(IntroTest, AlternatingSignArtAndLongNamesShrunkToFit) {
    withPlayers({"Bartholomew Maximilian"});
    const auto row = signs();
    ASSERT_EQ(row.size(), 2u);
    // Relies on the board being the first child of the sign's group. The static casts are
    // unchecked, so a change in child order would break this helper.
    const auto art = [](const PlayerSign& sign) {
        return std::static_pointer_cast<platform::Group>(sign.image)->child(0);
    };
    EXPECT_EQ(std::static_pointer_cast<platform::Image>(art(*row[0]))->picture()->path(),
              PlayerSelectPrototype::kSignAlt);
    EXPECT_EQ(std::static_pointer_cast<platform::Image>(art(*row[1]))->picture()->path(),
              PlayerSelectPrototype::kSign);
    EXPECT_FLOAT_EQ(row[0]->label->xScale, 1) << "\"Player\" fits";
    // The name may fill the board's width less 40.
    const float room = art(*row[1])->width() - 40;
    const float scale = row[1]->label->xScale;
    EXPECT_LT(scale, 1);
    // Adding 0.5 before the floor rounds to the nearest hundredth: 520 of room for a text 700 wide
    // gives 74.29, then 74.79, then 74, so 0.74.
    EXPECT_FLOAT_EQ(scale, std::floor(room / row[1]->label->width() * 100 + 0.5) / 100);
    // The font size stays at 140 for a long name too; the shrinking is done by the label's scale
    // alone.
    EXPECT_FLOAT_EQ(row[1]->label->fontSize(), 140);
}

TEST(FitScale, RoundsTheShrinkToTwoDecimals) {
    struct Case {
        double text, room, scale;
    };
    // A text that fits keeps scale 1 and is not enlarged, even at 100 wide in 520. The case of
    // 3000 gives 0.1733, which rounds to 0.17.
    for (const Case& c : {Case{100, 520, 1}, Case{520, 520, 1}, Case{1040, 520, 0.5},
                          Case{700, 520, 0.74}, Case{3000, 520, 0.17}}) {
        EXPECT_DOUBLE_EQ(fitScale(c.text, c.room), c.scale) << c.text;
    }
}

TEST_F(IntroTest, ATapOnASignChoosesThatPlayerAndTheLevelMapFollows) {
    withPlayers({"Ann", "Bo"});
    advance(600);
    const auto row = signs();
    const PlayerId ann = row[1]->playerId;
    // Three players open the row at -600, so it is moved back to bring Ann's sign into reach. The
    // centre must be read after this, as scrolling moves it.
    intro()->playerScroll()->scrollToPosition(-300, std::nullopt, 0);
    tap(centre(*row[1]->image));
    ASSERT_EQ(loadedId(), ann);
    EXPECT_EQ(app->database().getLastPlayerId(), ann);
    EXPECT_EQ(intro()->stage, 2);
    EXPECT_EQ(intro()->director()->playing, TimelinePlayer::Paused);
    EXPECT_TRUE(engine->audio().isChannelActive(1)) << "the music goes on";
    // Stage 2 no longer takes a choice, so a tap on Bo's sign must leave Ann loaded.
    tap(centre(*row[2]->image));
    EXPECT_EQ(loadedId(), ann) << "the first choice stands";
    const auto boat = figure("obj_18");
    advance(1000);
    EXPECT_GT(boat->image->x, 1300);
    EXPECT_NE(figure("obj_57")->image->rotation, 0);
    // The waits add up to 2900 here and to 3100 after the next one, so the change to the map must
    // fall between the two.
    advance(1900);
    EXPECT_EQ(app->director().scene(), "scenes.intro");
    advance(200);
    EXPECT_EQ(app->director().scene(), "scenes.menu");
}

TEST_F(IntroTest, TheFigureChoosesTheLastPlayer) {
    withPlayers({"Ann"});
    const PlayerId ann = signs()[1]->playerId;
    app->database().setLastPlayerId(ann);
    // Loading player 1 makes the loaded player differ from the last one. The last id is written
    // again afterwards, so it is Ann's whatever the load does to it.
    app->database().loadPlayer(1);
    app->database().setLastPlayerId(ann);
    advance(600);
    tap(centre(*figure("obj_18")->image));
    EXPECT_EQ(loadedId(), ann);
    EXPECT_EQ(intro()->stage, 2);
}

TEST_F(IntroTest, OnlyASidewaysDragBeyondTenUnitsScrollsInsteadOfChoosing) {
    struct Case {
        const char* name;
        Point move;
        bool chooses;
    };
    // The limit is inclusive and looks at sideways movement: 10 still chooses, 11 does not, and
    // 120 straight down counts as a tap.
    const std::vector<Case> cases = {{"ten units sideways", {10, 0}, true},
                                     {"a long vertical drag", {0, 120}, true},
                                     {"eleven units sideways", {-11, 0}, false},
                                     {"a long sideways drag", {-300, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        withPlayers({"Ann", "Bo"});
        advance(600);
        const auto sign = signs()[0];
        const Point from = centre(*sign->image);
        const float before = intro()->playerScroll()->contentPosition().x;
        drag(from, {from.x + c.move.x, from.y + c.move.y});
        EXPECT_EQ(intro()->stage, c.chooses ? 2 : 1);
        // Eleven units are too few to measure, so movement is checked for the long drag. Three
        // players open the row at -600, so it must end beyond -700.
        if (!c.chooses && c.move.x < -100) {
            EXPECT_LT(intro()->playerScroll()->contentPosition().x, before - 100);
        }
    }
}

TEST_F(IntroTest, TheParentsButtonOpensTheGateWithinFiftyUnitsOfDrift) {
    struct Case {
        float drift;
        bool opens;
    };
    // Fifty units of drift still count as a press and 51 do not, a wider allowance than the ten
    // units for the signs.
    for (const Case& c : {Case{0, true}, Case{50, true}, Case{51, false}}) {
        SCOPED_TRACE(c.drift);
        TearDown();
        SetUp();
        advance(900);  // the stage's buttons have come in
        const Point p = parentsButton();
        drag(p, {p.x + c.drift, p.y});
        EXPECT_EQ(bins().instancenames("parentlock").size(), c.opens ? 1u : 0u);
        EXPECT_FALSE(logged("touched"));  // no debug line is left in the log
    }
}

TEST_F(IntroTest, PassingTheGateHidesTheSliderAndOpensTheParentsBar) {
    advance(900);
    tap(parentsButton());
    const auto gate = bins().instancenames("parentlock").begin()->second;
    // The point is taken once, before the taps, because the gate leaves the bins when it is
    // passed.
    const Point ok = centre(*gate->subimages.at(1));
    for (int i = 0; i < 5; ++i) {
        tap(ok);
    }
    EXPECT_TRUE(bins().instancenames("parentlock").empty());
    EXPECT_FALSE(intro()->sidebar()->image->isVisible);
    const auto bar = std::dynamic_pointer_cast<ParentBar>(intro()->parentbar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(app->globals().g_sightlist);
    // The global holds a weak reference, so it has to be locked before it can be compared with the
    // bar.
    EXPECT_EQ(app->globals().g_sightinstance.lock(), bar);
    ASSERT_EQ(bar->attached.size(), 1u);
    EXPECT_EQ(bar->attached.front()->name, "players") << "the bar opens on the players panel";
    const auto sign = signs().at(0)->image;
    // The sign still exists under the bar, so the check is that a touch at its centre no longer
    // reaches it first.
    EXPECT_FALSE(frontmostAt(*sign, centre(*sign))) << "the sign lies under the parents' area";
}

TEST_F(IntroTest, ACancelledGateLeavesTheIntroAsItWas) {
    advance(900);
    tap(parentsButton());
    // This point lies outside the gate's own buttons, and touching it there closes the gate
    // without passing it.
    tap({200, 900});  // the dim overlay
    EXPECT_TRUE(bins().instancenames("parentlock").empty());
    EXPECT_TRUE(intro()->sidebar()->image->isVisible);
    EXPECT_EQ(intro()->parentbar(), nullptr);
}

TEST_F(IntroTest, ApprovingAnEmptyNewPlayerAddsPlayerAndRebuildsTheIntro) {
    withPlayers({"Ann"});
    advance(900);
    tap(centre(*stageImage("obj_21")->image));
    const auto open = dialog();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title, "Add New Player");
    EXPECT_TRUE(frontmostAt(*open->image, {200, 900})) << "the dim overlay holds the screen";
    EXPECT_FALSE(intro()->onScreenKeyboard()->isShown()) << "the keyboard waits for the field";
    // The field was left empty, so the new player gets the default name "Player".
    pressDialog("approveButton");
    EXPECT_EQ(dialog(), nullptr);
    // The signs are looked up again because approval rebuilds the scene: the default player, Ann
    // and the new one make three.
    const auto row = signs();
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row.back()->label->text(), "Player");
    EXPECT_EQ(intro()->stage, 1);
}

TEST_F(IntroTest, TheKeyboardLivesAsLongAsTheScene) {
    IntroScene* scene = intro();
    ASSERT_NE(scene->keyboard(), nullptr);
    // A weak pointer is used so that the test does not keep the keyboard alive itself.
    const std::weak_ptr<Keyboard> keyboard = scene->onScreenKeyboard();
    EXPECT_EQ(keyboard.lock()->displaygroup()->parent(), bins().displaygroup().get());
    app->director().changeScene("scenes.menu");
    // One frame must run after the request before the old scene and its keyboard are gone.
    engine->frame(false);
    EXPECT_TRUE(keyboard.expired());
}

TEST_F(IntroTest, ScreenshotShowsTheKeyboardPanelAndItsKeys) {
    advance(900);
    auto field =
        engine->display().newRect(bins().display("displaylevel1").get(), 960, 300, 800, 150);
    auto text = engine->display().newText(bins().display("displaylevel1").get(), "", 600, 300,
                                          "Happy Monkey", 120);
    intro()->keyboard()->registerInput(field, text);
    const auto file = dir / "intro.png";
    ASSERT_TRUE(engine->saveScreenshot(file));
    // Both screenshots go to the same path, so the first has to be loaded into memory before the
    // second overwrites it.
    SDL_Surface* before = IMG_Load(file.c_str());
    tap({960, 300});
    advance(300);
    ASSERT_TRUE(engine->saveScreenshot(file));
    SDL_Surface* after = IMG_Load(file.c_str());
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // Converting to RGBA32 fixes the byte order as red, green, blue, alpha whatever the file's
    // format, so a pixel is 4 bytes and a row is pitch bytes.
    const auto rgb = [](SDL_Surface* s, int x, int y) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        const std::array<int, 3> out{px[0], px[1], px[2]};
        SDL_FreeSurface(rgba);
        return out;
    };
    // Each channel may be off by up to 3, so 54 still matches 51 and 55 does not.
    const auto near = [](std::array<int, 3> c, std::array<int, 3> want) {
        return std::abs(c[0] - want[0]) <= 3 && std::abs(c[1] - want[1]) <= 3 &&
               std::abs(c[2] - want[2]) <= 3;
    };
    // The panel between the keys at the bottom left, and the middle of the space bar.
    const int sx = before->w / 1920;
    // The same pixel must differ before the keyboard comes up, which ties the colour found
    // afterwards to the panel. Scaling by a whole number needs a screenshot whose width is a
    // multiple of 1920.
    EXPECT_FALSE(near(rgb(before, 3 * sx, 1077 * sx), {51, 51, 51}));
    EXPECT_TRUE(near(rgb(after, 3 * sx, 1077 * sx), {51, 51, 51}));
    const auto space = intro()->onScreenKeyboard()->getKey(" ")->contentBounds();
    const int x = static_cast<int>(space.xMin + 40) * sx;
    const int y = static_cast<int>((space.yMin + space.yMax) / 2) * sx;
    EXPECT_TRUE(near(rgb(after, x, y), {230, 230, 235}));
    // The loaded surfaces belong to the test and are freed here; the converted copies were freed
    // inside the helper.
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
}

}  // namespace
}  // namespace app::test
