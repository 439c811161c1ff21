// The intro scene over the app's start-up and asset pack, headless: the sign row, choosing a
// player by sign or by the figure, leaving for the level map, the add-player and parents'
// buttons, the keyboard it owns, and a screenshot with the keyboard up.
#include "scenes/intro.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "logic/bins.hpp"
#include "logic/sounds.hpp"
#include "objects/actors/intro.hpp"
#include "objects/actors/parents/pop_change.hpp"
#include "platform/core/log.hpp"
#include "scenes/loader.hpp"
#include "startup.hpp"

namespace app {
namespace {

using platform::Point;
using platform::TouchPhase;

// Stands in for the level map: it only ends the loader's pause.
class MenuStub : public Scene {
  public:
    using Scene::Scene;
    void load() override { unpause(); }
};

class IntroTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("tamberlo-intro-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "docs");
        log.clear();
        previous = platform::setLogSink([this](std::string_view l) { log.emplace_back(l); });
        platform::EngineConfig config;
        config.headless = true;
        config.windowWidth = 1920;
        config.windowHeight = 1080;
        config.assets = TAMBERLO_DEFAULT_ASSET_DIR;
        config.documents = dir / "docs";
        engine = std::make_unique<platform::Engine>(config);
        StartOptions options;
        options.firstScene = "scenes.intro";
        options.seed = 1;
        options.registerScenes = [](SceneRegistry& scenes) {
            registerShippedScenes(scenes);
            scenes.add<MenuStub>("scenes.menu");
        };
        app = std::make_unique<App>(*engine, options);
    }
    void TearDown() override {
        app.reset();
        engine.reset();
        platform::setLogSink(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Adds players after the default one and builds the intro afresh.
    void withPlayers(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            app->database().addPlayer(name);
        }
        app->director().changeScene("scenes.intro");
    }
    IntroScene* intro() const {
        SceneContext* context = app->director().module();
        return context ? dynamic_cast<IntroScene*>(context->scene()) : nullptr;
    }
    Bins& bins() const { return app->director().module()->bins(); }
    void advance(double ms) {
        const double end = engine->clock().now() + ms;
        while (engine->clock().now() < end - 1e-9) {
            engine->frame(false);
        }
    }
    void touch(TouchPhase phase, Point p) { engine->touch(phase, p.x, p.y); }
    void tap(Point p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }
    void drag(Point from, Point to) {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= 4; ++i) {
            const float f = static_cast<float>(i) / 4;
            touch(TouchPhase::Moved, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        touch(TouchPhase::Ended, to);
    }
    static Point centre(const platform::DisplayObject& object) {
        const auto b = object.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // The signs in row order.
    std::vector<std::shared_ptr<PlayerSign>> signs() const {
        std::vector<std::shared_ptr<PlayerSign>> out;
        for (const auto& [id, instance] : bins().bin("players")) {
            out.push_back(std::dynamic_pointer_cast<PlayerSign>(instance));
        }
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a->image->x < b->image->x; });
        return out;
    }
    std::shared_ptr<StageObject> stageImage(const char* id) const {
        const auto& images = bins().instancenames("image");
        const auto found = images.find(id);
        return found == images.end() ? nullptr
                                     : std::dynamic_pointer_cast<StageObject>(found->second);
    }
    std::shared_ptr<StageObject> figure(const char* id) const {
        const auto& spines = bins().bin("spines");
        const auto found = spines.find(id);
        return found == spines.end() ? nullptr
                                     : std::dynamic_pointer_cast<StageObject>(found->second);
    }
    // A point on the parents' button clear of the back slider above it.
    Point parentsButton() const {
        const auto b = stageImage("obj_22")->image->contentBounds();
        return {b.xMin + 20, b.yMax - 20};
    }
    bool logged(std::string_view text) const {
        return std::any_of(log.begin(), log.end(),
                           [text](const std::string& l) { return l.find(text) != l.npos; });
    }
    std::optional<PlayerId> loadedId() const {
        const auto& player = app->globals().g_loadedplayer.player;
        return player ? std::optional<PlayerId>(player->id) : std::nullopt;
    }

    std::filesystem::path dir;
    std::vector<std::string> log;
    platform::LogSink previous;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<App> app;
};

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
    auto* sounds = dynamic_cast<Sounds*>(&scene->sounds());
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->playing().contains(1));
    EXPECT_EQ(sounds->playing().at(1).path, "soundfiles/music/radio martini.mp3");
    const auto row = bins().container("PlayerScroll");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(scene->playerScroll(), row) << "the bins' scroll view itself";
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
    const std::vector<Case> cases = {
        {{}, 0}, {{"Ann"}, -300}, {{"Ann", "Bo"}, -600}, {{"Ann", "Bo", "Cy"}, -600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added.size() + 1);
        TearDown();
        SetUp();
        withPlayers(c.added);
        const auto row = signs();
        ASSERT_EQ(row.size(), c.added.size() + 1);
        EXPECT_FLOAT_EQ(intro()->playerScroll()->contentPosition().x, c.offset);
        EXPECT_FLOAT_EQ(row[0]->image->x, 960);
        EXPECT_FLOAT_EQ(row[0]->image->y, 150);
        for (std::size_t i = 1; i < row.size(); ++i) {
            EXPECT_FLOAT_EQ(row[i]->image->x - row[i - 1]->image->x,
                            row[i - 1]->image->contentBounds().width() + 15);
            EXPECT_EQ(row[i]->label->text(), c.added[i - 1]);
        }
    }
}

