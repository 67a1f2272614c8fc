// The attack routine: phases, damage, the sweep, combos, moving in, counters and steps that are cut off.

#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "engine/physics/rigid_body.h"
#include "melee/melee_fighter/melee_fixture.h"

namespace QM_CombatSystem {
namespace {

using QM_CombatCore::FighterAction;

struct AttackTest : ::testing::Test, test::MeleeFixture {
    AttackData& jab = Blow();
    FighterCore* hero = nullptr;
    FighterCore* thug = nullptr;

    void SetUpFighters(eng::Vec3 thugAt = {0, 0, 0.75f}) {
        fists.attacks = {Single(jab)};
        hero = &MakeMelee("Hero", {0, 0, 0}, 0, kPlayerLayer, &fists);
        thug = &MakeMelee("Thug", thugAt, 180, kEnemyLayer, &fists);
        Frames(3);
        ASSERT_EQ(Melee(*hero).CurrentMeleeWeapon(), &fists);
    }
    void Attack(FighterCore* target) { Melee(*hero).TryToAttack(target, false, false, false, false); }
    bool AttackDone() {
        return StepUntil([&] { return Melee(*hero).AttackState == AttackStates::Idle; }, 3);
    }
};

TEST_F(AttackTest, ABlowPassesItsPhasesAndLandsOnceWithWeaponAndAttackDamage) {
    SetUpFighters();
    int ends = 0, hits = 0;
    Melee(*hero).OnEndAttack.Add([&] { ++ends; });
    Melee(*hero).OnAttackHit.Add([&](AttackData*, FighterCore*) { ++hits; });
    Attack(thug);
    EXPECT_EQ(hero->Action, FighterAction::Attacking);
    EXPECT_EQ(Melee(*hero).AttackState, AttackStates::Windup);
    EXPECT_EQ(thug->CurrAttacker.Get(), hero);
    bool sawImpact = false, sawCooldown = false;
    for (int i = 0; i < 60 && Melee(*hero).AttackState != AttackStates::Idle; ++i) {
        sawImpact |= Melee(*hero).AttackState == AttackStates::Impact;
        sawCooldown |= Melee(*hero).AttackState == AttackStates::Cooldown;
        Frame();
    }
    EXPECT_TRUE(sawImpact && sawCooldown);
    EXPECT_FLOAT_EQ(thug->Damagable->CurrentHealth(), 85);  // fists' 10 and the jab's 5
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(hero->Action, FighterAction::None);
    EXPECT_EQ(thug->CurrAttacker.Get(), nullptr);
    EXPECT_EQ(Melee(*hero).CurrAttack, nullptr);
}

TEST_F(AttackTest, TwoVictimsInReachOfAWideBlowAreEachHitOncePerWindow) {
    jab.canHitMultipleTargets = true;
    SetUpFighters({0.05f, 0, 0.75f});
    FighterCore& other = MakeMelee("Other", {0.25f, 0, 0.8f}, 180, kEnemyLayer, &fists);
    Frames(3);
    Attack(thug);
    ASSERT_TRUE(AttackDone());
    EXPECT_FLOAT_EQ(thug->Damagable->CurrentHealth(), 85);
    EXPECT_FLOAT_EQ(other.Damagable->CurrentHealth(), 85);
}

TEST_F(AttackTest, TheSweepFindsWhatTheHitboxPassedThroughSinceTheLastFrame) {
    SetUpFighters({0, 0, 3});
    eng::Object& pane = Create("Pane");
    pane.transform().SetPosition({0, 1.3f, 1.5f});
    pane.Add<eng::BoxCollider>().size = {1, 1, 0.05f};
    auto& health = pane.Add<QM_Core::Damagable>();
    MeleeFighter& m = Melee(*hero);
    m.CurrAttack = &jab;
    m.EnableActiveCollider(jab);
    ASSERT_TRUE(m.activeCollider);
    // The fist is now short of the pane; last frame it was as far beyond it.
    m.prevColliderPos = m.activeCollider->transform().TransformPoint(m.activeCollider->center) + eng::Vec3(0, 0, 2);
    m.HandleColliderSweep(nullptr);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 85);
    m.HandleColliderSweep(nullptr);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 85) << "one hit a window";
}

