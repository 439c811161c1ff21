/*
 * Builds the panel that edits the selected stage object and stores its state as a timed event. The
 * object's kind picks the fields; refresh() fills them from the object, and each finished edit
 * runs updateTarget(), which writes them back to the live object. Nothing reaches the timeline
 * through addEvent() until SAVE is released, and DELETE removes the event at the time in the start
 * field. The callbacks hold the bar, the editor and the object weakly and look them up on each
 * use, so any of them may be gone by then.
 */
#include "objects/director/keyframe_bar.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "globals.hpp"
#include "logic/director.hpp"
#include "logic/spine.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/director/select_box.hpp"
#include "objects/director/stage_editor.hpp"
#include "platform/core/font_names.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

// The field names are the keys that updateTarget(), refresh() and the button handlers pass to
// fields.at(), which throws on an unknown key, so a rename must be made in both places. The texts
// here are placeholders: refresh() replaces all but the start time before make() returns.
std::vector<FieldSpec> fieldsFor(StageKind kind, long start) {
    std::vector<FieldSpec> specs = {
        {"Start Time", "start_time", std::to_string(start), true, FieldPlace::Wide},
        {"Duration", "duration", "0", true, FieldPlace::Wide}};
    if (kind == StageKind::Sound) {
        specs.insert(specs.end(), {{"Fade In ", "fadein", "0", true, FieldPlace::Left},
                                   {"Volume", "volume", "100", true, FieldPlace::Right},
                                   {"Loops", "loops", "0", false, FieldPlace::Left},
                                   {"Is Music", "music", "0", true, FieldPlace::Right}});
        // A sound stops here and has no position, scale, rotation or alpha fields, which is why
        // the other methods test for it before reading those.
        return specs;
    }
    specs.insert(specs.end(), {{"X pos", "input_x", "0", true, FieldPlace::Left},
                               {"Y pos", "input_y", "0", true, FieldPlace::Right},
                               {"X scale", "scale_x", "1", false, FieldPlace::Left},
                               {"Y scale", "scale_y", "1", false, FieldPlace::Right},
                               {"Rotation", "rotation", "1", false, FieldPlace::Left},
                               {"Alpha(0->1)", "alpha", "1", false, FieldPlace::Right}});
    if (kind == StageKind::Spine) {
        specs.push_back({"Loop", "willplay", "0", true, FieldPlace::Alone});
    } else if (kind == StageKind::Sprite) {
        specs.insert(specs.end(), {{"Frame", "frame", "1", false, FieldPlace::Left},
                                   {"Play?", "willplay", "0", true, FieldPlace::Right}});
    } else if (kind == StageKind::Effect) {
        specs.insert(specs.end(), {{"Effect Type", "eff_type", "explode", false, FieldPlace::Left},
                                   {"Fill Color r,g,b", "fillcolor", "", false, FieldPlace::Right},
                                   {"Rand Color", "rand_color", "0", true, FieldPlace::Left},
                                   {"Rand Rotation", "rand_rotation", "0", true, FieldPlace::Right},
                                   {"Extra", "extra", "", false, FieldPlace::Alone}});
    }
    return specs;
}

// Rounds a time down to the start of its slot, with negative times becoming 0. If a slot were 100
// ms long, 250.7 would become 250 and then 200.
long floorToSlot(double ms) {
    const long whole = static_cast<long>(std::floor(std::max(0.0, ms)));
    return whole - whole % TimelinePlayer::kSlotMs;
}

