// The parental gate: a dimmed screen with a picture that asks an adult to tap OK five times.
// The fifth completed tap on OK calls okFunction with the gate and closes it; a tap anywhere
// else closes it without. Nothing behind the gate sees a touch while it is open.
#pragma once

#include <functional>

#include "logic/instance.hpp"

namespace app {

class ParentLock : public Instance {
  public:
    using Instance::Instance;
    // Set by the caller after loadInstance; empty does nothing. It is given the gate, so it
    // need not hold it; it is dropped when the gate closes.
    std::function<void(const InstancePtr& gate)> okFunction;
    int taps = 0;  // completed taps on OK since this gate opened
};

// No options. Bin "background", "displaylevel1".
class ParentLockPrototype : public Prototype {
  public:
    ParentLockPrototype() : Prototype("parentlock") { displaylevel = "displaylevel1"; }
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override;
};

}  // namespace app
