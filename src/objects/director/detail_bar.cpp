/*
 * Builds the left-hand panel that shows and edits the properties of the selected stage object. The
 * factory lays out the text fields and, for a sprite, a sequence box and a setup label, then calls
 * refresh to fill them from the object. An edit goes the other way: updateTarget gathers the
 * fields into a record and passes it to the editor, which applies it. All of them share the
 * `fields` map, so the keys in the factory's specs must match those that updateTarget and refresh
 * look up, or at() throws.
 */
#include "objects/director/detail_bar.hpp"

#include <cstdlib>
#include <optional>
#include <sstream>

#include "globals.hpp"
#include "logic/director.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/director/field_column.hpp"
#include "objects/director/select_box.hpp"
#include "objects/director/stage_editor.hpp"
#include "platform/core/font_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/widgets.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

// The level number of "displaylevel<n>", or 0.
int levelNumber(const std::string& level) {
    // For "displaylevel6" the 12 characters of the prefix are skipped and atoi reads 6. It also
    // gives 0 when no digits follow.
    constexpr std::string_view prefix = "displaylevel";
    if (!level.starts_with(prefix)) {
        return 0;
    }
    return std::atoi(level.c_str() + prefix.size());
}

class DetailBarPrototype : public WidgetPrototype {
  public:
    explicit DetailBarPrototype(std::shared_ptr<WidgetLink> link)
        : WidgetPrototype("detailBar", "detailbar", std::move(link)) {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        const auto host = link->parent.lock();
        // A selected instance that is not a StageObject gives null here, the same as no selection.
        const auto target =
            host ? std::dynamic_pointer_cast<StageObject>(host->selected.lock()) : nullptr;
        if (!target) {
            return nullptr;  // built only while an object is selected
        }
        auto bar = std::make_shared<DetailBar>(
            seed, option<std::string>(options, "name", instanceName), link->parent);
        const Globals& g = globalsOf(scene);
        platform::Engine& engine = engineOf(scene);
        platform::Display& display = engine.display();
        const auto H = static_cast<float>(g.Height_);
        const float w = 0.15f * static_cast<float>(g.Width_);
        bar->width = w;
        // Settled once, at build time. updateTarget and refresh test this flag before they look up
        // "frame", which exists only in a sprite's panel.
        bar->sprite = target->kind == StageKind::Sprite;
        bar->group = display.newGroup();
        bar->image = bar->group;
        const std::weak_ptr<DetailBar> weak = bar;
        // The panel covers x from 0 to w, and the tab is centred on its right edge.
        auto panel = display.newRect(bar->group.get(), w / 2, H / 2, w, H);
        panel->setFillColor(0.15f, 0.15f, 0.2f, 0.9f);
        auto tab = display.newCircle(bar->group.get(), w, H / 2, 40);
        tab->setFillColor(0.6f, 0.6f, 0.6f);
        tab->onTouch = releaseHandler(engine.stage(), tab, true, [weak] {
            if (const auto self = weak.lock()) {
                self->toggle();
            }
        });
        bar->subimages = {panel, tab};

        std::vector<FieldSpec> specs = {
            {"X pos", "input_x", "0", true, FieldPlace::Left},
            {"Y pos", "input_y", "0", true, FieldPlace::Right},
            {"X scale", "scale_x", "1", false, FieldPlace::Left},
            {"Y scale", "scale_y", "1", false, FieldPlace::Right},
            {"Rotation", "rotation", "0", false, FieldPlace::Left},
            {"Alpha(0->1)", "alpha", "1", false, FieldPlace::Right},
            {"Display Level", "disp_level", "6", false, FieldPlace::Wide}};
        if (bar->sprite) {
            specs.push_back({"Frame", "frame", "1", false, FieldPlace::Wide});
        }
        // Fills bar->fields, which refresh below depends on, and returns the y from which the rest
        // of the panel is laid out.
        const float row = layFields(
            engine, *bar->group, specs, w, H, 0.02f * H,
            [weak] {
                if (const auto self = weak.lock()) {
                    self->updateTarget();
                }
            },
            bar->fields, bar->subimages);
        // The height for DELETE: 5 % of the screen below the fields or, for a sprite, 15 %, which
        // clears the setup label at 10 %. On a screen 1000 high that is row + 50 or row + 150.
        float next = row + 0.05f * H;
        if (bar->sprite && host) {
            auto label = display.newText(bar->group.get(), "Sequence", w / 2, row,
                                         platform::kSystemFont, 26);
            label->setFillColor(1, 1, 1);
            bar->subimages.push_back(label);
            Options names = Options::array();
            std::vector<std::string> list;
            // The sheet is looked up by the object's path. If it is unknown or has no sequences,
            // the box is still made, with an empty list of options.
            const auto sheet = host->director->scenedata.sprite.find(target->path);
            if (sheet != host->director->scenedata.sprite.end() && sheet->second.sequence) {
                for (const SequenceRecord& sequence : *sheet->second.sequence) {
                    names.push_back(sequence.name);
                }
            }
            const auto sprite = target->sprite();
            const std::string current = sprite ? sprite->sequence() : std::string();
            const std::weak_ptr<StageEditor> weakHost = host;
            if (host->designer) {
                const auto box = makeSelectBox(
                    scene, *host->designer, w / 2, row + 0.04f * H,
                    {{"text", current},
                     {"width", 0.95 * w},
                     {"height", 0.03 * H},
                     {"options", names}},
                    [weakHost](int, const std::string& name) {
                        const auto editor = weakHost.lock();
                        if (editor) {
                            // Applies to whatever is selected when the name is chosen, not to the
                            // object the panel was built for. The record has just the one key, so
                            // no other property is sent.
                            editor->setItemPosition(editor->selected.lock(), {{"sequence", name}});
                        }
                    });
                if (box) {
                    // Put into the group so that the box moves with the panel when it is toggled.
                    bar->group->insert(box->group);
                    bar->attached.push_back(box);
                }
            }
            auto setup = display.newText(bar->group.get(), "SEQUENCE SETUP", w / 2, row + 0.1f * H,
                                         platform::kSystemFont, 30);
            setup->setFillColor(1, 1, 0);
            setup->onTouch = releaseHandler(engine.stage(), setup, true, [weak] {
                const auto self = weak.lock();
                const auto editor = self ? self->host.lock() : nullptr;
                if (editor) {
                    // Slides the panel aside first, to make room for the sequence table.
                    self->toggle();
                    editor->openSequenceTable();
                }
            });
            bar->subimages.push_back(setup);
            next = row + 0.15f * H;
        }
        auto remove =
            display.newText(bar->group.get(), "DELETE", 3 * w / 4, next, platform::kSystemFont, 40);
        remove->setFillColor(1, 0, 0);
        remove->onTouch = releaseHandler(engine.stage(), remove, true, [weak] {
            const auto self = weak.lock();
            const auto editor = self ? self->host.lock() : nullptr;
            if (editor) {
                // The locked `self` and `editor` keep both alive until the handler returns, even
                // if the deletion drops this panel.
                editor->deleteObject();
            }
        });
        bar->subimages.push_back(remove);
        // Needs the fields and the group in place; it replaces the default texts from the specs
        // with the object's own values.
        bar->refresh();
        fileWidget(scene, bar);
        return bar;
    }
};

}  // namespace

