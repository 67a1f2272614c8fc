/*
 * Moves projectiles between a gun's pool, its muzzle and the world, and keeps count of the rounds.
 * SetAmmo takes a projectile through GetBullet and parks it at the muzzle, SpawnBullet launches
 * it, and ReturnBullet, handed over as a callback at launch, switches it off and puts it back in
 * the pool. The magazine and the reserve are plain counters, separate from the projectile objects:
 * a launch lowers the first and ReloadAmmo shifts rounds between the two.
 */
#include "shooter/weapons/shooter_weapon_object.h"

#include "core/items/item.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shooter/aiming/shooting_aim_controller.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterWeaponObject> registration("ShooterWeaponObject");

/// The object that moves with the projectile: its template's root, or itself when it is the root.
eng::Object& Holder(ShooterAmmoObject& p) {
    return p.object().parent() ? *p.object().parent() : p.object();
}
}  // namespace

ShooterWeaponObject::ShooterWeaponObject() = default;

// Defined here and not in the header, because the unique_ptr to ShootingAimController can only
// delete a complete type and the header merely declares it.
ShooterWeaponObject::~ShooterWeaponObject() = default;

void ShooterWeaponObject::Describe(eng::Fields& f) {
    EquippableItemObject::Describe(f);
    f("supportHandIkTarget", supportHandIkTarget);
    f("supportHandIkSetupHelperTarget", supportHandIkSetupHelperTarget);
    f("holdHandIkTarget", holdHandIkTarget);
    f("holdHandIkSetupHelperTarget", holdHandIkSetupHelperTarget);
    f("aimReference", aimReference);
    f("ammoSpawnPoint", ammoSpawnPoint);
    f("IkTarget", IkTarget);
    f("flash", flash);
    f("vfx", vfx);
    f("hasScope", hasScope);
    f("scopeTarget", scopeTarget);
    f("useCanvasImageForScope", useCanvasImageForScope);
    f("canvasObject", canvasObject);
    // A perspective view needs an angle strictly between 0 and 180 degrees, which the limits keep.
    f("scopeFov", scopeFov, {.unit = "deg", .min = 1, .max = 179});
    f("CurrentAmmoCount", CurrentAmmoCount);
    f("TotalAmmoCount", TotalAmmoCount);
    f("RewardedAmmoCount", RewardedAmmoCount, {.min = 0});
    f("dontBreakAimingWhileReload", dontBreakAimingWhileReload);
    f("AlreadyUsed", AlreadyUsed);
    f("OnFire", OnFire);
    f.Method("GiveRewardedAmmo", &ShooterWeaponObject::GiveRewardedAmmo);
}

void ShooterWeaponObject::OnStart() {
    audioSource.Reset(Get<eng::AudioSource>());
    // A source already on the object is used with its own settings; only one added here is made
    // spatial.
    if (!audioSource) {
        auto& source = object().Add<eng::AudioSource>();
        source.spatial = true;
        audioSource.Reset(&source);
    }
}

ShooterWeapon* ShooterWeaponObject::Weapon() const {
    // Gives null when there is no item data or when it is not a gun's, so callers must test the
    // result.
    return dynamic_cast<ShooterWeapon*>(itemData);
}

bool ShooterWeaponObject::HasAmmo() const {
    // With 5 rounds in the magazine and 0 in reserve this is false, so it tells whether a reload
    // is possible, not whether the gun can fire.
    return TotalAmmoCount > 0 || (ParentShooterFighter && ParentShooterFighter->hasInfiniteAmmo);
}

ShooterAmmoObject* ShooterWeaponObject::CreateBullet() {
    // The weapon the fighter currently holds decides the ammunition; the object's own data serves
    // when there is no fighter or no weapon in hand.
    ShooterWeapon* gun = ParentShooterFighter ? ParentShooterFighter->CurrentWeapon() : nullptr;
    if (!gun) gun = Weapon();
    ShooterAmmo* ammo = gun ? gun->ammoData : nullptr;
    return ProjectilePool::Create(world(), ammo);
}

ShooterAmmoObject* ShooterWeaponObject::TakeFromPool() {
    ShooterAmmoObject* p = bulletPool_.Pop();
    if (!p) p = CreateBullet();
    // ReturnBullet switched a pooled projectile off, so it must be switched on again before use.
    if (p) p->object().SetActive(true);
    return p;
}

