/*
 * Runs the attack state on a melee fighter to check that a combo is played to its end or cut off
 * by a hit. The fixture gives both fighters the same fists, counts the thug's attacks in `steps`
 * through OnAttack, and runs a few frames before it sets the thug's target. The tests then switch
 * the AI into Attack by hand and watch the fighter's attack phase and the AI's state.
 */
#include "melee/ai/attack_state.h"

#include <gtest/gtest.h>

#include "melee/ai/combat_ai_controller.h"
#include "melee/ai/combat_ai_manager.h"
#include "melee/ai/combat_movement_state.h"
#include "melee/ai/dead_state.h"
#include "melee/ai/getting_hit_state.h"
#include "melee/ai/idle_state.h"
#include "melee/melee_fighter/melee_fixture.h"

namespace QM_CombatSystem {
namespace {

using QM_CombatCore::AIStates;
using QM_CombatCore::CombatAIController;

// A thug with a brain and a three-step combo of fists, facing the hero at arm's length.
struct AttackStateTest : ::testing::Test, test::MeleeFixture {
    FighterCore* hero = nullptr;
    FighterCore* thug = nullptr;
    CombatAIController* ai = nullptr;
    int steps = 0;

    AttackStateTest() {
        AttackContainer combo;
        combo.attackType = AttackType::Combo;
        combo.attacks.resize(3);
        for (auto& slot : combo.attacks)
            slot.attack = &Blow();
        fists.attacks = {combo};
        hero = &MakeMelee("Hero", {0, 0, 0}, 0, kPlayerLayer, &fists);
        hero->isPlayer = true;
        thug = &MakeMelee("Thug", {0, 0, 0.75f}, 180, kEnemyLayer, &fists);
        eng::Object& o = thug->object();
        world.Destroy(*o.Get<test::DeltaMover>());  // the brain moves the body by root motion
        ai = &o.Add<CombatAIController>();
        o.Add<QM_CombatCore::IdleState>();
        o.Add<QM_CombatCore::GettingHitState>();
        o.Add<QM_CombatCore::DeadState>();
        o.Add<CombatMovementState>();
        o.Add<AttackState>();
        auto& registry = Create("Registry").Add<QM_CombatCore::CombatAIManager>();
        registry.player.Reset(hero);
        // Called for each step of the combo, so a count of three means that the whole combo was
        // thrown.
        Melee(*thug).OnAttack.Add([this](FighterCore*) { ++steps; });
        Frames(3);
        thug->SetTarget(hero);
    }
};

TEST_F(AttackStateTest, ACombosStepsAreAskedForOneByOneAndTheAIGoesBackToCombatMovement) {
    ai->ChangeState(AIStates::Attack);
    // The AI has to leave Attack by itself; 6 is only the limit on the wait.
    ASSERT_TRUE(StepUntil([&] { return !ai->IsInState(AIStates::Attack); }, 6));
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(ai->IsInState(AIStates::CombatMovement));
    EXPECT_FALSE(ai->Get<AttackState>()->isAttacking);
    EXPECT_EQ(Melee(*thug).AttackState, AttackStates::Idle);
}

TEST_F(AttackStateTest, AHitMidComboAsksForNoFurtherStep) {
    ai->ChangeState(AIStates::Attack);
    // The hit has to land during the first blow's impact, before a second step is asked for.
    ASSERT_TRUE(StepUntil([&] { return steps == 1 && Melee(*thug).AttackState == AttackStates::Impact; }, 2));
    thug->TakeHit(Hit(5), hero);
    EXPECT_TRUE(ai->IsInState(AIStates::GettingHit));
    // Long enough for further steps to show up if the state still asked for them.
    Step(3.0);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(ai->Get<AttackState>()->isAttacking);
    EXPECT_FALSE(ai->IsInState(AIStates::Attack));
}

}  // namespace
}  // namespace QM_CombatSystem