TEST_F(IntroTest, AlternatingSignArtAndLongNamesShrunkToFit) {
    withPlayers({"Bartholomew Maximilian"});
    const auto row = signs();
    ASSERT_EQ(row.size(), 2u);
    const auto art = [](const PlayerSign& sign) {
        return std::static_pointer_cast<platform::Group>(sign.image)->child(0);
    };
    EXPECT_EQ(std::static_pointer_cast<platform::Image>(art(*row[0]))->picture()->path(),
              PlayerSelectPrototype::kSignAlt);
    EXPECT_EQ(std::static_pointer_cast<platform::Image>(art(*row[1]))->picture()->path(),
              PlayerSelectPrototype::kSign);
    EXPECT_FLOAT_EQ(row[0]->label->xScale, 1) << "\"Player\" fits";
    const float room = art(*row[1])->width() - 40;
    const float scale = row[1]->label->xScale;
    EXPECT_LT(scale, 1);
    EXPECT_FLOAT_EQ(scale, std::floor(room / row[1]->label->width() * 100 + 0.5) / 100);
    EXPECT_FLOAT_EQ(row[1]->label->fontSize(), 140);
}

TEST(FitScale, RoundsTheShrinkToTwoDecimals) {
    struct Case {
        double text, room, scale;
    };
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
    intro()->playerScroll()->scrollToPosition(-300, std::nullopt, 0);
    tap(centre(*row[1]->image));
    ASSERT_EQ(loadedId(), ann);
    EXPECT_EQ(app->database().getLastPlayerId(), ann);
    EXPECT_EQ(intro()->stage, 2);
    EXPECT_EQ(intro()->director()->playing, TimelinePlayer::Paused);
    EXPECT_TRUE(engine->audio().isChannelActive(1)) << "the music goes on";
    tap(centre(*row[2]->image));
    EXPECT_EQ(loadedId(), ann) << "the first choice stands";
    const auto boat = figure("obj_18");
    advance(1000);
    EXPECT_GT(boat->image->x, 1300);
    EXPECT_NE(figure("obj_57")->image->rotation, 0);
    advance(1900);
    EXPECT_EQ(app->director().scene(), "scenes.intro");
    advance(200);
    EXPECT_EQ(app->director().scene(), "scenes.menu");
}

TEST_F(IntroTest, TheFigureChoosesTheLastPlayer) {
    withPlayers({"Ann"});
    const PlayerId ann = signs()[1]->playerId;
    app->database().setLastPlayerId(ann);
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
    for (const Case& c : {Case{0, true}, Case{50, true}, Case{51, false}}) {
        SCOPED_TRACE(c.drift);
        TearDown();
        SetUp();
        advance(900);  // the stage's buttons have come in
        const Point p = parentsButton();
        drag(p, {p.x + c.drift, p.y});
        EXPECT_EQ(bins().instancenames("parentlock").size(), c.opens ? 1u : 0u);
        EXPECT_EQ(logged("touched"), c.opens);
    }
}

