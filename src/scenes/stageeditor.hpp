// The stage editor ("scenes.stageeditor"), a developer screen reached only with
// `--scene scenes.stageeditor`: it opens the stage "phonics_landing" in the editor host and runs
// its timeline player every frame.
#pragma once

#include <memory>

#include "objects/director/stage_editor.hpp"
#include "scenes/scene.hpp"

namespace app {

class StageEditorScene : public Scene {
  public:
    explicit StageEditorScene(SceneContext& context);
    void load() override;
    void runGame() override;
    void clean() override;

    const std::shared_ptr<StageEditor>& editor() const { return editor_; }

  private:
    std::shared_ptr<StageEditor> editor_;
};

}  // namespace app
