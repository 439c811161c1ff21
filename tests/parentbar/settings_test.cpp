// The settings panel: the stored values it starts from, the slider stored on release, the
// checkbox flipping the stored flag.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "objects/actors/parents/settings_panel.hpp"
#include "parents_harness.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/checkbox.hpp"
#include "platform/widgets/slider.hpp"

namespace app::test {
namespace {

// Opens the settings tab, works its slider and checkbox by touch, and compares the widgets with
// the settings table and the loaded player's settings. The widgets are found by type, the first
// match on the panel counting. The slider works in whole percent while the stored volume is a
// fraction, so 40 on the slider is 0.4 in the table. Opening the settings again reads the stored
// values into the widgets, which is how tests show that a change has lasted.
template <class Widget>
std::shared_ptr<Widget> widget(const Instance& panel) {
    for (const auto& sub : panel.subimages) {
        if (auto found = std::dynamic_pointer_cast<Widget>(sub)) {
            return found;
        }
    }
    return nullptr;
}

struct Opened {
    std::shared_ptr<platform::Slider> slider;
    std::shared_ptr<platform::Checkbox> checkbox;
};

// The tap comes before the panel is read, since openBar alone does not choose the settings tab. A
// widget that is not found comes back as null.
Opened openSettings(ParentsHarness& h) {
    h.openBar();
    h.tap(tabX(1), kTabY);
    return {widget<platform::Slider>(*h.panel()), widget<platform::Checkbox>(*h.panel())};
}

// Reads the table and not the globals, so it shows what was really written.
double storedVolume(ParentsHarness& h) {
    return h.database->getResult("select music_volume from settings")[0]["music_volume"];
}

TEST(SettingsPanel, StartsFromTheDatabaseDefaults) {
    ParentsHarness h;
    const Opened w = openSettings(h);
    ASSERT_TRUE(w.slider);
    ASSERT_TRUE(w.checkbox);
    EXPECT_EQ(w.slider->value(), 40);
    EXPECT_FALSE(w.checkbox->isOn());
    EXPECT_EQ(w.checkbox->id(), "button1");
    // This panel's instance is named "parentBar", unlike the players and contact panels, which
    // carry names of their own.
    EXPECT_EQ(h.panel()->name, "parentBar");
    EXPECT_EQ(std::static_pointer_cast<SettingsPanel>(h.panel())->menutitle, "Game Settings");
}

TEST(SettingsPanel, ItsSheetsAreMadeWithTheListBeforeAnyPanelOpens) {
    ParentsHarness h;
    // The prototype is taken from the list before openBar is called, so its sheets must already
    // exist at this point.
    const auto prototype =
        std::dynamic_pointer_cast<const SettingsPanelPrototype>(h.list().find("settings"));
    ASSERT_TRUE(prototype);
    ASSERT_TRUE(prototype->slidersheet.imageSheet);
    ASSERT_TRUE(prototype->ticksheet.imageSheet);
    EXPECT_EQ(prototype->slidersheet.descriptor->getFrameIndex("slidebutton"), 1);
    EXPECT_EQ(prototype->ticksheet.descriptor->getFrameIndex("tickon"), 2);
    const Opened w = openSettings(h);
    EXPECT_TRUE(w.slider && w.checkbox) << "the panel is drawn from them";
}

TEST(SettingsPanel, TheUnusedTouchLogicDimsWhilePressedAndReleasesTheFocus) {
    ParentsHarness h;
    openSettings(h);
    std::shared_ptr<platform::DisplayObject> label;
    for (const auto& sub : h.panel()->subimages) {
        if (const auto text = std::dynamic_pointer_cast<platform::Text>(sub);
            text && text->text() == "Music Volume") {
            label = text;
        }
    }
    ASSERT_TRUE(label);
    // The test hangs the handler on the label itself, because opening the panel does not do so.
    label->onTouch = SettingsPanelPrototype::touchlogic(h.context(), label, "Music Volume");
    const platform::Bounds b = label->contentBounds();
    const float x = (b.xMin + b.xMax) / 2;
    const float y = (b.yMin + b.yMax) / 2;
    // The two phases are sent separately so that the dimmed, focused state between them can be
    // seen; a whole tap would show just the end state.
    h.engine->touch(platform::TouchPhase::Began, x, y);
    EXPECT_FLOAT_EQ(label->alpha, 0.8f);
    EXPECT_EQ(h.engine->stage().focus(0), label);
    h.engine->touch(platform::TouchPhase::Ended, x, y);
    EXPECT_FLOAT_EQ(label->alpha, 1);
    EXPECT_FALSE(h.engine->stage().focus(0));
}

// toX is where the finger ends, in content coordinates, and stored is the fraction expected in the
// table.
struct SlideCase {
    const char* name;
    float toX;
    double stored;
};

class SlideTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideTest, StoresTheValueWhenTheFingerLeaves) {
    const SlideCase& c = GetParam();
    ParentsHarness h;
    const Opened w = openSettings(h);
    // The drag has to begin on the handle, whose position follows from the stored volume.
    const auto at = ParentsHarness::centreOf(*w.slider->handle());
    h.engine->touch(platform::TouchPhase::Began, at.x, at.y);
    h.engine->touch(platform::TouchPhase::Moved, c.toX, at.y);
    // 0.4 is the default the table starts with, still there after the move because only the
    // release stores.
    EXPECT_DOUBLE_EQ(storedVolume(h), 0.4) << "nothing is stored while dragging";
    h.engine->touch(platform::TouchPhase::Ended, c.toX, at.y);
    EXPECT_DOUBLE_EQ(storedVolume(h), c.stored);
    // The globals hold a second copy of the volume, which must agree with the table.
    EXPECT_DOUBLE_EQ(h.globals.g_loadedplayer.settings->music_volume, c.stored);
}

// The two targets lie near the edges of the screen and give exactly 0 and 1, so the cases need no
// knowledge of the track's position. Test names may hold only letters, digits and underscores, so
// the name fields must too.
INSTANTIATE_TEST_SUITE_P(Ends, SlideTest,
                         ::testing::Values(SlideCase{"LeftEnd", 0, 0},
                                           SlideCase{"RightEnd", 1900, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsPanel, StoredVolumeIsTheSliderValueAsAFraction) {
    ParentsHarness h;
    openSettings(h);
    // Called directly, without a drag, so that an exact value can be given: 37 / 100 = 0.37.
    storeMusicVolume(h.context(), 37);
    EXPECT_DOUBLE_EQ(storedVolume(h), 0.37);
    const Opened again = openSettings(h);
    EXPECT_EQ(again.slider->value(), 37);
}

TEST(SettingsPanel, EachPressFlipsTheStoredFlag) {
    ParentsHarness h;
    const Opened w = openSettings(h);
    const auto at = ParentsHarness::centreOf(*w.checkbox);
    // The flag starts at 0, so three presses give 1, 0, 1. The odd number leaves it on, which the
    // reopened panel must then show.
    for (const int expected : {1, 0, 1}) {
        h.tap(at.x, at.y);
        EXPECT_EQ(h.globals.g_loadedplayer.settings->unlock_all, expected);
        EXPECT_EQ(h.database->getResult("select unlock_all from settings")[0]["unlock_all"],
                  expected);
    }
    const Opened again = openSettings(h);
    EXPECT_TRUE(again.checkbox->isOn());
}

}  // namespace
}  // namespace app::test
