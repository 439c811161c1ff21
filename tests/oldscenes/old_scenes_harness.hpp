// The earlier level map and game 1 in the real app over the asset pack (headless, an empty
// current map and letter introduction), driven by real touches at the pieces' places.
#pragma once

#include <memory>
#include <vector>

#include "../support/game_harness.hpp"
#include "objects/actors/menu20170712.hpp"
#include "objects/actors/oldgame1.hpp"
#include "scenes/menu20170712.hpp"
#include "scenes/oldgame1.hpp"

namespace app::test {

// A tap at the centre of what the object shows.
void tapObject(platform::Engine& engine, const platform::DisplayObject& object);

// The instances of a bin that are of type T, in the bin's order.
template <class T>
std::vector<std::shared_ptr<T>> membersOf(Bins& bins, const char* bin) {
    std::vector<std::shared_ptr<T>> found;
    bins.forEach(bin, [&found](const InstancePtr& member) {
        if (auto typed = std::dynamic_pointer_cast<T>(member)) {
            found.push_back(typed);
        }
    });
    return found;
}

test_support::GameSetup oldMapSetup();
test_support::GameSetup oldGame1Setup();

}  // namespace app::test
