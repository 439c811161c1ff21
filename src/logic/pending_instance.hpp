// A deferred creation: an instance held by value with its options, apart from instance.hpp so
// that the many users of instances need not parse the JSON library.
#pragma once

#include <nlohmann/json.hpp>

#include "logic/instance.hpp"

namespace app {

// A deferred creation waiting in bin "prepaire" for the next frame step. It carries no name, so
// no by-name index holds it: leaving the bin is the end of it.
class PendingInstance : public Instance {
  public:
    PendingInstance(const InstanceSeed& seed, PrototypePtr object, Options passed)
        : Instance(seed, ""), object(std::move(object)), passed(std::move(passed)) {}
    PrototypePtr object;
    Options passed;  // the options of the instance to make
};

}  // namespace app
