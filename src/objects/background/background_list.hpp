// The screen-piece list "objects.background.list": the pieces every scene gets as its objects
// record's `background` (parental gate, backdrops, sparkle, cross, back slider, mask,
// instruction splash, help button, star burst, progress badge; the results panel and its buttons
// join it).
#pragma once

#include <memory>

#include "logic/object_list.hpp"
#include "objects/list_registry.hpp"

namespace app {

inline constexpr const char* kBackgroundListName = "objects.background.list";

// A fresh list for the scene.
std::shared_ptr<ObjectList> makeBackgroundList(Scene& scene);

// Puts the list into the registry under its module name.
void registerBackgroundList(ObjectListRegistry& registry);

}  // namespace app
