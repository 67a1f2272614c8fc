/*
 * Gives a gun's data its starting values, its named fields and its category. The constructor fills
 * in the aiming camera, and Describe lists the fields with their keys, units and limits, handing
 * the nested hand offsets to the Describe methods of their own structs. Magazine size, fire
 * interval, projectile speed and damage are not in that list, because their getters read them from
 * the item's attributes. SetCategory looks the category up in the content library by this class's
 * own path.
 */
#include "shooter/weapons/shooter_weapon.h"

#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "shooter/projectiles/shooter_ammo.h"

namespace QM_ShooterSystem {
namespace {
eng::AssetRegistration<ShooterWeapon> registration("ShooterWeapon");
}

void ArmIkData::Describe(eng::Fields& f) {
    f("holdHandPosition", holdHandPosition, {.unit = "m"});
    f("holdHandRotation", holdHandRotation, {.unit = "deg"});
    f("supportHandPosition", supportHandPosition, {.unit = "m"});
    f("supportHandRotation", supportHandRotation, {.unit = "deg"});
}

void ArmIKReference::Describe(eng::Fields& f) {
    f("characterReferences", characterReferences);
    f("idleIKData", idleIKData);
    f("aimIKData", aimIKData);
}

// A gun that is given no camera settings of its own keeps these: a distance of 1 and no smoothing
// time on the follow.
ShooterWeapon::ShooterWeapon() {
    aimCameraSettings.distance = 1;
    aimCameraSettings.framingOffset = {0.4f, 1.5f, 0};
    aimCameraSettings.followSmoothTime = 0;
    aimCameraSettings.sensitivity = 0.2f;
    aimCameraSettings.serialized = true;
}

void ShooterWeapon::Describe(eng::Fields& f) {
    // The base class lists its fields first, so a gun carries everything a combat weapon has.
    CombatWeapon::Describe(f);
    f("ammoData", ammoData);
    f("range", range, {.unit = "m", .min = 0});
    f("useReloadAnimationDuration", useReloadAnimationDuration);
    f("reloadTime", reloadTime, {.unit = "s", .min = 0});
    f("playLoadAnimationPerShot", playLoadAnimationPerShot);
    // A share of the reload clip, not seconds: 0.5 on a 2 s clip shows the round after 1 s.
    f("ammoEnableTime", ammoEnableTime, {.min = 0, .max = 1});
    f("soundRange", soundRange, {.unit = "m", .min = 0});
    f("fireAudioClip", fireAudioClip);
    f("triggerAudioClip", triggerAudioClip);
    f("autoReload", autoReload);
    f("preventManualReload", preventManualReload);
    f("reloadAudioClip", reloadAudioClip);
    f("loadAmmoAudioClip", loadAmmoAudioClip);
    f("isBurst", isBurst);
    f("fireType", fireType);
    // A volley needs at least one projectile, hence the minimum of 1.
    f("burstFireBulletCount", burstFireBulletCount, {.min = 1});
    f("burstSpreadingAngleRange", burstSpreadingAngleRange, {.unit = "deg"});
    f("weaponRecoilInfo", weaponRecoilInfo);
    f("bulletSpreadRadius", bulletSpreadRadius, {.unit = "m", .min = 0});
    f("enableRecoil", enableRecoil);
    f("hipFire", hipFire);
    f("canAimWithoutAmmo", canAimWithoutAmmo);
    f("allowJumpingWhileAiming", allowJumpingWhileAiming);
    f("zoomWhileAim", zoomWhileAim);
    f("aimCameraSettings", aimCameraSettings);
    f("aimClip", aimClip);
    f("reloadClip", reloadClip);
    f("reloadAnimationMask", reloadAnimationMask);
    f("loadAmmoClip", loadAmmoClip);
    f("shootClip", shootClip);
    f("playReactionOnTarget", playReactionOnTarget);
    f("targetReactionTag", targetReactionTag);
    f("aimAnimationMask", aimAnimationMask);
    f("shootAnimationMask", shootAnimationMask);
    f("isChargedWeapon", isChargedWeapon);
    f("chargeClip", chargeClip);
    f("chargeAnimationMask", chargeAnimationMask);
    // Grows with the time held: at 1.5, charging for 2 s gains 3.
    f("chargeForce", chargeForce, {.min = 0});
    f("UseHandIkForIdle", UseHandIkForIdle);
    f("idleIKData", idleIKData);
    f("aimIKData", aimIKData);
    f("iKReferences", iKReferences);
}

void ShooterWeapon::SetCategory(eng::ContentLibrary& content) {
    category = LoadCategory(content, kCategoryPath);
}

}  // namespace QM_ShooterSystem
