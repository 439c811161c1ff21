// Test helper: runs a function when it is destroyed. Captured by a callback, it stands for an
// owner whose destructor calls back into the service that held the callback (an RAII handle
// that cancels its timer, removes its listener).
#pragma once

#include <functional>
#include <utility>

namespace test_support {

class OnDeath {
  public:
    explicit OnDeath(std::function<void()> fn) : fn_(std::move(fn)) {}
    ~OnDeath() { fn_(); }
    OnDeath(const OnDeath&) = delete;
    OnDeath& operator=(const OnDeath&) = delete;

  private:
    std::function<void()> fn_;
};

}  // namespace test_support
