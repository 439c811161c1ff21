/*
 * Maps module names to factories and makes a list from them on request. Registration fills the map
 * first and a later entry replaces an earlier one of the same name, so its order matters. A lookup
 * then runs the factory for the given scene and falls back to an empty list, so callers need no
 * null check.
 */
#include "objects/list_registry.hpp"

#include "objects/actors/game1.hpp"
#include "objects/actors/game2.hpp"
#include "objects/actors/game3.hpp"
#include "objects/actors/game3builder.hpp"
#include "objects/actors/game4.hpp"
#include "objects/actors/game5.hpp"
#include "objects/actors/game6.hpp"
#include "objects/actors/intro.hpp"
#include "objects/actors/letterintro.hpp"
#include "objects/actors/menu.hpp"
#include "objects/actors/parentbar.hpp"
#include "objects/background/background_list.hpp"
#include "objects/background/oldlist.hpp"
#include "objects/buttons/list.hpp"
#include "objects/director/play.hpp"
#include "objects/weapons/list.hpp"
#include "platform/core/log.hpp"

namespace app {

void ObjectListRegistry::add(std::string name, ObjectListFactory factory) {
    lists_[std::move(name)] = std::move(factory);
}

void ObjectListRegistry::addEmpty(std::string name) {
    lists_[name] = [name](Scene& scene) { return std::make_shared<ObjectList>(name, scene); };
}

// A known factory that returns null gives an empty list without a log line; a missing name, or an
// entry holding an empty function, is logged first. Testing the function matters because calling
// an empty std::function throws.
std::shared_ptr<ObjectList> ObjectListRegistry::make(const std::string& name, Scene& scene) const {
    const auto found = lists_.find(name);
    if (found != lists_.end() && found->second) {
        if (auto list = found->second(scene)) {
            return list;
        }
    } else {
        platform::logLine("No object list named " + name);
    }
    return std::make_shared<ObjectList>(name, scene);
}

void registerShippedObjectLists(ObjectListRegistry& registry) {
    // Lists whose factories are not written yet are known by name and empty.
    for (const char* name :
         {"objects.actors.intro", "objects.actors.menu", "objects.actors.parentbar",
          "objects.actors.letterintro", "objects.actors.game1", "objects.actors.game2",
          "objects.actors.game3", "objects.actors.game4", "objects.actors.game5",
          "objects.actors.game6", "objects.actors.game3builder", "objects.background.list",
          "objects.buttons.list", "objects.director.play"}) {
        // These placeholders must come before the registrations below. "objects.director.play",
        // for one, is empty here and gets makeStageFactories further down; in the reverse order
        // the empty list would win.
        registry.addEmpty(name);
    }
    registerBackgroundList(registry);
    registerOldlist(registry);
    registerParentBarList(registry);
    registerIntroActors(registry);
    registerLetterIntroList(registry);
    registerGame4Actors(registry);
    registerGame1List(registry);
    registerGame2Actors(registry);
    registerGame3List(registry);
    registerGame3BuilderList(registry);
    registerButtonList(registry);
    registerGame6List(registry);
    registerGame5List(registry);
    registry.add(kMenuActorsName, makeMenuActors);
    registry.add("objects.director.play", makeStageFactories);
    // The name is a string_view, which converts to std::string only explicitly.
    registry.add(std::string(kWeaponsListName),
                 [](Scene& scene) { return std::make_shared<WeaponsList>(scene); });
}

}  // namespace app
