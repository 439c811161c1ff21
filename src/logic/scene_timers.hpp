// The timers a scene starts: kept by its context and cancelled when the scene is cleaned, so no
// timer of a scene fires after it.
#pragma once

#include <vector>

#include "platform/time/timers.hpp"

namespace app {

class SceneTimers {
  public:
    // The engine's timers outlive this object.
    explicit SceneTimers(platform::Timers& timers) : timers_(timers) {}
    ~SceneTimers() { cancelAll(); }
    SceneTimers(const SceneTimers&) = delete;
    SceneTimers& operator=(const SceneTimers&) = delete;

    // Nothing starts once the scene is cleaned.
    platform::TimerHandle performWithDelay(double delayMs, platform::TimerCallback fn,
                                           int iterations = 1);
    void cancel(platform::TimerHandle handle);
    void cancelAll();
    std::size_t active() const;

  private:
    platform::Timers& timers_;
    std::vector<platform::TimerHandle> handles_;
    bool closed_ = false;
};

}  // namespace app
