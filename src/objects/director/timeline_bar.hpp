// The editor's timeline bar (`timelineBar`) along the bottom: "PLAY", "PAUSE" and "STOP", a
// time track of 100 ms cells (time t at x = 200 + 0.2 t), a row per animated thing (row 1
// effects, row 2 sounds, then one per object) with a marker and a duration bar per event, and a
// tab that slides the bar out of view. It acts only by calling the host.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/director.hpp"
#include "objects/director/create.hpp"
#include "platform/display/display.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"

namespace app {

class EditorTimelineBar : public Widget, public TimelineBar {
  public:
    using Widget::Widget;

    struct EventLine {
        std::shared_ptr<platform::RectShape> event;     // the marker
        std::shared_ptr<platform::RectShape> endevent;  // the duration bar
        std::string item_id;
    };
    struct Row {
        std::shared_ptr<platform::Text> label;
        std::shared_ptr<platform::RectShape> frame;
    };

    static constexpr float kTrackX = 200;
    static float timeToX(double ms) { return kTrackX + 0.2f * static_cast<float>(ms); }
    // The time a release on the track at x sets: the nearest 100 ms mark, never below 0.
    static long timeAt(float x);

    void addSidebarObject(int position, const std::string& label) override;
    void removeSidebarObject(int position);
    void addEventLine(double startMs, double durationMs, const StageObject& object);
    void removeEventLine(double startMs, const StageObject& object);
    void toggle();
    // The playhead and time text at the host's time.
    void showTime(long ms);
    void clearEvents();

    double width = 0;
    double height = 0;
    double navtop = 0;
    double baritemheight = 30;
    std::map<int, std::map<long, std::map<std::string, EventLine>>> events;
    std::map<int, Row> rows;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Text> timer;
    std::shared_ptr<platform::RectShape> timebar;
    platform::Stage* stage = nullptr;
    platform::Display* display = nullptr;

  private:
    void drop(const platform::DisplayObjectPtr& object);
};

std::shared_ptr<Prototype> makeTimelineBarPrototype(std::shared_ptr<WidgetLink> link);

}  // namespace app