void ShooterWeaponObject::Discard(ShooterAmmoObject* projectile) {
    if (projectile) world().Destroy(projectile->RootObject());
}

ShooterAmmoObject* ShooterWeaponObject::GetBullet() {
    // Looks at the muzzle first, so that loading twice does not stack a second projectile there.
    ShooterAmmoObject* p = ammoSpawnPoint ? ammoSpawnPoint->object().GetInChildren<ShooterAmmoObject>() : nullptr;
    if (!p) p = TakeFromPool();
    ShooterWeapon* gun = ParentShooterFighter ? ParentShooterFighter->CurrentWeapon() : nullptr;
    // The pool may still hold projectiles of ammunition the gun no longer uses. With two such
    // left, both are destroyed and the third take creates one of the right kind.
    while (p && gun && gun->ammoData != p->Ammo) {
        Discard(p);
        p = TakeFromPool();
    }
    return p;
}

void ShooterWeaponObject::SetAmmo() {
    ShooterAmmoObject* p = GetBullet();
    // Stored before the null test, so that a failed load empties the reference instead of leaving
    // the last projectile in it.
    CurrentLoadedAmmo.Reset(p);
    if (!p) return;
    eng::Object& holder = Holder(*p);
    if (ammoSpawnPoint) holder.SetParent(&ammoSpawnPoint->object(), false);
    holder.transform().SetLocalPosition(eng::Vec3(0));
    holder.transform().SetLocalRotation(eng::Identity());
    // The projectile may have shifted inside its holder, so both are set back to zero; when it is
    // its own holder this merely repeats the step.
    p->transform().SetLocalPosition(eng::Vec3(0));
    p->transform().SetLocalRotation(eng::Identity());
    if (p->trailObject) p->trailObject->SetActive(false);
    if (OnSetAmmo) OnSetAmmo();
}

void ShooterWeaponObject::SpawnBullet(eng::Vec3 direction, float ammoForceMultiplier) {
    // Leaves before anything is spent, so a call without a fighter or weapon costs no round.
    if (!ParentShooterFighter || !ParentShooterFighter->CurrentWeapon()) return;
    if (!CurrentLoadedAmmo) CurrentLoadedAmmo.Reset(GetBullet());
    ShooterAmmoObject* p = CurrentLoadedAmmo.Get();
    if (!p) return;
    ShooterFighter& holder = *ParentShooterFighter;
    // Set before Initialize, which can already resolve the shot.
    p->ParentShooterFighter.Reset(&holder);
    // A speed of 50 m/s with a multiplier of 1.5 launches at 75 m/s.
    float speed = holder.CurrentWeapon()->ProjectileSpeed() * ammoForceMultiplier;
    p->Initialize(
        p->transform().position(), direction, speed, [this](ShooterAmmoObject* b) { ReturnBullet(b); }, this,
        holder.BulletHitPoint, holder.TargetHitData);
    // A shot resolved at launch is already back in the pool; arming it there would hand it out live.
    if (!p->Returned()) p->ReadyToPerform = true;
    // Reached only once a projectile was launched. The count is not tested here, so the caller
    // must make sure that a round is left.
    CurrentAmmoCount -= 1;
}

void ShooterWeaponObject::ReloadAmmo(int magazineSize) {
    if (ParentShooterFighter && ParentShooterFighter->hasInfiniteAmmo) {
        // Infinite ammunition fills the magazine and leaves the reserve as it is.
        CurrentAmmoCount = magazineSize;
        return;
    }
    // With a magazine of 30 holding 12 and 10 in reserve, 10 move and it ends at 22. With 35
    // loaded the result is -5, which sends 5 back to the reserve.
    int taken = std::min(magazineSize - CurrentAmmoCount, TotalAmmoCount);
    TotalAmmoCount -= taken;
    CurrentAmmoCount += taken;
}

void ShooterWeaponObject::ReturnBullet(ShooterAmmoObject* projectile) {
    if (!projectile) return;
    projectile->object().SetActive(false);
    projectile->ReadyToPerform = false;
    projectile->IsHit = false;
    // The state is cleared before the push, because a pooled projectile may be handed out again;
    // one the pool refuses is destroyed.
    if (!bulletPool_.Push(projectile)) Discard(projectile);
}

}  // namespace QM_ShooterSystem
