/*
 * Puts an armed gunman through firing, reloading, dying, throwing and aiming with the shipped
 * weapons. Every test equips first, as the current weapon or throwable object is looked up from
 * what is in the hand, and those that shoot or throw wait out the raise of the gun before they do.
 * Effects show after a frame or a step, so each action is followed by one before the counts are
 * read. The expected numbers come from the shipped content, and a change to a weapon's data can
 * fail a test here.
 */
#include "shooter/shooter_fighter.h"

#include <gtest/gtest.h>

#include <set>

#include "core/items/item_equipper.h"
#include "engine/data/content_library.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/armed_man_fixture.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/weapons/shooter_weapon.h"
#include "shooter/weapons/shooter_weapon_object.h"
#include "shooter/weapons/throwable_item.h"
#include "shooter/weapons/throwable_item_object.h"

namespace QM_ShooterSystem {
namespace {

using QM_CombatCore::FighterAction;

/// A gunman of the shipped cast with the hero's shooting parts, holding the shipped guns.
using ArmedMan = test::ArmedManFixture;

TEST_F(ArmedMan, AVolleyFiresEveryPelletFromTheMuzzleAndLeavesAFreshRoundLoaded) {
    Equip<ShooterWeapon>("shooter/weapons/Shotgun");
    ShooterWeaponObject* gun = shooter->CurrentShooterWeaponObject();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->CurrentAmmoCount, 12);
    AimReady();
    // Shots go towards this point, so it is set by hand, 30 ahead at about chest height, before
    // firing.
    shooter->BulletHitPoint = man->transform().position() + eng::Vec3(0, 1.4f, 30);
    shooter->Shoot(1);
    s.Frame();

    // One pull of the trigger spends a round for each pellet: 12 - 6 = 6.
    EXPECT_EQ(gun->CurrentAmmoCount, 6);
    // The search returns the round waiting in the gun as well as those in flight; ReadyToPerform
    // tells them apart. A set is used so the loaded one can be looked up in it.
    std::vector<ShooterAmmoObject*> rounds;
    s.world.FindComponents(rounds);
    std::set<ShooterAmmoObject*> flying;
    for (ShooterAmmoObject* r : rounds)
        if (r->ReadyToPerform) flying.insert(r);
    // Each pellet leaves on its own; one left under the muzzle would have been loaded and fired again.
    EXPECT_EQ(flying.size(), 6u);
    ShooterAmmoObject* loaded = gun->CurrentLoadedAmmo.Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->ReadyToPerform);
    EXPECT_EQ(flying.count(loaded), 0u);
    // A pellet still parented to the gun would swing along with it.
    for (ShooterAmmoObject* r : flying)
        EXPECT_FALSE(r->object().IsChildOf(gun->object()));
}

TEST_F(ArmedMan, AReloadRefillsOnlyWhenNothingBreaksItOff) {
    Equip<ShooterWeapon>("shooter/weapons/Rifle");
    ShooterWeaponObject* gun = shooter->CurrentShooterWeaponObject();
    ASSERT_NE(gun, nullptr);
    // Only 5 are in reserve, so the reload adds just those: 12 + 5 = 17 and nothing left over.
    gun->CurrentAmmoCount = 12;
    gun->TotalAmmoCount = 5;
    shooter->Reload();
    EXPECT_EQ(fighter->Action, FighterAction::Reloading);
    // The hands must be free to follow the reload clip, so the aim's IK is off until it ends,
    // however it ends.
    EXPECT_FALSE(shooter->enableIk);
    s.Step(1.8);
    EXPECT_EQ(gun->CurrentAmmoCount, 17);
    EXPECT_EQ(gun->TotalAmmoCount, 0);
    EXPECT_TRUE(shooter->enableIk);

    // A hit reaction takes the action over: the magazine stays as it was, the reaction is left alone.
    gun->CurrentAmmoCount = 3;
    gun->TotalAmmoCount = 40;
    shooter->Reload();
    s.Step(0.5);
    fighter->SetAction(FighterAction::TakingHit);
    // With the 0.5 s before it this makes 2 s, longer than the 1.8 s in which the first reload
    // finished, so an unbroken one would have filled the magazine.
    s.Step(1.5);
    EXPECT_EQ(gun->CurrentAmmoCount, 3);
    EXPECT_EQ(gun->TotalAmmoCount, 40);
    EXPECT_EQ(fighter->Action, FighterAction::TakingHit);
    EXPECT_TRUE(shooter->enableIk);
}

TEST_F(ArmedMan, TheDeadNeitherReloadNorLoadAndARespawnWakesTheAimAgain) {
    Equip<ShooterWeapon>("shooter/weapons/Rifle");
    ShooterWeaponObject* gun = shooter->CurrentShooterWeaponObject();
    ASSERT_NE(gun, nullptr);
    gun->CurrentAmmoCount = 0;
    // Death is staged by hand, flag first and then the event, as no damage is dealt. The shooter
    // switches itself off in answer to the event.
    fighter->IsDead = true;
    fighter->OnDeath.Raise(fighter);
    EXPECT_FALSE(shooter->enabled());
    // The empty magazine gives this reload every reason to start, so only death can stop it.
    shooter->Reload();
    EXPECT_NE(fighter->Action, FighterAction::Reloading);

    fighter->IsDead = false;
    fighter->Respawn();
    EXPECT_TRUE(shooter->enabled());
}

