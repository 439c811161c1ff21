/*
 * Keeps a map from scene names to factories and fills it with the app's scenes. The typed add
 * wraps a constructor in a factory and passes it to the plain add; find then hands out a pointer
 * to the stored factory.
 */
#include "scenes/registry.hpp"

#include "scenes/debugmenu.hpp"
#include "scenes/game1.hpp"
#include "scenes/game2.hpp"
#include "scenes/game3.hpp"
#include "scenes/game3builder.hpp"
#include "scenes/game4.hpp"
#include "scenes/game5.hpp"
#include "scenes/game6.hpp"
#include "scenes/intro.hpp"
#include "scenes/letterintro.hpp"
#include "scenes/logo.hpp"
#include "scenes/menu.hpp"
#include "scenes/menu20170712.hpp"
#include "scenes/oldgame1.hpp"
#include "scenes/submenu.hpp"

namespace app {

// Adding a name again replaces its earlier factory.
void SceneRegistry::add(std::string name, SceneFactory factory) {
    scenes_[std::move(name)] = std::move(factory);
}

// An empty factory counts as unknown, so a non-null result can be called. The pointer refers to
// the map's own entry and stays valid when other names are added, but not beyond the registry's
// life.
const SceneFactory* SceneRegistry::find(std::string_view name) const {
    const auto found = scenes_.find(name);
    return found == scenes_.end() || !found->second ? nullptr : &found->second;
}

void registerShippedScenes(SceneRegistry& registry) {
    // One line per scene, e.g. registry.add<MenuScene>("scenes.menu");
    registry.add<LogoScene>("scenes.logo");
    registry.add<MenuScene>("scenes.menu");
    registry.add<IntroScene>("scenes.intro");
    registry.add<LetterIntroScene>("scenes.letterintro");
    registry.add<Game4Scene>("scenes.game4");
    registry.add<Game1Scene>("scenes.game1");
    registry.add<Game2Scene>("scenes.game2");
    registry.add<Game3Scene>("scenes.game3");
    registry.add<Game6Scene>("scenes.game6");
    registry.add<Game5Scene>("scenes.game5");
    registry.add<DebugMenuScene>("scenes.debugmenu");
    registry.add<SubMenuScene>("scenes.submenu");
    registry.add<Game3BuilderScene>("scenes.game3builder");
    registry.add<Menu20170712Scene>("scenes.menu20170712");
    registry.add<OldGame1Scene>("scenes.oldgame1");
}

}  // namespace app
