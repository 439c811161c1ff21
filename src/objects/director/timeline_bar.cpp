/*
 * Builds the strip of buttons, time track and event rows at the bottom of the stage editor and
 * keeps its shapes in step with the stage's events. The prototype lays out the fixed shapes once
 * and hands back the bar; rows and event lines then come and go through the bar's own methods.
 * Touches go out to the editor through a weak pointer, and the time to show comes back in through
 * showTime. A row or event shape is held by the group, by subimages and by the rows or events map,
 * so removing one means calling drop and erasing the map entry.
 */
#include "objects/director/timeline_bar.hpp"

#include <algorithm>
#include <cmath>

#include "globals.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/director/stage_editor.hpp"
#include "platform/core/font_names.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

class TimelineBarPrototype : public WidgetPrototype {
  public:
    explicit TimelineBarPrototype(std::shared_ptr<WidgetLink> link)
        : WidgetPrototype("timelineBar", "timelinebar", std::move(link)) {}

    // Everything is placed from the screen height: at H = 1000 the bar is 200 high with its top at
    // 800, the timer and buttons stand at 820 and the track fills 840 to 1000. The display, group,
    // width and navtop must be set before the addSidebarObject calls near the end, which read them
    // and add nothing while display is null.
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto bar = std::make_shared<EditorTimelineBar>(
            seed, option<std::string>(options, "name", instanceName), link->parent);
        const Globals& g = globalsOf(scene);
        platform::Display& display = engineOf(scene).display();
        platform::Stage& stage = engineOf(scene).stage();
        bar->display = &display;
        bar->stage = &stage;
        const auto W = static_cast<float>(g.Width_);
        const auto H = static_cast<float>(g.Height_);
        bar->width = W;
        bar->height = 0.2 * H;
        bar->navtop = 0.82 * H;
        const auto h = static_cast<float>(bar->height);
        bar->group = display.newGroup();
        bar->image = bar->group;
        platform::Group* parent = bar->group.get();
        // The handlers live in shapes that the bar itself owns, so a strong pointer to the bar in
        // them would form a cycle and keep it alive for good.
        const std::weak_ptr<EditorTimelineBar> weak = bar;
        const std::weak_ptr<StageEditor> host = link->parent;
        const auto calling = [host](void (StageEditor::*call)()) {
            return [host, call] {
                if (const auto editor = host.lock()) {
                    (*editor.*call)();
                }
            };
        };