// An x of 0 means open. Closed, the group is shifted left by its width, so the tab's centre lies
// on the screen edge and half of it can still be touched.
void DetailBar::toggle() {
    if (group->x == 0) {
        group->x = static_cast<float>(-width);
        toggled = true;
    } else {
        group->x = 0;
        toggled = false;
    }
}

// Sends the whole set of readable fields each time, not just the edited one. Without a host or a
// selected stage object the edit is dropped.
void DetailBar::updateTarget() {
    const auto editor = host.lock();
    const auto target =
        editor ? std::dynamic_pointer_cast<StageObject>(editor->selected.lock()) : nullptr;
    if (!target) {
        return;
    }
    StageJson record = StageJson::object();
    for (const auto& [key, field] :
         std::vector<std::pair<const char*, const char*>>{{"x", "input_x"},
                                                          {"y", "input_y"},
                                                          {"xscale", "scale_x"},
                                                          {"yscale", "scale_y"},
                                                          {"rotation", "rotation"},
                                                          {"alpha", "alpha"}}) {
        // A text that does not read as a number is left out of the record, so a half-typed value
        // never reaches the object.
        if (const auto value = numberIn(fields.at(field)->text())) {
            record[key] = *value;
        }
    }
    if (sprite) {
        if (const auto frame = numberIn(fields.at("frame")->text())) {
            // The cast cuts off a fraction: 2.7 becomes frame 2.
            record["frame"] = static_cast<int>(*frame);
        }
    }
    const int current = levelNumber(target->displaylevel);
    const auto level = numberIn(fields.at("disp_level")->text());
    // Only whole levels from 2 to 7 pass: 6 does, 6.5 and 8 do not. The range is tested before the
    // cast, so a huge number is never converted to int, which would be undefined.
    const bool valid = level && *level >= 2 && *level <= 7 && *level == static_cast<int>(*level);
    if (!valid) {
        // A rejected entry goes back to the object's present level, while the other fields are
        // still applied.
        fields.at("disp_level")->setText(std::to_string(current));
    } else if (static_cast<int>(*level) != current) {
        // The level is sent only when it differs, so editing another field does not ask for a
        // change of level.
        record["displaylevel"] = "displaylevel" + std::to_string(static_cast<int>(*level));
    }
    editor->setItemPosition(target, record);
}

// Reads the live display object, so the fields show where it stands now. With nothing selected, or
// no image yet, the old texts stay.
void DetailBar::refresh() {
    const auto editor = host.lock();
    const auto target =
        editor ? std::dynamic_pointer_cast<StageObject>(editor->selected.lock()) : nullptr;
    if (!target || !target->image) {
        return;
    }
    const platform::DisplayObject& image = *target->image;
    fields.at("input_x")->setText(shownNumber(image.x));
    fields.at("input_y")->setText(shownNumber(image.y));
    fields.at("scale_x")->setText(shownNumber(image.xScale));
    fields.at("scale_y")->setText(shownNumber(image.yScale));
    fields.at("rotation")->setText(shownNumber(image.rotation));
    fields.at("alpha")->setText(shownNumber(image.alpha));
    fields.at("disp_level")->setText(std::to_string(levelNumber(target->displaylevel)));
    if (sprite) {
        const auto shownSprite = target->sprite();
        // Falls back to frame 1 when the object has no sprite to ask.
        fields.at("frame")->setText(std::to_string(shownSprite ? shownSprite->frame() : 1));
    }
}

std::shared_ptr<Prototype> makeDetailBarPrototype(std::shared_ptr<WidgetLink> link) {
    return std::make_shared<DetailBarPrototype>(std::move(link));
}

}  // namespace app
