/*
 * Writes one fixed word to the platform log and changes no state.
 */
#include "logic/collision.hpp"

#include "platform/core/log.hpp"

namespace app {

void CollisionLoader::test() const {
    platform::logLine("test");
}

}  // namespace app
