/*
 * Settles pending damage against an instance's shield and checks whether its target is still on
 * display. Both operations find the template fields by a cast and leave instances without them
 * alone.
 */
#include "objects/weapons/game_object.hpp"

#include "logic/bins.hpp"

namespace app {

GameObjectFields* gameObjectFields(Instance& instance) {
    return dynamic_cast<GameObjectFields*>(&instance);
}

void giveListDefaults(GameObjectFields& fields) {
    fields.team = 1;
    fields.shield = 4;
    fields.velocity = 70;
    fields.acceleration = 20;
    fields.turnspeed = 20;
    // Engages the optional with an empty list; checkDamage skips an instance whose damage is
    // unset.
    fields.damage.emplace();
    fields.weaponobject = true;
}

namespace {

const double* amount(const DamageValue& value) {
    return std::get_if<double>(&value);
}

}  // namespace

void checkDamage(DamageVariant variant, Bins& bins, const InstancePtr& instance) {
    if (!instance) {
        return;
    }
    GameObjectFields* fields = gameObjectFields(*instance);
    if (fields == nullptr || !fields->damage) {
        return;
    }
    auto& pending = *fields->damage;
    double shield = fields->shield.value_or(0);
    // With shield 4, amounts 3 and 1 leave 0 and the instance stays; a further 0.5 gives -0.5 and
    // removes it.
    if (variant == DamageVariant::Sum) {
        for (const DamageEntry& entry : pending) {
            for (const DamageValue& value : entry) {
                if (const double* a = amount(value)) {
                    shield -= *a;
                }
            }
        }
        // Written only after damage, so an unset shield does not turn into 0.
        if (!pending.empty()) {
            fields->shield = shield;
        }
        pending.clear();
        if (fields->shield && *fields->shield < 0) {
            bins.removeItem(instance);
        }
        return;
    }
    if (pending.empty()) {
        return;
    }
    for (const DamageEntry& entry : pending) {
        if (entry.size() > 1) {
            if (const double* a = amount(entry[1])) {
                shield -= *a;
            }
        }
    }
    fields->shield = shield;
    pending.clear();
    // From shield 4, an entry (source, 4) removes the instance, while (source, 5) leaves it at -1.
    if (shield == 0) {
        bins.removeItem(instance);
    }
}

bool checkTarget(Instance& instance) {
    GameObjectFields* fields = gameObjectFields(instance);
    if (fields == nullptr || !fields->hasTarget) {
        return false;
    }
    const auto target = fields->target.lock();
    if (target && target->image && target->image->parent() != nullptr) {
        return true;
    }
    // Clears hasTarget too, so the next call returns at the first test.
    fields->setTarget(nullptr);
    return false;
}

}  // namespace app
