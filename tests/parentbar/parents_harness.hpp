// A headless harness for the parents' area: a small asset pack in a private temporary
// directory (the bar's and panels' pictures and sheets, optional texts), a headless engine on
// the simulated clock, a player database, and a director over one test scene named
// "scenes.intro" with a recording on-screen keyboard.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"
#include "app_services.hpp"
#include "director.hpp"
#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/actors/parentbar.hpp"
#include "objects/actors/parents/input_keyboard.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"
#include "scenes/scene.hpp"
#include "sqlclass.hpp"

namespace app::test {

// Records what the dialog asks of it; `typed`, when set, is what the edited text holds when
// hide() writes it back.
class FakeKeyboard : public InputKeyboard {
  public:
    void registerInput(const platform::DisplayObjectPtr& target,
                       const std::shared_ptr<platform::Text>& text) override;
    void hide() override;
    // Shows the caret as a tap on the registered target would.
    void startEditing(const std::string& typed);

    int registrations = 0;
    int hides = 0;
    std::weak_ptr<platform::DisplayObject> target;
    std::weak_ptr<platform::Text> text;
    std::string typed;
    bool editing = false;
};

class IntroLikeScene : public Scene, public KeyboardHost {
  public:
    IntroLikeScene(SceneContext& context, bool withKeyboard);
    void load() override;
    InputKeyboard* keyboard() override { return keyboard_.get(); }
    std::shared_ptr<FakeKeyboard> fake() const { return keyboard_; }
    int touchesBeneath = 0;  // touches that began on the screen beneath the bar

  private:
    std::shared_ptr<FakeKeyboard> keyboard_;
};

// Tab centres with the harness's pictures (200 x 140 tabs, a 150 x 150 close button).
inline constexpr float kTabY = 70;
inline constexpr float tabX(int index) {
    return 10 + 100 + 210.0f * static_cast<float>(index);
}
inline constexpr float kCloseX = 1920 - 75, kCloseY = 75;

class ParentsHarness {
  public:
    // `texts`: write texts/*.json into the pack.
    explicit ParentsHarness(bool texts = false, bool withKeyboard = true);
    ~ParentsHarness();
    ParentsHarness(const ParentsHarness&) = delete;
    ParentsHarness& operator=(const ParentsHarness&) = delete;

    IntroLikeScene& scene() const;
    SceneContext& context() const { return *director->module(); }
    Bins& bins() const { return context().bins(); }
    ParentBarList& list() const;
    // Opens the bar as the intro's gate does.
    std::shared_ptr<ParentBar> openBar();
    // The panel the open bar shows, or null.
    InstancePtr panel() const;
    std::shared_ptr<platform::ScrollView> scrollView() const;

    void frames(int n);
    void tap(float x, float y);
    void cancelTouch(float x, float y);
    void drag(float x0, float y0, float x1, float y1, int steps = 6);
    // The centre of a display object in content coordinates.
    static platform::Point centreOf(const platform::DisplayObject& object);

    test_support::TempDir dir{"parents"};
    test_support::LogCapture log;
    Globals globals;
    std::unique_ptr<Sqlclass> database;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<Director> director;  // last: it cleans its scene before the rest goes
};

}  // namespace app::test
