/*
 * Wraps a StageEditor as a scene: the constructor links it to the play factories, load opens the
 * default stage and starts the frame step, and each runGame passes one frame to the editor.
 */
#include "scenes/stageeditor.hpp"

#include "logic/bins.hpp"
#include "scenes/loader.hpp"

namespace app {

StageEditorScene::StageEditorScene(SceneContext& context) : Scene(context, FrameStep::Screen) {
    makeObjects("menu");
    editor_ = std::make_shared<StageEditor>(*this);
    if (ObjectsRecord* record = objects()) {
        // The objects record must exist by now, since its factories receive the editor as host.
        if (auto* play = dynamic_cast<StageFactories*>(record->play.get())) {
            play->link->host = editor_;
        }
    }
}

void StageEditorScene::load() {
    // The widgets' bin, made before any widget.
    bins().makeBin("navbar");
    editor_->open(StageEditor::kDefaultStage);
    editor_->buildWidgets();
    registerRuntime();
    unpause();
}

void StageEditorScene::runGame() {
    if (editor_) {
        editor_->frame();
    }
}

void StageEditorScene::clean() {
    // The editor goes before the base call, while the objects record still exists.
    if (editor_) {
        editor_->clean();
        editor_.reset();
    }
    Scene::clean();
}

}  // namespace app
