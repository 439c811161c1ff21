// The game-object template: fields of instances that take damage and follow a target, and the
// two operations on them. `checkDamage` comes in two variants that object lists choose between:
// the sum variant subtracts every amount of every pending entry and removes the instance once its
// shield is below 0; the second-element variant subtracts the second element of each (source,
// amount) entry and removes it only when the shield ends at exactly 0.
#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "logic/instance.hpp"

namespace app {

class Bins;

// One element of a pending damage entry: an amount, or the instance that dealt it.
using DamageValue = std::variant<double, std::weak_ptr<Instance>>;
using DamageEntry = std::vector<DamageValue>;

// Mixed into the instances of factories that carry the template; each field is optional as in
// the factories, and every instance that has `damage` starts with a list of its own.
struct GameObjectFields {
    std::optional<double> shield;
    std::optional<std::vector<DamageEntry>> damage;
    std::weak_ptr<Instance> target;
    bool hasTarget = false;  // a target was set (it may be gone since)
    std::optional<int> team;
    bool weaponobject = false;  // the factory's empty weapon record
    std::optional<double> velocity;
    std::optional<double> acceleration;
    std::optional<double> turnspeed;

    void setTarget(const std::shared_ptr<Instance>& other) {
        target = other;
        hasTarget = static_cast<bool>(other);
    }
};

// The values most lists give the template: team 1, shield 4, velocity 70, acceleration 20,
// turnspeed 20, an empty damage list and the empty weapon record.
void giveListDefaults(GameObjectFields& fields);

enum class DamageVariant { Sum, SecondElement };

// The template fields of an instance, or null when its factory gives it none.
GameObjectFields* gameObjectFields(Instance& instance);

// Applies the pending damage and removes the instance through `bins` when its strength is used
// up (see the variants above). The damage list is empty afterwards.
void checkDamage(DamageVariant variant, Bins& bins, const InstancePtr& instance);

// True while the instance follows a target whose display object is still shown; a target that
// is gone, or never had a display object, is dropped.
bool checkTarget(Instance& instance);

}  // namespace app
