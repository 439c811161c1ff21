// The stage editor's host: a timeline player on one stage file plus the editor's state and the
// operations its widgets call (selection, editor time, playback, panning, creating, changing and
// deleting objects and events, an undo history, saving). Every change to the stage goes through
// one of these operations, which first records the stage as the writer gives it, so undo and
// redo restore it exactly.
//
// A stage opens from `stages/<name>.json` in the documents directory when the editor saved one
// there, else from `scenes/stages/<name>.json` of the pack. Saving writes the documents copy
// atomically; the app's own screens play only the pack.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "logic/director.hpp"
#include "logic/director_object.hpp"
#include "platform/core/geometry.hpp"
#include "platform/display/group.hpp"

namespace app {

class SelectionPanel;
class EditorTimelineBar;
class EditorWidgets;
class Scene;

class StageEditor : public StageEditorHost, public std::enable_shared_from_this<StageEditor> {
  public:
    static constexpr const char* kDefaultStage = "phonics_landing";
    static constexpr int kPanStep = 100;

    // The scene owns the editor and outlives it; clean() ends every effect on it.
    explicit StageEditor(Scene& scene);

    // Opens the stage `name`: the saved copy when there is one, else the pack's file. A missing
    // or malformed file gives one log line and an empty stage (or what could be read).
    void open(const std::string& name);
    // The stage files of the pack, by name, sorted.
    std::vector<std::string> stageNames() const;
    // Documents path of the saved copy of a stage.
    static std::string savedPath(const std::string& name) { return "stages/" + name + ".json"; }

    // Selection.
    void select(const InstancePtr& instance) override;
    void toggleRefresh() override;
    void deselect();
    void selectById(const std::string& id);
    // Editor time, floored to the 100 ms grid and never below 0.
    void setTime(double ms);
    void play();
    void pause();
    void stop();
    // Relative: pans the stage by (dx, dy); (0, 0, false) puts it back.
    void moveScreen(double dx, double dy, bool relative);

    // Changes to the stage, each one step of the history.
    // kind "image", "sprite" or "spine"; (x, y) a screen point.
    void createNewObject(const std::string& kind, const std::string& path, double x, double y);
    // kind "effect" or "sound".
    void createNewEffect(const std::string& kind, const std::string& path, double x, double y);
    // Keys of setupdata: x, y, xscale, yscale, rotation, alpha, displaylevel, frame, sequence.
    void setItemPosition(const InstancePtr& object, const StageJson& record);
    void deleteObject();
    void addEvent(const InstancePtr& object, double start, double duration);
    void removeEvent(const InstancePtr& object, double start);
    void recreateObject(const std::string& id);
    // The sequence table for the selected sprite's sheet; its edits are one step of the history.
    void openSequenceTable();
    void historyUndo();
    void historyRedo();

    // Writes the stage; false (one log line, the earlier file whole) when it cannot.
    bool save();
    // Setup mode: playback is off and every object stands at its setup.
    void setup_togle();

    // The stage as the writer gives it.
    StageJson stageRecord() const;
    // The group of a display level, or null.
    std::shared_ptr<platform::Group> display(const std::string& level) const;
    // Makes the widget module for this host and the editor's standing widgets: the layer bar,
    // the pan arrows, the labels and the stage chooser. Call once the host is owned.
    void buildWidgets();
    void removeWidget(const InstancePtr& widget);
    // Once a frame: the player's clock step, the playhead follows the editor time.
    void frame();
    void clean();

    std::shared_ptr<EditorWidgets> designer;
    std::weak_ptr<Instance> levelbar;
    std::weak_ptr<Instance> constructorbar;
    std::weak_ptr<EditorTimelineBar> timeline;
    // While there is a selection: the detail panel in setup mode, else the keyframe panel.
    std::weak_ptr<SelectionPanel> panel;
    std::weak_ptr<Instance> stagechooser;  // the select box of the pack's stage files
    std::weak_ptr<Instance> outline;       // the selection outline while there is a selection

    std::shared_ptr<TimelinePlayer> director;
    std::string stagename;
    platform::Point view;  // the pan offset of the stage's display levels
    std::vector<StageJson> history;
    std::vector<StageJson> redo;

  private:
    void remember();
    void restore(const StageJson& record);
    void rebuildAll();
    // Gives the object of the entry the stage factories' touch hook.
    void attachTouch(const std::string& id);
    // Effect and sound markers, and the touch hook on every object.
    void showStage();
    void rebuildEffects();
    // The timeline bar's rows and event lines for every event of the stage.
    void showEvents();
    std::string nextId() const;
    StageObjectPtr selectedObject() const;
    void reportMissingAssets(const std::string& file) const;
    InstancePtr makeWidget(const std::string& factory, double x = 0, double y = 0,
                           const Options& options = Options::object());
    void removeOutline();
    void removePanel();
    void buildPanel();

    Scene* scene_;
    // The documents copy could not be read: saving would overwrite what the developer may want.
    bool keepSaved_ = false;
    std::string panelFor_;  // the entry the panel was built for
};

}  // namespace app
