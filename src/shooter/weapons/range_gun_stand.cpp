/*
 * Lets a stationary fighter try out a list of guns against a list of aim points, filling in the
 * aiming data on the fighter itself. Each update handles target and gun switching, turns the
 * pivot, and then fires or reloads from the input flags. Equip keeps one gun active and tied to
 * the fighter, and firing sends rounds toward the hit point that Aim stored there.
 */
#include "shooter/weapons/range_gun_stand.h"

#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/shooter_input_manger.h"
#include "shooter/shooter_settings.h"
#include "shooter/weapons/shooter_weapon.h"
#include "shooter/weapons/shooter_weapon_object.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<RangeGunStand> registration("RangeGunStand");

constexpr float kFlashSeconds = 0.1f;
constexpr float kAimRange = 200;  ///< m
}  // namespace

void RangeGunStand::Describe(eng::Fields& f) {
    f("aimPoints", aimPoints);
    f("guns", guns);
    f("pivot", pivot);
    f("nextTargetKey", nextTargetKey);
    f("nextGunKey", nextGunKey);
    f("turnSpeed", turnSpeed, {.unit = "deg/s", .min = 0});
    f("CurrentTarget", CurrentTarget);
    f("CurrentGun", CurrentGun);
    f("ShotsFired", ShotsFired);
    f.Method("Fire", &RangeGunStand::Fire);
    f.Method("Reload", &RangeGunStand::Reload);
}

void RangeGunStand::OnStart() {
    fighter_.Reset(Get<ShooterFighter>());
    input_.Reset(Get<ShooterInputManger>());
    // Aim and Fire use the pivot without checking it, so the stand's own transform fills in.
    if (!pivot) pivot.Reset(&transform());
    Equip(CurrentGun);
}

ShooterWeaponObject* RangeGunStand::Gun() const {
    return CurrentGun >= 0 && CurrentGun < int(guns.size()) ? guns[size_t(CurrentGun)].Get() : nullptr;
}

void RangeGunStand::Equip(int gunIndex) {
    if (!fighter_ || guns.empty()) return;
    // Wraps in both directions: with 3 guns, index 3 becomes 0 and -1 becomes 2. The added size is
    // needed because % keeps the sign of a negative index.
    CurrentGun = ((gunIndex % int(guns.size())) + int(guns.size())) % int(guns.size());
    // Every gun is released and hidden before one is chosen, so two are not tied to the fighter at
    // once.
    for (auto& g : guns)
        if (g) {
            g->ParentShooterFighter.Reset(nullptr);
            g->object().SetActive(false);
        }
    ShooterWeaponObject* gun = Gun();
    if (!gun) return;
    fighter_->equippedItem = gun->itemData;
    gun->ParentShooterFighter.Reset(fighter_.Get());
    gun->object().SetActive(true);
    ShooterWeapon* data = gun->Weapon();
    // A full magazine is given on first use only. Later switches keep the remaining count and load
    // a round only if some are left.
    if (!gun->AlreadyUsed) {
        gun->SetAmmo();
        if (data) gun->ReloadAmmo(data->MagazineSize());
    } else if (gun->CurrentAmmoCount > 0) {
        gun->SetAmmo();
    }
    gun->AlreadyUsed = true;
    // Called after the wielder is set, because a listener such as BowHelper reads
    // ParentShooterFighter inside the callback.
    if (gun->OnEquip) gun->OnEquip();
}

void RangeGunStand::OnUpdate() {
    const eng::Input& in = world().input();
    if (in.GetKeyDown(nextTargetKey) && !aimPoints.empty()) CurrentTarget = (CurrentTarget + 1) % int(aimPoints.size());
    if (in.GetKeyDown(nextGunKey)) Equip(CurrentGun + 1);
    // Runs before firing, so a shot uses this frame's hit point, and after switching, so a new
    // target counts at once.
    Aim(world().time().deltaTime);
    if (!input_) return;
    ShooterWeaponObject* gun = Gun();
    ShooterWeapon* data = gun ? gun->Weapon() : nullptr;
    // An automatic weapon fires while the input is held, paced by the shot time in Fire; other
    // types need a new press.
    bool automatic = data && data->fireType == FireType::Auto;
    if (input_->FireDown || (automatic && input_->Fire)) Fire();
    if (input_->Reload) Reload();
}

