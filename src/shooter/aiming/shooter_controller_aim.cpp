// The player's shooting system while aiming: the aim camera, the scope and its zoom, the speed caps, the hip-fire
// camera, equipping on aim, and the throwable's aim, preview, throw and cancel.

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/items/item_equipper.h"
#include "core/player/i_character.h"
#include "core/player/player_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/aiming/shooter_controller.h"
#include "shooter/hud/shooter_crosshair_controller.h"
#include "shooter/hud/shooter_ui.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/shooter_input_manger.h"
#include "shooter/shooter_settings.h"
#include "shooter/weapons/shooter_weapon.h"
#include "shooter/weapons/shooter_weapon_object.h"
#include "shooter/weapons/throwable_item.h"
#include "shooter/weapons/throwable_item_object.h"
#include "traversal/cover/cover_controller.h"

namespace QM_ShooterSystem {
namespace {
// At 300 a change from 60 to 15 degrees takes 0.15 s, since ZoomTo moves at a constant rate
// whatever the distance.
constexpr float kZoomSpeed = 300;             ///< deg/s of field of view.
constexpr float kNormalSpeedCap = 2;          ///< m/s handed back with the reset; the reset restores the normal speeds.
constexpr float kCoverReturnDistance = 0.5f;  ///< m ahead within which aiming hands him back to cover.

/// Back to the record's own defaults, as a record made afresh.
void ResetRecord(QM_ThirdPerson::CameraSettings& r) {
    // The scope and first-person records are members used again and again, so each use starts here
    // to shed what the last one wrote. A field added to CameraSettings has to be copied here as
    // well, or its old value carries over. The follow target is emptied and serialized is set
    // outright; neither comes from the fresh record.
    const QM_ThirdPerson::CameraSettings fresh;
    r.distance = fresh.distance;
    r.framingOffset = fresh.framingOffset;
    r.followSmoothTime = fresh.followSmoothTime;
    r.localRotationOffset = fresh.localRotationOffset;
    r.sensitivity = fresh.sensitivity;
    r.minVerticalAngle = fresh.minVerticalAngle;
    r.maxVerticalAngle = fresh.maxVerticalAngle;
    r.invertX = fresh.invertX;
    r.invertY = fresh.invertY;
    r.enableCameraCollisions = fresh.enableCameraCollisions;
    r.minDistanceFromTarget = fresh.minDistanceFromTarget;
    r.overridedFollowTarget.Reset();
    r.serialized = true;
}

// With no hub the camera counts as third person, so GetAimingMoveSpeed then gives the gun's speed
// or the walk speed rather than the run speed.
bool ThirdPerson(const QM_Core::PlayerController* hub) {
    return !hub || hub->CameraType == QM_Core::QMCameraType::ThirdPerson;
}
}  // namespace

// Brings isZoomed back in line with the ground state while IsAiming holds. In a jump with a gun
// that allows it, the first airborne frame calls HandleAim(false), which clears isZoomed; later
// airborne frames stop at the isZoomed test; on landing IsAiming is still true and isZoomed false,
// so HandleAim(true) puts the restrictions back. A gun that forbids jumping loses its aim
// altogether.
void ShooterController::HandleGroundedAimingLogic() {
    ShooterFighter* s = Shooter.Get();
    if (!s || !locomotionICharacter) return;
    if (locomotionICharacter->CheckIsGrounded()) {
        if (s->IsAiming && !isZoomed) HandleAim(true);
        return;
    }
    if (!s->IsAiming || !isZoomed) return;
    ShooterWeapon* gun = s->CurrentWeapon();
    // A throwable has no say on jumping while aimed: it keeps its aim with the restrictions lifted.
    if (!gun || gun->allowJumpingWhileAiming)
        HandleAim(false);
    else
        s->StopAiming();
}

// The order matters on the way out: HandleWeaponAim must see IsInScopeView before
// HandleMovementWhileAiming clears it through ResetAimState. The other way round, the scope's
// overlay and narrowed field of view would not be taken down.
void ShooterController::HandleAim(bool zoom) {
    HandleWeaponAim(zoom);
    HandleThrowableAim();
    HandleMovementWhileAiming(zoom);
}

void ShooterController::HandleWeaponAim(bool zoom) {
    ShooterFighter* s = Shooter.Get();
    ShooterWeapon* gun = s ? s->CurrentWeapon() : nullptr;
    if (!gun) return;
    const bool scopeFlag = shooterInputManger && shooterInputManger->Scope;
    // Leaving aim in hip fire must still leave a scope entered meanwhile, or its view and overlay would stay up.
    if (s->IsInScopeView && !zoom) {
        ApplyScopeView(false);
        return;
    }
    // A gun without aim zoom leaves the camera alone unless a scope is asked for or already in
    // use. The speed caps still apply, as HandleAim sets those separately.
    if (!gun->zoomWhileAim && !scopeFlag && !s->IsInScopeView) return;
    // Hip fire keeps the ordinary camera; HandleHipFireCamera changes it when aim is pressed
    // during the burst.
    if (isInHipFire) return;
    ShooterUI* hud = ShooterUI::i.Get();
    ShooterCrosshairController* crosshair = hud ? hud->crosshairController.Get() : nullptr;
    if (crosshair && crosshair->showCrosshairOnlyWhenAiming) hud->SetCrosshairActive(true, zoom);
    // The scope takes precedence over the weapon's aim camera. Leaving plain aim raises nothing
    // here, because WaitToChangeCamera drops the custom camera a frame later.
    if ((scopeFlag || s->IsInScopeView) && CurrentWeaponObjectHasScope())
        ApplyScopeView(zoom);
    else if (zoom)
        ApplyAimCameraSettings();
}

void ShooterController::HandleThrowableAim() {
    ThrowableItem* throwable = Shooter ? Shooter->CurrentThrowableItem() : nullptr;
    if (throwable && throwable->zoomWhileAim && playerController)
        playerController->SetCustomCameraState.Raise(&throwable->aimCameraSettings);
}

void ShooterController::HandleMovementWhileAiming(bool zoom) {
    if (zoom)
        RestrictMovement();
    else
        ResetAimState();
    isZoomed = zoom;
}

// Each setting made here is undone in ResetAimState, so a restriction added to one needs its
// counterpart in the other.
void ShooterController::RestrictMovement() {
    if (locomotionICharacter) {
        locomotionICharacter->SetMaxSpeed(GetAimingMoveSpeed(), false);
        locomotionICharacter->HandleTurningAnimation(false);
    }
    if (playerController) playerController->PreventRotation = true;
}

// Lifts the restrictions and puts the guns back in their default pose. It only clears the scope
// flag: the overlay and the field of view are restored by ApplyScopeView(false), which therefore
// has to run first.
void ShooterController::ResetAimState() {
    if (Shooter) Shooter->IsInScopeView = false;
    if (locomotionICharacter) {
        locomotionICharacter->SetMaxSpeed(kNormalSpeedCap, true);
        locomotionICharacter->HandleTurningAnimation(true);
    }
    if (playerController) playerController->PreventRotation = false;
    StartRoutine(WaitToChangeCamera());
    ResetGunTransforms();
    isZoomed = false;
}

float ShooterController::GetAimingMoveSpeed() const {
    const ShooterSettings* settings = ShooterSettings::instance.Get();
    const float walk = settings ? settings->aimWalkSpeed : 2.5f;
    const float run = settings ? settings->aimRunSpeed : 4.5f;
    ShooterWeapon* gun = Shooter ? Shooter->CurrentWeapon() : nullptr;
    if (!ThirdPerson(playerController.Get())) return run;
    return gun && gun->overrideMoveSpeed ? gun->combatMoveSpeed : walk;
}

// Renews the cap for an equipped weapon when the view changes. It goes by the type passed in, so
// it does not depend on whether the hub's own CameraType has been updated yet.
void ShooterController::OnCameraTypeChanged(QM_Core::QMCameraType type) {
    if (!Shooter || !Shooter->IsWeaponEquipped() || !locomotionICharacter) return;
    const ShooterSettings* settings = ShooterSettings::instance.Get();
    const float walk = settings ? settings->aimWalkSpeed : 2.5f;
    const float run = settings ? settings->aimRunSpeed : 4.5f;
    locomotionICharacter->SetMaxSpeed(type == QM_Core::QMCameraType::ThirdPerson ? walk : run, false);
}

// The frame's wait puts the null after the settings raised while aim is ending, such as those of
// ApplyScopeView(false), so that the null is the last word.
eng::Routine ShooterController::WaitToChangeCamera() {
    co_await eng::NextFrame();
    if (playerController) playerController->SetCustomCameraState.Raise(nullptr);
}

void ShooterController::ResetGunTransforms() {
    if (!Shooter) return;
    for (ShooterWeaponObject* gun : {Shooter->CurrentWeaponRight(), Shooter->CurrentWeaponLeft()})
        if (gun) gun->transform().SetLocalPose(gun->defaultLocalPos, gun->defaultLocalRot);
}

// Does nothing in the air, so a jump cannot bring in the aim camera.
void ShooterController::ApplyAimCameraSettings() {
    if (!locomotionICharacter || !locomotionICharacter->CheckIsGrounded() || !playerController) return;
    ShooterWeapon* gun = Shooter ? Shooter->CurrentWeapon() : nullptr;
    if (!gun) return;
    if (ThirdPerson(playerController.Get())) {
        playerController->SetCustomCameraState.Raise(&gun->aimCameraSettings);
        return;
    }
    // First person takes only the sensitivity from the gun. Zero distance and offset put the
    // camera at the follow point, and the pitch limits are fixed here instead of coming from the
    // weapon. The record is a member so that the address raised below stays valid after the
    // return.
    ResetRecord(firstPersonAimSettings_);
    firstPersonAimSettings_.distance = 0;
    firstPersonAimSettings_.framingOffset = eng::Vec3(0);
    // A follow time of 0 would freeze the follow point in place.
    firstPersonAimSettings_.followSmoothTime = 1;
    firstPersonAimSettings_.sensitivity = gun->aimCameraSettings.sensitivity;
    firstPersonAimSettings_.minVerticalAngle = -45;
    firstPersonAimSettings_.maxVerticalAngle = 45;
    playerController->SetCustomCameraState.Raise(&firstPersonAimSettings_);
}

// Entering and leaving cannot both be due in one frame, since this needs the scope input on and
// the view off, and ShouldLeaveScopeView needs the reverse.
bool ShooterController::ShouldEnterScopeView() {
    ShooterFighter* s = Shooter.Get();
    const bool scopeFlag = shooterInputManger && shooterInputManger->Scope;
    const bool grounded = locomotionICharacter && locomotionICharacter->CheckIsGrounded();
    return s && s->IsAiming && !s->IsInScopeView && scopeFlag && grounded && CurrentWeaponObjectHasScope();
}

// Covers only the scope input going off while aim goes on. The end of aim or a jump closes the
// scope through HandleAim(false) instead.
bool ShooterController::ShouldLeaveScopeView() const {
    const bool scopeFlag = shooterInputManger && shooterInputManger->Scope;
    return Shooter && Shooter->IsInScopeView && !scopeFlag && CurrentWeaponObjectHasScope();
}

// Serves both ways: zoom true looks through the scope, false undoes it. Without a gun and its held
// object it returns before touching anything, so IsInScopeView changes only together with the
// camera, overlay, crosshair and field of view.
void ShooterController::ApplyScopeView(bool zoom) {
    ShooterFighter* s = Shooter.Get();
    ShooterWeapon* gun = s ? s->CurrentWeapon() : nullptr;
    ShooterWeaponObject* held = s ? s->CurrentShooterWeaponObject() : nullptr;
    if (!s || !gun || !held) return;
    ResetRecord(scopeSettings_);
    // On the way out the target is left empty, so the camera no longer follows the scope.
    scopeSettings_.overridedFollowTarget = zoom ? held->scopeTarget : eng::Ref<eng::Transform>();
    scopeSettings_.distance = 0;
    scopeSettings_.followSmoothTime = 1;
    scopeSettings_.framingOffset = eng::Vec3(0);
    scopeSettings_.minDistanceFromTarget = 0;
    scopeSettings_.sensitivity = gun->aimCameraSettings.sensitivity;
    scopeSettings_.minVerticalAngle = gun->aimCameraSettings.minVerticalAngle;
    scopeSettings_.maxVerticalAngle = gun->aimCameraSettings.maxVerticalAngle;
    if (playerController) playerController->SetCustomCameraState.Raise(&scopeSettings_);
    s->IsInScopeView = zoom;
    if (held->useCanvasImageForScope && held->canvasObject) held->canvasObject->SetActive(zoom);
    if (ShooterUI* hud = ShooterUI::i.Get()) hud->SetCrosshairActive(!zoom, true);
    SmoothZoom(zoom ? held->scopeFov : defaultFieldOfView);
}

void ShooterController::SmoothZoom(float targetFov) {
    // Only one zoom may run at a time. If the scope is left before the zoom in has finished, the
    // old routine would otherwise keep pulling the field of view the other way.
    StopRoutine(aimViewCoroutine);
    aimViewCoroutine = StartRoutine(ZoomTo(targetFov));
}

// Steps the field of view once a frame until it reaches the target, or ends when the camera is
// gone. At 60 frames a second a step is 5 degrees, so 60 to 20 takes 8 steps.
eng::Routine ShooterController::ZoomTo(float targetFov) {
    while (cam) {
        const float current = cam->fieldOfView;
        // The tolerance grows with the values, about 0.00006 at 60 degrees, with a small floor so
        // that it never reaches zero.
        const float tolerance = std::max(1e-6f * std::max(std::fabs(current), std::fabs(targetFov)),
                                         8 * std::numeric_limits<float>::epsilon());
        if (std::fabs(current - targetFov) < tolerance) break;
        cam->fieldOfView = eng::MoveTowards(current, targetFov, kZoomSpeed * world().time().deltaTime);
        co_await eng::NextFrame();
    }
}

// Handles aim pressed or released while fire is held. The aim camera is applied directly because
// HandleWeaponAim returns early in hip fire. HandleAim(false) leaves IsAiming as it is, so on the
// ground HandleGroundedAimingLogic restores the speed cap when it next runs.
void ShooterController::HandleHipFireCamera() {
    ShooterInputManger* input = shooterInputManger.Get();
    ShooterFighter* s = Shooter.Get();
    if (!input || !s || !s->IsAiming || !input->Fire) return;
    if (input->AimDown)
        ApplyAimCameraSettings();
    else if (input->AimUp)
        HandleAim(false);
}

void ShooterController::OnStartAim() {
    ShooterFighter* s = Shooter.Get();
    HandleAim(true);
    HandleCoverOut();
    if (ShooterWeapon* gun = s ? s->CurrentWeapon() : nullptr; gun && playerController)
        playerController->PreventVerticalJump = !gun->allowJumpingWhileAiming;
    ThrowableItem* throwable = s ? s->CurrentThrowableItem() : nullptr;
    ThrowableItemObject* held = s ? s->CurrentThrowableItemObject() : nullptr;
    // A fuse that burns from the moment of aiming starts here, on the HUD and in the ammo alike.
    // litAmmo_ records which grenade it was, so that OnGrenadeExplode can tell it from one
    // equipped later.
    if (throwable && throwable->ammo && throwable->ammo->usesTimedExplosion && throwable->ammo->startTimerWhenAiming) {
        if (ShooterUI* hud = ShooterUI::i.Get()) hud->StartThrowableItemTimer(throwable);
        if (ShooterAmmoObject* ammo = held ? held->CurrentEquippedAmmo.Get() : nullptr) {
            ammo->ReadyToPerform = true;
            litAmmo_.Reset(ammo);
        }
    }
    if (playerController) playerController->AlignTargetWithCameraForward = true;
}

void ShooterController::OnStopAim() {
    if (playerController) playerController->AlignTargetWithCameraForward = false;
    HandleAim(false);
    HandleCoverBack();
    isCharging = false;
    if (playerController) playerController->PreventVerticalJump = false;
}

void ShooterController::HandleCoverOut() {
    // Aiming from cover takes the hero out of it; the cover remembers where he was.
    if (!playerController || playerController->CurrentSystemState != QM_Core::SystemState::Cover) return;
    auto* cover = Get<QM_CoverSystem::CoverController>();
    if (!cover) return;
    // Place and facing are stored before StopCover, while he is still in cover. WasInCover is what
    // lets HandleCoverBack return him.
    cover->LastCoverPosition = transform().position();
    cover->LastCoverForward = transform().forward();
    cover->CustomMode = false;
    cover->WasInCover = true;
    cover->StopCover();
}

void ShooterController::HandleCoverBack() {
    // When aiming stops he goes back into cover, if there is some within half a metre ahead.
    HandleAim(false);
    auto* cover = Get<QM_CoverSystem::CoverController>();
    if (!cover) return;
    cover->CustomMode = false;
    // Only a hero whom aiming took out of cover goes back. A zero vector from CheckCover counts as
    // no cover found. The flag is cleared either way, so a later aim in the open does not pull him
    // in.
    if (cover->WasInCover) {
        eng::Vec3 point = cover->CheckCover(kCoverReturnDistance);
        if (eng::Dot(point, point) > 0) cover->StartCover();
    }
    cover->WasInCover = false;
}

void ShooterController::OnAimPressed() {
    if (character && character->PreventAllSystems()) return;
    if (equipOnAim && weaponToEquipOnAim && itemEquipper) itemEquipper->EquipItem(weaponToEquipOnAim, true);
}

void ShooterController::OnAimReleased() {
    if (!equipOnAim || !weaponToEquipOnAim || !unequipOnAimStop || !itemEquipper) return;
    // If another item has been equipped since the aim began, it stays in hand.
    if (itemEquipper->EquippedItem == weaponToEquipOnAim) StartRoutine(WaitAndUnEquip());
}

// Aim may be released while the weapon is still being drawn, so the unequip waits for the change
// to finish. The wait also ends if the controller or its equipper is gone, and the equipper is
// checked again afterwards.
eng::Routine ShooterController::WaitAndUnEquip() {
    // Named before the wait: a lambda made inside a co_await is released twice (see the routines in the
    // architecture notes), and its copied Ref would drop this controller's life record.
    eng::Until settled([self = eng::Ref<ShooterController>(this)] {
        return !self || !self->itemEquipper || !self->itemEquipper->IsChangingItem();
    });
    co_await settled;
    if (itemEquipper) itemEquipper->UnEquipItem(true, false);
}

// Pressing fire starts the aim, the path is previewed each frame while aiming, releasing fire
// throws, and cancel keeps the throwable in hand. A busy fighter cannot start an aim, but one
// already begun can still be thrown or cancelled.
void ShooterController::HandleThrowableItem() {
    ShooterFighter* s = Shooter.Get();
    ShooterInputManger* input = shooterInputManger.Get();
    ThrowableItem* throwable = s ? s->CurrentThrowableItem() : nullptr;
    ThrowableItemObject* held = s ? s->CurrentThrowableItemObject() : nullptr;
    ShooterUI* hud = ShooterUI::i.Get();
    if (!input || !throwable || !held) return;
    const bool busy = fighterCore && fighterCore->IsBusy();
    if (input->FireDown && !busy) {
        // With nothing left to throw, the press puts the item away instead of aiming.
        if (!held->CurrentEquippedAmmo) {
            if (itemEquipper) itemEquipper->UnEquipItem(true, false);
            return;
        }
        s->StartAiming();
    }
    if (s->IsAiming) {
        if (hud) hud->UpdateTrajectory(playerCamera.Get(), s);
        if (input->FireUp) {
            // Without a HUD there is no aim point to read, so the throw goes to a point 5 units
            // ahead of the fighter.
            s->ThrowItem(hud ? hud->cameraForwardHit : s->transform().position() + s->transform().forward() * 5.0f);
            ShooterAmmo* ammo = throwable->ammo;
            // A fuse set to start on aiming is already counting from OnStartAim; starting the
            // timer here too would restart or double it.
            if (hud && ammo && ammo->usesTimedExplosion && !ammo->startTimerWhenAiming)
                hud->StartThrowableItemTimer(throwable);
            if (hud) hud->HideTrajectory();
        }
    }
    if (input->ThrowCancel && s->IsAiming) {
        s->CancelThrowableAmmo();
        if (hud) hud->HideTrajectory();
        ShooterAmmo* ammo = throwable->ammo;
        ShooterAmmoObject* inHand = held->CurrentEquippedAmmo.Get();
        // Only a grenade lit on aiming has anything to undo: its countdown is stopped and the ammo
        // is initialized again at the spawn point, or where it is if there is none.
        if (ammo && ammo->usesTimedExplosion && ammo->startTimerWhenAiming) {
            if (hud) hud->StopGrenadeTimerUI(throwable);
            if (inHand) {
                eng::Vec3 at = held->throwableAmmoSpawnPoint ? held->throwableAmmoSpawnPoint->position()
                                                             : inHand->transform().position();
                inHand->Initialize(
                    at, inHand->transform().forward(), 0,
                    [owner = eng::Ref<ThrowableItemObject>(held)](ShooterAmmoObject* b) {
                        if (owner) owner->ReturnBullet(b);
                    },
                    held, eng::Vec3(0), eng::RaycastHit{});
                // Takes back the flag OnStartAim set.
                inHand->ReadyToPerform = false;
            }
        }
    }
}

void ShooterController::OnGrenadeExplode() {
    // Only the grenade lit in the hand: the countdown of one already thrown must not touch the next.
    ShooterFighter* s = Shooter.Get();
    ThrowableItemObject* held = s ? s->CurrentThrowableItemObject() : nullptr;
    if (!s || !s->CurrentThrowableItem() || !held) return;
    ShooterAmmoObject* inHand = held->CurrentEquippedAmmo.Get();
    // Being the lit grenade is not enough: it must also still hang under the spawn point, which
    // one that has left the hand no longer does.
    const bool stillInHand = inHand && inHand == litAmmo_.Get() && held->throwableAmmoSpawnPoint &&
                             inHand->object().IsChildOf(held->throwableAmmoSpawnPoint->object());
    if (!stillInHand) return;
    litAmmo_.Reset();
    // Replaced whether or not the aim still holds (a dodge may have broken it): the lit one goes off here.
    if (s->IsAiming) s->StopAiming();
    s->EquipThrowableAmmo();
    if (ShooterUI* hud = ShooterUI::i.Get()) hud->HideTrajectory();
}

}  // namespace QM_ShooterSystem
