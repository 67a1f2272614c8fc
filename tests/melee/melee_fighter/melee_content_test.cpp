// Every blow of the shipped melee weapons, played on the test skeleton against a fighter where its entry would be
// chosen: each one must really land.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/damage/damagable.h"
#include "engine/data/content_library.h"
#include "melee/melee_fighter/melee_fixture.h"

namespace QM_CombatSystem {
namespace {

// Takes its weapons from the real content folder and builds a fresh pair of fighters for each
// blow, so damage or a changed position cannot carry over to the next.
struct ShippedBlowsTest : ::testing::Test, test::MeleeFixture {
    eng::ContentLibrary* library = nullptr;

    ShippedBlowsTest() {
        auto content = std::make_unique<eng::ContentLibrary>(
            world, eng::ContentLibrary::FindContentFolder(std::filesystem::current_path()));
        // The raw pointer is taken before the move; from then on the world owns the library, and
        // the pointer is good while the module stays there.
        library = content.get();
        world.AddModule(std::move(content));  // held weapons are made from their templates
    }
    // Runs before the fixture's members and bases go, so the scene is torn down while they still
    // exist.
    ~ShippedBlowsTest() override { world.UnloadScene(); }

    /// How far off an entry's blow is thrown from: where it would be chosen, and within its lunge.
    static float DistanceFor(const AttackContainer& entry, const AttackData& attack) {
        if (!attack.moveToTarget) return 0.9f;
        // An entry from 0 m gives 1.6 m, one from 2 m gives 2.5 m.
        return std::max(entry.minDistance + 0.5f, 1.6f);
    }

    void Play(MeleeWeapon& weapon, const AttackContainer& entry, const AttackSlot& slot, AttackData& attack,
              bool charged) {
        SCOPED_TRACE(attack.path());
        FighterCore& hero = MakeMelee("Hero", {0, 0, 0}, 0, kPlayerLayer, &weapon);
        FighterCore& thug = MakeMelee("Thug", {0, 0, DistanceFor(entry, attack)}, 180, kEnemyLayer, &fists);
        Frames(40);  // an equip clip included
        MeleeFighter& m = Melee(hero);
        ASSERT_EQ(m.CurrentMeleeWeapon(), &weapon);
        thug.IsKnockedDown = entry.attackType == AttackType::GroundAttack;
        thug.SetTarget(&hero);
        hero.SetTarget(&thug);
        // Sets the list by hand instead of through ChooseAttacks, which would pick by distance and
        // health and leave other entries unplayed.
        m.CurrAttacksList = {slot};
        m.comboCount = 0;
        m.isChargedInput = charged;
        m.StartRoutine(m.Attack(eng::Ref<FighterCore>(thug)));
        // No frame runs in between: the routine must set CurrAttack before its first wait.
        ASSERT_EQ(m.CurrAttack, &attack);
        ASSERT_TRUE(StepUntil([&] { return m.AttackState == AttackStates::Idle; }, 3));
        EXPECT_LT(thug.Damagable->CurrentHealth(), 100) << "the blow missed";
        world.Destroy(hero.object());
        world.Destroy(thug.object());
        Frames(2);
    }
};

TEST_F(ShippedBlowsTest, EveryBlowOfTheFistsAndTheBatLands) {
    for (const char* path : {"melee/melee_fighter/weapons/Fists", "melee/melee_fighter/weapons/Bat"}) {
        auto* weapon = library->Load<MeleeWeapon>(path);
        ASSERT_TRUE(weapon) << path;
        // Points each step at its entry before the slots are handed to a fighter.
        weapon->InIt();
        for (auto* list : {&weapon->attacks, &weapon->heavyAttacks, &weapon->specialAttacks})
            for (const AttackContainer& entry : *list)
                for (const AttackSlot& slot : entry.AttackSlots()) {
                    Play(*weapon, entry, slot, *slot.attack, false);
                    if (slot.canBeCharged && slot.chargedAttack) Play(*weapon, entry, slot, *slot.chargedAttack, true);
                }
        for (const AttackContainer& entry : weapon->attacks)
            for (const AttackSlot& slot : entry.AttackSlots())
                for (const CounterAttack& counter : slot.attack->counterAttacks) {
                    // A counter is stored as a blow without a slot, so it gets one here and is
                    // played as an ordinary attack, from the distance of the entry it answers.
                    AttackSlot answer;
                    answer.attack = counter.counterAttack;
                    Play(*weapon, entry, answer, *counter.counterAttack, false);
                }
    }
}

}  // namespace
}  // namespace QM_CombatSystem
