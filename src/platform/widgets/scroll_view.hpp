// A scroll view: a clipping container of width × height whose content is dragged by touch, with
// momentum that friction slows down. Objects inserted into it (through any Group pointer) go into
// its content and count their coordinates from the view's top-left corner; x, y place the view's
// centre. The content position is the content's offset: (0, 0) at the start, negative once
// scrolled towards later content. Scrolling is bounded by the scroll width and height (measured
// from the content unless set); with bounce the content can be pulled past an edge with
// resistance and springs back on release, without it the edges stop it. Either axis can be
// locked. A child's touch handler hands its touch over with takeFocus(), after which the view
// drags with that touch from the point of hand-over. Motion after release runs on the per-frame
// listeners; a listener registered only while the content moves, holding the view weakly.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/group.hpp"
#include "platform/time/frame_listeners.hpp"
#include "platform/widgets/widget_services.hpp"

namespace platform {

enum class ScrollPhase { Began, Moved, Ended };

class ScrollView;

struct ScrollEvent {
    ScrollPhase phase = ScrollPhase::Began;
    Point position;  // the content position after the event
    ScrollView* target = nullptr;
};

using ScrollListener = std::function<void(const ScrollEvent&)>;

struct ScrollViewDef {
    std::string id;
    float x = 0;  // centre
    float y = 0;
    float width = 0;
    float height = 0;
    float scrollWidth = 0;  // 0: the content's extent to the right
    float scrollHeight = 0;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool isBounceEnabled = true;
    float friction = 0.972f;  // share of the speed kept per frame of 1000/60 ms
    ScrollListener listener;
};

class ScrollView : public Container {
    struct Key {
        explicit Key() = default;
    };

  public:
    static std::shared_ptr<ScrollView> create(const WidgetServices& services, ScrollViewDef def);
    ScrollView(Key, const WidgetServices& services, const ScrollViewDef& def);

    const std::string& id() const { return id_; }

    // Content goes into the inner group, whoever inserts it.
    void insert(const DisplayObjectPtr& child) override;
    void insert(std::size_t index, const DisplayObjectPtr& child) override;
    // Removes a child of the content; returns whether it was one.
    bool removeContent(const DisplayObject* child);
    const std::shared_ptr<Group>& content() const { return content_; }

    Point contentPosition() const { return position_; }
    // Moves the content to the position (an axis left empty stays), at once when timeMs is 0,
    // else eased over that time. The position is taken as given, even past the scroll bounds.
    void scrollToPosition(std::optional<float> x, std::optional<float> y, double timeMs = 0);
    // Takes over a touch that a child's handler holds: the view gets the rest of it and drags
    // from where the touch is now.
    void takeFocus(const TouchEvent& touch);

    void setScrollWidth(float w) { scrollWidth_ = w; }
    void setScrollHeight(float h) { scrollHeight_ = h; }
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool isBounceEnabled = true;
    float friction = 0.972f;
    ScrollListener listener;

    bool isDragging() const { return dragging_; }
    // Whether the content still moves after a release or a timed scroll.
    bool isMoving() const { return motion_ != Motion::None; }

    void setWidth(float w) override;
    void setHeight(float h) override;

  private:
    enum class Motion { None, Momentum, Tween };
    struct Sample {
        double time;
        Point point;
    };

    void build();
    bool handleTouch(const TouchEvent& e);
    void beginDrag(const TouchEvent& e);
    void moveDrag(const TouchEvent& e);
    void endDrag(const TouchEvent& e);
    // Lowest content position per axis (the highest is 0).
    Point lowerLimit() const;
    void setPosition(Point p);
    void place();
    void startTween(Point to, double timeMs);
    void startTicking();
    // One frame of motion; false when the content has come to rest.
    bool tick(double nowMs);
    void emit(ScrollPhase phase);

    WidgetServices services_;
    std::string id_;
    std::shared_ptr<Group> content_;
    float scrollWidth_;
    float scrollHeight_;
    Point position_;

    bool dragging_ = false;
    int touchId_ = 0;
    Point dragTouch_;  // where the drag's touch was when it began
    Point dragFrom_;   // the content position then
    Point lastTouch_;
    Point low_;   // bounds of the drag or the momentum: the scroll bounds, widened to take in
    Point high_;  // a position set past them
    std::deque<Sample> samples_;

    Motion motion_ = Motion::None;
    Point velocity_;  // units per ms
    Point tweenFrom_;
    Point tweenTo_;
    double tweenStart_ = 0;
    double tweenTime_ = 0;
    double lastTick_ = 0;
    std::shared_ptr<FrameListenerId> ticker_;  // the registered listener, shared with it
};

}  // namespace platform
