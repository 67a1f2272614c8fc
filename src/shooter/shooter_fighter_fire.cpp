// Shots, per-shot loading and reloads of the shooting fighter.

#include <memory>

#include "core/animation/anim_graph.h"
#include "engine/audio/audio_source.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/aiming/shooting_aim_controller.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon.h"
#include "shooter/weapons/shooter_weapon_object.h"

namespace QM_ShooterSystem {
namespace {
using QM_CombatCore::FighterAction;

constexpr float kFlashSeconds = 0.1f;

/// The object that moves with a projectile: its template's root, or itself when it is the root.
eng::Object& Holder(ShooterAmmoObject& p) {
    return p.object().parent() ? *p.object().parent() : p.object();
}
}  // namespace

void ShooterFighter::Shoot(float ammoForceMultiplier) {
    ShooterWeapon* gun = CurrentWeapon();
    // Checked once for both guns of a pair. A check per gun would let the delay begun by the first
    // shot refuse the second.
    if (!gun || waitForNextFire || !IsAiming || !CanAim || IsTransitioningToAim || IsReloading()) return;
    if (gun->isDualItem) {
        StartRoutine(ShootRoutine(eng::Ref<ShooterWeaponObject>(CurrentWeaponRight()), ammoForceMultiplier));
        StartRoutine(ShootRoutine(eng::Ref<ShooterWeaponObject>(CurrentWeaponLeft()), ammoForceMultiplier));
    } else {
        StartRoutine(ShootRoutine(eng::Ref<ShooterWeaponObject>(CurrentShooterWeaponObject()), ammoForceMultiplier));
    }
}

eng::Routine ShooterFighter::ShootRoutine(eng::Ref<ShooterWeaponObject> gun, float ammoForceMultiplier) {
    ShooterWeaponObject* held = gun.Get();
    if (!held) co_return;
    if (held->CurrentAmmoCount != 0) {
        eng::Routine firing = FireRoutine(gun, ammoForceMultiplier);
        co_await std::move(firing);
        co_return;
    }
    ShooterWeapon* data = held->Weapon();
    // The trigger click is for a gun that is empty and has nothing left to load. An empty magazine
    // with a reserve stays silent here, as a reload can still fill it.
    if (!held->HasAmmo() && data && data->triggerAudioClip && held->audioSource)
        held->audioSource->PlayOneShot(data->triggerAudioClip);
}

eng::Routine ShooterFighter::FireRoutine(eng::Ref<ShooterWeaponObject> gun, float ammoForceMultiplier) {
    OnFire.Raise();
    if (Fighter && !IsReloading()) Fighter->SetAction(FighterAction::Shooting);
    // Waits until the frame's late work, where the arms are aligned, is done, so the shot starts
    // from the pose the player sees. The gun may vanish during any wait, which is why it is
    // fetched again from its ref afterwards.
    co_await eng::EndOfFrame();

    ShooterWeaponObject* held = gun.Get();
    ShooterWeapon* data = held ? held->Weapon() : nullptr;
    if (!held || !data) {
        if (Fighter) Fighter->ResetActionToNone(FighterAction::Shooting);
        co_return;
    }
    // Shots leave along the line from the holding hand to the point the crosshair rests on.
    ShootingAimController* aim = held->aimController.get();
    eng::Vec3 from = aim && aim->handAlignment.Helper ? aim->handAlignment.Helper->position()
                     : held->ammoSpawnPoint           ? held->ammoSpawnPoint->position()
                                                      : held->transform().position();
    const eng::Vec3 shotDirection = eng::Normalized(BulletHitPoint - from);
    FireProjectiles(*held, shotDirection, ammoForceMultiplier);
    OnRecoil.Raise();
    // A gun loaded by hand after each shot stays blocked until its load motion is over. Other guns
    // are timed from the shot itself, so their rate of fire does not depend on the length of the
    // shot clip.
    if (data->playLoadAnimationPerShot)
        waitForNextFire = true;
    else
        StartRoutine(FireDelayRoutine(data->FireFrequency()));

    // Kept to notice a weapon change during the clip; without it, the load or reload below would
    // act for a gun that is no longer held.
    ShooterWeapon* remembered = CurrentWeapon();
    const bool scoped = IsInScopeView;
    if (!scoped && data->shootClip.clip && animGraph) {
        eng::Routine clip = animGraph->CrossfadeAsync(data->shootClip.clip, &data->shootClip, false, false, true,
                                                      data->shootAnimationMask, true, 0.2f, 0.2f, 1);
        co_await std::move(clip);
    }

    held = gun.Get();
    if (held && CurrentWeapon() && CurrentWeapon() == remembered) {
        if (chargingAnimationPlayed) {
            if (animGraph) animGraph->StopLoopingAnimations(false);
            chargingAnimationPlayed = false;
        }
        if (data->playLoadAnimationPerShot) {
            // LoadRoutine lifts the block when the motion ends. After the last round there is
            // nothing to load, so it is lifted here, or the gun would stay blocked after its
            // reload.
            if (held->CurrentAmmoCount > 0)
                StartRoutine(LoadRoutine(gun));
            else
                waitForNextFire = false;
        }
        if (data->autoReload && held->CurrentAmmoCount == 0 && held->HasAmmo()) {
            // The shot clip is not played in scope view, so its length is waited out here to keep
            // the reload from starting right on top of the shot.
            if (scoped && data->shootClip.clip) co_await eng::Seconds(data->shootClip.length());
            Reload();
        }
    }
    // With the weapon put away, no load follows to lift the block, and the next gun would be
    // refused.
    if (!CurrentWeapon()) waitForNextFire = false;
    if (Fighter) Fighter->ResetActionToNone(FighterAction::Shooting);
}

void ShooterFighter::FireProjectiles(ShooterWeaponObject& gun, eng::Vec3 shotDirection, float ammoForceMultiplier) {
    ShooterWeapon* data = gun.Weapon();
    if (!data) return;
    eng::Random& random = world().random();
    if (!data->isBurst) {
        const float r = data->bulletSpreadRadius;
        // The sphere's centre lies one radius beyond the hit point, so the scatter falls behind
        // that point and not in front of it: a radius of 0.1 m gives points up to 0.2 m past it.
        // The direction is then taken from the muzzle, so the round heads for the scattered point
        // although the muzzle is not at the hand.
        const eng::Vec3 spread = BulletHitPoint + shotDirection * r + random.InsideUnitSphere() * r;
        const eng::Vec3 muzzle = gun.ammoSpawnPoint ? gun.ammoSpawnPoint->position() : gun.transform().position();
        SpawnProjectile(gun, eng::Normalized(spread - muzzle), ammoForceMultiplier);
        return;
    }
    // A burst ends early when the magazine runs out: set to 8, it stops after 5 if the fifth round
    // empties it.
    for (int i = 0; i < data->burstFireBulletCount && gun.CurrentAmmoCount > 0; ++i) {
        // Each round draws its own limit first, then an angle within it for each axis. From a
        // range of 2 to 4 a round may draw 3, and is then turned by between -3 and 3 degrees on
        // each axis.
        const float a = random.Range(data->burstSpreadingAngleRange.x, data->burstSpreadingAngleRange.y);
        const eng::Quat deviation =
            eng::Euler(eng::Vec3(random.Range(-a, a), random.Range(-a, a), random.Range(-a, a)));
        SpawnProjectile(gun, eng::Normalized(deviation * shotDirection), ammoForceMultiplier);
    }
}

void ShooterFighter::SpawnProjectile(ShooterWeaponObject& gun, eng::Vec3 direction, float ammoForceMultiplier) {
    // Each round leaves the muzzle before it flies; one left there would be found and loaded again.
    if (ShooterAmmoObject* loaded = gun.CurrentLoadedAmmo.Get()) Holder(*loaded).SetParent(nullptr, true);
    gun.SpawnBullet(direction, ammoForceMultiplier);
    // Takes the fired round's ref before SetAmmo can put the next one in its place, so the fire
    // sound comes from the round that left.
    StartRoutine(EffectsRoutine(eng::Ref<ShooterWeaponObject>(gun), gun.CurrentLoadedAmmo));
    if (gun.CurrentAmmoCount > 0) gun.SetAmmo();
}

eng::Routine ShooterFighter::EffectsRoutine(eng::Ref<ShooterWeaponObject> gun, eng::Ref<ShooterAmmoObject> projectile) {
    ShooterWeaponObject* held = gun.Get();
    if (!held) co_return;
    held->OnFire.Raise();
    if (held->OnFireAction) held->OnFireAction();
    for (auto& v : held->vfx)
        if (v) v->Emit(1);
    ShooterWeapon* data = held->Weapon();
    if (ShooterAmmoObject* fired = projectile.Get(); fired && fired->fireAudioSource && data && data->fireAudioClip)
        fired->fireAudioSource->PlayOneShot(data->fireAudioClip);
    // Kept in a ref of its own across the wait, since the flash may be destroyed before its time
    // is up.
    eng::Ref<eng::Object> flash = held->flash;
    if (!flash) co_return;
    flash->SetActive(true);
    co_await eng::Seconds(kFlashSeconds);
    if (flash && flash->activeSelf()) flash->SetActive(false);
}

eng::Routine ShooterFighter::FireDelayRoutine(float fireTime) {
    waitForNextFire = true;
    co_await eng::Seconds(fireTime);
    waitForNextFire = false;
}

eng::Routine ShooterFighter::LoadRoutine(eng::Ref<ShooterWeaponObject> gun) {
    // A fighter killed by the shot it was taking loads nothing: the load clip would lift the death pose.
    if (Fighter && Fighter->IsDead) co_return;
    // Keeps StartAiming from starting a new aim and ApplyArmIK from pulling the hands back while
    // the load clip plays.
    IsLoadingAmmo = true;
    // A dodge or a reload skips the sound and the motion but still reaches the two resets at the
    // end; without them the gun could not fire again.
    const bool blocked = Fighter && (Fighter->Action == FighterAction::Dodging || IsReloading());
    ShooterWeaponObject* held = gun.Get();
    ShooterWeapon* data = held ? held->Weapon() : nullptr;
    if (!blocked && held && data) {
        if (held->audioSource && data->loadAmmoAudioClip) held->audioSource->PlayOneShot(data->loadAmmoAudioClip);
        if (animGraph) {
            eng::Routine clip = animGraph->CrossfadeAsync(data->loadAmmoClip.clip, &data->loadAmmoClip, false, false,
                                                          true, QM_Core::Mask::Arm, false, 0.2f, 0.2f, 1);
            co_await std::move(clip);
        }
    }
    IsLoadingAmmo = false;
    waitForNextFire = false;
}

void ShooterFighter::HandleCharging() {
    ShooterWeapon* gun = CurrentWeapon();
    if (!gun || waitForNextFire || !IsAiming || !CanAim || IsTransitioningToAim) return;
    // Tells FireRoutine and StopAiming that a charge loop is running and has to be ended; without
    // a clip there is nothing to stop.
    chargingAnimationPlayed = gun->chargeClip.clip != nullptr;
    if (animGraph)
        animGraph->PlayLoopingAnimation(gun->chargeClip.clip, &gun->chargeClip, gun->chargeAnimationMask, false, false,
                                        0.2f, 0.2f, 1);
}

void ShooterFighter::Reload() {
    ShooterWeapon* gun = CurrentWeapon();
    if (!gun || (Fighter && Fighter->Action == FighterAction::Dodging)) return;
    // Routines outlive death: a reload started now would play its clip over the death pose.
    if (Fighter && Fighter->IsDead) return;
    ShooterWeaponObject* objects[2] = {nullptr, nullptr};
    if (gun->isDualItem) {
        objects[0] = CurrentWeaponRight();
        objects[1] = CurrentWeaponLeft();
    } else {
        objects[0] = CurrentShooterWeaponObject();
    }
    for (ShooterWeaponObject* held : objects) {
        // A gun with nothing to load is skipped, and so is a full one: with a magazine of 30, a
        // count of 30 starts nothing and 29 does.
        if (!held || !held->HasAmmo()) continue;
        if (held->CurrentAmmoCount < gun->MagazineSize() && !IsReloading())
            StartRoutine(ReloadRoutine(eng::Ref<ShooterWeaponObject>(held)));
    }
}

eng::Routine ShooterFighter::ReloadRoutine(eng::Ref<ShooterWeaponObject> gun) {
    ShooterWeaponObject* held = gun.Get();
    ShooterWeapon* data = held ? held->Weapon() : nullptr;
    if (!held || !data) co_return;
    const bool hasClip = data->reloadClip.clip != nullptr;
    if (hasClip || (!data->useReloadAnimationDuration && data->reloadTime > 0)) {
        OnStartReload.Raise();
        if (Fighter) Fighter->SetAction(FighterAction::Reloading);
        // The hands have to follow the reload motion, so arm IK stays off until the end of this
        // routine.
        enableIk = false;
    }
    if (IsInScopeView) StopAiming();
    if (held->audioSource && data->reloadAudioClip) held->audioSource->PlayOneShot(data->reloadAudioClip);

    ShooterWeapon* remembered = CurrentWeapon();
    // Shared with the progress callback, which the animation graph holds and which may outlive
    // this routine's own locals.
    auto ammoPlaced = std::make_shared<bool>(false);
    if (hasClip && data->useReloadAnimationDuration) {
        auto progress = [this, gun, remembered, ammoPlaced, enableAt = data->ammoEnableTime](float normalized, float) {
            // The callback runs repeatedly, but the round is placed once, at the set share of the
            // clip: with ammoEnableTime 0.6, a 2 s clip shows it after 1.2 s. A broken-off reload
            // or a changed weapon places none.
            if (*ammoPlaced || normalized < enableAt || !IsReloading() || CurrentWeapon() != remembered) return;
            if (ShooterWeaponObject* g = gun.Get()) g->SetAmmo();
            *ammoPlaced = true;
        };
        if (animGraph) {
            eng::Routine clip =
                animGraph->CrossfadeAsync(data->reloadClip.clip, &data->reloadClip, false, false, true,
                                          data->reloadAnimationMask, false, 0.2f, 0.2f, 1, std::move(progress));
            co_await std::move(clip);
        }
    } else if (hasClip) {
        // Here reloadTime decides and the clip is not waited for: with a time of 1.5 s, a 2 s clip
        // is still playing when the magazine is filled.
        if (animGraph)
            animGraph->Crossfade(data->reloadClip.clip, &data->reloadClip, true, data->reloadAnimationMask, false, 0.2f,
                                 0.2f, 1);
        co_await eng::Seconds(data->reloadTime);
    } else if (!data->useReloadAnimationDuration) {
        co_await eng::Seconds(data->reloadTime);
    }

    held = gun.Get();
    // A reload that was interrupted, or whose weapon was changed, fills nothing. The round is
    // placed here only if the callback has not done it already.
    if (held && IsReloading() && CurrentWeapon() == remembered) {
        if (!*ammoPlaced) held->SetAmmo();
        held->ReloadAmmo(data->MagazineSize());
    }
    if (Fighter) Fighter->ResetActionToNone(FighterAction::Reloading);
    // Set back after an interrupted reload too, or the arms would stay without IK.
    enableIk = true;
}

}  // namespace QM_ShooterSystem
