/*
 * Builds and runs the on-screen editor for the sequences of one sprite sheet. The prototype lays
 * out a row of five text fields per sequence, and the field listeners call updateTarget, which
 * writes the rows back into the same list in the director's scenedata. Rows and list entries are
 * matched by index alone, so the list must keep its order while the table is open. close then
 * recreates the stage objects that use the sheet and takes the table down.
 */
#include "objects/director/sequence_table.hpp"

#include <sstream>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "logic/director.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/director/stage_editor.hpp"
#include "platform/core/font_names.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/widgets.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

// Makes the table for whatever object is selected at that moment; the selection reaches it through
// the link to the editor, not through the options.
class SequenceTablePrototype : public WidgetPrototype {
  public:
    explicit SequenceTablePrototype(std::shared_ptr<WidgetLink> link)
        : WidgetPrototype("sequenceModifier", "sequenceModifier", std::move(link)) {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        const auto host = link->parent.lock();
        // A non-null target implies a non-null host, which is why host is dereferenced below
        // without another check.
        const auto target =
            host ? std::dynamic_pointer_cast<StageObject>(host->selected.lock()) : nullptr;
        // With no editor, nothing selected, or a selection that is not a stage object, no table is
        // made and the caller gets null.
        if (!target) {
            return nullptr;
        }
        auto table = std::make_shared<SequenceTable>(
            seed, option<std::string>(options, "name", instanceName), link->parent);
        const Globals& g = globalsOf(scene);
        platform::Engine& engine = engineOf(scene);
        platform::Display& display = engine.display();
        const auto W = static_cast<float>(g.Width_);
        const auto H = static_cast<float>(g.Height_);
        const float w = 0.15f * W;
        // The path is copied because updateTarget and close look the sheet up by it, independently
        // of what is selected later.
        table->path = target->path;
        table->group = display.newGroup();
        table->image = table->group;
        // The table owns the tab and the fields through subimages, and they own their handlers. A
        // strong pointer in a handler would close that circle and keep the table alive for good,
        // so the handlers lock a weak one.
        const std::weak_ptr<SequenceTable> weak = table;
        auto backdrop = display.newRect(table->group.get(), W / 2, H / 2, W, H);
        backdrop->setFillColor(0, 0, 0, 0.85f);
        // Returning true marks the touch as handled, so it does not reach the stage objects
        // beneath.
        backdrop->onTouch = [](const platform::TouchEvent&) { return true; };
        auto tab = display.newCircle(table->group.get(), W - w, 80, 40);
        tab->setFillColor(1, 0.4f, 0);
        tab->onTouch = releaseHandler(engine.stage(), tab, true, [weak] {
            if (const auto self = weak.lock()) {
                self->close();
            }
        });
        table->subimages = {backdrop, tab};
        const auto sheet = host->director->scenedata.sprite.find(target->path);
        // A target that is no sprite, or a sheet without a sequence list, still gets the backdrop
        // and the close tab. inputs then stays empty and updateTarget has nothing to write.
        if (target->kind == StageKind::Sprite && sheet != host->director->scenedata.sprite.end() &&
            sheet->second.sequence) {
            // The columns lie 0.15 of the width apart, which equals the field width w, so
            // neighbouring fields meet without overlapping.
            const float columns[] = {0.2f, 0.35f, 0.5f, 0.65f, 0.8f};
            const char* headers[] = {"Name", "Frames", "Time", "Loops", "Loop Direction"};
            float y = 0.1f * H;
            for (const SequenceRecord& sequence : *sheet->second.sequence) {
                // The headings are repeated above every sequence. One sequence takes 0.1 H: the
                // first has its headings at 0.1 H and its fields at 0.15 H, the second at 0.2 H
                // and 0.25 H.
                for (int c = 0; c < 5; ++c) {
                    auto header = display.newText(table->group.get(), headers[c], columns[c] * W, y,
                                                  platform::kSystemFont, 32);
                    header->setFillColor(1, 1, 1);
                    table->subimages.push_back(header);
                }
                y += 0.05f * H;
                std::string frames;
                for (const int frame : sequence.frames) {
                    // The comma is left out only while the text is empty, so frames 1, 2, 5 become
                    // "1,2,5", the form updateTarget splits again.
                    frames += (frames.empty() ? "" : ",") + std::to_string(frame);
                }
                const std::string texts[] = {sequence.name, frames, shownNumber(sequence.time),
                                             std::to_string(sequence.loopCount),
                                             sequence.loopDirection};
                std::shared_ptr<platform::TextField> made[5];
                for (int c = 0; c < 5; ++c) {
                    platform::TextFieldDef def;
                    def.x = columns[c] * W;
                    def.y = y;
                    def.width = w;
                    def.height = 0.05f * H;
                    def.text = texts[c];
                    // Only time (2) and loops (3) are numeric fields; frames must stay a text
                    // field because its list contains commas.
                    def.isNumeric = c == 2 || c == 3;
                    def.listener = [weak](const platform::TextFieldEvent& event) {
                        const auto self = weak.lock();
                        if (self && (event.phase == platform::TextFieldPhase::Editing ||
                                     event.phase == platform::TextFieldPhase::Ended ||
                                     event.phase == platform::TextFieldPhase::Submitted)) {
                            self->updateTarget();
                        }
                    };
                    made[c] = engine.widgets().newTextField(table->group.get(), def);
                    table->subimages.push_back(made[c]);
                }
                // The order must follow the declaration of Inputs: name, frames, time, loop,
                // loopdirection.
                table->inputs.push_back({made[0], made[1], made[2], made[3], made[4]});
                y += 0.05f * H;
            }
        }
        fileWidget(scene, table);
        return table;
    }
};

}  // namespace

