/*
 * Binds the template's sum variant of checkDamage to the bins of the list's own parent scene.
 */
#include "objects/weapons/list.hpp"

#include <string>

#include "scenes/scene.hpp"

namespace app {

WeaponsList::WeaponsList(Scene& parent) : ObjectList(std::string(kWeaponsListName), parent) {}

void WeaponsList::checkDamage(const InstancePtr& instance) const {
    app::checkDamage(DamageVariant::Sum, parent().bins(), instance);
}

}  // namespace app
