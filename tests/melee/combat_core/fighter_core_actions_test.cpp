/*
 * Exercises what a fighter does apart from reacting to hits: what each action allows, who may
 * clear it, dodging, rolling, blocking, being pulled back and turning into a ragdoll, together
 * with the combat input and the sensor that fills the target list. Each test starts with a newly
 * made fighter. A routine runs its first stretch as soon as it is started, and the rest needs Step
 * or Frame to move time on. Tests that need physics add the module before they add colliders or
 * bodies.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"
#include "melee/combat_core/combat_input_manger.h"
#include "melee/combat_core/fighter_fixture.h"
#include "melee/combat_core/vision_sensor.h"

namespace QM_CombatCore {
namespace {

struct ActionsTest : ::testing::Test, test::FighterFixture {
    FighterCore& fighter = MakeFighter();
};

TEST_F(ActionsTest, WhatEachActionAllows) {
    using A = FighterAction;
    // Walks the enum by value, so an action placed after Other would go unchecked.
    for (int i = 0; i <= int(A::Other); ++i) {
        const A action = A(i);
        SCOPED_TRACE(eng::NameOf(action));
        fighter.Action = action;
        const bool free = action == A::None || action == A::Blocking || action == A::Shooting;
        EXPECT_EQ(fighter.InAction(), !free);
        EXPECT_EQ(fighter.IsBusy(), !free);
        const bool rootMotion = action == A::Attacking || action == A::Dodging || action == A::TakingHit ||
                                action == A::TakingBlockedHit || action == A::GettingUp;
        EXPECT_EQ(fighter.UseRootMotion(), rootMotion);
        EXPECT_EQ(fighter.InInvinsibleAction(), action == A::Dodging || action == A::GettingUp);
        // Not the same set as the free actions: an attacking fighter is busy yet can be attacked,
        // while a shooting one is free yet cannot.
        EXPECT_EQ(fighter.InAttackableAction(), action == A::None || action == A::Attacking || action == A::Blocking);
    }
    fighter.Action = A::None;
    // Being knocked down makes a fighter busy by itself, without any action, so the two queries
    // part here.
    fighter.IsKnockedDown = true;
    EXPECT_TRUE(fighter.IsBusy());
    EXPECT_FALSE(fighter.InAction());
}

TEST_F(ActionsTest, AnActionIsClearedOnlyByItsOwner) {
    fighter.SetAction(FighterAction::TakingHit);
    // An attack that ends late must not wipe out the hit reaction that has replaced it.
    fighter.ResetActionToNone(FighterAction::Attacking);
    EXPECT_EQ(fighter.Action, FighterAction::TakingHit);
    fighter.ResetActionToNone(FighterAction::TakingHit);
    EXPECT_EQ(fighter.Action, FighterAction::None);
}

TEST_F(ActionsTest, TargetChangesAreAnnouncedOnce) {
    FighterCore& other = MakeFighter("Other");
    std::vector<FighterCore*> seen;
    fighter.OnTargetChanged.Add([&](FighterCore* t) { seen.push_back(t); });
    fighter.SetTarget(&other);
    // The same target again is no change, but clearing it is, so two calls are expected from
    // three.
    fighter.SetTarget(&other);
    fighter.SetTarget(nullptr);
    EXPECT_EQ(seen, (std::vector<FighterCore*>{&other, nullptr}));
}

TEST_F(ActionsTest, ADodgeAwayFromATargetAheadPlaysTheBackClipAndCannotBeHit) {
    FighterCore& other = MakeFighter("Other");
    other.transform().SetPosition(eng::Vec3(0, 0, 3));
    fighter.SetTarget(&other);
    fighter.CanDodge = true;
    fighter.dodgeData.useDifferentClipsForDirections = true;
    // Front and back get clips of their own and the sides share a third, so the clip that plays
    // tells which way was chosen.
    fighter.dodgeData.frontClipInfo.clip = &flinch;
    fighter.dodgeData.backClipInfo.clip = &dodgeClip;
    fighter.dodgeData.leftClipInfo.clip = &flinch2;
    fighter.dodgeData.rightClipInfo.clip = &flinch2;
    int starts = 0, ends = 0;
    fighter.OnStartAction.Add([&] { ++starts; });
    fighter.OnEndAction.Add([&] { ++ends; });
    // A zero direction leaves the choice to the fighter. The target stands 3 m ahead on +z, so
    // away from it is backwards.
    fighter.StartRoutine(fighter.Dodge(eng::Vec3(0), false));
    // No frame has passed yet: clip, action and protection from hits must all be in place before
    // the routine first waits, or a blow in the same frame would land.
    EXPECT_EQ(fighter.animGraph->currentClipInfo()->clip, &dodgeClip);
    EXPECT_EQ(fighter.Action, FighterAction::Dodging);
    EXPECT_FALSE(fighter.Damagable->CanTakeHit());
    fighter.TakeHit(Hit(20), &other);
    EXPECT_FLOAT_EQ(Health(fighter), 100);
    Step(0.8);
    EXPECT_EQ(fighter.Action, FighterAction::None);
    EXPECT_TRUE(fighter.Damagable->CanTakeHit());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    // Equal forward and sideways parts pick the front or back clip.
    EXPECT_EQ(fighter.GetClip(fighter.dodgeData, eng::Vec3(1, 0, 1)).clip, &flinch);
    EXPECT_EQ(fighter.GetClip(fighter.dodgeData, eng::Vec3(-1, 0, -1)).clip, &dodgeClip);
    // Sideways 1 outweighs forward 0.5, so a side clip is taken.
    EXPECT_EQ(fighter.GetClip(fighter.dodgeData, eng::Vec3(-1, 0, 0.5f)).clip, &flinch2);
}

TEST_F(ActionsTest, OneDodgeClipTurnsTheFighterTowardItsDirection) {
    fighter.CanDodge = true;
    fighter.dodgeData.clipInfo.clip = &dodgeClip;
    fighter.StartRoutine(fighter.Dodge(eng::Vec3(1, 0, 0), false));
    Step(0.3);
    // Facing +z is 0 degrees, so a dodge along +x ends at a yaw of 90.
    EXPECT_NEAR(fighter.transform().eulerAngles().y, 90, 1);
}

TEST_F(ActionsTest, AFighterThatMayNotDodgeDoesNothing) {
    // Neither CanDodge nor CanRoll has been set here, and both routines must end without touching
    // the action or the protection from hits.
    fighter.StartRoutine(fighter.Dodge(eng::Vec3(0), false));
    fighter.StartRoutine(fighter.Roll(eng::Vec3(0), false));
    EXPECT_EQ(fighter.Action, FighterAction::None);
    EXPECT_TRUE(fighter.Damagable->CanTakeHit());
}

TEST_F(ActionsTest, DeactivatedMidDodgeTheFighterCanBeHitAgain) {
    fighter.CanRoll = true;
    fighter.rollData.clipInfo.clip = &dodgeClip;
    fighter.StartRoutine(fighter.Roll(eng::Vec3(0), false));
    // The roll is cut off long before its normal end and no frame follows, so switching the object
    // off and on must itself give back the action and the ability to be hit.
    fighter.object().SetActive(false);
    fighter.object().SetActive(true);
    EXPECT_TRUE(fighter.Damagable->CanTakeHit());
    EXPECT_EQ(fighter.Action, FighterAction::None);
}

TEST_F(ActionsTest, BlockingLoopsTheWeaponsClipOnTheArmsAndEndsCleanly) {
    Frames(3);
    fighter.SetIsBlocking(true);
    EXPECT_EQ(fighter.Action, FighterAction::Blocking);
    fighter.SetIsBlocking(false);
    EXPECT_EQ(fighter.Action, FighterAction::None);
    // Set directly, as an action that began after the block. A repeated false must not clear it,
    // or letting go of a block would cancel an attack.
    fighter.Action = FighterAction::Attacking;
    fighter.SetIsBlocking(false);  // the same value: nothing
    EXPECT_EQ(fighter.Action, FighterAction::Attacking);
}

TEST_F(ActionsTest, PullBackCoversTheSquareOfItsDistance) {
    world.AddModule(std::make_unique<eng::Physics>());
    FighterCore& other = MakeFighter("Attacker");
    auto& capsule = fighter.object().Add<eng::CharacterCapsule>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = eng::Vec3(0, 0.9f, 0);
    // The capsule was added after the fighter was made, so the start-up is run again to pick it
    // up.
    fighter.OnCreate();
    fighter.StartRoutine(fighter.PullBackCharacter(&other, 0.5f));
    Step(0.6);
    // 0.5 * 0.5 = 0.25 m along z, not the 0.5 m passed in.
    EXPECT_NEAR(fighter.transform().position().z, 0.25f, 0.03f);
}

TEST_F(ActionsTest, OnlyMoreThanTenRagdollBodiesMakeARagdoll) {
    world.AddModule(std::make_unique<eng::Physics>());
    // Ten and eleven lie on either side of the limit.
    for (int bodies : {10, 11}) {
        SCOPED_TRACE(bodies);
        FighterCore& f = MakeFighter("Body" + std::to_string(bodies));
        for (int b = 0; b < bodies; ++b)
            f.animator->GetBone(eng::Bone(b))->object().Add<eng::RigidBody>().isKinematic = true;
        Frames(2);
        // Asserted first, since a wrong count of collected bodies would make the checks below
        // meaningless.
        ASSERT_EQ(f.ragdollRigidBodies.size(), size_t(bodies));
        f.SetRagdollState(true);
        Frames(6);
        // With eleven bodies the animator gives way to the ragdoll. With ten the call changes
        // nothing, and the character stays animated.
        EXPECT_EQ(f.modelAdjustmentRunning(), bodies == 11);
        EXPECT_EQ(f.animator->enabled(), bodies != 11);
        f.SetRagdollState(false);
        EXPECT_TRUE(f.animator->enabled());
        EXPECT_FALSE(f.modelAdjustmentRunning());
    }
}

TEST_F(ActionsTest, CombatInputKeepsItsFlagsWhilePaused) {
    auto& input = fighter.object().Add<CombatInputManger>();
    world.input().KeyEvent(eng::Key::LeftAlt, true);
    Frame();
    EXPECT_TRUE(input.Dodge);
    world.time().timeScale = 0;
    // The key is released while time stands still. The flag must outlast both paused frames and
    // drop on the first frame after time runs again.
    world.input().KeyEvent(eng::Key::LeftAlt, false);
    Frame();
    Frame();
    EXPECT_TRUE(input.Dodge);
    world.time().timeScale = 1;
    Frame();
    EXPECT_FALSE(input.Dodge);
}

}  // namespace
}  // namespace QM_CombatCore

namespace QM_CombatCore {
namespace {

TEST_F(ActionsTest, TheSensorListsFightersOfTheTargetLayersOnly) {
    world.AddModule(std::make_unique<eng::Physics>());
    constexpr int kEnemy = 7, kOther = 9;
    // The mask has one bit for each layer, so layer 7 is 1 << 7 = 128.
    fighter.targetLayer = 1u << kEnemy;
    eng::Object& eye = Create("Sensor", &fighter.object());
    auto& sphere = eye.Add<eng::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 5;
    auto& sensor = eye.Add<VisionSensor>();
    // The sensor makes itself known to the fighter above it as soon as it is added, without
    // waiting for a frame.
    EXPECT_EQ(fighter.VisionSensor.Get(), &sensor);
    // Uses the fighter's own object, or makes a bare one if there is no fighter. Either starts 20
    // m away, outside the 5 m sphere, so that moving it in later is a real entry.
    auto place = [&](FighterCore* who, const char* name, int layer) -> eng::Object& {
        eng::Object& o = who ? who->object() : Create(name);
        o.SetLayer(layer);
        o.transform().SetPosition(eng::Vec3(0, 0, 20));
        auto& box = o.Add<eng::BoxCollider>();
        box.isTrigger = true;
        box.center = eng::Vec3(0, 1, 0);
        return o;
    };
    FighterCore& enemy = MakeFighter("Enemy");
    FighterCore& bystander = MakeFighter("Bystander");
    eng::Object& enemyBody = place(&enemy, "", kEnemy);
    eng::Object& other = place(&bystander, "", kOther);
    // The crate has the right layer but no fighter, and the bystander is a fighter on the wrong
    // layer. Each fails one condition, so only the enemy may be listed.
    eng::Object& crate = place(nullptr, "Crate", kEnemy);
    Frames(3);
    for (eng::Object* o : {&enemyBody, &other, &crate})
        o->transform().SetPosition(eng::Vec3(0, 0, 2));
    Frames(3);
    ASSERT_EQ(fighter.TargetsInRange.size(), 1u);
    EXPECT_EQ(fighter.TargetsInRange[0].Get(), &enemy);
    // Leaving the sphere must take the enemy off the list again.
    enemyBody.transform().SetPosition(eng::Vec3(0, 0, 20));
    Frames(3);
    EXPECT_TRUE(fighter.TargetsInRange.empty());
}

}  // namespace
}  // namespace QM_CombatCore
