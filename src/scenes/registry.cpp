#include "scenes/registry.hpp"

#include "scenes/intro.hpp"
#include "scenes/letterintro.hpp"
#include "scenes/logo.hpp"
#include "scenes/menu.hpp"

namespace app {

void SceneRegistry::add(std::string name, SceneFactory factory) {
    scenes_[std::move(name)] = std::move(factory);
}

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
}

}  // namespace app
