// A horizontal slider drawn from the frames of an image sheet: left and right caps, the empty
// track, the filled part left of the handle, and the handle. The value is a whole number from 0
// to 100. A touch on the handle drags it from where it was grabbed; a touch elsewhere on the
// slider moves the handle's centre to the touch first. The slider holds the touch focus from
// touch-down to release and tells its listener the phase and the value; a cancelled touch ends
// like a release.
#pragma once

#include <functional>
#include <memory>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sheet.hpp"
#include "platform/widgets/widget_services.hpp"

namespace platform {

enum class SliderPhase { Began, Moved, Ended };

class Slider;

struct SliderEvent {
    SliderPhase phase = SliderPhase::Began;
    int value = 0;
    Slider* target = nullptr;
};

using SliderListener = std::function<void(const SliderEvent&)>;

struct SliderDef {
    std::string id;
    ImageSheetPtr sheet;
    // 1-based frames of the sheet.
    int leftFrame = 0;
    int rightFrame = 0;
    int middleFrame = 0;  // the empty track
    int fillFrame = 0;    // the track left of the handle
    int handleFrame = 0;
    float x = 0;  // centre of the track
    float y = 0;
    float width = 200;       // length of the track, caps included
    float height = 0;        // touch area height; 0: the handle's or the track's, the larger
    float frameWidth = 1;    // width of each cap
    float frameHeight = 0;   // track height; 0: half the handle height
    float handleWidth = 0;   // 0: the height, or 40
    float handleHeight = 0;  // 0: the handle width
    int value = 0;
    SliderListener listener;
};

class Slider : public Group {
    struct Key {
        explicit Key() = default;
    };

  public:
    static std::shared_ptr<Slider> create(const WidgetServices& services, SliderDef def);
    Slider(Key, const WidgetServices& services, const SliderDef& def);

    const std::string& id() const { return id_; }
    int value() const { return value_; }
    // Clamped to 0..100; tells no listener.
    void setValue(int value);
    SliderListener listener;

    // Length of the track and height of the touch area.
    float width() const override { return width_; }
    float height() const override { return height_; }

    // Where the handle's centre lies in the slider's own coordinates (0 = the track's middle).
    float handleX() const;
    const std::shared_ptr<Image>& handle() const { return handle_; }
    const std::shared_ptr<Image>& fill() const { return fill_; }

  private:
    void build(const SliderDef& def);
    bool handleTouch(const TouchEvent& e);
    void layout();
    int valueAt(float localX) const;

    WidgetServices services_;
    std::string id_;
    float width_;
    float height_;
    float frameWidth_;
    float handleWidth_;
    int value_;
    bool dragging_ = false;
    int touchId_ = 0;
    float grabOffset_ = 0;  // touch x minus handle x when the drag began
    std::shared_ptr<Image> fill_;
    std::shared_ptr<Image> handle_;
};

}  // namespace platform
