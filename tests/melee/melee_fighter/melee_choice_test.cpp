// Which entry of the held weapon a request plays, and which requests start, queue or are dropped.

#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "melee/melee_fighter/melee_fixture.h"

namespace QM_CombatSystem {
namespace {

// Both fighters hold one fist weapon whose six entries overlap, so health, awareness and lying
// down must decide where distance alone would leave several entries open. The hero stands at the
// origin facing the thug one metre ahead, and the thug faces back.
struct MeleeChoiceTest : ::testing::Test, test::MeleeFixture {
    AttackData& near = Blow();
    AttackData& far = Blow();
    AttackData& weak = Blow();
    AttackData& finisher = Blow();
    AttackData& stealth = Blow();
    AttackData& ground = Blow();
    FighterCore* hero = nullptr;
    FighterCore* thug = nullptr;

    MeleeChoiceTest() {
        finisher.isFinisher = true;
        // The order counts: the fallback row expects the first plain entry, and a later test looks
        // at index 2. Near covers 0 to 2 m and far 2 to 4 m, both with the default threshold of
        // 100.
        fists.attacks = {Single(near, 0, 2),
                         Single(far, 2, 4),
                         Single(weak, 0, 4, 50),
                         Single(finisher, 0, 4, 20),
                         Single(stealth, 0, 4, 100, AttackType::Stealth),
                         Single(ground, 0, 4, 100, AttackType::GroundAttack)};
        hero = &MakeMelee("Hero", {0, 0, 0}, 0, kPlayerLayer, &fists);
        thug = &MakeMelee("Thug", {0, 0, 1}, 180, kEnemyLayer, &fists);
        // Gives the fighters time to take up their default weapon; the reach and the colliders are
        // read after this.
        Frames(3);
    }
    // Asks for a plain attack without starting it, so the same pair can serve row after row. Null
    // stands for a refusal or an empty list.
    AttackData* Chosen() {
        MeleeFighter& m = Melee(*hero);
        if (!m.ChooseAttacks(thug, 0, false, false, false) || m.CurrAttacksList.empty()) return nullptr;
        return m.CurrAttacksList.front().attack;
    }
};

TEST_F(MeleeChoiceTest, TheEntryFollowsDistanceHealthAndTheTargetsState) {
    struct Case {
        const char* name;
        float distance, health;
        bool targetHasTarget, knockedDown;
        AttackData* expected;
    };
    const Case cases[] = {
        {"near, full health", 1, 100, true, false, &near},
        {"far, full health", 3, 100, true, false, &far},
        {"wounded: the lowest threshold that fits", 1, 40, true, false, &weak},
        {"nearly dead: a finisher is always preferred", 3, 15, true, false, &finisher},
        {"unaware of the attacker: the stealth entry", 1, 100, false, false, &stealth},
        {"lying: the ground attack", 1, 100, true, true, &ground},
        {"out of every range: the first plain entry", 9, 100, true, false, &near},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets all four conditions, so nothing carries over from the row before. At 1 m
        // with 40 health, near (100) and weak (50) both fit and 50 is the lower threshold; at 15
        // health the finisher's 20 fits too and wins.
        thug->transform().SetPosition({0, 0, c.distance});
        thug->Damagable->SetCurrentHealth(c.health);
        thug->SetTarget(c.targetHasTarget ? hero : nullptr);
        thug->IsKnockedDown = c.knockedDown;
        EXPECT_EQ(Chosen(), c.expected);
    }
}

TEST_F(MeleeChoiceTest, EquippingPointsStepsAtTheirEntriesAndSetsTheReach) {
    for (AttackContainer& entry : fists.attacks)
        EXPECT_EQ(entry.attack.Container, &entry);
    // Run again on a list already in place: the step must still point at its own entry.
    fists.InIt();
    EXPECT_EQ(fists.attacks[2].attack.Container, &fists.attacks[2]);
    // The largest maxDistance of the six entries; near stops at 2.
    EXPECT_FLOAT_EQ(hero->MaxAttackRange, 4);
    EXPECT_TRUE(Melee(*hero).CurrentMeleeWeaponObject()->object().CompareTag("Hitbox"));
    EXPECT_TRUE(Melee(*hero).rightHandCollider);
    EXPECT_TRUE(Melee(*hero).leftHandCollider);
    EXPECT_FALSE(Melee(*hero).rightFootCollider);

    AttackContainer combo;
    combo.attackType = AttackType::Combo;
    EXPECT_TRUE(combo.AttackSlots().empty());
    combo.attacks.resize(2);
    EXPECT_EQ(combo.AttackSlots().size(), 2u);
    combo.attackType = AttackType::GroundAttack;
    EXPECT_EQ(combo.AttackSlots().size(), 1u) << "any other kind plays its one step";
}

TEST_F(MeleeChoiceTest, ATargetTooFarAboveOrBelowIsNeitherAttackedNorTaken) {
    // About 1.8 m away in a straight line, so still inside near's 0 to 2 m: the 1.5 m of height is
    // what rules him out.
    thug->transform().SetPosition({0, 1.5f, 1});
    Melee(*hero).TryToAttack(thug, false, false, false, false);
    EXPECT_EQ(hero->Action, QM_CombatCore::FighterAction::None);
    EXPECT_EQ(hero->Target(), nullptr);
}

TEST_F(MeleeChoiceTest, ACounterNeedsAnIncomingCounterableBlowAndNeverKillsWithoutAFinisher) {
    AttackData& counter = Blow();
    near.canBeCountered = true;
    // The answering blow and its start delay, read back below as attackStartDelay.
    near.counterAttacks = {{&counter, 0.3f}};
    MeleeFighter& m = Melee(*hero);
    EXPECT_FALSE(m.ChooseAttacks(thug, 0, false, true, false)) << "nothing is coming in";

    hero->SetTarget(thug);  // aware of him, so the thug's near blow is chosen rather than his stealth entry
    Melee(*thug).TryToAttack(hero, false, false, false, false);
    ASSERT_EQ(Melee(*thug).CurrAttack, &near);
    ASSERT_EQ(hero->CurrAttacker.Get(), thug);
    hero->isPlayer = true;  // the player's fighter is never marked as being attacked; the counter still works
    EXPECT_TRUE(m.ChooseAttacks(thug, 0, false, true, false));
    ASSERT_EQ(m.CurrAttacksList.size(), 1u);
    EXPECT_EQ(m.CurrAttacksList[0].attack, &counter);
    EXPECT_FLOAT_EQ(m.attackStartDelay, 0.3f);

    // The fists' Damage is 10, more than the 5 left, and the counter is no finisher. The list must
    // also lose the counter chosen just before.
    thug->Damagable->SetCurrentHealth(5);
    EXPECT_FALSE(m.ChooseAttacks(thug, 0, false, true, false)) << "a plain counter would kill";
    EXPECT_TRUE(m.CurrAttacksList.empty());
}

}  // namespace
}  // namespace QM_CombatSystem
