// The earlier parents' panels on the real pack: opening as the overlay with the music lowered,
// closing by a tap on the frame or the head icon, the settings' volume, play-all and reset, the
// contact links and the information scroll view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/temp_dir.hpp"
#include "logic/sounds.hpp"
#include "objects/background/old_panels.hpp"
#include "objects/background/screen_support.hpp"
#include "oldlist_harness.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/slider.hpp"

namespace app::test {
namespace {

constexpr const char* kMusic = "soundfiles/music/windswept.mp3";

// A running app with a loaded player who has 3 stars on game 1 of "s", and with music playing, so
// that a panel has a volume to lower and progress to reset.
struct Open {
    explicit Open(const char* scene = "scenes.menu",
                  const std::filesystem::path& assets = TAMBERLO_DEFAULT_ASSET_DIR)
        : h(assets) {
        const auto id = h.database->addPlayer("Ann");
        h.database->loadPlayer(*id);
        h.database->saveLevelResult(*id, 1, std::string_view("s"), 1, 3);
        // The stream is entered in g_music under its full path before playMusic is asked for the
        // bare file name.
        const auto file = h.engine->files().resourcePath(kMusic);
        h.globals.g_music[kMusic] = h.engine->audio().loadStream(file->string());
        h.open(scene);
        soundsOf(h.context())->playMusic("windswept.mp3");
        h.frames(1);
    }
    double music() const { return h.engine->audio().volume(platform::Audio::kMusicChannel); }
    template <class T>
    std::shared_ptr<T> panel(const char* factory) {
        return h.makeAs<T>(factory);
    }
    // Open means all of these at once: the overlay flag is set, the overlay is this very panel,
    // the panel is in its bin and its image is on the stage. The overlay is known by a weak
    // pointer, so lock() gives null once the panel is gone.
    bool isOpen(const InstancePtr& panel) const {
        return h.globals.g_sightlist && h.globals.g_sightinstance.lock() == panel &&
               h.bins().bin("background").contains(panel->id) && panel->image &&
               panel->image->isOnStage();
    }
    OldHarness h;
};

TEST(OldPanels, EachOpensAsTheOverlayAndClosesByTheFrameOrTheHeadIcon) {
    for (const char* factory : {"settings", "credits", "contactus", "info"}) {
        SCOPED_TRACE(factory);
        Open o;
        // Read before a panel opens, as the volume that closing has to bring back.
        const double stored = o.music();
        // Both ways of closing run in the same app, so the second round also shows that a closed
        // panel can be opened again.
        for (bool byIcon : {false, true}) {
            auto panel = o.panel<OldParentsPanel>(factory);
            ASSERT_TRUE(panel);
            EXPECT_TRUE(o.isOpen(panel));
            EXPECT_DOUBLE_EQ(o.music(), 0.03);
            EXPECT_TRUE(panel->headicon->isOnStage());
            // The last of the subimages is the one drawn on top.
            EXPECT_EQ(panel->subimages.back(), panel->headicon) << "icon above everything";
            if (byIcon) {
                o.h.tap(panel->headicon->x + 20, panel->headicon->y + 20);
            } else {
                o.h.tap(100, 1000);  // left of the body box, on the backdrop
            }
            EXPECT_FALSE(o.h.globals.g_sightlist);
            EXPECT_FALSE(o.h.bins().bin("background").contains(panel->id));
            EXPECT_FALSE(panel->headicon->isOnStage());
            EXPECT_DOUBLE_EQ(o.music(), stored);
        }
    }
}

TEST(OldPanels, SettingsVolumeIsStoredAtOnceAndHeardAfterClosing) {
    Open o;
    auto panel = o.panel<OldSettingsPanel>("settings");
    auto* slider = dynamic_cast<platform::Slider*>(panel->volumeSlider.get());
    ASSERT_TRUE(slider);
    const auto b = slider->contentBounds();
    // The bounds take in the round handle, which sticks out by half its width at both ends, so the
    // track is the width less one handle, whose size is the height. With bounds of 500 by 40 the
    // track is 460 long and begins 230 left of the slider's x.
    const float left = slider->x - (b.width() - b.height()) / 2;
    const float width = b.width() - b.height();
    // The touch has to begin on the handle, so its place is worked out from the present value; the
    // target is 37% along the track.
    const float from = left + width * static_cast<float>(slider->value()) / 100;
    const float to = left + width * 0.37f;
    o.h.engine->touch(platform::TouchPhase::Began, from, slider->y);
    o.h.engine->touch(platform::TouchPhase::Moved, (from + to) / 2, slider->y);
    o.h.engine->touch(platform::TouchPhase::Moved, to, slider->y);
    o.h.engine->touch(platform::TouchPhase::Ended, to, slider->y);
    const int value = slider->value();
    EXPECT_NEAR(value, 37, 1);
    // The slider counts in whole percent and the setting is a fraction: 37 is stored as 0.37.
    EXPECT_DOUBLE_EQ(o.h.globals.g_loadedplayer.settings->music_volume, value / 100.0);
    const auto rows = o.h.database->getResult("select music_volume from settings");
    EXPECT_DOUBLE_EQ(rows.at(0)["music_volume"].get<double>(), value / 100.0);
    EXPECT_DOUBLE_EQ(o.music(), 0.03) << "stays lowered while open";
    // Closing applies the new setting, not the volume from before the panel was opened.
    panel->close();
    EXPECT_DOUBLE_EQ(o.music(), value / 100.0);
}

TEST(OldPanels, PlayAllShowsTheStoredFlagAndFlipsItOnTheWayToTheMap) {
    // Starts in a game, so that arriving at the map shows the button changed the scene.
    Open o("scenes.game1");
    o.h.database->updateUnlockAll(1);
    auto panel = o.panel<OldSettingsPanel>("settings");
    auto* button = dynamic_cast<platform::Button*>(panel->playAllButton.get());
    ASSERT_TRUE(button);
    EXPECT_TRUE(o.isOpen(panel));
    o.h.tap(button->x, button->y);
    o.h.frames(1);
    EXPECT_EQ(o.h.sceneName(), "scenes.menu");
    // The flag was 1, so the tap has to turn it to 0, in the loaded settings as well as in the
    // database.
    EXPECT_EQ(o.h.globals.g_loadedplayer.settings->unlock_all, 0);
    EXPECT_EQ(o.h.database->getResult("select unlock_all from settings").at(0)["unlock_all"], 0);
    EXPECT_FALSE(o.h.globals.g_sightlist);
}

TEST(OldPanels, ResetNeedsFiveReleasesOfOnePanel) {
    Open o("scenes.game1");
    // Asks the database itself, so a reset that touched only the loaded player would not pass.
    const auto stars = [&o] {
        return o.h.database->getResult("select game_1 from game").at(0)["game_1"].get<int>();
    };
    auto first = o.panel<OldSettingsPanel>("settings");
    // Four releases are one short of a reset; closing the panel then throws the count away.
    for (int i = 0; i < 4; ++i) {
        o.h.tap(first->resetButton->x, first->resetButton->y);
    }
    EXPECT_EQ(first->pressed, 4);
    first->close();
    EXPECT_EQ(stars(), 3);
    auto second = o.panel<OldSettingsPanel>("settings");
    EXPECT_EQ(second->pressed, 0);
    // Eight releases by now, but four on this panel, so the stars are still there. The fifth below
    // clears them and leads to the map.
    for (int i = 0; i < 4; ++i) {
        o.h.tap(second->resetButton->x, second->resetButton->y);
    }
    EXPECT_EQ(stars(), 3);
    EXPECT_EQ(o.h.sceneName(), "scenes.game1");
    o.h.tap(second->resetButton->x, second->resetButton->y);
    o.h.frames(1);
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(o.h.sceneName(), "scenes.menu");
}

// The shipped texts name no address yet: the panels run over a copy of the pack that has some.
struct PackWithAddresses {
    PackWithAddresses() {
        const std::filesystem::path pack = TAMBERLO_DEFAULT_ASSET_DIR;
        for (const char* part : {"fonts", "images", "texts", "soundfiles/music"}) {
            // A part may be nested, as "soundfiles/music" is, so its parent folder has to exist
            // before the copy.
            std::filesystem::create_directories((dir.path() / part).parent_path());
            std::filesystem::copy(pack / part, dir.path() / part,
                                  std::filesystem::copy_options::recursive);
        }
        // Written after the copy, since it replaces the settings that came with the texts.
        std::ofstream(dir.path() / "texts/settings.json")
            << R"({"website": "https://maker.example.org", "email": "hello@maker.example.org"})";
    }
    test_support::TempDir dir{"oldpack"};
};

TEST(OldPanels, ContactAddressesOpenOnlyWhereLinksAreAllowed) {
    // Made outside the loop, so the folder outlives both apps that read from it.
    const PackWithAddresses pack;
    for (bool apple : {false, true}) {
        SCOPED_TRACE(apple);
        Open o("scenes.menu", pack.dir.path());
        // Set before the panel is made, so that the panel has it from the start.
        o.h.globals.isApple_ = apple;
        auto panel = o.panel<OldContactPanel>("contactus");
        const auto& web = panel->subimages.at(5);  // bar, title, X, body, "Web", then the address
        const auto b = web->contentBounds();
        o.h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        const auto& opened = o.h.engine->system().openedUrls();
        // Where links are not allowed the tap opens nothing, but it still closes the panel, as the
        // last check shows.
        EXPECT_EQ(opened.size(), apple ? 0u : 1u);
        if (!apple) {
            EXPECT_EQ(opened.front().rfind("http", 0), 0u);
        }
        EXPECT_FALSE(o.h.bins().bin("background").contains(panel->id)) << "the release closes";
    }
}

TEST(OldPanels, InfoTextsScrollAboveThePanelAndLeaveWithIt) {
    Open o;
    auto panel = o.panel<OldInfoPanel>("info");
    const auto scroll = o.h.bins().container(kTextScroll);
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(scroll->isOnStage());
    EXPECT_GT(scroll->content()->numChildren(), 0u) << "the texts are in the bins' scroll view";
    // Positions in a parent's list can be compared only between children of the same parent. The
    // higher index is drawn later, so the texts lie over the panel's image.
    ASSERT_TRUE(scroll->parent() == panel->image->parent());
    EXPECT_GT(scroll->parent()->indexOf(scroll.get()),
              scroll->parent()->indexOf(panel->image.get()));
    o.h.tap(scroll->x + 100, scroll->y + 100);
    EXPECT_TRUE(o.isOpen(panel)) << "a touch in the texts does not close";
    panel->close();
    // Closing has to take the scroll view out of the bins and off the stage; the pointer taken
    // earlier lets the test still look at it.
    EXPECT_FALSE(o.h.bins().container(kTextScroll));
    EXPECT_FALSE(scroll->isOnStage());
}

}  // namespace
}  // namespace app::test