class KeyframeBarPrototype : public WidgetPrototype {
  public:
    explicit KeyframeBarPrototype(std::shared_ptr<WidgetLink> link)
        : WidgetPrototype("eventBar", "eventbar", std::move(link)) {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        const auto host = link->parent.lock();
        const auto target =
            host ? std::dynamic_pointer_cast<StageObject>(host->selected.lock()) : nullptr;
        // The bar is laid out for one object's kind, so without a selected StageObject nothing is
        // built and the result is null.
        if (!target) {
            return nullptr;
        }
        auto bar = std::make_shared<KeyframeBar>(
            seed, option<std::string>(options, "name", instanceName), link->parent);
        const Globals& g = globalsOf(scene);
        platform::Engine& engine = engineOf(scene);
        platform::Display& display = engine.display();
        const auto H = static_cast<float>(g.Height_);
        const float w = 0.15f * static_cast<float>(g.Width_);
        bar->width = w;
        // Fixed for the life of the bar, since it decides which fields exist. updateTarget() and
        // refresh() branch on this copy and not on the target's kind, so they ask only for fields
        // that were laid out.
        bar->kind = target->kind;
        bar->group = display.newGroup();
        bar->image = bar->group;
        // The bar owns the shapes and fields whose callbacks need it; a shared pointer in those
        // callbacks would form a cycle and keep the bar alive.
        const std::weak_ptr<KeyframeBar> weak = bar;
        auto panel = display.newRect(bar->group.get(), w / 2, 0.4f * H, w, 0.8f * H);
        panel->setFillColor(0.2f, 0.12f, 0.2f, 0.9f);
        // Centred on the panel's right edge. When toggle() moves the group left by the panel's
        // width, the tab's centre lands at x 0, so half of it stays in view to bring the panel
        // back.
        auto tab = display.newCircle(bar->group.get(), w, H / 2, 40);
        tab->setFillColor(0.8f, 0.3f, 0.8f);
        tab->onTouch = releaseHandler(engine.stage(), tab, true, [weak] {
            if (const auto self = weak.lock()) {
                self->toggle();
            }
        });
        // Must come before layFields(), which appends its labels and fields to this list;
        // assigning it later would drop them.
        bar->subimages = {panel, tab};
        float row = layFields(
            engine, *bar->group, fieldsFor(target->kind, host->director->cur_timeline), w, H,
            0.02f * H,
            [weak] {
                if (const auto self = weak.lock()) {
                    self->updateTarget();
                }
            },
            bar->fields, bar->subimages);
        // The choosers: a figure's two animations (its names and an empty one), a sprite's
        // sequence (through the host, as the detail panel does).
        const auto chooser = [&](const std::string& label, const std::string& caption,
                                 const Options& names, float below, SelectBox::Selected chosen) {
            // Adds one caption and box at the shared row and moves that row down, so successive
            // calls stack. For a figure with H 1000 the fields end at 440: the first box is
            // centred at 485, the row becomes 525, and the second box is centred at 570.
            auto text = display.newText(bar->group.get(), label, w / 2, row + 0.015f * H,
                                        platform::kSystemFont, 26);
            text->setFillColor(1, 1, 1);
            bar->subimages.push_back(text);
            const float y = row + 0.03f * H + 0.015f * H;
            // Without a designer only the caption appears, but the row still advances, so what
            // follows keeps its place.
            if (host->designer) {
                if (const auto box = makeSelectBox(scene, *host->designer, w / 2, y,
                                                   {{"text", caption},
                                                    {"width", 0.95 * w},
                                                    {"height", 0.03 * H},
                                                    {"options", names}},
                                                   std::move(chosen))) {
                    // Under the bar's group the box slides in and out with the panel.
                    bar->group->insert(box->group);
                    bar->attached.push_back(box);
                }
            }
            row = y + below * H;
        };
        const std::weak_ptr<StageObject> weakTarget = target;
        if (Spine* figure = target->figure()) {
            Options names = Options::array();
            for (const std::string& name : figure->animations()) {
                names.push_back(name);
            }
            // The empty name lets the user clear a stored choice.
            names.push_back("");
            // The flag is captured by value, so each box writes its own animation name.
            // updateTarget() then applies both names to the figure along with the other fields.
            for (const bool second : {false, true}) {
                chooser(second ? "Animation2" : "Animation1",
                        second ? target->animation2 : target->animation, names, 0.04f,
                        [weak, weakTarget, second](int, const std::string& name) {
                            const auto self = weak.lock();
                            const auto live = weakTarget.lock();
                            if (!self || !live) {
                                return;
                            }
                            (second ? live->animation2 : live->animation) = name;
                            self->updateTarget();
                        });
            }
        } else if (target->kind == StageKind::Sprite) {
            Options names = Options::array();
            // The sequence names come from the scene data entry stored under the object's path. If
            // there is no entry, or it has no sequences, the box gets an empty list.
            const auto sheet = host->director->scenedata.sprite.find(target->path);
            if (sheet != host->director->scenedata.sprite.end() && sheet->second.sequence) {
                for (const SequenceRecord& sequence : *sheet->second.sequence) {
                    names.push_back(sequence.name);
                }
            }
            const auto sprite = target->sprite();
            const std::weak_ptr<StageEditor> weakHost = host;
            chooser("Sequence", sprite ? sprite->sequence() : std::string(), names, 0.05f,
                    [weakHost, weakTarget](int, const std::string& name) {
                        const auto editor = weakHost.lock();
                        if (const auto live = weakTarget.lock(); editor && live) {
                            editor->setItemPosition(live, {{"sequence", name}});
                        }
                    });
        }
        // Pairs each caption with a member function, so one loop can build both buttons.
        struct Button {
            const char* text;
            float x;
            platform::Color colour;
            void (KeyframeBar::*act)();
        };
        for (const Button& b :
             {Button{"SAVE", w / 5, {0, 1, 0, 1}, &KeyframeBar::savetouch},
              Button{"DELETE", 3 * w / 4, {1, 0, 0, 1}, &KeyframeBar::deletetouch}}) {
            auto text = display.newText(bar->group.get(), b.text, b.x, 0.75f * H,
                                        platform::kSystemFont, 40);
            text->setFillColor(b.colour);
            // The button list is a temporary that ends with the loop, so the handler takes the
            // member pointer by value.
            const auto act = b.act;
            text->onTouch = releaseHandler(engine.stage(), text, true, [weak, act] {
                if (const auto self = weak.lock()) {
                    (*self.*act)();
                }
            });
            bar->subimages.push_back(text);
        }
        // Needs the fields in place, so it runs after the layout; it replaces the placeholder
        // texts with the object's own values.
        bar->refresh();
        fileWidget(scene, bar);
        return bar;
    }
};

