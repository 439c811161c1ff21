/*
 * Keeps an editable stage in the director's leveldata and eventdata and keeps the screen in step
 * with it. open and restore load a whole stage record and call showStage; the editing methods
 * first call remember, which stores such a record, then change the data and rebuild the objects or
 * event lines concerned. Undo and redo exchange these records between two stacks. buildWidgets has
 * to run before makeWidget can return anything, because the widget prototypes live in designer.
 * clean clears scene_, and the methods that need the scene test it first.
 */
#include "objects/director/stage_editor.hpp"

#include <algorithm>
#include <cmath>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/stage_writer.hpp"
#include "logic/transforms.hpp"
#include "objects/director/asset_browser.hpp"
#include "objects/director/create.hpp"
#include "objects/director/play.hpp"
#include "objects/director/select_box.hpp"
#include "objects/director/timeline_bar.hpp"
#include "objects/loader.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/files/files.hpp"
#include "scenes/scene.hpp"

namespace app {
namespace {

// createNewObject and createNewEffect place their entries on these levels. Both are at or above
// kFirstStageLevel, so new entries move with the view in moveScreen.
constexpr const char* kNewObjectLevel = "displaylevel3";
constexpr const char* kEffectLevel = "displaylevel2";
constexpr int kFirstStageLevel = 2;

// Rounds a time down to the start of its slot, the form in which eventdata is keyed. Two and a
// half slots' worth of milliseconds gives 2 * kSlotMs, and an exact multiple stays as it is.
long toSlot(double ms) {
    // Written as a negated comparison so that NaN, too, gives 0, along with zero and negative
    // times.
    if (!(ms > 0)) {
        return 0;
    }
    const long whole = static_cast<long>(std::floor(ms));
    return whole - whole % TimelinePlayer::kSlotMs;
}

// "obj_12" -> 12; 0 for ids of another form.
long idNumber(const std::string& id) {
    constexpr std::string_view prefix = "obj_";
    // At most nine digits are accepted, so the value stays below 1,000,000,000 and fits even a
    // 32-bit long. A bare "obj_" has no number and gives 0.
    if (!id.starts_with(prefix) || id.size() == prefix.size() || id.size() > prefix.size() + 9) {
        return 0;
    }
    long n = 0;
    // One character that is no digit rejects the whole id: "obj_1a" gives 0, not 1. Leading zeros
    // are accepted, so "obj_007" gives 7.
    for (const char c : id.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return 0;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

StageEditor::StageEditor(Scene& scene) : director(TimelinePlayer::create(scene)), scene_(&scene) {}

std::vector<std::string> StageEditor::stageNames() const {
    std::vector<std::string> names;
    if (!scene_) {
        return names;
    }
    for (const std::string& file : scene_->services().engine.files().list("scenes/stages")) {
        // The size test leaves out a file called just ".json", which would give an empty name;
        // "intro.json" gives "intro".
        if (file.size() > 5 && file.ends_with(".json")) {
            names.push_back(file.substr(0, file.size() - 5));
        }
    }
    return names;
}

// Replaces the stage with the named one, preferring the saved document to the pack's file.
// Selection and playback end before unload, while the objects they refer to still exist.
void StageEditor::open(const std::string& name) {
    if (!scene_) {
        return;
    }
    deselect();
    stop();
    director->unload();
    // The stored records belong to the previous stage; restore would load them under the new
    // stage's name.
    history.clear();
    redo.clear();
    stagename = name;
    keepSaved_ = false;
    platform::Files& files = scene_->services().engine.files();
    const std::string saved = savedPath(name);
    std::optional<StageJson> record;
    std::string file = saved;
    if (files.documentExists(saved)) {
        const std::optional<std::string> text = files.readDocument(saved);
        std::string why = "it cannot be read";
        if (text) {
            try {
                record = StageJson::parse(*text);
                if (!record->is_object()) {
                    why = "its top level is not an object";
                    // An empty record is what sends the code on to the pack's file, so JSON that
                    // parses but is no object must be dropped here.
                    record.reset();
                }
            } catch (const nlohmann::json::exception& error) {
                why = error.what();
            }
        }
        if (!record) {
            // Makes save refuse this stage until the next open, so the unreadable document is not
            // overwritten with the pack's stage.
            keepSaved_ = true;
            platform::logLine("Stage editor: " + saved + " is not a stage file (" + why +
                              "); it is kept, not saved over, and the pack's stage opens");
        }
    }
    if (!record) {
        // file is changed along with the source, so the report on missing assets names the file
        // that was really loaded.
        file = "scenes/stages/" + name + ".json";
        if (!files.exists(file)) {
            platform::logLine("Stage editor: no stage file " + file + "; the stage is empty");
        } else if (auto decoded = files.decodeJson(file)) {  // a malformed file logs itself
            if (decoded->is_object()) {
                record = std::move(decoded);
            } else {
                platform::logLine("Stage editor: " + file +
                                  " is not an object; the stage is empty");
            }
        }
    }
    // Without any record an empty object is loaded, so the director still takes on the new stage
    // name.
    director->loadFrom(name, record.value_or(StageJson::object()));
    showStage();
    reportMissingAssets(file);
}

// Only logs. Entries with a missing file stay in leveldata and so remain in the stage when it is
// saved; entries of kind Other are not checked.
void StageEditor::reportMissingAssets(const std::string& file) const {
    const platform::Files& files = scene_->services().engine.files();
    for (const auto& [id, entry] : director->leveldata) {
        const std::string& path = entry.setupdata.path;
        if (entry.setupdata.kind != StageKind::Other && !files.exists(path)) {
            platform::logLine("Stage editor: " + file + ": " + id + " names \"" + path +
                              "\", which the pack lacks");
        }
    }
}

StageJson StageEditor::stageRecord() const {
    return writeStage(*director);
}

// Gives null when nothing is selected, when the selected object has been destroyed, or when it is
// not a stage object.
StageObjectPtr StageEditor::selectedObject() const {
    return std::dynamic_pointer_cast<StageObject>(selected.lock());
}

void StageEditor::select(const InstancePtr& instance) {
    if (!scene_ || !instance) {
        return;
    }
    removeOutline();
    // Set before any widget is made, because a prototype may read the selection through its host,
    // as the one for sequenceModifier does.
    selected = instance;
    outline = makeWidget("selectBox");
    // The same entry again (its object rebuilt by an edit of the panel itself): the panel stays
    // and shows the new values.
    const auto shown = panel.lock();
    if (shown && panelFor_ == instance->id) {
        shown->refresh();
        return;
    }
    buildPanel();
}

void StageEditor::buildPanel() {
    removePanel();
    const InstancePtr target = selected.lock();
    if (!target) {
        return;
    }
    // In mode 1 the panel is the event bar, otherwise the detail bar. If the widget cannot be
    // made, panel stays empty and the next select tries again.
    panel = std::dynamic_pointer_cast<SelectionPanel>(
        makeWidget(director->setup_type == 1 ? "eventBar" : "detailBar"));
    // The id is kept rather than the instance, so that select still recognises the entry after its
    // object has been rebuilt.
    panelFor_ = target->id;
}

void StageEditor::toggleRefresh() {
    if (const auto shown = panel.lock()) {
        shown->refresh();
    }
}

// With nothing selected this only clears empty references, so open, stop and restore call it
// without a test.
void StageEditor::deselect() {
    removeOutline();
    removePanel();
    selected.reset();
}

void StageEditor::removePanel() {
    if (const auto shown = panel.lock(); shown && scene_) {
        scene_->bins().removeItem(shown);
    }
    panel.reset();
    panelFor_.clear();
}

void StageEditor::removeOutline() {
    if (const InstancePtr frame = outline.lock(); frame && scene_) {
        scene_->bins().removeItem(frame);
    }
    outline.reset();
}

// Returns null before buildWidgets has run, after clean, or for a factory name that designer does
// not know. Callers have to allow for that.
InstancePtr StageEditor::makeWidget(const std::string& factory, double x, double y,
                                    const Options& options) {
    const PrototypePtr prototype = designer ? designer->find(factory) : nullptr;
    if (!prototype || !scene_) {
        return nullptr;
    }
    return scene_->transforms().loadInstance(*prototype, x, y, options);
}

std::shared_ptr<platform::Group> StageEditor::display(const std::string& level) const {
    return scene_ ? scene_->bins().display(level) : nullptr;
}

void StageEditor::buildWidgets() {
    // An existing designer means the widgets are already built, so a second call changes nothing.
    if (!scene_ || designer) {
        return;
    }
    // shared_from_this needs the editor to be owned by a shared_ptr already, so this cannot be
    // done in the constructor. makeWidget looks its factories up in designer, so this comes before
    // every widget below.
    designer = makeEditorWidgets(*scene_, shared_from_this());
    const auto bar = std::dynamic_pointer_cast<EditorTimelineBar>(makeWidget("timelineBar"));
    timeline = bar;
    director->timebar = bar;
    // Has to follow the assignment of timeline, since showEvents returns at once without a bar. It
    // draws the events of a stage that was opened before the widgets existed.
    showEvents();
    levelbar = makeWidget("levelBar");
    // The browsers share the layer bar's strip: they start slid out
    // over it, their tabs on the right edge, the layer bar shown.
    for (const char* factory : {"rightBar", "effectsBar"}) {
        if (const auto browser = std::dynamic_pointer_cast<AssetBrowser>(makeWidget(factory))) {
            browser->toggle();
            // Keeps the first browser that was made: rightBar, or effectsBar only when rightBar
            // could not be made.
            if (!constructorbar.lock()) {
                constructorbar = browser;
            }
        }
    }
    makeWidget("moveArrows");
    makeWidget("undoRedo");
    makeWidget("saveButton");
    makeWidget("toggleMode");
    const Globals& g = scene_->services().globals;
    Options names = Options::array();
    for (const std::string& name : stageNames()) {
        names.push_back(name);
    }
    const std::weak_ptr<StageEditor> weak = shared_from_this();
    // Between "Redo" and "SETUP", clear of the left-edge panels.
    stagechooser =
        makeSelectBox(scene_->parent(), *designer, 0.46 * g.Width_, 75,
                      {{"text", stagename}, {"width", 260}, {"height", 40}, {"options", names}},
                      [weak](int, const std::string& name) {
                          // The chooser can outlive the editor, so it holds a weak pointer. The
                          // option's key is ignored because open works by name.
                          if (const auto self = weak.lock()) {
                              self->open(name);
                          }
                      });
}

// An id without a built object leaves the current selection as it is.
void StageEditor::selectById(const std::string& id) {
    if (const StageObjectPtr object = director->object(id)) {
        select(object);
    }
}

void StageEditor::setTime(double ms) {
    director->cur_timeline = toSlot(ms);
}

void StageEditor::play() {
    director->play();
}

void StageEditor::pause() {
    director->pause();
}

// Returns at once when playback is already stopped, which lets open call it unconditionally.
void StageEditor::stop() {
    if (!scene_ || director->playing == TimelinePlayer::Stopped) {
        return;
    }
    // Stopping removes the effects and sounds; the editor shows their markers again.
    deselect();
    director->stop();
    rebuildEffects();
}

// A relative move adds to the view: from (10, 0), a move by (5, -3) gives (15, -3). Any other call
// ignores dx and dy and returns the view to the origin.
void StageEditor::moveScreen(double dx, double dy, bool relative) {
    if (!scene_) {
        return;
    }
    if (relative) {
        view.x += static_cast<float>(dx);
        view.y += static_cast<float>(dy);
    } else {
        view = {0, 0};
    }
    // The stage levels get the same offset so that they move as one; level 1 is left where it is.
    // Only the groups move, so the coordinates in leveldata do not change.
    for (int level = kFirstStageLevel; level <= Bins::kLevelCount; ++level) {
        if (const auto group = scene_->bins().display("displaylevel" + std::to_string(level))) {
            group->x = view.x;
            group->y = view.y;
        }
    }
}

// Goes by the highest number in use, not by the number of entries, so that a gap cannot lead to an
// id that is taken: obj_1 and obj_7 give obj_8. An empty stage gives obj_1, and ids of another
// form count as 0.
std::string StageEditor::nextId() const {
    long highest = 0;
    for (const auto& [id, entry] : director->leveldata) {
        highest = std::max(highest, idNumber(id));
    }
    return "obj_" + std::to_string(highest + 1);
}

// Must be called before the data is changed, since it stores the stage as it is now. A new edit
// drops the redo records, which continue from a state the stage has left.
void StageEditor::remember() {
    history.push_back(stageRecord());
    redo.clear();
}

void StageEditor::createNewObject(const std::string& kind, const std::string& path, double x,
                                  double y) {
    const StageKind stageKindOf = stageKind(kind);
    // Accepts only images, sprites and spines; effects and sounds go through createNewEffect. The
    // test stands before remember, so a refused call adds no undo step.
    if (!scene_ || director->cleaned() ||
        (stageKindOf != StageKind::Image && stageKindOf != StageKind::Sprite &&
         stageKindOf != StageKind::Spine)) {
        return;
    }
    remember();
    StageSetup setup;
    setup.type = kind;
    setup.kind = stageKindOf;
    setup.path = path;
    setup.displaylevel = kNewObjectLevel;
    platform::Point at{static_cast<float>(x), static_cast<float>(y)};
    // The given point is in content coordinates, while the entry stores coordinates within its
    // level. The conversion takes the view offset out: with the level shifted by 100 and nothing
    // else applied, x = 300 is stored as 200.
    if (const auto level = scene_->bins().display(setup.displaylevel)) {
        at = level->contentToLocal(at);
    }
    setup.x = at.x;
    setup.y = at.y;
    const std::string id = nextId();
    // The entry has to be in leveldata before the director is asked to build the object, as only
    // the id is passed on.
    director->leveldata[id] = StageEntry{std::move(setup), {}};
    director->recreateObject(id);
    selectById(id);
}

// The counterpart of createNewObject for effects and sounds: same order of steps, but a different
// level, a details record, and loadEffect to build the object.
void StageEditor::createNewEffect(const std::string& kind, const std::string& path, double x,
                                  double y) {
    const StageKind stageKindOf = stageKind(kind);
    if (!scene_ || director->cleaned() ||
        (stageKindOf != StageKind::Effect && stageKindOf != StageKind::Sound)) {
        return;
    }
    remember();
    StageSetup setup;
    setup.type = kind;
    setup.kind = stageKindOf;
    setup.path = path;
    setup.displaylevel = kEffectLevel;
    platform::Point at{static_cast<float>(x), static_cast<float>(y)};
    if (const auto level = scene_->bins().display(setup.displaylevel)) {
        at = level->contentToLocal(at);
    }
    setup.x = at.x;
    setup.y = at.y;
    // A sound starts with an empty object, so showEvents finds no "duration" in it and uses the
    // length stored with the event.
    setup.effectdetails =
        stageKindOf == StageKind::Effect ? EffectDetails::defaultRecord() : StageJson::object();
    const std::string id = nextId();
    director->leveldata[id] = StageEntry{std::move(setup), {}};
    director->loadEffect(id, true);
    selectById(id);
}

void StageEditor::rebuildAll() {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : director->leveldata) {
        ids.push_back(id);
    }
    for (const std::string& id : ids) {
        recreateObject(id);
    }
}

// Rebuilds one object from its leveldata entry; changes to the entry have to be made before the
// call. An unknown id is ignored.
void StageEditor::recreateObject(const std::string& id) {
    const auto found = director->leveldata.find(id);
    if (found == director->leveldata.end() || !scene_) {
        return;
    }
    const StageKind kind = found->second.setupdata.kind;
    if (kind == StageKind::Effect || kind == StageKind::Sound) {
        director->loadEffect(id, true);
    } else {
        director->recreateObject(id);
    }
    // Comes last because the listener is set on the image the object has after the rebuild.
    attachTouch(id);
}

void StageEditor::attachTouch(const std::string& id) {
    const StageObjectPtr object = director->object(id);
    ObjectsRecord* record = scene_->objects();
    if (!object || !object->image || !record || !record->play) {
        return;
    }
    // The touch behaviour comes from the prototype registered for the object's type. A type with
    // no StagePrototype leaves the image's listener unchanged.
    const auto prototype =
        std::dynamic_pointer_cast<const StagePrototype>(record->play->find(object->type));
    if (!prototype) {
        return;
    }
    platform::Stage* stage = &scene_->services().engine.stage();
    const std::weak_ptr<StageObject> weak = object;
    // The object owns the image and the image owns this listener, so the object is captured weakly
    // to avoid a cycle. The prototype is held strongly and lives as long as the listener. Once the
    // object is gone the touch is reported as not handled.
    object->image->onTouch = [prototype, stage, weak](const platform::TouchEvent& event) {
        const StageObjectPtr live = weak.lock();
        return live && prototype->touchlistener(*stage, *live, event);
    };
}

// Effects are rebuilt first, because the listeners and the timeline positions set afterwards
// belong to the objects that exist then.
void StageEditor::showStage() {
    rebuildEffects();
    for (const auto& [id, entry] : director->leveldata) {
        attachTouch(id);
    }
    showEvents();
}

// Redraws the timeline from eventdata. The bar and the row table are both cleared first, since the
// rows are numbered afresh here.
void StageEditor::showEvents() {
    const auto bar = timeline.lock();
    if (!bar) {
        return;
    }
    bar->clearEvents();
    director->timebarsettings = TimebarSettings{};
    for (const auto& [slot, events] : director->eventdata) {
        for (const auto& [id, event] : events) {
            const StageObjectPtr object = director->object(id);
            // An event whose object is not built gets neither a row nor a line, but it stays in
            // eventdata.
            if (!object) {
                continue;
            }
            if (object->kind != StageKind::Effect && object->kind != StageKind::Sound) {
                TimebarSettings& rows = director->timebarsettings;
                // An object gets its row at its first event and reuses it later: events of A, B
                // and A again make two rows, B's one below the count of A's by one step of
                // last_position. Effects and sounds get no row.
                auto row = rows.sidebar.find(id);
                if (row == rows.sidebar.end()) {
                    ++rows.last_position;
                    row = rows.sidebar.emplace(id, SidebarRow{rows.last_position, object->name})
                              .first;
                    bar->addSidebarObject(row->second.position, row->second.name);
                }
                object->timebarposition = row->second.position;
            }
            // An effect's or sound's length is in its details.
            double duration = event.duration;
            const auto found = director->leveldata.find(id);
            if (found != director->leveldata.end() &&
                found->second.setupdata.effectdetails.is_object()) {
                const StageJson& details = found->second.setupdata.effectdetails;
                const auto length = details.find("duration");
                // A numeric duration in the details takes precedence: with 500 there and 1 in the
                // event, the line is drawn for 500.
                if (length != details.end() && length->is_number()) {
                    duration = length->get<double>();
                }
            }
            bar->addEventLine(static_cast<double>(slot), duration, *object);
        }
    }
}

// The director advances first, so the bar shows the time that this step has reached.
void StageEditor::frame() {
    director->runtime();
    if (const auto bar = timeline.lock()) {
        bar->showTime(director->cur_timeline);
    }
}

void StageEditor::rebuildEffects() {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : director->leveldata) {
        if (entry.setupdata.kind == StageKind::Effect || entry.setupdata.kind == StageKind::Sound) {
            ids.push_back(id);
        }
    }
    for (const std::string& id : ids) {
        recreateObject(id);
    }
}

// Applies a partial record to an entry. Keys that are missing or of the wrong type keep their old
// values, so {"x": 40, "alpha": "high"} changes x alone.
void StageEditor::setItemPosition(const InstancePtr& object, const StageJson& record) {
    if (!object || !record.is_object()) {
        return;
    }
    const auto found = director->leveldata.find(object->id);
    if (found == director->leveldata.end()) {
        return;
    }
    remember();
    StageSetup& setup = found->second.setupdata;
    const auto number = [&record](const char* key, double& out) {
        const auto value = record.find(key);
        if (value != record.end() && value->is_number()) {
            out = value->get<double>();
        }
    };
    number("x", setup.x);
    number("y", setup.y);
    number("xscale", setup.xscale);
    number("yscale", setup.yscale);
    number("rotation", setup.rotation);
    number("alpha", setup.alpha);
    if (const auto frame = record.find("frame"); frame != record.end() && frame->is_number()) {
        // Frames count from 1, so 0 and negative values become 1.
        setup.frame = std::max(1, frame->get<int>());
    }
    // The level is taken only if the scene has a group of that name; otherwise the entry keeps its
    // present level.
    if (const auto level = record.find("displaylevel");
        level != record.end() && level->is_string() && scene_ &&
        scene_->bins().display(level->get<std::string>())) {
        setup.displaylevel = level->get<std::string>();
    }
    if (const auto sequence = record.find("sequence");
        sequence != record.end() && sequence->is_string()) {
        setup.sequence = sequence->get<std::string>();
    }
    const std::string id = object->id;
    // Asked before the rebuild, when the selection can still be compared with the object passed
    // in. Selecting by id afterwards picks up the rebuilt object and refreshes the panel.
    const bool wasSelected = selected.lock() == object;
    recreateObject(id);
    if (wasSelected) {
        selectById(id);
    }
}

// Removes the selected object from the entries, the screen and the timeline. The local pointer
// keeps it alive while the references to it are dropped one by one.
void StageEditor::deleteObject() {
    const StageObjectPtr object = selectedObject();
    if (!object || !scene_) {
        return;
    }
    const auto found = director->leveldata.find(object->id);
    if (found == director->leveldata.end()) {
        return;
    }
    remember();
    deselect();
    const std::string id = object->id;
    director->leveldata.erase(found);
    scene_->bins().removeItem(object);
    for (auto slot = director->eventdata.begin(); slot != director->eventdata.end();) {
        slot->second.erase(id);
        // Slots left without events are removed too. Erasing invalidates the iterator, so the loop
        // goes on from the one that erase returns.
        slot = slot->second.empty() ? director->eventdata.erase(slot) : std::next(slot);
    }
    showEvents();
}

void StageEditor::addEvent(const InstancePtr& object, double start, double duration) {
    const auto stageObject = std::dynamic_pointer_cast<StageObject>(object);
    if (!stageObject || !director->leveldata.contains(stageObject->id)) {
        return;
    }
    remember();
    // The bar gets the same rounded start as the director, so the line drawn matches the slot that
    // removeEvent looks up later.
    const double slot = static_cast<double>(toSlot(start));
    // A length below 1, such as 0 or a negative value, becomes 1.
    const double length = std::max(1.0, duration);
    director->addEvent(*stageObject, slot, length);
    if (const auto bar = timeline.lock()) {
        bar->addEventLine(slot, length, *stageObject);
    }
}

void StageEditor::removeEvent(const InstancePtr& object, double start) {
    if (!object) {
        return;
    }
    // The start is rounded as in addEvent, so any time within the slot finds the event.
    const auto slot = director->eventdata.find(toSlot(start));
    if (slot == director->eventdata.end() || !slot->second.contains(object->id)) {
        return;
    }
    remember();
    if (const auto bar = timeline.lock(); bar && std::dynamic_pointer_cast<StageObject>(object)) {
        // The line is removed while the slot still exists, because its key is needed here. The
        // cast relies on the dynamic_pointer_cast in the condition above.
        bar->removeEventLine(static_cast<double>(slot->first), static_cast<StageObject&>(*object));
    }
    slot->second.erase(object->id);
    if (slot->second.empty()) {
        director->eventdata.erase(slot);
    }
}

// Loads a record in place of the current stage under the same name. It leaves history and redo
// alone, so that undo and redo can manage the stacks themselves.
void StageEditor::restore(const StageJson& record) {
    deselect();
    director->unload();
    director->loadFrom(stagename, record);
    showStage();
}

void StageEditor::openSequenceTable() {
    if (!selectedObject() || !scene_) {
        return;
    }
    // Typing in the table stores no records of its own, so this single one stands for the stage
    // before all changes made there.
    remember();
    makeWidget("sequenceModifier");
}

void StageEditor::removeWidget(const InstancePtr& widget) {
    if (scene_ && widget) {
        scene_->bins().removeItem(widget);
    }
}

// With A stored in history and B on the stage, undo moves B to redo and loads A; historyRedo then
// does the reverse. The present stage must be recorded before restore replaces it.
void StageEditor::historyUndo() {
    if (history.empty() || !scene_) {
        return;
    }
    redo.push_back(stageRecord());
    const StageJson record = std::move(history.back());
    history.pop_back();
    restore(record);
}

void StageEditor::historyRedo() {
    if (redo.empty() || !scene_) {
        return;
    }
    // Pushed directly rather than through remember, which would clear the redo records still
    // waiting.
    history.push_back(stageRecord());
    const StageJson record = std::move(redo.back());
    redo.pop_back();
    restore(record);
}

// Writes the stage as JSON to the document that open looks for first. Returns false without a
// scene, when the existing document is being kept, or when writing fails.
bool StageEditor::save() {
    if (!scene_) {
        return false;
    }
    const std::string path = savedPath(stagename);
    if (keepSaved_) {
        platform::logLine("Stage editor: not saved; " + path +
                          " could not be read and is kept as it is");
        return false;
    }
    platform::Files& files = scene_->services().engine.files();
    if (!files.writeDocumentAtomic(path, stageRecord().dump(1) + "\n")) {
        return false;  // the files layer logged why
    }
    const auto where = files.documentPath(path);
    // If the full path cannot be determined, the log gives the relative one instead.
    platform::logLine("Stage saved to " + (where ? where->string() : path));
    return true;
}

void StageEditor::setup_togle() {
    if (!scene_) {
        return;
    }
    // The panels differ between the modes, and entering setup mode rebuilds every object.
    deselect();
    if (director->setup_type == 1) {
        // The director is stopped directly, not through the editor's stop, because rebuildAll
        // below restores the effects and sounds with everything else. Switching to mode 1 rebuilds
        // nothing.
        director->stop();
        director->setup_type = 0;
        rebuildAll();
    } else {
        director->setup_type = 1;
    }
}

// scene_ is cleared last because deselect needs it to take the outline and panel out of the bins.
// The director itself is kept, so methods that use it without testing scene_ still have an object
// to call.
void StageEditor::clean() {
    deselect();
    designer.reset();
    if (director) {
        director->unload();
        director->clean();
    }
    scene_ = nullptr;
}

}  // namespace app