void RangeGunStand::Aim(float dt) {
    if (!fighter_ || aimPoints.empty()) return;
    eng::Transform* target = aimPoints[size_t(CurrentTarget) % aimPoints.size()].Get();
    if (!target) return;
    eng::Vec3 toTarget = target->position() - pivot->position();
    eng::Quat want = eng::LookRotation(toTarget);
    float angle = eng::Angle(pivot->forward(), toTarget);
    // Turns the angular speed into a fraction of the remaining angle. At 90 degrees per second, a
    // 1/60 s frame allows 1.5 degrees, so with 30 left the step is 0.05. A zero angle skips the
    // division.
    float step = angle > 0 ? std::min(1.0f, turnSpeed * dt / angle) : 1.0f;
    pivot->SetRotation(glm::slerp(pivot->rotation(), want, step));
    // What the crosshair would rest on: the ray along the stand's aim.
    fighter_->BulletHitPoint = pivot->position() + pivot->forward() * kAimRange;
    // Clears the last hit, so a miss leaves empty hit data and a point at full range.
    fighter_->TargetHitData = eng::RaycastHit{};
    if (auto* physics = world().module<eng::Physics>()) {
        // The mask lists layers to pass through, hence the inversion in the query. The fallback of
        // 1 ignores layer 0.
        uint32_t ignore = ShooterSettings::instance ? ShooterSettings::instance->hitIgnoreMask : 1u;
        eng::RaycastHit hit;
        if (physics->Raycast(pivot->position(), pivot->forward(), hit, kAimRange, ~ignore,
                             eng::QueryTriggers::Ignore)) {
            fighter_->BulletHitPoint = hit.point;
            fighter_->TargetHitData = hit;
        }
    }
}

void RangeGunStand::Fire() {
    ShooterWeaponObject* gun = Gun();
    ShooterWeapon* data = gun ? gun->Weapon() : nullptr;
    if (!gun || !data || !fighter_ || world().time().time < nextShotTime_) return;
    if (gun->CurrentAmmoCount <= 0) {
        if (gun->audioSource && data->triggerAudioClip) gun->audioSource->PlayOneShot(data->triggerAudioClip);
        return;
    }
    nextShotTime_ = world().time().time + data->FireFrequency();
    eng::Transform* muzzle = gun->ammoSpawnPoint.Get();
    eng::Vec3 from = muzzle ? muzzle->position() : gun->transform().position();
    // Aims from the muzzle at the hit point rather than along the pivot, so an offset muzzle still
    // converges on what the stand points at.
    eng::Vec3 direction = eng::Normalized(fighter_->BulletHitPoint - from);
    int pellets = data->isBurst ? data->burstFireBulletCount : 1;
    // The ammunition count is read again for each pellet, so a burst ends early when the magazine
    // runs out.
    for (int i = 0; i < pellets && gun->CurrentAmmoCount > 0; ++i) {
        ShooterAmmoObject* round = gun->CurrentLoadedAmmo.Get();
        if (!round) break;
        // Each round leaves the muzzle before it flies, or the next load finds it there again.
        eng::Object& holder = round->object().parent() ? *round->object().parent() : round->object();
        holder.SetParent(nullptr, true);
        eng::Vec3 dir = direction;
        if (data->isBurst) {
            eng::Random& r = world().random();
            // Draws a spread limit for this pellet, then tilts it about two axes within that
            // limit. A range of 1 to 3 might give 2, so each tilt lies between -2 and 2 degrees.
            float spread = r.Range(data->burstSpreadingAngleRange.x, data->burstSpreadingAngleRange.y);
            eng::Quat tilt = eng::AngleAxis(r.Range(-spread, spread), pivot->up()) *
                             eng::AngleAxis(r.Range(-spread, spread), pivot->right());
            dir = tilt * direction;
        }
        gun->SpawnBullet(dir, 1);
        PlayShotEffects(*gun);
        // Uses the round fetched at the top of the loop, since SetAmmo below may change the loaded
        // one.
        if (round->fireAudioSource && data->fireAudioClip) round->fireAudioSource->PlayOneShot(data->fireAudioClip);
        ++ShotsFired;
        if (gun->CurrentAmmoCount > 0) gun->SetAmmo();
    }
    // Raised once per trigger action, however many pellets left.
    gun->OnFire.Raise();
    if (gun->OnFireAction) gun->OnFireAction();
}

void RangeGunStand::PlayShotEffects(ShooterWeaponObject& gun) {
    for (auto& v : gun.vfx)
        if (v) v->Emit(1);
    if (gun.flash) {
        gun.flash->SetActive(true);
        // Restarts the timer, so shots at 0 and 0.06 s hide the flash at 0.16 s instead of cutting
        // the second one short at 0.1 s.
        CancelCall("HideFlash");
        CallLater("HideFlash", kFlashSeconds, &RangeGunStand::HideFlash);
    }
}

// Goes through every gun because another may have been equipped before the delay ended.
void RangeGunStand::HideFlash() {
    for (auto& g : guns)
        if (g && g->flash) g->flash->SetActive(false);
}

void RangeGunStand::Reload() {
    ShooterWeaponObject* gun = Gun();
    ShooterWeapon* data = gun ? gun->Weapon() : nullptr;
    if (!gun || !data || gun->CurrentAmmoCount >= data->MagazineSize() || !gun->HasAmmo()) return;
    if (gun->audioSource && data->reloadAudioClip) gun->audioSource->PlayOneShot(data->reloadAudioClip);
    // Must be read before the refill changes the count. A round is put in place only if the gun
    // was empty; with ammunition left, Fire has already loaded the next one.
    bool wasEmpty = gun->CurrentAmmoCount <= 0;
    gun->ReloadAmmo(data->MagazineSize());
    if (wasEmpty && gun->CurrentAmmoCount > 0) gun->SetAmmo();
}

}  // namespace QM_ShooterSystem