// Gives null when the editor is gone, nothing is selected, or the selection is not a StageObject.
// It is called afresh for each action, so the bar works on the current selection and not on the
// object it was built for.
StageObjectPtr selectedOf(const std::weak_ptr<StageEditor>& host) {
    const auto editor = host.lock();
    return editor ? std::dynamic_pointer_cast<StageObject>(editor->selected.lock()) : nullptr;
}

}  // namespace

void KeyframeBar::toggle() {
    // The exact comparison works as long as x is set to nothing but 0 and -width. A true toggled
    // means the panel is tucked away.
    if (group->x == 0) {
        group->x = static_cast<float>(-width);
        toggled = true;
    } else {
        group->x = 0;
        toggled = false;
    }
}

// Applies the fields to the live object without storing an event. The start time is snapped first,
// even with no selection, so the field shows the slot start; blank or unreadable text becomes 0.
void KeyframeBar::updateTarget() {
    const auto start = fields.at("start_time");
    start->setText(std::to_string(floorToSlot(numberIn(start->text()).value_or(0))));
    const StageObjectPtr target = selectedOf(host);
    if (!target || !target->image) {
        return;
    }
    // An unreadable field yields nullopt, and the fallbacks below then keep the object's current
    // value: "abc" in the x field leaves x as it was.
    const auto read = [this](const char* field) { return numberIn(fields.at(field)->text()); };
    platform::DisplayObject& image = *target->image;
    if (kind != StageKind::Sound) {
        image.x = static_cast<float>(read("input_x").value_or(image.x));
        image.y = static_cast<float>(read("input_y").value_or(image.y));
        image.xScale = static_cast<float>(read("scale_x").value_or(image.xScale));
        image.yScale = static_cast<float>(read("scale_y").value_or(image.yScale));
        image.rotation = static_cast<float>(read("rotation").value_or(image.rotation));
        image.alpha = static_cast<float>(read("alpha").value_or(image.alpha));
    }
    if (kind == StageKind::Sprite) {
        target->willplay = read("willplay").value_or(0) != 0;
        // The frame changes only if the field holds a number, and a fraction is cut off, so 2.7
        // selects frame 2.
        if (const auto sprite = target->sprite(); sprite && read("frame")) {
            sprite->setFrame(static_cast<int>(*read("frame")));
        }
    } else if (kind == StageKind::Spine) {
        target->willplay = read("willplay").value_or(0) != 0;
        if (Spine* figure = target->figure()) {
            // An empty name means no animation was chosen, so it is not handed to the figure.
            if (!target->animation.empty()) {
                figure->setAnimation(target->animation, false);
            }
            if (!target->animation2.empty()) {
                figure->setAnimation2(target->animation2, false);
            }
        }
    } else if (kind == StageKind::Effect || kind == StageKind::Sound) {
        // Starts from a copy of the existing details so that keys this panel has no field for
        // survive the edit. Anything that is not an object is replaced by an empty one.
        StageJson details =
            target->effectdetails.is_object() ? target->effectdetails : StageJson::object();
        if (kind == StageKind::Effect) {
            details["type"] = fields.at("eff_type")->text();
            std::vector<double> colour;
            // Splits the text at commas, and a part that is not a number counts as 0: "1,0.5,x"
            // gives 1, 0.5, 0.
            std::stringstream parts(fields.at("fillcolor")->text());
            for (std::string part; std::getline(parts, part, ',');) {
                colour.push_back(numberIn(part).value_or(0));
            }
            // Fewer than three parts do not make a colour, so "1,0" or an empty field removes the
            // key, and refresh() then shows the field empty.
            if (colour.size() >= 3) {
                details["fillcolor"] = colour;
            } else {
                details.erase("fillcolor");
            }
            details["fillcolorrand"] = read("rand_color").value_or(0);
            details["randrotation"] = read("rand_rotation").value_or(0);
            details["extra"] = fields.at("extra")->text();
        } else {
            // Here the field names double as the detail keys. A blank volume is stored as 0; the
            // 100 in refresh() appears only when the stored value is missing or not a number.
            for (const char* key : {"fadein", "volume", "loops", "music"}) {
                details[key] = read(key).value_or(0);
            }
        }
        target->effectdetails = details;
    }
}

