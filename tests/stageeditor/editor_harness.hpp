// Test helper: the real start-up over the asset pack with the stage editor as the scene under
// test, a temporary documents folder and touches through the engine as a finger's would.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "../support/game_harness.hpp"
#include "scenes/stageeditor.hpp"

namespace app::test {

class EditorHarness : public test_support::GameHarness<StageEditorScene> {
  public:
    explicit EditorHarness(const std::string& label)
        : GameHarness(test_support::GameSetup{label, "scenes/stages/phonics_landing.json",
                                              "scenes.stageeditor", "game_1", 3, nullptr}) {}

    StageEditor& open() {
        app->director().changeScene("scenes.stageeditor");
        frames(1);
        return *game()->editor();
    }

    void touch(platform::TouchPhase phase, platform::Point at) {
        engine->touch(phase, at.x, at.y, 1);
    }
    void tap(platform::Point at) {
        touch(platform::TouchPhase::Began, at);
        touch(platform::TouchPhase::Ended, at);
        frames(1);
    }

    std::filesystem::path documentPath(const std::string& name) const { return dir.path() / name; }
    std::string document(const std::string& name) const {
        std::ifstream in(documentPath(name), std::ios::binary);
        if (!in) {
            return "(missing)";
        }
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeDocument(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(documentPath(name).parent_path());
        std::ofstream(documentPath(name), std::ios::binary) << text;
    }
};

}  // namespace app::test