TEST_F(AttackTest, ACrateInReachTakesTheDamageAndIsPushedByHalfOfIt) {
    SetUpFighters({3, 0, 3});
    eng::Object& crate = Create("Crate");
    crate.transform().SetPosition({0.1f, 1.3f, 0.6f});
    crate.Add<eng::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
    auto& body = crate.Add<eng::RigidBody>();
    body.mass = 2;
    body.useGravity = false;
    auto& health = crate.Add<QM_Core::Damagable>();
    Attack(nullptr);
    ASSERT_TRUE(AttackDone());
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 85);
    EXPECT_GT(body.velocity().z, 1.0f) << "7.5 N s on 2 kg, along the fist";
}

TEST_F(AttackTest, PressesInImpactOrCooldownChainTheComboAndPressesInTheWindupAreIgnored) {
    AttackData& second = Blow(0.2f, 0.5f, &punch2);
    AttackContainer combo;
    combo.attackType = AttackType::Combo;
    combo.attacks.resize(2);
    combo.attacks[0].attack = &jab;
    combo.attacks[1].attack = &second;
    fists.attacks = {combo};
    hero = &MakeMelee("Hero", {0, 0, 0}, 0, kPlayerLayer, &fists);
    thug = &MakeMelee("Thug", {0, 0, 0.75f}, 180, kEnemyLayer, &fists);
    Frames(3);
    MeleeFighter& m = Melee(*hero);
    Attack(thug);
    Attack(thug);  // wind-up: ignored
    EXPECT_FALSE(m.doCombo);
    ASSERT_TRUE(StepUntil([&] { return m.AttackState == AttackStates::Impact; }, 1));
    Attack(thug);
    EXPECT_TRUE(m.doCombo);
    ASSERT_TRUE(StepUntil([&] { return m.CurrAttack == &second; }, 1.5));
    EXPECT_EQ(m.comboCount, 1);
    EXPECT_EQ(m.AttackState, AttackStates::Windup);
    ASSERT_TRUE(AttackDone());
    EXPECT_EQ(m.comboCount, 0);
    EXPECT_EQ(hero->Action, FighterAction::None);
}

TEST_F(AttackTest, AChargedStepThatIsFollowedRestartsTheComboAtItsFirstStep) {
    AttackData& heavy = Blow(0.2f, 0.5f, &punch2);
    AttackContainer combo;
    combo.attackType = AttackType::Combo;
    combo.attacks.resize(2);
    combo.attacks[0] = {&jab, true, &heavy};
    combo.attacks[1].attack = &jab;
    fists.attacks = {combo};
    hero = &MakeMelee("Hero", {0, 0, 0}, 0, kPlayerLayer, &fists);
    thug = &MakeMelee("Thug", {0, 0, 0.75f}, 180, kEnemyLayer, &fists);
    Frames(3);
    MeleeFighter& m = Melee(*hero);
    m.TryToAttack(thug, false, false, true, false);
    EXPECT_EQ(m.CurrAttack, &heavy);
    ASSERT_TRUE(StepUntil([&] { return m.AttackState == AttackStates::Impact; }, 1));
    Attack(thug);
    ASSERT_TRUE(StepUntil([&] { return m.CurrAttack == &jab; }, 1.5));
    EXPECT_EQ(m.comboCount, 0);
}

TEST_F(AttackTest, ALinearMoveEndsTheAttackerAtItsDistanceFromTheTarget) {
    jab.moveToTarget = true;
    jab.moveStartTime = 0;
    jab.moveEndTime = 0.4f;
    jab.distanceFromTarget = 0.75f;
    SetUpFighters({0, 0, 3});
    Attack(thug);
    EXPECT_TRUE(thug->StopMovement);
    ASSERT_TRUE(AttackDone());
    // The slide is spread over the frames of the move window, the last part of a frame short.
    const float gap = thug->transform().position().z - hero->transform().position().z;
    EXPECT_GT(gap, 0.74f);
    EXPECT_LT(gap, 1.0f);
    EXPECT_FALSE(thug->StopMovement);
}

