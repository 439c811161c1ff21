// The platform services a widget works with. Widgets keep these pointers and use them only while
// they handle touches, keys and frames; a widget's destructor touches none of them, so widgets may
// outlive the services during tear-down.
#pragma once

namespace platform {

class Display;
class Stage;
class FrameClock;
class FrameListeners;
class TextInput;

struct WidgetServices {
    Display* display = nullptr;
    Stage* stage = nullptr;  // touch focus
    const FrameClock* clock = nullptr;
    FrameListeners* frames = nullptr;  // scroll views' momentum
    TextInput* textInput = nullptr;    // text fields' keyboard focus
};

}  // namespace platform
