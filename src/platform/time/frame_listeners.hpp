// Per-frame listeners: functions called once per frame with the frame clock's time. Listeners may
// add and remove listeners (themselves included) while the frame is dispatched: one added starts
// with the next frame, one removed is not called again, not even later in the same frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/time/handle.hpp"

namespace platform {

struct FrameEvent {
    double time = 0;  // ms on the frame clock
};

using FrameListener = std::function<void(const FrameEvent&)>;
using FrameListenerId = Handle<struct FrameListenerTag>;

class FrameListeners {
  public:
    FrameListenerId add(FrameListener listener);
    // Returns whether the listener was registered.
    bool remove(FrameListenerId id);
    void clear();
    std::size_t size() const;

    // Calls every listener registered before the call, in the order they were added.
    void dispatch(double nowMs);

  private:
    struct Entry {
        std::uint64_t id;
        FrameListener fn;
        bool removed = false;
    };
    void sweep();

    // shared_ptr: a listener that removes itself stays alive until its call returns.
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while dispatching
};

}  // namespace platform