TEST_F(AttackTest, TimeScaleZeroFreezesTheStepWithoutEndingIt) {
    SetUpFighters();
    Attack(thug);
    Frames(5);
    const float progress = Melee(*hero).AttackTimeNormalized;
    world.time().timeScale = 0;
    Frames(30);
    EXPECT_EQ(hero->Action, FighterAction::Attacking);
    EXPECT_FLOAT_EQ(Melee(*hero).AttackTimeNormalized, progress);
    world.time().timeScale = 1;
    ASSERT_TRUE(AttackDone());
    EXPECT_FLOAT_EQ(thug->Damagable->CurrentHealth(), 85);
}

TEST_F(AttackTest, AKillingBlowWithoutFinisherOrKnockDownPlaysNoSyncedReaction) {
    jab.overrideReaction = true;
    jab.isSyncedReaction = true;
    jab.reaction.animationClipInfo.clip = &flinch;
    SetUpFighters();
    thug->Damagable->SetCurrentHealth(10);
    Attack(thug);
    EXPECT_FALSE(hero->IsInSyncedAnimation);
    EXPECT_FALSE(thug->IsInSyncedAnimation);
    ASSERT_TRUE(AttackDone());
    EXPECT_TRUE(thug->IsDead);
}

TEST_F(AttackTest, AnAttackerTakenOutOfPlayMidStepLetsItsTargetGo) {
    jab.overrideReaction = true;
    jab.isSyncedReaction = true;
    jab.syncStartTime = 0.9f;
    jab.moveToTarget = true;
    jab.reaction.animationClipInfo.clip = &flinch;
    SetUpFighters({0, 0, 2});
    Attack(thug);
    Frames(4);
    ASSERT_TRUE(thug->IsInSyncedAnimation);
    ASSERT_TRUE(thug->IgnoreCollisions);
    hero->object().SetActive(false);
    EXPECT_FALSE(thug->IsInSyncedAnimation);
    EXPECT_FALSE(thug->IgnoreCollisions);
    EXPECT_FALSE(thug->IsBeingAttacked);
    EXPECT_FALSE(thug->StopMovement);
    hero->object().SetActive(true);
    Frames(2);
    EXPECT_EQ(hero->Action, FighterAction::None);
    EXPECT_EQ(Melee(*hero).AttackState, AttackStates::Idle);
    jab.isSyncedReaction = false;
    Attack(thug);
    EXPECT_EQ(hero->Action, FighterAction::Attacking);
}

TEST_F(AttackTest, ACounterWaitsForTheBlowItAnswersAndNoLongerOnceThatBlowIsCut) {
    AttackData& counter = Blow();
    jab.canBeCountered = true;
    jab.counterAttacks = {{&counter, 0.9f}};
    SetUpFighters();
    MeleeFighter& enemy = Melee(*thug);
    enemy.TryToAttack(hero, false, false, false, false);
    ASSERT_EQ(enemy.AttackState, AttackStates::Windup);
    int started = 0;
    Melee(*hero).OnAttack.Add([&](FighterCore*) { ++started; });
    Melee(*hero).TryToAttack(thug, false, true, false, false);
    ASSERT_EQ(hero->Action, FighterAction::Attacking);
    EXPECT_EQ(Melee(*hero).CurrAttack, &counter);
    EXPECT_EQ(started, 0) << "waits for 0.9 of the incoming blow";
    Frames(3);
    EXPECT_EQ(started, 0);
    thug->TakeHit(Hit(1), nullptr);  // the incoming blow is cut short
    ASSERT_TRUE(StepUntil([&] { return started == 1; }, 0.5));
    EXPECT_FLOAT_EQ(Melee(*hero).attackStartDelay, 0);
}

}  // namespace
}  // namespace QM_CombatSystem