// Fills the fields from the selected object and, for the duration, from its stored event. The
// start time is read and left alone, since it chooses which event is shown.
void KeyframeBar::refresh() {
    const StageObjectPtr target = selectedOf(host);
    const auto editor = host.lock();
    if (!target || !target->image || !editor) {
        return;
    }
    const long start = floorToSlot(numberIn(fields.at("start_time")->text()).value_or(0));
    // Shown when the object has no event in this slot. Events are found by slot start and then by
    // object id, so the time is snapped before the lookup.
    double duration = 100;
    if (const auto slot = editor->director->eventdata.find(start);
        slot != editor->director->eventdata.end()) {
        if (const auto event = slot->second.find(target->id); event != slot->second.end()) {
            duration = event->second.duration;
        }
    }
    fields.at("duration")->setText(shownNumber(duration));
    const platform::DisplayObject& image = *target->image;
    const StageJson& details = target->effectdetails;
    // Falls back when the details are not an object, the key is absent or its value is not a
    // number, so a partly filled record still gives usable text.
    const auto detail = [&details](const char* key, double fallback) {
        const auto found = details.is_object() ? details.find(key) : details.end();
        return found != details.end() && found->is_number() ? found->get<double>() : fallback;
    };
    if (kind == StageKind::Sound) {
        fields.at("fadein")->setText(shownNumber(detail("fadein", 0)));
        fields.at("volume")->setText(shownNumber(detail("volume", 100)));
        fields.at("loops")->setText(shownNumber(detail("loops", 0)));
        fields.at("music")->setText(shownNumber(detail("music", 0)));
        // The fields below do not exist for a sound, and at() would throw on them.
        return;
    }
    fields.at("input_x")->setText(shownNumber(image.x));
    fields.at("input_y")->setText(shownNumber(image.y));
    fields.at("scale_x")->setText(shownNumber(image.xScale));
    fields.at("scale_y")->setText(shownNumber(image.yScale));
    fields.at("rotation")->setText(shownNumber(image.rotation));
    fields.at("alpha")->setText(shownNumber(image.alpha));
    if (kind == StageKind::Sprite || kind == StageKind::Spine) {
        fields.at("willplay")->setText(target->willplay ? "1" : "0");
    }
    if (kind == StageKind::Sprite) {
        const auto sprite = target->sprite();
        fields.at("frame")->setText(std::to_string(sprite ? sprite->frame() : 1));
    }
    if (kind == StageKind::Effect) {
        const auto text = [&details](const char* key) {
            const auto found = details.is_object() ? details.find(key) : details.end();
            return found != details.end() && found->is_string() ? found->get<std::string>()
                                                                : std::string();
        };
        fields.at("eff_type")->setText(text("type"));
        const auto colour = details.is_object() ? details.find("fillcolor") : details.end();
        std::string shownColour;
        if (colour != details.end() && colour->is_array() && colour->size() >= 3) {
            // Always writes four parts, filling a missing or non-numeric one with 1 and ignoring
            // those past the fourth: [1, 0.5, 0] shows as "1,0.5,0,1". The next updateTarget()
            // stores all four.
            for (std::size_t i = 0; i < 4; ++i) {
                const double part =
                    i < colour->size() && (*colour)[i].is_number() ? (*colour)[i].get<double>() : 1;
                shownColour += (i ? "," : "") + shownNumber(part);
            }
        }
        fields.at("fillcolor")->setText(shownColour);
        // The detail keys differ from the field names here: rand_color goes with fillcolorrand and
        // rand_rotation with randrotation, the same pairs that updateTarget() writes.
        fields.at("rand_color")->setText(shownNumber(detail("fillcolorrand", 0)));
        fields.at("rand_rotation")->setText(shownNumber(detail("randrotation", 0)));
        fields.at("extra")->setText(text("extra"));
    }
}

// Hands the editor the object, the start time and the duration. The other fields are not read
// here, because finished edits have already put them on the object through updateTarget().
void KeyframeBar::savetouch() {
    const StageObjectPtr target = selectedOf(host);
    const auto editor = host.lock();
    if (!target || !editor) {
        return;
    }
    // A duration is at least 1, so a blank field, 0 or a negative number is saved as 1.
    const double duration = std::max(1.0, numberIn(fields.at("duration")->text()).value_or(0));
    editor->addEvent(target, numberIn(fields.at("start_time")->text()).value_or(0), duration);
}

// Removes the event at the time in the start field, which need not be the editor's current
// timeline position. A blank field counts as 0.
void KeyframeBar::deletetouch() {
    const StageObjectPtr target = selectedOf(host);
    const auto editor = host.lock();
    if (target && editor) {
        editor->removeEvent(target, numberIn(fields.at("start_time")->text()).value_or(0));
    }
}

std::shared_ptr<Prototype> makeKeyframeBarPrototype(std::shared_ptr<WidgetLink> link) {
    return std::make_shared<KeyframeBarPrototype>(std::move(link));
}

}  // namespace app
