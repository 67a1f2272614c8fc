/*
 * Exercises the AI controller: sight, registry lists, state changes, reactions to attacks and
 * damage, alerts and root motion. Tests make AIs on the shared ground, run two or three frames so
 * that they start and register, and then drive the controller or its fighter directly. Several
 * clear defaultWeapon to keep an AI from searching for targets by itself, so that its state
 * changes only through what the test does. Chances are set to 0 or 100 to make random choices
 * certain.
 */
#include "melee/ai/combat_ai_controller.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "melee/ai/ai_fixture.h"
#include "melee/ai/combat_ai_lookup.h"
#include "support/log_capture.h"

namespace QM_CombatCore {
namespace {

struct ControllerTest : ::testing::Test, test::AIFixture {};

TEST_F(ControllerTest, SeesWithinHalfItsFieldOfViewAndNotThroughWalls) {
    CombatAIController& ai = MakeAI("Guard", {0, 0, 0});
    Frames(3);
    struct Case {
        const char* name;
        eng::Vec3 at;
        bool wall;
        bool seen;
    };
    // The AI faces +z, so abeam is exactly 90 degrees off and still counts as seen; (6, 0, -0.5)
    // is about 94.8 degrees off and doesn't.
    for (const Case& c :
         {Case{"ahead", {0, 0, 6}, false, true}, Case{"exactly abeam", {6, 0, 0}, false, true},
          Case{"behind the line", {6, 0, -0.5f}, false, false}, Case{"behind a wall", {0, 0, 6}, true, false}}) {
        SCOPED_TRACE(c.name);
        player->transform().SetPosition(c.at);
        // The wall spans y -0.5 to 2.5 at z = 3, right across the ray from the AI to a target 6
        // ahead.
        eng::BoxCollider* wall = c.wall ? &Ground({0, 1, 3}, {4, 3, 0.3f}) : nullptr;
        ai.Fighter->TargetsInRange.clear();
        See(ai, *player);
        EXPECT_EQ(ai.FindTarget(), c.seen ? player : nullptr);
        if (wall) world.Destroy(wall->object());
        Frame();
    }
}

TEST_F(ControllerTest, AimsLowerAtATargetInCover) {
    CombatAIController& ai = MakeAI("Guard", {0, 0, 0});
    Frames(2);
    // The player stands at y = 0, so these are heights above the feet: 1.5 upright and 1.0 in
    // cover. The ray starts 1.3 above the AI's own feet.
    EXPECT_FLOAT_EQ(ai.GetDetectionRayTarget(player).y, 1.5f);
    player->animator->SetBool("CoverMode", true);
    EXPECT_FLOAT_EQ(ai.GetDetectionRayTarget(player).y, 1.0f);
    EXPECT_FLOAT_EQ(ai.GetDetectionRayOrigin().y - ai.transform().position().y, 1.3f);
}

TEST_F(ControllerTest, RegistersByTypeMovesWhenTheTypeChangesAndLeavesBothListsOnDeath) {
    CombatAIController& brawler = MakeAI("Brawler", {0, 0, 0});
    CombatAIController& gunman = MakeAI("Gunman", {3, 0, 0});
    // Set before the first frames, because the AI is put on a list by its type then.
    gunman.aiCombatType = AICombatType::Ranged;
    Frames(2);
    EXPECT_TRUE(Listed(registry->MeleeAIList, brawler));
    EXPECT_TRUE(Listed(registry->RangedAIList, gunman));
    EXPECT_EQ(CombatAILookup::Get(gunman.Fighter.Get()), &gunman);

    // A loadout turns the gunman into a brawler: the director must know him.
    gunman.SetAICombatType(AICombatType::Melee);
    EXPECT_TRUE(Listed(registry->MeleeAIList, gunman));
    EXPECT_FALSE(Listed(registry->RangedAIList, gunman));

    gunman.Fighter->TakeHit(Hit(500), player);
    Frame();
    EXPECT_TRUE(gunman.IsInState(AIStates::Dead));
    EXPECT_FALSE(Listed(registry->MeleeAIList, gunman));
    EXPECT_FALSE(Listed(registry->RangedAIList, gunman));
    // Disabling a living AI takes it off its list as well, with no frame in between.
    brawler.SetEnabled(false);
    EXPECT_FALSE(Listed(registry->MeleeAIList, brawler));
}

TEST_F(ControllerTest, AStateWithNoComponentIsRefusedAndLogged) {
    CombatAIController& ai = MakeAI("Guard", {0, 0, 0});
    Frames(2);
    int changes = 0;
    ai.OnStateChanged.Add([&](AIStates) { ++changes; });
    eng::test::LogCapture log;
    // The refusal must leave nothing behind but the log entry: the same state, no OnStateChanged
    // call, and an error that names the state.
    ai.ChangeState(AIStates::Flank);
    EXPECT_EQ(ai.CurrentState(), AIStates::Idle);
    EXPECT_TRUE(ai.IsInState(AIStates::Idle));
    EXPECT_EQ(changes, 0);
    EXPECT_NE(log.Errors().find("Flank"), std::string::npos);
}

TEST_F(ControllerTest, HitsStunMeleeAIsOnlyWhenUnblockedAndKillingHitsKillEveryKind) {
    struct Case {
        const char* name;
        AICombatType type;
        bool blocked;
        float damage;
        AIStates after;
    };
    // Damage of 10 wounds and 500 kills. Only the unblocked melee wound stuns; the blocked and the
    // ranged ones leave the AI idle, and death doesn't depend on the type.
    for (const Case& c : {Case{"melee", AICombatType::Melee, false, 10, AIStates::GettingHit},
                          Case{"blocked", AICombatType::Melee, true, 10, AIStates::Idle},
                          Case{"ranged", AICombatType::Ranged, false, 10, AIStates::Idle},
                          Case{"melee killed", AICombatType::Melee, false, 500, AIStates::Dead},
                          Case{"ranged killed", AICombatType::Ranged, false, 500, AIStates::Dead}}) {
        SCOPED_TRACE(c.name);
        CombatAIController& ai = MakeAI(c.name, {0, 0, 0});
        ai.aiCombatType = c.type;
        ai.Get<FighterCore>()->defaultWeapon = nullptr;  // nothing held: the idle state looks for no one
        Frames(2);
        CombatHitData hit = Hit(c.damage);
        hit.WillBeBlocked = c.blocked;
        ai.Fighter->TakeHit(hit, player);
        EXPECT_EQ(ai.CurrentState(), c.after);
        if (c.after != AIStates::Dead) {
            EXPECT_EQ(ai.Fighter->Target(), player);  // the attacker became the target
        }
        world.Destroy(ai.object());
        Frame();
    }
}

TEST_F(ControllerTest, DamageThatKillsOutsideAHitStillTakesTheAIOutOfTheFight) {
    // Helicopter bullets and shots at a non-target reach the health directly, with no hit for the brain to see.
    CombatAIController& ai = MakeAI("Gunman", {0, 0, 0});
    Frames(2);
    // Goes past TakeHit and names no attacker; the frames after it give the AI time to notice the
    // death.
    ai.Fighter->Damagable->TakeDamage(500, QM_Core::HitType::Ranged, nullptr);
    Frames(2);
    EXPECT_TRUE(ai.Fighter->IsDead);
    EXPECT_TRUE(ai.IsInState(AIStates::Dead));
    EXPECT_FALSE(ai.NavAgent->enabled());
    EXPECT_FALSE(Listed(registry->MeleeAIList, ai));
}

TEST_F(ControllerTest, BlocksAndDodgesByChanceOnlyWhenArmedAndNotAttacking) {
    CombatAIController& ai = MakeAI("Guard", {0, 0, 0});
    ai.Get<FighterCore>()->CanDodge = true;
    ai.Get<FighterCore>()->dodgeData.clipInfo.clip = &dodgeClip;
    Frames(3);
    ai.Fighter->SetTarget(player);

    ai.chanceForBlockingAttack = 0;
    ai.Fighter->BeingAttacked(player);
    EXPECT_FALSE(ai.Fighter->IsBlocking());
    ai.chanceForBlockingAttack = 100;
    ai.Fighter->BeingAttacked(player);
    EXPECT_TRUE(ai.Fighter->IsBlocking());
    EXPECT_GE(ai.blockingTimer, 1);
    EXPECT_LE(ai.blockingTimer, 2);
    // The block lasts between 1 and 2 seconds, so 2.1 outlasts the longest.
    Step(2.1);
    EXPECT_FALSE(ai.Fighter->IsBlocking());  // the chosen block runs out

    ai.chanceForBlockingAttack = 0;
    ai.chanceForDodgingAttack = 100;
    // Even a certain dodge is refused while attacking; the same call succeeds once the AI is back
    // in CombatMovement.
    ai.ChangeState(AIStates::Attack);
    ai.Fighter->BeingAttacked(player);
    EXPECT_NE(ai.Fighter->Action, FighterAction::Dodging);
    ai.ChangeState(AIStates::CombatMovement);
    ai.Fighter->BeingAttacked(player);
    EXPECT_EQ(ai.Fighter->Action, FighterAction::Dodging);
    auto* attack = ai.Get<test::AttackStandIn>();
    // The forced switch to Attack above has already been counted, so the check compares with this
    // number instead of expecting 1.
    const int before = attack->entries;
    Step(1.0);
    EXPECT_EQ(attack->entries, before + 1);  // the dodge ends in an attack
    EXPECT_TRUE(ai.IsInState(AIStates::Attack));

    ai.Fighter->itemEquipper->UnEquipItem(false, false);
    Frames(3);
    // Both chances now stand at 100, yet without a weapon the AI neither blocks nor dodges.
    ai.chanceForBlockingAttack = 100;
    ai.ChangeState(AIStates::CombatMovement);
    ai.Fighter->BeingAttacked(player);
    EXPECT_FALSE(ai.Fighter->IsBlocking());
    EXPECT_NE(ai.Fighter->Action, FighterAction::Dodging);
}

TEST_F(ControllerTest, AlliesWithoutATargetJoinHalfASecondLater) {
    CombatAIController& ai = MakeAI("Guard", {0, 0, 0});
    // Near is about 4.5 away and Far 12, so the alert reaches the one and not the other. Busy is
    // as close as Near but already has a target, which the alert must not replace.
    CombatAIController& near = MakeAI("Near", {4, 0, 2});
    CombatAIController& busy = MakeAI("Busy", {-4, 0, 2});
    CombatAIController& far = MakeAI("Far", {12, 0, 0});
    for (CombatAIController* a : {&ai, &near, &busy, &far})
        a->Get<FighterCore>()->defaultWeapon = nullptr;  // they stand; no idle search
    FighterCore& other = MakeFighter("Other");
    Frames(2);
    busy.Fighter->SetTarget(&other);
    ai.Fighter->SetTarget(player);
    ai.AlertNearbyAllies();
    Step(0.4);
    EXPECT_EQ(near.Fighter->Target(), nullptr);
    Step(0.15);
    EXPECT_EQ(near.Fighter->Target(), player);
    EXPECT_TRUE(near.IsInState(AIStates::CombatMovement));
    EXPECT_EQ(busy.Fighter->Target(), &other);
    EXPECT_EQ(far.Fighter->Target(), nullptr);
}

TEST_F(ControllerTest, RefreshesTheDistanceOnceASecondAndRunsNoStateWhileBusy) {
    CombatAIController& ai = MakeAI("Guard", {0, 0, 0});
    ai.Get<FighterCore>()->defaultWeapon = nullptr;
    Frames(2);
    ai.Fighter->SetTarget(player);
    // Just past one refresh. The player's move to 5 goes unnoticed for another 0.5 and is picked
    // up at the next refresh, within the further 0.6.
    Step(1.05);
    EXPECT_NEAR(ai.DistanceToTarget, 10, 0.01f);
    player->transform().SetPosition({0, 0, 5});
    Step(0.5);
    EXPECT_NEAR(ai.DistanceToTarget, 10, 0.01f);
    Step(0.6);
    EXPECT_NEAR(ai.DistanceToTarget, 5, 0.01f);

    // Starts at 1 so that the fall to under 0.05 shows the value being brought down while the
    // state is held back.
    ai.Animator->SetFloat("moveAmount", 1);
    ai.Fighter->SetAction(FighterAction::Attacking);
    ai.ChangeState(AIStates::CombatMovement);
    const float waitedBefore = ai.CombatMovementTimer;
    Step(1.0);
    EXPECT_FLOAT_EQ(ai.CombatMovementTimer, waitedBefore);  // combat movement did not run
    EXPECT_LT(ai.Animator->GetFloat("moveAmount"), 0.05f);
}

TEST_F(ControllerTest, RootMotionMovesTheBodyButNotOverADrop) {
    eng::Clip& lunge = AddClip(eng::test::ReachClip("Lunge", 1.0f, {0, 0, 1}));
    struct Case {
        const char* name;
        eng::Vec3 start;
        uint32_t ground;
        bool moves;
    };
    // The ground ends at z = 20, so the second case starts 0.4 from the edge, facing it, and is
    // held before it gets there. With a mask of 0 no layer counts as ground, so the third case
    // stays still even in the middle of the square.
    for (const Case& c : {Case{"on the ground", {0, 0, 0}, 1, true}, Case{"at the edge", {0, 0, 19.6f}, 1, false},
                          Case{"on ground it does not count", {0, 0, 0}, 0, false}}) {
        SCOPED_TRACE(c.name);
        CombatAIController& ai = MakeAI(c.name, c.start);
        ai.obstacleMask = c.ground;
        ai.Get<FighterCore>()->defaultWeapon = nullptr;
        Frames(2);
        // Being busy keeps the states from running, so the travel measured comes from the clip's
        // root motion.
        ai.Fighter->SetAction(FighterAction::Attacking);
        ai.Fighter->animGraph->Crossfade(&lunge, nullptr, true, QM_Core::Mask::Null, false, 0.1f, 0.1f, 1);
        Step(0.7);
        const float travelled = eng::Distance(ai.transform().position(), c.start);
        if (c.moves)
            EXPECT_GT(travelled, 0.5f);
        else
            EXPECT_LT(travelled, 0.05f);
        world.Destroy(ai.object());
        Frame();
    }
}

}  // namespace
}  // namespace QM_CombatCore
