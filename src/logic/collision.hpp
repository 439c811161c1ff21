// The scene context's own copy of the collision dispatcher ("collisionloader"): the same
// dispatch as the objects record's, which is the one the games register, plus a console probe.
#pragma once

#include "objects/collision/event.hpp"

namespace app {

class CollisionLoader : public CollisionDispatcher {
  public:
    // Writes "test" to the console.
    void test() const;
};

}  // namespace app
