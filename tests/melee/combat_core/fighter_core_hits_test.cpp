/*
 * Follows a hit on a fighter from TakeHit or a hitbox contact through blocking and damage to the
 * reaction, and on to lying, getting up, dying and respawning. The fixture counts the defender's
 * events, so a test can tell that something was announced once and not twice. Health, death and
 * the chosen clip are checked straight after the blow, while the end of a reaction shows only once
 * Step has moved the clips on.
 */
#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "melee/combat_core/fighter_fixture.h"

namespace QM_CombatCore {
namespace {

struct HitsTest : ::testing::Test, test::FighterFixture {
    FighterCore& defender = MakeFighter("Defender");
    FighterCore& attacker = MakeFighter("Attacker");
    int gotHit = 0, hitComplete = 0, endAction = 0, death = 0, deathDone = 0;

    // The handlers are added after the start-up frames, so nothing announced during those frames
    // is counted.
    HitsTest() {
        Frames(3);  // start-up: the bare hands are held
        defender.OnGotHit.Add([this](FighterCore*, eng::Vec3, float, bool, QM_Core::HitType) { ++gotHit; });
        defender.OnHitComplete.Add([this] { ++hitComplete; });
        defender.OnEndAction.Add([this] { ++endAction; });
        defender.OnDeath.Add([this](FighterCore*) { ++death; });
        defender.OnDeathAnimationCompleted.Add([this] { ++deathDone; });
    }

    /// A capsule on the defender, taken up as it is at start, so that lying down lays it flat.
    eng::CapsuleCollider& GiveCapsule() {
        auto& capsule = defender.object().Add<eng::CapsuleCollider>();
        // The fighter was made before this capsule existed, so the start-up runs a second time to
        // find it.
        defender.OnCreate();
        return capsule;
    }

    /// A light blow that knocks the defender down, and the time he takes to fall.
    void KnockDefenderDown() {
        CombatHitData hit = Hit(10);
        hit.Reaction = KnockDown(&flinch);
        defender.TakeHit(hit, &attacker);
        // Long enough for the reaction clip to end and shorter than the one second of lying after
        // it, so the caller finds the defender on the ground, with 90 health if he began with 100.
        Step(0.8);
    }