// Rebuilds the records from the field texts, all rows at once, whichever field changed. It does
// nothing once the editor is gone, the selection has expired or the sheet no longer has a list.
void SequenceTable::updateTarget() {
    const auto editor = host.lock();
    if (!editor || !editor->selected.lock()) {
        return;
    }
    const auto sheet = editor->director->scenedata.sprite.find(path);
    if (sheet == editor->director->scenedata.sprite.end() || !sheet->second.sequence) {
        return;
    }
    std::vector<SequenceRecord>& list = *sheet->second.sequence;
    // Both bounds are tested, so a list that has become shorter than the table is not written past
    // its end.
    for (std::size_t k = 0; k < inputs.size() && k < list.size(); ++k) {
        SequenceRecord record;
        record.name = inputs[k].name->text();
        std::stringstream parts(inputs[k].frames->text());
        for (std::string part; std::getline(parts, part, ',');) {
            // Parts that are no number are dropped and fractions are cut off, so "1,x,2.7" gives
            // frames 1 and 2; an empty text gives no frames.
            if (const auto frame = numberIn(part)) {
                record.frames.push_back(static_cast<int>(*frame));
            }
        }
        // A text that is no number keeps the record's default.
        record.time = numberIn(inputs[k].time->text()).value_or(record.time);
        record.loopCount = static_cast<int>(
            numberIn(inputs[k].loop->text()).value_or(static_cast<double>(record.loopCount)));
        record.loopDirection = inputs[k].loopdirection->text();
        list[k] = std::move(record);
    }
}

// Recreates the objects whose path is this sheet, then removes the table and clears the selection.
void SequenceTable::close() {
    const auto editor = host.lock();
    if (!editor) {
        return;
    }
    // The ids are gathered first so that no object is recreated during the walk over leveldata.
    std::vector<std::string> ids;
    for (const auto& [id, entry] : editor->director->leveldata) {
        if (entry.setupdata.path == path) {
            ids.push_back(id);
        }
    }
    for (const std::string& id : ids) {
        platform::logLine(id);
        editor->recreateObject(id);
    }
    // Holds the table until the function ends, even if removeWidget drops the last other reference
    // to it.
    const InstancePtr self = shared_from_this();
    editor->removeWidget(self);
    editor->deselect();
}

std::shared_ptr<Prototype> makeSequenceTablePrototype(std::shared_ptr<WidgetLink> link) {
    return std::make_shared<SequenceTablePrototype>(std::move(link));
}

}  // namespace app