TEST_F(ArmedMan, AnEquipClearsALoadCutShortSoAimingIsAllowedAgain) {
    // Stands for a load that was interrupted before it could clear its own flag.
    shooter->IsLoadingAmmo = true;
    Equip<ShooterWeapon>("shooter/weapons/Pistol");
    EXPECT_FALSE(shooter->IsLoadingAmmo);
    // Its assertions fail if the man still cannot aim.
    AimReady();
}

TEST_F(ArmedMan, ASpentThrowableIsPutAwayAtOnceAndNeverShownInTheHand) {
    auto* grenade = library->Load<ThrowableItem>("shooter/weapons/FragGrenade");
    equipper->EquipItem(grenade, false);
    s.Frames(3);
    ThrowableItemObject* held = shooter->CurrentThrowableItemObject();
    ASSERT_NE(held, nullptr);
    // Kept from the first draw, because the current throwable can no longer be asked for once it
    // is put away. The object itself survives the unequip, and the count set on it below is what
    // the next draw finds.
    eng::Object* heldObject = &held->object();
    equipper->UnEquipItem(false, false);
    s.Frames(4);
    ASSERT_EQ(equipper->EquippedItem, nullptr);

    // Drawn with its clip, the spent grenade is gone from the hand before the clip reaches the moment it shows.
    held->TotalAmmoCount = 0;
    equipper->EquipItem(grenade, true);
    s.Step(1);
    EXPECT_EQ(equipper->EquippedItem, nullptr);
    EXPECT_FALSE(heldObject->activeSelf());
}

TEST_F(ArmedMan, AThrownGrenadeLeavesTheHandOnItsArcThroughTheThrowersOwnBones) {
    Equip<ThrowableItem>("shooter/weapons/ImpactGrenade");
    ThrowableItemObject* held = shooter->CurrentThrowableItemObject();
    ASSERT_NE(held, nullptr);
    AimReady();
    ShooterAmmoObject* grenade = held->CurrentEquippedAmmo.Get();
    ASSERT_NE(grenade, nullptr);
    ASSERT_NE(grenade->rigidBody.Get(), nullptr);
    // Thrown back over his shoulder, it starts inside the bodies of his own arm.
    const eng::Vec3 target = man->transform().position() + eng::Vec3(0, 0, -8);
    shooter->ThrowItem(target);
    // Read before any step, so this is the launch velocity itself.
    const eng::Vec3 launched = grenade->rigidBody->velocity();
    s.Step(0.1);
    const eng::Vec3 now = grenade->rigidBody->velocity();
    // Gravity changes only y, so x and z must hold. A bump against his own arm would alter them.
    EXPECT_NEAR(now.x, launched.x, 0.05f);
    EXPECT_NEAR(now.z, launched.z, 0.05f);
}

// The second try comes a little over 0.1 s after the first shot, inside the 0.25 s, and costs no
// round. The third comes after more than 0.3 s and fires, so two rounds are gone in all.
TEST_F(ArmedMan, TheFireFrequencyIsTheLeastTimeFromOneShotToTheNext) {
    Equip<ShooterWeapon>("shooter/weapons/Pistol");  // 0.25 s
    ShooterWeaponObject* gun = shooter->CurrentShooterWeaponObject();
    ASSERT_NE(gun, nullptr);
    AimReady();
    shooter->BulletHitPoint = man->transform().position() + eng::Vec3(0, 1.4f, 30);
    const int loaded = gun->CurrentAmmoCount;
    shooter->Shoot(1);
    s.Frame();
    EXPECT_EQ(gun->CurrentAmmoCount, loaded - 1);
    s.Step(0.1);
    shooter->Shoot(1);
    s.Frame();
    EXPECT_EQ(gun->CurrentAmmoCount, loaded - 1);
    s.Step(0.2);
    shooter->Shoot(1);
    s.Frame();
    EXPECT_EQ(gun->CurrentAmmoCount, loaded - 2);
}

TEST_F(ArmedMan, AnArmedEnemyAimsAMetreUpAndNoNearerThanTwoMetresAlongTheLineToItsTarget) {
    Equip<ShooterWeapon>("shooter/weapons/Pistol");
    eng::Object* other = library->Instantiate("cast/thugs/Gunman");
    ASSERT_NE(other, nullptr);
    auto& target = other->Add<QM_CombatCore::FighterCore>();
    s.Frames(2);
    fighter->SetTarget(&target);
    struct Case {
        eng::Vec3 at, aimed;
    };
    // A target 1 away is aimed at 3 out, 2 beyond it on the same line, while one 6 away is aimed
    // at where it stands. Both points are raised by 1.
    for (const Case& c : {Case{{1, 0, 0}, {3, 1, 0}}, Case{{0, 0, 6}, {0, 1, 6}}}) {
        man->transform().SetPosition(eng::Vec3(0));
        other->transform().SetPosition(c.at);
        // The argument bounds how far the bullet's point may stray from the aim point, here 0.5.
        shooter->UpdateAimingTargets(0.5f);
        EXPECT_NEAR(eng::Distance(shooter->TargetAimPoint, c.aimed), 0, 1e-3f) << c.at.x << " " << c.at.z;
        EXPECT_LE(eng::Distance(shooter->BulletHitPoint, c.aimed), 0.5f + 1e-3f);
        // He turns to face it at once.
        EXPECT_GT(eng::Dot(man->transform().forward(), eng::Normalized(c.at)), 0.999f);
    }
}

}  // namespace
}  // namespace QM_ShooterSystem