TEST_F(IntroTest, PassingTheGateHidesTheSliderAndOpensTheParentsBar) {
    advance(900);
    tap(parentsButton());
    const auto gate = bins().instancenames("parentlock").begin()->second;
    const Point ok = centre(*gate->subimages.at(1));
    for (int i = 0; i < 5; ++i) {
        tap(ok);
    }
    EXPECT_TRUE(bins().instancenames("parentlock").empty());
    EXPECT_FALSE(intro()->sidebar()->image->isVisible);
    const bool hasBar = intro()->objects()->parentbar->find("parentBar") != nullptr;
    EXPECT_EQ(intro()->parentbar() != nullptr, hasBar);
    if (!hasBar) {
        EXPECT_TRUE(logged("No parents' bar"));
    }
}

TEST_F(IntroTest, ACancelledGateLeavesTheIntroAsItWas) {
    advance(900);
    tap(parentsButton());
    tap({200, 900});  // the dim overlay
    EXPECT_TRUE(bins().instancenames("parentlock").empty());
    EXPECT_TRUE(intro()->sidebar()->image->isVisible);
    EXPECT_EQ(intro()->parentbar(), nullptr);
}

TEST_F(IntroTest, ApprovingAnEmptyNewPlayerAddsPlayerAndRebuildsTheIntro) {
    withPlayers({"Ann"});
    advance(900);
    if (!intro()->objects()->parentbar->find("popChange")) {
        GTEST_SKIP() << "no name dialog in this build";
    }
    tap(centre(*stageImage("obj_21")->image));
    const auto& popups = bins().instancenames("popup");
    ASSERT_EQ(popups.size(), 1u);
    auto dialog = std::dynamic_pointer_cast<PopChange>(popups.begin()->second);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Add New Player");
    EXPECT_FALSE(intro()->onScreenKeyboard()->isShown()) << "the keyboard waits for the field";
    dialog->approve();
    dialog.reset();
    const auto row = signs();
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row.back()->label->text(), "Player");
    EXPECT_EQ(intro()->stage, 1);
}

TEST_F(IntroTest, TheKeyboardLivesAsLongAsTheScene) {
    IntroScene* scene = intro();
    ASSERT_NE(scene->keyboard(), nullptr);
    const std::weak_ptr<Keyboard> keyboard = scene->onScreenKeyboard();
    EXPECT_EQ(keyboard.lock()->displaygroup()->parent(), bins().displaygroup().get());
    app->director().changeScene("scenes.menu");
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
    SDL_Surface* before = IMG_Load(file.c_str());
    tap({960, 300});
    advance(300);
    ASSERT_TRUE(engine->saveScreenshot(file));
    SDL_Surface* after = IMG_Load(file.c_str());
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    const auto rgb = [](SDL_Surface* s, int x, int y) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        const std::array<int, 3> out{px[0], px[1], px[2]};
        SDL_FreeSurface(rgba);
        return out;
    };
    const auto near = [](std::array<int, 3> c, std::array<int, 3> want) {
        return std::abs(c[0] - want[0]) <= 3 && std::abs(c[1] - want[1]) <= 3 &&
               std::abs(c[2] - want[2]) <= 3;
    };
    // The panel between the keys at the bottom left, and the middle of the space bar.
    const int sx = before->w / 1920;
    EXPECT_FALSE(near(rgb(before, 3 * sx, 1077 * sx), {51, 51, 51}));
    EXPECT_TRUE(near(rgb(after, 3 * sx, 1077 * sx), {51, 51, 51}));
    const auto space = intro()->onScreenKeyboard()->getKey(" ")->contentBounds();
    const int x = static_cast<int>(space.xMin + 40) * sx;
    const int y = static_cast<int>((space.yMin + space.yMax) / 2) * sx;
    EXPECT_TRUE(near(rgb(after, x, y), {230, 230, 235}));
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);
}

}  // namespace
}  // namespace app