    const eng::Clip* PlayingClip() const {
        const auto* info = defender.animGraph->currentClipInfo();
        return info ? info->clip : nullptr;
    }
};

TEST_F(HitsTest, BlockingLetsTheWeaponsShareThroughUnlessTheHitIsUnblockableOrDecidedUnblocked) {
    struct Case {
        const char* name;
        bool unblockable;
        // Left empty, the defender's own guard decides. A value of false overrules the guard even
        // while he is blocking.
        std::optional<bool> willBeBlocked;
        float health;
        const eng::Clip* clip;
    };
    // A guarded hit of 40 costs 10 and leaves 90, while the other two cost the full 40 and leave
    // 60.
    for (const Case& c : {Case{"blocked", false, {}, 90, &guard}, Case{"unblockable", true, {}, 60, &flinch},
                          Case{"decided unblocked", false, false, 60, &flinch}}) {
        SCOPED_TRACE(c.name);
        // Brings health back to 100 for the next case. The frames after it give the default weapon
        // time to be in hand, as the assertion requires.
        defender.Respawn();
        Frames(2);
        ASSERT_EQ(defender.CurrentWeapon(), defender.defaultWeapon);
        defender.SetIsBlocking(true);
        CombatHitData hit = Hit(40);
        hit.IsUnBlockableHit = c.unblockable;
        hit.WillBeBlocked = c.willBeBlocked;
        defender.TakeHit(hit, &attacker);
        EXPECT_FLOAT_EQ(Health(defender), c.health);
        EXPECT_EQ(PlayingClip(), c.clip);
        // Lets the reaction finish before the guard is lowered, so nothing of it runs into the
        // next case.
        Step(1.0);
        defender.SetIsBlocking(false);
    }
}

TEST_F(HitsTest, ABlockedHitOnFighterWithNoWeaponLetsAQuarterThrough) {
    defender.itemEquipper->UnEquipItem(false, false);
    Frames(3);
    ASSERT_EQ(defender.CurrentWeapon(), nullptr);
    defender.SetIsBlocking(true);
    defender.TakeHit(Hit(40), &attacker);
    // A quarter of 40 is 10, so 90 of 100 remain.
    EXPECT_FLOAT_EQ(Health(defender), 90);
}

TEST_F(HitsTest, AFinisherTakesAllHealthFromTheFightersOwnHealthWhateverItsOverride) {
    // Health is 80 and the hit is worth only 1, so reaching zero shows that a finisher takes
    // whatever is left and ignores the damage value.
    defender.Damagable->SetCurrentHealth(80);
    auto& other = attacker.object().Add<QM_Core::Damagable>();
    CombatHitData hit = Hit(1);
    hit.IsFinisher = true;
    // The hit names another health to take from. A finisher must pass it over, so that one stays
    // at 100.
    hit.Damagable = &other;
    hit.Reaction = KnockDown(&flinch);
    defender.TakeHit(hit, &attacker);
    EXPECT_FLOAT_EQ(Health(defender), 0);
    EXPECT_FLOAT_EQ(other.CurrentHealth(), 100);
    EXPECT_TRUE(defender.IsDead);
    EXPECT_EQ(death, 1);
}

TEST_F(HitsTest, WhileHitsCannotLandNothingHappensButMovementIsFreed) {
    defender.Damagable->SetCanTakeHit(false);
    // A fighter held still for a blow that is then refused would stay stuck if the refusal did not
    // release him.
    defender.StopMovement = true;
    defender.TakeHit(Hit(30), &attacker);
    EXPECT_FLOAT_EQ(Health(defender), 100);
    EXPECT_EQ(gotHit, 0);
    EXPECT_FALSE(defender.StopMovement);
    EXPECT_EQ(defender.Action, FighterAction::None);
}

TEST_F(HitsTest, OverlappingReactionsRestoreTheActionOnlyWhenTheLastEnds) {
    defender.TakeHit(Hit(5), &attacker);
    EXPECT_EQ(defender.Action, FighterAction::TakingHit);
    EXPECT_FALSE(defender.CanDoActions);
    Step(0.3);
    CombatHitData second = Hit(5);
    second.Reaction = Reaction{};
    // A different clip, because the same one early in its play would not count as a second
    // reaction.
    second.Reaction->animationClipInfo.clip = &flinch2;
    defender.TakeHit(second, &attacker);
    EXPECT_EQ(defender.hitCount, 2);
    Step(0.45);  // the first reaction is over, the second still plays
    // At 0.75 s the count falls from 2 to 1. Giving the action back now would free the fighter
    // while the second clip still plays.
    EXPECT_EQ(defender.hitCount, 1);
    EXPECT_EQ(defender.Action, FighterAction::TakingHit);
    EXPECT_EQ(hitComplete, 0);
    Step(0.6);
    EXPECT_EQ(defender.hitCount, 0);
    EXPECT_EQ(defender.Action, FighterAction::None);
    // Two overlapping reactions announce one completion, when the count reaches zero.
    EXPECT_EQ(hitComplete, 1);
    EXPECT_EQ(endAction, 1);
}

TEST_F(HitsTest, TheSameClipEarlyInItIsNotRestarted) {
    CombatHitData hit = Hit(5);
    hit.WaitTimeTillNextReaction = 0.8f;
    defender.TakeHit(hit, &attacker);
    // The second blow comes 0.1 s in, before the wait of 0.8 is over, so no second reaction starts
    // and the count stays at 1.
    Step(0.1);
    defender.TakeHit(hit, &attacker);
    EXPECT_EQ(defender.hitCount, 1);
    EXPECT_FLOAT_EQ(Health(defender), 90);  // the damage still lands
}

TEST_F(HitsTest, AKillingBlowWithAPlainReactionPlaysDeathOnce) {
    defender.TakeHit(Hit(150), &attacker);
    EXPECT_TRUE(defender.IsDead);
    EXPECT_EQ(death, 1);
    // The death clip takes the place of the plain reaction, unlike a knock-down, which serves as
    // the death animation itself.
    EXPECT_EQ(PlayingClip(), &fall);
    Step(1.2);
    EXPECT_EQ(deathDone, 1);
    EXPECT_EQ(defender.Action, FighterAction::None);
    defender.TakeHit(Hit(10), &attacker);
    // The one counted hit is the killing blow.
    EXPECT_EQ(gotHit, 1);  // the dead take no more hits
}

TEST_F(HitsTest, AKillingKnockDownDiesInItsReactionAndStaysDown) {
    CombatHitData hit = Hit(150);
    hit.Reaction = KnockDown(&flinch);
    defender.TakeHit(hit, &attacker);
    EXPECT_TRUE(defender.IsDead);
    EXPECT_EQ(death, 1);
    EXPECT_EQ(PlayingClip(), &flinch);
    Step(2.0);
    EXPECT_FALSE(defender.IsKnockedDown);  // no knock-down routine for the dead
    // The end of the reaction clip must still announce that the death animation is done, though no
    // separate death clip played.
    EXPECT_EQ(deathDone, 1);
}

TEST_F(HitsTest, AKillingKnockDownWhileItsClipIsAlreadyPlayingStillKills) {
    CombatHitData hit = Hit(30);
    hit.Reaction = KnockDown(&flinch);
    hit.WaitTimeTillNextReaction = 0.9f;
    defender.TakeHit(hit, &attacker);
    Step(0.1);
    // The clip is already playing, so this blow starts no new reaction, and dying must not depend
    // on one. The completion is still due when the running clip ends.
    hit.Damage = 200;
    defender.TakeHit(hit, &attacker);
    EXPECT_TRUE(defender.IsDead);
    EXPECT_EQ(death, 1);
    Step(1.0);
    EXPECT_EQ(deathDone, 1);
}

TEST_F(HitsTest, HealthGoneBySomethingElseThanAHitStillKillsOnce) {
    // Damage goes straight to the health and bypasses TakeHit. The first 60 leaves 40, the second
    // kills, and the third falls on a dead fighter and must not announce another death.
    defender.Damagable->TakeDamage(60, QM_Core::HitType::Ranged, nullptr);
    EXPECT_FALSE(defender.IsDead);
    defender.Damagable->TakeDamage(60, QM_Core::HitType::Ranged, nullptr);
    defender.Damagable->TakeDamage(60, QM_Core::HitType::Ranged, nullptr);
    EXPECT_TRUE(defender.IsDead);
    EXPECT_EQ(death, 1);
}

TEST_F(HitsTest, AKnockDownLiesForItsTimeThenGetsUpAndGivesTheActionBack) {
    auto& capsule = defender.object().Add<eng::CapsuleCollider>();
    capsule.center = eng::Vec3(0, 0.9f, 0);
    defender.OnCreate();  // take the capsule and its centre
    int knocked = 0, gettingUp = 0;
    defender.OnKnockDown.Add([&] { ++knocked; });
    defender.OnGettingUp.Add([&] { ++gettingUp; });
    CombatHitData hit = Hit(10);
    hit.Reaction = KnockDown(&flinch);
    defender.TakeHit(hit, &attacker);
    Step(0.7);  // the reaction clip is over
    EXPECT_TRUE(defender.IsKnockedDown);
    EXPECT_TRUE(defender.IsBusy());
    // Direction 2 is the capsule laid flat and 1 is the capsule upright.
    EXPECT_EQ(capsule.direction, 2);
    EXPECT_EQ(knocked, 1);
    Step(0.9);
    // 1.6 s after the blow he still lies, and the next 0.2 s carries him past the lying time.
    EXPECT_EQ(gettingUp, 0);
    Step(0.2);  // the lying time (1 s) is over
    EXPECT_EQ(gettingUp, 1);
    EXPECT_EQ(defender.Action, FighterAction::GettingUp);
    EXPECT_EQ(capsule.direction, 1);
    // The centre must come back exactly, or each knock-down would shift the collider a little
    // further.
    EXPECT_EQ(capsule.center, eng::Vec3(0, 0.9f, 0));
    // Read once he is getting up, so that only the end of that action is counted below.
    const int endsBefore = endAction;
    Step(0.8);
    EXPECT_FALSE(defender.IsKnockedDown);
    EXPECT_EQ(defender.Action, FighterAction::None);
    EXPECT_EQ(endAction, endsBefore + 1);
    EXPECT_FALSE(defender.IsBusy());
}

TEST_F(HitsTest, WithoutAGetUpClipTheFighterStandsAtOnce) {
    defender.defaultAnimations.lyingOnBackAnimation = nullptr;
    defender.defaultAnimations.getUpFromBackAnimation = nullptr;
    // With no clips for lying or rising there is nothing to wait for, so he must be up and free by
    // the time the fall is over.
    KnockDefenderDown();
    EXPECT_FALSE(defender.IsKnockedDown);
    EXPECT_EQ(defender.Action, FighterAction::None);
    EXPECT_GE(endAction, 1);
}

TEST_F(HitsTest, DyingWhileLyingKeepsTheFighterDown) {
    auto& capsule = GiveCapsule();
    KnockDefenderDown();
    CombatHitData ground = Hit(200);
    ground.Reaction = KnockDown(&flinch2);
    defender.TakeHit(ground, &attacker);
    // Three seconds go well past the lying time, so a get-up still pending from the first
    // knock-down would have stood the dead fighter up.
    Step(3.0);
    EXPECT_TRUE(defender.IsDead);
    EXPECT_TRUE(defender.IsKnockedDown);
    EXPECT_EQ(capsule.direction, 2);
}

TEST_F(HitsTest, HitDirectionComesFromTheSideWithTheHalfMetreLift) {
    // Placed away from the origin, so that a direction taken from the world position and not from
    // the offset would give wrong sides.
    defender.transform().SetPosition(eng::Vec3(2, 0, 3));
    const eng::Vec3 p = defender.transform().position();
    EXPECT_EQ(defender.GetHitDirection(p + eng::Vec3(1, 0, 0)), HitDirections::Right);
    EXPECT_EQ(defender.GetHitDirection(p + eng::Vec3(-1, 0, 0)), HitDirections::Left);
    EXPECT_EQ(defender.GetHitDirection(p + eng::Vec3(0, 1, 0)), HitDirections::Top);
    // A point straight ahead has no sideways part, so the lift of half a metre alone makes it Top.
    EXPECT_EQ(defender.GetHitDirection(p + eng::Vec3(0, 0, 1)), HitDirections::Top);
    // The lift is added to the height: -1.5 becomes -1 and gives Bottom, while -0.5 becomes 0 and
    // leaves no side at all, hence Any.
    EXPECT_EQ(defender.GetHitDirection(p + eng::Vec3(0, -1.5f, 0)), HitDirections::Bottom);
    EXPECT_EQ(defender.GetHitDirection(p + eng::Vec3(0, -0.5f, 0)), HitDirections::Any);
}

TEST_F(HitsTest, HitboxContactsTakeOnlyTheAttacksThatFitStandingOrLying) {
    // The fist hangs under the attacker, so the contact can be traced to the fighter it belongs
    // to.
    eng::Object& fist = Create("Fist", &attacker.object());
    fist.SetTag("Hitbox");
    auto& box = fist.Add<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = eng::Vec3(0.1f);
    Frame();
    // Contacts count only against the attacker's chosen target, as the last step shows by clearing
    // it.
    attacker.TargetOfAttack.Reset(&defender);
    CombatHitData ground = Hit(10);
    ground.AttackType = AttackType::GroundAttack;
    // Contacts are handed over directly, so the test needs no physics. A ground attack must not
    // land on a standing fighter.
    defender.OnTriggerEnterAction(box, nullptr, ground);
    EXPECT_EQ(gotHit, 0);
    defender.OnTriggerEnterAction(box, nullptr, Hit(10));
    EXPECT_EQ(gotHit, 1);
    // The box goes off once it has landed, so one swing cannot strike twice.
    EXPECT_FALSE(box.enabled());
    Step(1.0);
    KnockDefenderDown();
    ASSERT_TRUE(defender.IsKnockedDown);
    defender.OnTriggerEnterAction(box, nullptr, Hit(10));
    // The knock-down itself raised the count to 2, so an unchanged 2 means that the standing
    // attack was refused against a lying fighter.
    EXPECT_EQ(gotHit, 2);
    defender.OnTriggerEnterAction(box, nullptr, ground);
    EXPECT_EQ(gotHit, 3);
    attacker.TargetOfAttack.Reset();
    defender.OnTriggerEnterAction(box, nullptr, ground);  // not the attacker's target
    EXPECT_EQ(gotHit, 3);
}

TEST_F(HitsTest, DeactivationMidReactionLeavesTheFighterFreeToAct) {
    auto& capsule = GiveCapsule();
    KnockDefenderDown();
    ASSERT_TRUE(defender.IsKnockedDown);
    // Cuts off the lying routine before it can get him up, so the count, the flags and the capsule
    // have to be put right by the switch itself.
    defender.object().SetActive(false);
    defender.object().SetActive(true);
    EXPECT_EQ(defender.hitCount, 0);
    EXPECT_FALSE(defender.IsKnockedDown);
    EXPECT_TRUE(defender.CanDoActions);
    EXPECT_EQ(defender.Action, FighterAction::None);
    EXPECT_EQ(capsule.direction, 1);
    // A count left over from the interrupted reaction would keep this hit from ever reaching zero,
    // and the action would stay at TakingHit.
    defender.TakeHit(Hit(5), &attacker);
    Step(1.0);
    EXPECT_EQ(defender.Action, FighterAction::None);  // a later hit ends as usual
}

TEST_F(HitsTest, RespawnAfterDyingLyingDownStandsTheCapsuleUp) {
    auto& capsule = GiveCapsule();
    KnockDefenderDown();
    defender.TakeHit(Hit(500), &attacker);
    Step(2.0);
    ASSERT_TRUE(defender.IsDead);
    // Dying on the ground leaves the capsule flat, so standing it up falls to the respawn along
    // with the health.
    defender.Respawn();
    EXPECT_FALSE(defender.IsDead);
    EXPECT_FLOAT_EQ(Health(defender), 100);
    EXPECT_EQ(capsule.direction, 1);
}

TEST_F(HitsTest, KillPredictionScalesABlockByTheAttackingWeapon) {
    auto& bat = NewAsset<CombatWeapon>();
    bat.blockedDamage = 50;
    defender.Damagable->SetCurrentHealth(30);
    // With 30 health, an open 30 kills. Blocked at 50 percent it does 15 and does not, while 60
    // blocked does exactly 30, and damage equal to the health counts as a kill.
    EXPECT_TRUE(defender.CheckIfAttackKills(&bat, 30, false));
    EXPECT_FALSE(defender.CheckIfAttackKills(&bat, 30, true));
    EXPECT_TRUE(defender.CheckIfAttackKills(&bat, 60, true));
}

TEST_F(HitsTest, BeingAttackedMarksOnlyNonPlayersAndOnlyItsOwnAttackerClearsIt) {
    defender.BeingAttacked(&attacker);
    EXPECT_TRUE(defender.IsBeingAttacked);
    // A fighter who is not the current attacker cannot end the mark, or one opponent's finished
    // attack would hide another's that is still going on.
    defender.AttackOver(&defender);
    EXPECT_TRUE(defender.IsBeingAttacked);
    defender.AttackOver(&attacker);
    EXPECT_FALSE(defender.IsBeingAttacked);
    EXPECT_EQ(defender.CurrAttacker.Get(), nullptr);
    attacker.isPlayer = true;
    attacker.BeingAttacked(&defender);
    // For a player the attacker is remembered but the flag stays off, so the two cannot stand in
    // for each other.
    EXPECT_FALSE(attacker.IsBeingAttacked);
    EXPECT_EQ(attacker.CurrAttacker.Get(), &defender);
}

}  // namespace
}  // namespace QM_CombatCore
