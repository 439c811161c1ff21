// What every widget does alike with the touches it takes and the functions the app gave it. The
// tree holds widgets strongly and their handlers hold them weakly, so dropping a widget frees it;
// a listener may change scene and so drop the widget that is calling it.
#pragma once

#include <memory>

#include "platform/display/display_object.hpp"

namespace platform {

// Sends the widget's touches to `handle` for as long as the widget lives.
template <class W>
void routeTouches(W& widget, bool (W::*handle)(const TouchEvent&)) {
    std::weak_ptr<W> weak = std::static_pointer_cast<W>(widget.shared_from_this());
    widget.onTouch = [weak, handle](const TouchEvent& e) {
        auto self = weak.lock();
        return self && ((*self).*handle)(e);
    };
}

// Calls a listener on a copy (it may replace itself) with the widget kept alive until it returns.
template <class Listener, class Event>
void callListener(DisplayObject& widget, const Listener& listener, const Event& event) {
    if (!listener) {
        return;
    }
    const Listener call = listener;
    const auto keep = widget.shared_from_this();
    call(event);
}

}  // namespace platform