        auto background = display.newRect(parent, W / 2, H - h / 2, W, h);
        background->setFillColor(0.2f, 0.2f, 0);
        // The tab is centred on the bar's top edge. When toggle moves the group down by the full
        // height, that centre lands on the bottom edge of the screen and the upper half of the
        // circle stays in reach to bring the bar back.
        auto tab = display.newCircle(parent, W / 2, H - h, 40);
        tab->setFillColor(0.2f, 0.2f, 0);
        tab->setStrokeColor(1, 0.4f, 0);
        tab->strokeWidth = 5;
        tab->onTouch = releaseHandler(stage, tab, true, [weak] {
            if (const auto self = weak.lock()) {
                self->toggle();
            }
        });
        bar->timer =
            display.newText(parent, "0", 0.05f * W, H - 0.9f * h, platform::kSystemFont, 32);
        bar->subimages = {background, tab, bar->timer};
        struct Button {
            const char* text;
            float fx;
            platform::Color colour;
            void (StageEditor::*call)();
        };
        for (const Button& b : {Button{"PLAY", 0.12f, {0, 1, 0, 1}, &StageEditor::play},
                                Button{"PAUSE", 0.22f, {1, 1, 0, 1}, &StageEditor::pause},
                                Button{"STOP", 0.32f, {1, 0, 0, 1}, &StageEditor::stop}}) {
            auto text =
                display.newText(parent, b.text, b.fx * W, H - 0.9f * h, platform::kSystemFont, 32);
            text->setFillColor(b.colour);
            text->onTouch = releaseHandler(stage, text, false, calling(b.call));
            bar->subimages.push_back(text);
        }
        auto track = display.newRect(parent, W / 2, H - 0.4f * h, W, 0.8f * h);
        track->setFillColor(0, 0.2f, 0);
        // The track sets the time only while the player is stopped; in its other states a release
        // here is ignored.
        track->onTouch = releaseAt(stage, track, [host](const platform::TouchEvent& event) {
            const auto editor = host.lock();
            if (editor && editor->director->playing == TimelinePlayer::Stopped) {
                editor->setTime(static_cast<double>(EditorTimelineBar::timeAt(event.x)));
            }
        });
        bar->subimages.push_back(track);
        // Cells are centred on the 100 ms marks: the first spans x 190 to 210 for time 0, the next
        // 210 to 230 for time 100. timeToX and timeAt use the same 20 units per 100 ms, so the
        // three must change together.
        for (float x = EditorTimelineBar::kTrackX; x <= W; x += 20) {
            auto cell = display.newRect(parent, x, H - 0.4f * h, 20, 0.8f * h);
            cell->fill = platform::Paint::none();
            cell->setStrokeColor(0, 1, 0);
            cell->strokeWidth = 3;
            bar->subimages.push_back(cell);
        }
        bar->timebar =
            display.newRect(parent, EditorTimelineBar::kTrackX, H - 0.4f * h, 10, 0.8f * h);
        bar->timebar->setFillColor(1, 0, 0);
        bar->subimages.push_back(bar->timebar);
        bar->addSidebarObject(1, "effects");
        bar->addSidebarObject(2, "sounds");
        fileWidget(scene, bar);
        return bar;
    }
};

}  // namespace

// Inverts timeToX after adding half a slot, so a release inside a cell gives that cell's time. x =
// 229 gives 195, cut to 100, while x = 230 gives exactly 200. Left of x = 190 the sum is negative
// and the result is 0.
long EditorTimelineBar::timeAt(float x) {
    const double t = (static_cast<double>(x) - kTrackX) * 5 + 50;
    if (t < 0) {
        return 0;
    }
    const long whole = static_cast<long>(std::floor(t));
    return whole - whole % TimelinePlayer::kSlotMs;
}

// The first label given to a position stays; a second call for it does nothing until
// removeSidebarObject frees the position.
void EditorTimelineBar::addSidebarObject(int position, const std::string& text) {
    if (!display || rows.contains(position)) {
        return;
    }
    const auto y = static_cast<float>(10 + navtop + position * baritemheight);
    const auto rowHeight = static_cast<float>(baritemheight);
    Row row;
    row.label = display->newText(group.get(), text, 10, y, platform::kSystemFont, 0.8f * rowHeight);
    row.label->setAnchor(0, 0.5f);
    row.label->x = 10;
    row.frame = display->newRect(group.get(), static_cast<float>(width / 2), y,
                                 static_cast<float>(width), rowHeight);
    row.frame->fill = platform::Paint::none();
    row.frame->strokeWidth = 4;
    if (position == 1) {
        row.label->setFillColor(1, 1, 0);
        row.frame->setStrokeColor(1, 1, 0.2f);
    } else {
        row.frame->setStrokeColor(0, 0, 1);
    }
    subimages.push_back(row.label);
    subimages.push_back(row.frame);
    rows[position] = row;
}

// Takes the shape out of subimages as well as the display, so that list does not keep a removed
// shape. Null is accepted.
void EditorTimelineBar::drop(const platform::DisplayObjectPtr& object) {
    if (!object) {
        return;
    }
    std::erase(subimages, object);
    object->removeSelf();
}

// The row's event shapes are dropped before their map entry is erased, since that entry is how
// they are found. A position with no events or no row is simply skipped.
void EditorTimelineBar::removeSidebarObject(int position) {
    if (const auto lines = events.find(position); lines != events.end()) {
        for (auto& [start, byId] : lines->second) {
            for (auto& [id, line] : byId) {
                drop(line.event);
                drop(line.endevent);
            }
        }
        events.erase(lines);
    }
    if (const auto row = rows.find(position); row != rows.end()) {
        drop(row->second.label);
        drop(row->second.frame);
        rows.erase(row);
    }
}

