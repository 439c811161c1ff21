// The game-object template: both damage variants, target following, the weapons list and the
// objects record's weapons field.
#include <gtest/gtest.h>

#include "harness.hpp"
#include "objects/loader.hpp"
#include "objects/weapons/list.hpp"

namespace app::test {
namespace {

// Joins the plain instance with the damage, shield and target fields, which a Box lacks. The tests
// use that difference to reach the case without fields.
class Fighter : public Instance, public GameObjectFields {
  public:
    using Instance::Instance;
};

// A prototype of instances carrying the template, shown in display level 3.
class FighterPrototype : public Prototype {
  public:
    FighterPrototype() : Prototype("fighter") {}
    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& /*options*/) const override {
        auto fighter = std::make_shared<Fighter>(seed, name);
        fighter->shield = 4;
        // Creates an empty list of pending damage. That is not the same as having no list: without
        // one, checkDamage leaves the instance alone.
        fighter->damage.emplace();
        fighter->team = 1;
        fighter->weaponobject = true;
        fighter->image = scene.services().engine.display().newRect(
            nullptr, static_cast<float>(seed.startx), static_cast<float>(seed.starty), 10, 10);
        scene.bins().addToBin("actors", fighter);
        scene.bins().addToDisplayLevel("displaylevel3", *fighter);
        return fighter;
    }
};

struct Arena {
    Arena() : h("gameobject") { h.director->changeScene("scenes.alpha"); }
    std::shared_ptr<Fighter> make() {
        // The cast holds because this prototype makes nothing but Fighters.
        return std::static_pointer_cast<Fighter>(
            h.scene()->transforms().loadInstance(prototype, 100, 100, Options::object()));
    }
    // Alive means still listed in the actors bin. The tests keep their own pointers, so a removed
    // fighter can still be read, for example for its final shield.
    bool alive(const InstancePtr& instance) const {
        return h.bins().bin("actors").contains(instance->id);
    }
    Harness h;
    FighterPrototype prototype;
};

// Builds an entry of plain numbers. Entries may also hold a weak pointer to the source of the
// damage, as the cases below do.
DamageEntry amounts(std::initializer_list<double> values) {
    DamageEntry entry;
    for (double v : values) {
        entry.emplace_back(v);
    }
    return entry;
}

// Sum subtracts all numbers, passes over sources and removes below 0: 4 - 2 - 3 = -1 goes, 4 - 1 -
// 3 = 0 stays. SecondElement takes the second value of each entry and removes at exactly 0: 4 - 1
// - 3 = 0 goes, 4 - 5 = -1 stays. With nothing pending, Sum still checks the shield and
// SecondElement does not.
TEST(GameObject, DamageVariants) {
    struct Case {
        const char* what;
        DamageVariant variant;
        double shield;
        std::vector<DamageEntry> damage;
        double shieldAfter;
        bool removed;
    };
    Arena a;
    const auto source = a.make();
    const DamageEntry fromSource4 = {std::weak_ptr<Instance>(source), 4.0};
    const DamageEntry fromSource5 = {std::weak_ptr<Instance>(source), 5.0};
    const std::vector<Case> cases = {
        {"sum past 0 removes", DamageVariant::Sum, 4, {amounts({2, 3})}, -1, true},
        {"sum to exactly 0 keeps", DamageVariant::Sum, 4, {amounts({1}), amounts({3})}, 0, false},
        {"sum: no damage, shield already below 0, removes", DamageVariant::Sum, -1, {}, -1, true},
        {"sum skips sources", DamageVariant::Sum, 4, {fromSource4}, 0, false},
        {"second element to exactly 0 removes",
         DamageVariant::SecondElement,
         4,
         {fromSource4},
         0,
         true},
        {"second element below 0 keeps", DamageVariant::SecondElement, 4, {fromSource5}, -1, false},
        {"second element: nothing pending does nothing",
         DamageVariant::SecondElement,
         0,
         {},
         0,
         false},
        {"second element ignores the first",
         DamageVariant::SecondElement,
         4,
         {amounts({3, 1}), amounts({9, 3})},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fighter = a.make();
        // Held separately, so that it can still be asked whether it is on stage after the fighter
        // has been removed.
        const platform::DisplayObjectPtr image = fighter->image;
        fighter->shield = c.shield;
        *fighter->damage = c.damage;
        checkDamage(c.variant, a.h.bins(), fighter);
        EXPECT_EQ(fighter->shield, c.shieldAfter);
        EXPECT_TRUE(fighter->damage->empty());
        EXPECT_EQ(!a.alive(fighter), c.removed);
        EXPECT_EQ(image->isOnStage(), !c.removed) << "off screen with it";
    }
}

// The first call takes the shield from 4 to 1 and empties the list. If the entry were counted
// again, the second call would reach -2 and remove the fighter.
TEST(GameObject, DamageIsAppliedOnceAndNeedsTheField) {
    Arena a;
    const auto fighter = a.make();
    fighter->damage->push_back(amounts({3}));
    checkDamage(DamageVariant::Sum, a.h.bins(), fighter);
    checkDamage(DamageVariant::Sum, a.h.bins(), fighter);
    EXPECT_EQ(fighter->shield, 1);
    EXPECT_TRUE(a.alive(fighter));

    fighter->damage.reset();
    // Low enough for the sum variant to remove the fighter if the field were there, so its
    // survival comes from the missing list.
    fighter->shield = -5;
    checkDamage(DamageVariant::Sum, a.h.bins(), fighter);
    EXPECT_TRUE(a.alive(fighter)) << "no damage field: nothing happens";
    // A Box has no game-object fields at all; the call has to pass over it quietly.
    checkDamage(DamageVariant::Sum, a.h.bins(), a.h.scene()->makeBox(0, 0));
}

// The test keeps its pointer to the prey, so the target counts as gone because it was removed, not
// because it was destroyed. The first check that notices this also clears hasTarget, and later
// checks stay false.
TEST(GameObject, CheckTargetDropsATargetThatIsGone) {
    Arena a;
    const auto hunter = a.make();
    EXPECT_FALSE(checkTarget(*hunter));
    const auto prey = a.make();
    hunter->setTarget(prey);
    EXPECT_TRUE(checkTarget(*hunter));
    a.h.bins().removeItem(prey);
    EXPECT_FALSE(checkTarget(*hunter));
    EXPECT_FALSE(hunter->hasTarget);
    EXPECT_FALSE(checkTarget(*hunter));
}

// A shield of 4 hit by 4 is left at exactly 0 and stays, which the second-element variant would
// have removed. Another 0.5 takes it to -0.5 and out.
TEST(GameObject, WeaponsListUsesTheSumVariantAndTheRecordHoldsNoList) {
    Arena a;
    WeaponsList list(*a.h.scene());
    EXPECT_EQ(list.name(), kWeaponsListName);
    EXPECT_EQ(&list.parent(), a.h.scene());
    EXPECT_EQ(list.size(), 0u);
    const auto fighter = a.make();
    fighter->damage->push_back(amounts({4}));
    list.checkDamage(fighter);
    EXPECT_TRUE(a.alive(fighter)) << "the sum variant keeps a shield of exactly 0";
    fighter->damage->push_back(amounts({0.5}));
    list.checkDamage(fighter);
    EXPECT_FALSE(a.alive(fighter));

    ObjectsRecord record(*a.h.scene());
    EXPECT_EQ(record.weapons, nullptr);
    record.weapons = std::make_shared<WeaponsList>(*a.h.scene());
    record.clean();
    EXPECT_EQ(record.weapons, nullptr);
}

}  // namespace
}  // namespace app::test
