// The logo scene: plays the shipped stage "logo" and leaves for the intro 3000 ms after its load.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scenes/logo.hpp"
#include "stage_fixture.hpp"

namespace timeline_test {
namespace {

class IntroStub : public app::Scene {
  public:
    using Scene::Scene;
    void load() override { unpause(); }
};

class LogoFixture : public StageFixture {
  protected:
    LogoFixture() {
        std::ifstream in(std::string(TAMBERLO_SOURCE_DIR) + "/assets/stages/logo.json");
        std::stringstream text;
        text << in.rdbuf();
        writeFile("scenes/stages/logo.json", text.str());
    }
    void startLogo(bool withIntro) {
        // The logo alone: the shipped list also holds the real intro, which the stub stands for.
        app::SceneRegistry scenes;
        scenes.add<app::LogoScene>("scenes.logo");
        if (withIntro) {
            scenes.add<IntroStub>("scenes.intro");
        }
        app::ObjectListRegistry lists;
        app::registerShippedObjectLists(lists);
        director = std::make_unique<app::Director>(*services, std::move(scenes), std::move(lists));
        ASSERT_TRUE(director->changeScene("scenes.logo"));
    }
};

TEST_F(LogoFixture, PlaysTheStageAndChangesToTheIntroAt3000Ms) {
    startLogo(true);
    auto* logo = dynamic_cast<app::LogoScene*>(director->module()->scene());
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->director(), nullptr);
    EXPECT_EQ(logo->director()->playing, app::TimelinePlayer::Running);
    EXPECT_FALSE(logo->director()->leveldata.empty());
    advance(1000);
    EXPECT_FALSE(logo->director()->played.empty()) << "the stage's clock runs with the frames";
    advance(1980);
    EXPECT_EQ(director->scene(), "scenes.logo");
    EXPECT_FALSE(logged("Changing Scene to scenes.intro"));
    advance(40);
    EXPECT_EQ(director->scene(), "scenes.intro");
    EXPECT_TRUE(logged("Changing Scene to scenes.intro"));
}

TEST_F(LogoFixture, WithoutAnIntroTheLogoStays) {
    startLogo(false);
    advance(3100);
    EXPECT_EQ(director->scene(), "scenes.logo");
    EXPECT_TRUE(logged("Changing Scene to scenes.intro"));
    EXPECT_EQ(director->module()->scene()->gameover, 1);
    advance(100);  // frames go on without a main pass
}

}  // namespace
}  // namespace timeline_test
