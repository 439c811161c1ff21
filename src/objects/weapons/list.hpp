// The game-object template's object list "objects.weapons.list": no factories, only the sum
// variant of checkDamage and checkTarget over the instances of its parent scene.
#pragma once

#include <string_view>

#include "logic/object_list.hpp"
#include "objects/weapons/game_object.hpp"

namespace app {

inline constexpr std::string_view kWeaponsListName = "objects.weapons.list";

class WeaponsList : public ObjectList {
  public:
    // The scene is the parent whose bins remove instances.
    explicit WeaponsList(Scene& parent);

    void checkDamage(const InstancePtr& instance) const;
    bool checkTarget(Instance& instance) const { return app::checkTarget(instance); }
};

}  // namespace app
