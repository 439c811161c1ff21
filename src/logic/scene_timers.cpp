#include "logic/scene_timers.hpp"

#include <algorithm>
#include <utility>

namespace app {

platform::TimerHandle SceneTimers::performWithDelay(double delayMs, platform::TimerCallback fn,
                                                    int iterations) {
    if (closed_) {
        return {};
    }
    // Forget handles of timers that are over, so the list stays as long as what runs.
    std::erase_if(handles_, [this](platform::TimerHandle h) { return !timers_.isActive(h); });
    const platform::TimerHandle handle =
        timers_.performWithDelay(delayMs, std::move(fn), iterations);
    handles_.push_back(handle);
    return handle;
}

void SceneTimers::cancel(platform::TimerHandle handle) {
    timers_.cancel(handle);
    std::erase(handles_, handle);
}

void SceneTimers::cancelAll() {
    closed_ = true;
    // Cancelling lets a callback go, whose owner may call cancel() on this list meanwhile.
    const std::vector<platform::TimerHandle> handles = std::exchange(handles_, {});
    for (const platform::TimerHandle handle : handles) {
        timers_.cancel(handle);
    }
}

std::size_t SceneTimers::active() const {
    return static_cast<std::size_t>(
        std::count_if(handles_.begin(), handles_.end(),
                      [this](platform::TimerHandle h) { return timers_.isActive(h); }));
}

}  // namespace app