// Replaces the line the same object already has at this start; without that the old shapes would
// stay on screen with no map entry to remove them by. Position 0 means the object has no row.
void EditorTimelineBar::addEventLine(double startMs, double durationMs, const StageObject& object) {
    const int r = object.timebarposition;
    if (r == 0) {
        platform::logLine("error no timebar position");
        return;
    }
    if (!display) {
        return;
    }
    // The map key is the start cut to whole milliseconds. removeEventLine cuts it the same way, so
    // both reach the same slot.
    const long start = static_cast<long>(startMs);
    removeEventLine(startMs, object);
    const float x0 = timeToX(startMs);
    // The length is rounded to whole cells: 250 ms gives 3 cells, or 60 units. An event at 300
    // lasting 500 has x0 = 260 and length 100, so its marker spans 250 to 270 and its bar 250 to
    // 370.
    const float length = static_cast<float>(std::lround(durationMs / 100)) * 20;
    // Neighbouring rows get different shades: 2/3, 1 and 1/3 for rows 1, 2 and 3, then the same
    // again.
    const float shade = static_cast<float>(r % 3 + 1) / 3;
    const auto rowHeight = static_cast<float>(baritemheight);
    const auto y = static_cast<float>(2 + navtop + baritemheight * r + baritemheight / 4);
    EventLine line;
    line.item_id = object.id;
    line.endevent = display->newRect(group.get(), x0 + length / 2, y, 20 + length, rowHeight);
    line.endevent->setFillColor(0, 1, shade, 0.5f);
    line.event = display->newRect(group.get(), x0, y, 20, rowHeight);
    line.event->setFillColor(0, 0, shade);
    const std::weak_ptr<StageEditor> weakHost = host;
    // The handler outlives the object reference, so it keeps a copy of the id.
    const std::string id = object.id;
    line.event->onTouch = releaseHandler(*stage, line.event, true, [weakHost, start, id] {
        if (const auto editor = weakHost.lock()) {
            editor->setTime(static_cast<double>(start));
            editor->selectById(id);
        }
    });
    subimages.push_back(line.endevent);
    subimages.push_back(line.event);
    events[r][start][object.id] = std::move(line);
}

void EditorTimelineBar::removeEventLine(double startMs, const StageObject& object) {
    const auto row = events.find(object.timebarposition);
    if (row == events.end()) {
        return;
    }
    const auto slot = row->second.find(static_cast<long>(startMs));
    if (slot == row->second.end()) {
        return;
    }
    const auto line = slot->second.find(object.id);
    if (line == slot->second.end()) {
        return;
    }
    drop(line->second.event);
    drop(line->second.endevent);
    slot->second.erase(line);
}

// Positions are copied first because removeSidebarObject erases from rows, which would invalidate
// the iterator of a loop over it. The two fixed rows go too and are then made again, empty.
void EditorTimelineBar::clearEvents() {
    std::vector<int> positions;
    for (const auto& [position, row] : rows) {
        positions.push_back(position);
    }
    for (const int position : positions) {
        removeSidebarObject(position);
    }
    addSidebarObject(1, "effects");
    addSidebarObject(2, "sounds");
}

void EditorTimelineBar::toggle() {
    if (group->y == 0) {
        group->y = static_cast<float>(height);
        toggled = true;
    } else {
        group->y = 0;
        toggled = false;
    }
}

void EditorTimelineBar::showTime(long ms) {
    if (timer) {
        timer->setText(std::to_string(ms));
    }
    if (timebar) {
        timebar->x = timeToX(static_cast<double>(ms));
    }
}

std::shared_ptr<Prototype> makeTimelineBarPrototype(std::shared_ptr<WidgetLink> link) {
    return std::make_shared<TimelineBarPrototype>(std::move(link));
}

}  // namespace app
