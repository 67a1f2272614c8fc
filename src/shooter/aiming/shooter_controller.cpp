/*
 * Drives the player's guns and throwables from input, camera and combat events. HandleUpdate first
 * works out what the centre of the view points at, then runs reloading, aiming and firing, and
 * last dodging and rolling, so a shot uses the aim point found in the same frame. The shooter
 * fighter holds that aim result and carries out the shots and reloads, while the HUD and the
 * player controller are told of changes. Handlers subscribed in OnStart pass the character between
 * locomotion and this system around dodges and hits. OnIK turns the head toward the aim.
 */
#include "shooter/aiming/shooter_controller.h"

#include <algorithm>
#include <cmath>

#include "common/ports/gameplay_hud.h"
#include "common/ports/port.h"
#include "core/items/item_equipper.h"
#include "core/player/i_character.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/combat_input_manger.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/hud/shooter_crosshair_controller.h"
#include "shooter/hud/shooter_ui.h"
#include "shooter/shooter_fighter.h"
#include "shooter/shooter_input_manger.h"
#include "shooter/shooter_settings.h"
#include "shooter/weapons/shooter_weapon.h"
#include "shooter/weapons/shooter_weapon_object.h"
#include "shooter/weapons/throwable_item.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterController> registration("ShooterController");

using QM_CombatCore::FighterAction;

constexpr float kRayStartOffset = 0.01f;        ///< m past the camera, and past a hit on the hero.
constexpr float kMuzzleProbeBack = 1;           ///< m behind the muzzle that the obstruction test starts.
// With 1 m of it behind the muzzle, the probe reaches about 0.5 m in front of it.
constexpr float kMuzzleProbeLength = 1.5f;      ///< m
constexpr float kObstructionTolerance = 0.01f;  ///< m; a wall this close to the aim point does not block.
constexpr float kMovingSpeed = 0.1f;            ///< m/s above which the hero counts as moving.
// The cosine of 60 degrees: a point further than that from the camera's line to the aim point does
// not count as behind it.
constexpr float kBehindCosine = 0.5f;
constexpr float kLookWeightRate = 0.1f;  ///< 1/s toward the head's look-at weight with a gun.
constexpr float kThrowLookRate = 5;      ///< 1/s toward the look-at weight with a throwable.

IGameplayHud* Hud() {
    return Port<IGameplayHud>::Get();
}
}  // namespace

void ShooterController::Describe(eng::Fields& f) {
    SystemBase::Describe(f);
    f("enableAimAssist", enableAimAssist);
    f("aimAssistStrength", aimAssistStrength, {.min = 0, .max = 1});
    f("aimAssistRadius", aimAssistRadius, {.unit = "m", .min = 0});
    f("lockOnMaxAngle", lockOnMaxAngle, {.unit = "deg", .min = 0, .max = 180});
    f("equipOnAim", equipOnAim);
    f("weaponToEquipOnAim", weaponToEquipOnAim);
    f("unequipOnAimStop", unequipOnAimStop);
    f("ammoIsOver", ammoIsOver);
    f("defaultFieldOfView", defaultFieldOfView, {.unit = "deg"});
    f("isZoomed", isZoomed);
    f("isCharging", isCharging);
    f("forceMultiplier", forceMultiplier);
    f("isInHipFire", isInHipFire);
    f("hipFireTimer", hipFireTimer, {.unit = "s"});
    f("hipFireDuration", hipFireDuration, {.unit = "s", .min = 0});
    f("currentLookWeight", currentLookWeight);
    f("ThrowableAimWeight", ThrowableAimWeight);
}

void ShooterController::OnCreate() {
    playerController.Reset(Get<QM_Core::PlayerController>());
    locomotionICharacter = object().Get<QM_Core::LocomotionICharacter>();
    character = object().Get<QM_Core::ICharacter>();
    environmentScanner.Reset(Get<QM_ThirdPerson::EnvironmentScanner>());
    shooterInputManger.Reset(Get<ShooterInputManger>());
    combatInputManger.Reset(Get<QM_CombatCore::CombatInputManger>());
    itemEquipper.Reset(Get<QM_ThirdPerson::ItemEquipper>());
    characterController.Reset(Get<eng::CharacterCapsule>());
    fighterCore.Reset(Get<QM_CombatCore::FighterCore>());
    animator.Reset(Get<eng::Animator>());
    Shooter.Reset(Get<ShooterFighter>());
}

// Runs after OnCreate has found the components these subscriptions need. The camera comes from the
// player controller, and its starting field of view is kept as the default.
void ShooterController::OnStart() {
    if (QM_Core::PlayerController* hub = playerController.Get()) {
        playerCamera = hub->cameraObject;
        if (eng::Object* o = playerCamera.Get()) cam.Reset(o->Get<eng::Camera>());
        hub->OnCameraTypeChanged.Add(this, &ShooterController::OnCameraTypeChanged);
    }
    if (eng::Camera* c = cam.Get()) defaultFieldOfView = c->fieldOfView;
    if (ShooterInputManger* input = shooterInputManger.Get()) {
        input->OnAimPressed.Add(this, &ShooterController::OnAimPressed);
        input->OnAimReleased.Add(this, &ShooterController::OnAimReleased);
    }
    if (ShooterFighter* s = Shooter.Get()) {
        s->OnRecoil.Add(this, &ShooterController::OnRecoil);
        s->OnStartAim.Add(this, &ShooterController::OnStartAim);
        s->OnStopAim.Add(this, &ShooterController::OnStopAim);
        s->OnShooterWeaponEquipAction.Add(this, &ShooterController::OnWeaponEquipped);
        s->OnShooterWeaponUnEquipAction.Add(this, &ShooterController::OnWeaponPutAway);
        s->OnThrowableItemUnEquipAction.Add(this, &ShooterController::OnThrowablePutAway);
        s->OnItemBecameUnused.Add(this, &ShooterController::OnItemBecameUnused);
    }
    if (QM_CombatCore::FighterCore* fighter = fighterCore.Get()) {
        fighter->OnDeath.Add(this, &ShooterController::OnDeath);
        fighter->OnGotHit.Add(this, &ShooterController::OnGotHit);
        fighter->OnGotHitCompleted.Add(this, &ShooterController::OnGotHitCompleted);
        fighter->OnStartAction.Add(this, &ShooterController::OnStartAction);
        fighter->OnEndAction.Add(this, &ShooterController::OnEndAction);
    }
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get()) {
        equipper->OnItemBecameRestricted.Add(this, &ShooterController::OnItemRestricted);
        equipper->OnItemBecameUnrestricted.Add(this, &ShooterController::OnItemUnrestricted);
    }
    if (ShooterUI* hud = ShooterUI::i.Get()) hud->OnGrenadeExplode.Add(this, &ShooterController::OnGrenadeExplode);
}

std::vector<std::type_index> ShooterController::EquippableItems() const {
    return {typeid(ShooterWeapon), typeid(ThrowableItem)};
}

void ShooterController::OnLateUpdate() {
    if (Shooter && Shooter->IkSetupMode() && Shooter->CurrentWeapon()) UpdateAimPoint();
}

void ShooterController::ExitSystem() {
    if (Shooter) Shooter->ExitFromShooterSystem();
}

void ShooterController::OnResetFighter() {
    if (fighterCore) fighterCore->ResetFighter();
    if (character) character->SetUseRootMotion(false);
}

// The flag alone is not enough: the gun must also have a scope target.
bool ShooterController::CurrentWeaponObjectHasScope() const {
    ShooterWeaponObject* held = Shooter ? Shooter->CurrentShooterWeaponObject() : nullptr;
    return held && held->hasScope && held->scopeTarget;
}

bool ShooterController::IsFighterMoving() const {
    return characterController && eng::Length(characterController->velocity()) > kMovingSpeed;
}

void ShooterController::HandleUpdate() {
    ShooterFighter* s = Shooter.Get();
    QM_CombatCore::FighterCore* fighter = fighterCore.Get();
    if (!s) return;
    const bool grounded = locomotionICharacter && locomotionICharacter->CheckIsGrounded();
    if (fighter && fighter->Action == FighterAction::Dodging) fighter->ApplyAnimationGravity(grounded, IsInFocus);
    ShooterWeapon* gun = s->CurrentWeapon();
    // Done before the early returns, so the aim point goes on following the camera while the rest
    // of the frame is skipped.
    if (gun) UpdateAimPoint();
    if (s->IkSetupMode()) return;
    if (SkipUpdate() || IsInFocus) {
        // In a skipped frame aiming can end but not begin; held aim input keeps it going.
        if (gun && !ShouldStartAiming()) s->StopAiming();
        return;
    }
    if (gun) {
        HandleAutoReload();
        HandleWeapon();
    } else if (s->CurrentThrowableItem()) {
        HandleThrowableItem();
    }
    HandleGroundedAimingLogic();
    // Dodge and roll start from locomotion. When another system holds the character, or this one
    // does during a dodge, the frame ends here.
    if (!playerController || playerController->CurrentSystemState != QM_Core::SystemState::Locomotion) return;
    if (!fighter || !combatInputManger || !character) return;
    if (s->canDodge && fighter->CanDodge && combatInputManger->Dodge && fighter->Action != FighterAction::Dodging &&
        grounded) {
        StartRoutine(fighter->Dodge(character->MoveDir(), false));
        if (s->IsAiming) s->StopAiming();
        // Without this return, pressing both inputs in one frame could start a roll on top of the
        // dodge.
        return;
    }
    if (s->canRoll && fighter->CanRoll && combatInputManger->Roll && fighter->Action != FighterAction::Dodging &&
        grounded) {
        StartRoutine(fighter->Roll(character->MoveDir(), false));
        if (s->IsAiming) s->StopAiming();
    }
}

// A weapon change stops the update whatever the fighter is doing. Taking a hit and shooting count
// as busy but do not stop it, so input for aiming and held fire is still read through them.
bool ShooterController::SkipUpdate() const {
    if (Shooter && Shooter->IsChangingWeapon()) return true;
    QM_CombatCore::FighterCore* fighter = fighterCore.Get();
    if (!fighter || !fighter->IsBusy()) return false;
    return fighter->Action != FighterAction::TakingHit && fighter->Action != FighterAction::Shooting &&
           fighter->CanDoActions;
}

// Three things call for aiming: the aim input, fire held with a gun that allows hip fire, and the
// first-person camera, which needs no input at all. Each of them requires him to be on the ground,
// unless the gun may be aimed in a jump.
bool ShooterController::ShouldStartAiming() {
    ShooterInputManger* input = shooterInputManger.Get();
    ShooterWeapon* gun = Shooter ? Shooter->CurrentWeapon() : nullptr;
    const bool grounded = locomotionICharacter && locomotionICharacter->CheckIsGrounded();
    const bool mayJump = gun && gun->allowJumpingWhileAiming;
    if (input && (input->Aim || (gun && gun->hipFire && input->Fire))) return grounded || mayJump;
    if (playerController && playerController->CameraType == QM_Core::QMCameraType::FirstPerson)
        return grounded || mayJump;
    return false;
}

void ShooterController::HandleAutoReload() {
    ShooterFighter* s = Shooter.Get();
    ShooterWeapon* gun = s ? s->CurrentWeapon() : nullptr;
    ShooterWeaponObject* held = s ? s->CurrentShooterWeaponObject() : nullptr;
    if (!gun || !held || !gun->autoReload || held->CurrentAmmoCount != 0) return;
    if (!(held->TotalAmmoCount > 0 || s->hasInfiniteAmmo)) return;
    // A reload held back by a shot or another action is tried again on later frames, as the
    // magazine stays empty until then.
    if (s->IsShooting() || (fighterCore && fighterCore->IsBusy())) return;
    s->Reload();
}

void ShooterController::HandleWeapon() {
    ShooterFighter* s = Shooter.Get();
    ShooterWeapon* gun = s->CurrentWeapon();
    ShooterInputManger* input = shooterInputManger.Get();
    // Settled before the choice below, because hip fire keeps the gun raised for a while after the
    // fire button is released.
    isInHipFire = DetermineHipFireState();
    if (ShouldStartAiming())
        HandleStartAim();
    else if (!isInHipFire)
        s->StopAiming();
    if (!s->IsInScopeView) HandleHipFireCamera();
    if (input && input->Reload && !gun->preventManualReload) s->Reload();
    HandleFiringInput();
    ShooterWeaponObject* held = s->CurrentShooterWeaponObject();
    ammoIsOver = held && held->CurrentAmmoCount == 0;
    if (ShooterUI* hud = ShooterUI::i.Get()) hud->UpdateShooterUI(held);
}

// Fire without aim opens hip fire, and shooting holds the timer at zero. With a duration of 2 s
// and the last shot over at 5 s, it lasts until about 7 s. Pressing aim in the meantime does not
// end it here.
bool ShooterController::DetermineHipFireState() {
    ShooterInputManger* input = shooterInputManger.Get();
    if (!input) return false;
    if (!isInHipFire) {
        hipFireTimer = 0;
        return input->Fire && !input->Aim;
    }
    hipFireTimer += world().time().deltaTime;
    if (Shooter->IsShooting()) {
        hipFireTimer = 0;
        return true;
    }
    return hipFireTimer < hipFireDuration;
}

void ShooterController::HandleStartAim() {
    ShooterFighter* s = Shooter.Get();
    // A busy fighter does not begin to aim, but the scope view is still brought up to date below.
    if (!fighterCore || !fighterCore->IsBusy()) s->StartAiming();
    if (ShouldEnterScopeView()) {
        ApplyScopeView(true);
    } else if (ShouldLeaveScopeView()) {
        // Leaving the scope takes all three steps: the view, the aiming camera and the gun's
        // transforms were each changed for it.
        ApplyScopeView(false);
        ApplyAimCameraSettings();
        ResetGunTransforms();
    }
}

void ShooterController::HandleFiringInput() {
    ShooterFighter* s = Shooter.Get();
    ShooterWeapon* gun = s->CurrentWeapon();
    ShooterInputManger* input = shooterInputManger.Get();
    if (!input || !gun) return;
    if (ammoIsOver) {
        ShooterWeaponObject* held = s->CurrentShooterWeaponObject();
        // The flag is a frame old: a reload or a switch may have filled the magazine since.
        if (input->FireDown && held && held->CurrentAmmoCount == 0)
            if (IGameplayHud* hud = Hud()) hud->ShowAmmoOutPanel(held);
        return;
    }
    const bool automatic = input->Fire && gun->fireType == FireType::Auto;
    const bool single = input->FireDown && gun->fireType == FireType::Single;
    // Held fire only builds up the charge of an aimed charged weapon. Returning here keeps its
    // fire type from also shooting on the press; the shot comes when fire is released.
    if (s->IsAiming && gun->isChargedWeapon && input->Fire) {
        Charge();
        return;
    }
    // Auto calls Fire on each frame the button is held, Single on the frame it goes down.
    if (automatic || single || (gun->isChargedWeapon && input->FireUp)) Fire();
}

void ShooterController::Charge() {
    ShooterFighter* s = Shooter.Get();
    if (!isCharging) {
        // Asked again each frame until the charging animation has really played, and then not
        // again for this charge.
        s->HandleCharging();
        isCharging = s->chargingAnimationPlayed;
    }
    // The sum is not limited here. From 0.1 with a charge force of 0.5, one second gives 0.6 and
    // three seconds give 1.6, which Fire cuts to 1.
    if (ShooterWeapon* gun = s->CurrentWeapon()) forceMultiplier += world().time().deltaTime * gun->chargeForce;
}

void ShooterController::Fire() {
    ShooterFighter* s = Shooter.Get();
    ShooterWeapon* gun = s->CurrentWeapon();
    const bool charged = gun && gun->isChargedWeapon;
    s->Shoot(charged ? std::clamp(forceMultiplier, 0.0f, 1.0f) : 1.0f);
    // The next charge starts from this small value and not from the force of the last shot. It
    // comes after Shoot, which needs the old value.
    forceMultiplier = 0.1f;
    if (charged) isCharging = false;
}

// Looks both ways in the hierarchy, so something attached below the hero and a parent above him
// both count as him.
bool ShooterController::IsPlayerObject(const eng::Object* o) const {
    if (!o) return false;
    const eng::Object& hero = object();
    return o == &hero || o->IsChildOf(hero) || hero.IsChildOf(*o);
}

// Works in three stages. A ray through the centre of the view finds the aim point; while he aims,
// a short ray near the muzzle looks for a wall in between; then the result is checked for an
// enemy, which decides the aim assist and the target events. BulletHitPoint, IsAimPointObstructed
// and TargetHitData on the fighter are written together, so they describe the same result.
void ShooterController::UpdateAimPoint() {
    ShooterFighter* s = Shooter.Get();
    eng::Camera* camera = cam.Get();
    eng::Physics* physics = world().module<eng::Physics>();
    ShooterWeapon* gun = s ? s->CurrentWeapon() : nullptr;
    if (!s || !camera || !physics || !gun) return;
    const eng::CameraRay ray = camera->ViewportPointToRay(eng::Vec2(0.5f));
    const float range = gun->range;
    const eng::Vec3 start = ray.origin + ray.direction * kRayStartOffset;
    const eng::Vec3 farPoint = start + ray.direction * range;
    const uint32_t ignore = ShooterSettings::instance ? ShooterSettings::instance->hitIgnoreMask : 0;
    // The setting lists layers to skip, so it is inverted for the query. Without settings it is 0
    // and no layer is skipped.
    const uint32_t mask = ~ignore;

    eng::Vec3 aim = farPoint;
    // Cleared first, so a ray that hits nothing does not leave the last frame's hit in place.
    cameraHit_ = eng::RaycastHit{};
    eng::RaycastHit hit;
    if (physics->Raycast(start, ray.direction, hit, range, mask, eng::QueryTriggers::Ignore)) {
        if (IsPlayerObject(&hit.collider->object())) {
            eng::RaycastHit beyond;
            // The view ray may run into the hero himself, so it goes on from just past that point
            // with the range that is left: 50 m with a hit at 3 m leaves 47 m. If the second ray
            // finds him again, the aim stays at the far point.
            if (physics->Raycast(hit.point + ray.direction * kRayStartOffset, ray.direction, beyond,
                                 range - hit.distance, mask, eng::QueryTriggers::Ignore) &&
                !IsPlayerObject(&beyond.collider->object())) {
                cameraHit_ = beyond;
                aim = beyond.point;
            }
            // Nothing beyond the hero: no record, or a shot resolved on it would hit him.
        } else {
            cameraHit_ = hit;
            aim = hit.point;
        }
    }

    // Unless he is aiming and not reloading, the muzzle may point anywhere, so the camera's result
    // is taken without the wall test.
    if (!s->IsAiming || s->IsReloading()) {
        s->BulletHitPoint = aim;
        s->IsAimPointObstructed = false;
        s->TargetHitData = cameraHit_;
    } else {
        ShooterWeaponObject* held = s->CurrentShooterWeaponObject();
        eng::Transform* muzzle = held ? held->ammoSpawnPoint.Get() : nullptr;
        bool obstructed = false;
        eng::RaycastHit blocked;
        if (muzzle && environmentScanner) {
            const eng::Vec3 forward = eng::Normalized(muzzle->forward());
            // Starting behind the muzzle finds a wall that the barrel already pokes through; a ray
            // from the muzzle itself would begin beyond it.
            const eng::Vec3 from = muzzle->position() - forward * kMuzzleProbeBack;
            const eng::Vec3 toAim = eng::Normalized(aim - from);
            // The ray runs toward the aim point, not along the barrel. A wall blocks only if it is
            // not behind the aim point as the camera sees it and lies at least 1 cm from it;
            // otherwise the very surface he aims at would count as an obstruction.
            if (physics->Raycast(from, toAim, blocked, kMuzzleProbeLength, environmentScanner->ObstacleLayer(),
                                 eng::QueryTriggers::Ignore) &&
                !IsPlayerObject(&blocked.collider->object()))
                obstructed =
                    !IsObjectBehind(aim, blocked.point) && eng::Distance(blocked.point, aim) >= kObstructionTolerance;
        }
        if (obstructed) {
            s->BulletHitPoint = blocked.point;
            s->IsAimPointObstructed = true;
            // The record changes to the wall along with the point, so a shot resolved on it does
            // not hit the target behind.
            s->TargetHitData = blocked;
        } else {
            s->BulletHitPoint = aim;
            s->TargetHitData = cameraHit_;
            s->IsAimPointObstructed = false;
        }
    }
    // The far point is passed on whatever was hit, so the gun's aim does not jump when near
    // objects cross the view.
    s->SetAimPoint(farPoint, false, true);

    bool onTarget = false;
    if (eng::Collider* target = s->TargetHitData.collider; target && !IsPlayerObject(&target->object())) {
        const int layer = target->object().layer();
        const int hitBone = world().layers().Index("HitBone");
        const uint32_t targets = fighterCore ? fighterCore->targetLayer : 0;
        // A collider on layer 9 is tested against bit 512 of the target mask. Hit bones count as a
        // target whatever the mask says.
        onTarget = (targets & (1u << layer)) != 0 || layer == hitBone;
    }
    // Assist works while he aims and is off the target; once on it, the camera is left alone.
    if (enableAimAssist && s->IsAiming && !onTarget) ApplyAimAssist(farPoint, aimAssistRadius, range);
    if (s->TargetHitData.collider) s->TargetHitData.point = s->BulletHitPoint;
    // One of the two events is raised on each update, not just on a change, so listeners must cope
    // with repeats.
    if (onTarget)
        s->OnTargetLocked.Raise();
    else
        s->OnTargetCleared.Raise();
}

// Behind means further from the camera than the reference and in roughly the same direction. For a
// reference at 10 m, a point straight beyond it at 12 m is behind and one at 8 m is not. Without a
// camera the answer is false, so a wall found by the muzzle probe can still block.
bool ShooterController::IsObjectBehind(eng::Vec3 reference, eng::Vec3 target) const {
    if (!playerCamera) return false;
    const eng::Vec3 c = playerCamera->transform().position();
    if (eng::Distance(c, target) <= eng::Distance(c, reference)) return false;
    return eng::Dot(eng::Normalized(reference - c), eng::Normalized(target - c)) >= kBehindCosine;
}

void ShooterController::ApplyAimAssist(eng::Vec3 point, float radius, float range) {
    if (!fighterCore || !playerController) return;
    eng::Collider* enemy = FindClosestEnemyAlongSpherecast(radius, range, fighterCore->targetLayer);
    if (!enemy) return;
    eng::Vec3 aimAt = enemy->bounds().center();
    // A capsule is aimed at near its top and not at its centre: a height of 1.8 m and a radius of
    // 0.3 m give a point 1.5 m up from its transform.
    if (auto* capsule = dynamic_cast<eng::CharacterCapsule*>(enemy))
        aimAt = capsule->transform().position() + capsule->transform().up() * (capsule->height - capsule->radius);
    // Strength blends from the given point to the enemy: 0 leaves the point as it is, 0.25 moves
    // it a quarter of the way, and 1 puts it on the enemy.
    playerController->CameraLookAtPoint.Raise(point + (aimAt - point) * std::clamp(aimAssistStrength, 0.0f, 1.0f));
}

// Picks the enemy closest to the line of sight, not the closest to the camera. One 20 m away and
// 0.5 m off the line beats one 5 m away and 1 m off it. Returns null when nothing is hit or no hit
// lies within the lock-on angle.
eng::Collider* ShooterController::FindClosestEnemyAlongSpherecast(float radius, float range, uint32_t mask) const {
    eng::Camera* camera = cam.Get();
    eng::Physics* physics = world().module<eng::Physics>();
    if (!camera || !physics) return nullptr;
    const eng::CameraRay ray = camera->ViewportPointToRay(eng::Vec2(0.5f));
    std::vector<eng::RaycastHit> hits;
    if (physics->SphereCastAll(ray.origin, radius, ray.direction, hits, range, mask, eng::QueryTriggers::Ignore) == 0)
        return nullptr;
    const eng::Vec3 camPosition = camera->transform().position();
    const eng::Vec3 camForward = camera->transform().forward();
    eng::Collider* best = nullptr;
    float bestLateral = INFINITY;
    for (const eng::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        // Raised by the up vector, so the measurement is not taken at the transform's own
        // position, which for a standing figure may be at the feet.
        const eng::Vec3 t = hit.collider->transform().position() + eng::kUp;
        const eng::Vec3 offset = t - ray.origin;
        const float along = eng::Dot(offset, ray.direction);
        // Taking away the part along the ray leaves the sideways part, whose length is the
        // distance from the line.
        const float lateral = eng::Length(offset - ray.direction * along);
        if (eng::Angle(t - camPosition, camForward) > lockOnMaxAngle) continue;
        if (lateral < bestLateral) {
            bestLateral = lateral;
            best = hit.collider;
        }
    }
    return best;
}

void ShooterController::OnRecoil() {
    ShooterWeapon* gun = Shooter ? Shooter->CurrentWeapon() : nullptr;
    if (gun && gun->enableRecoil && playerController) playerController->CameraRecoil.Raise(gun->weaponRecoilInfo);
}

void ShooterController::OnWeaponEquipped(QM_ThirdPerson::EquippableItem* item) {
    ShooterUI* hud = ShooterUI::i.Get();
    if (hud) {
        ShooterCrosshairController* crosshair = hud->crosshairController.Get();
        // A crosshair set to show only when aiming is left alone here.
        if (!crosshair || !crosshair->showCrosshairOnlyWhenAiming) hud->SetCrosshairActive(true, true);
        if (hud->weaponUI) hud->weaponUI->SetActive(true);
        if (hud->AmmoCountBar) hud->AmmoCountBar->SetActive(true);
        if (hud->LocomotionUI) hud->LocomotionUI->SetActive(false);
        if (item) hud->ShowWeaponIcon(item->icon);
        hud->UpdateShooterUI(Shooter ? Shooter->CurrentShooterWeaponObject() : nullptr);
    }
    if (QM_Core::PlayerController* hub = playerController.Get()) {
        // The setting is saved before it is overwritten, so that OnWeaponPutAway can restore it.
        // The two handlers therefore have to come in pairs.
        previousCameraShakeStatus = hub->PreventCameraShake;
        hub->PreventCameraShake = true;
    }
}

void ShooterController::OnWeaponPutAway() {
    if (ShooterUI* hud = ShooterUI::i.Get()) {
        if (hud->weaponUI) hud->weaponUI->SetActive(false);
        if (hud->AmmoCountBar) hud->AmmoCountBar->SetActive(false);
        if (hud->LocomotionUI) hud->LocomotionUI->SetActive(true);
        hud->SetCrosshairActive(true, false);
        hud->ShowWeaponIcon(hud->HandSprite);
    }
    if (QM_Core::PlayerController* hub = playerController.Get()) hub->PreventCameraShake = previousCameraShakeStatus;
}

void ShooterController::OnThrowablePutAway() {
    if (ShooterUI* hud = ShooterUI::i.Get()) {
        hud->HideTrajectory();
        // A fuse lit in the hand goes back with the grenade; its countdown must not run on and go off later.
        if (Shooter) hud->StopGrenadeTimerUI(Shooter->CurrentThrowableItem());
    }
}

void ShooterController::OnItemBecameUnused(QM_ThirdPerson::EquippableItem* item) {
    if (itemEquipper) itemEquipper->OnItemBecameUnusable.Raise(item);
}

void ShooterController::OnItemRestricted(QM_ThirdPerson::EquippableItem*) {
    if (Shooter && Shooter->CurrentWeapon())
        if (ShooterUI* hud = ShooterUI::i.Get()) hud->SetCrosshairActive(true, false);
}

void ShooterController::OnItemUnrestricted(QM_ThirdPerson::EquippableItem*) {
    if (Shooter && Shooter->CurrentWeapon())
        if (ShooterUI* hud = ShooterUI::i.Get()) hud->SetCrosshairActive(true, true);
}

void ShooterController::OnDeath(QM_CombatCore::FighterCore*) {
    if (characterController) characterController->SetEnabled(false);
    if (character) {
        character->SetUseRootMotion(true);
        // The systems are blocked before this one is ended, so that its end does not let another
        // take over a dead character.
        character->SetPreventAllSystems(true);
        character->OnEndSystem(*this);
    }
    if (ShooterUI* hud = ShooterUI::i.Get()) {
        hud->HideTrajectory();
        hud->SetCrosshairActive(true, false);
    }
    if (playerController) playerController->AlignTargetWithCameraForward = false;
}

void ShooterController::Death() {
    // The capsule is itself a collider. Switched off first, it is already disabled when the loop
    // below reaches it and so stays out of the list.
    if (characterController) characterController->SetEnabled(false);
    std::vector<eng::Collider*> found;
    object().GetAllInChildren(found);
    for (eng::Collider* c : found)
        if (c->enabled()) {
            c->SetEnabled(false);
            // Only colliders switched off here are recorded. Those that were already off stay out,
            // so enabling the list again would not turn them on by mistake.
            colliders.emplace_back(c);
        }
}

// A dodge that starts from locomotion with a shooter item equipped hands the character to this
// system, with root motion on, so that HandleOnAnimatorMove carries him along with the animation.
void ShooterController::OnStartAction() {
    QM_CombatCore::FighterCore* fighter = fighterCore.Get();
    QM_Core::PlayerController* hub = playerController.Get();
    if (!fighter || !hub || !character || fighter->Action != FighterAction::Dodging) return;
    QM_Core::EquippableSystemBase* equipped = hub->CurrentEquippedSystem.Get();
    if (!equipped || equipped->State() != QM_Core::SystemState::Shooter ||
        hub->CurrentSystemState != QM_Core::SystemState::Locomotion)
        return;
    character->SetUseRootMotion(true);
    character->OnStartSystem(*this, false);
    // Item switching stays blocked until OnEndAction ends the system.
    if (itemEquipper) itemEquipper->PreventItemSwitching = true;
}

void ShooterController::OnEndAction() {
    if (character) character->SetUseRootMotion(false);
    // Root motion goes off after any action, but the system is ended only if it is the one in
    // charge, so another system's hold on the character is not broken.
    if (playerController && playerController->CurrentSystemState == QM_Core::SystemState::Shooter && character) {
        character->OnEndSystem(*this);
        if (itemEquipper) itemEquipper->PreventItemSwitching = false;
    }
}

// Takes over the character only for a ranged hit, with a gun equipped, that leaves the fighter
// unable to act. OnGotHitCompleted gives him back.
void ShooterController::OnGotHit(QM_CombatCore::FighterCore*, eng::Vec3, float, bool, QM_Core::HitType hitType) {
    QM_ThirdPerson::EquippableItem* item = itemEquipper ? itemEquipper->EquippedItem : nullptr;
    if (!item || !dynamic_cast<ShooterWeapon*>(item) || hitType != QM_Core::HitType::Ranged) return;
    if (fighterCore && !fighterCore->CanDoActions && character) character->OnStartSystem(*this, false);
}

void ShooterController::OnGotHitCompleted() {
    if (!playerController || !character || playerController->CurrentSystemState != QM_Core::SystemState::Shooter)
        return;
    // During a dodge the system has to stay in charge; OnEndAction closes it when the dodge is
    // over.
    if (fighterCore && fighterCore->Action == FighterAction::Dodging) return;
    character->OnEndSystem(*this);
}

void ShooterController::HandleOnAnimatorMove(eng::Animator& a) {
    if (!character || !character->UseRootMotion()) return;
    if (fighterCore && fighterCore->StopMovement) return;
    // The turn is multiplied on the right, so it applies in the hero's own space. The step goes
    // through the capsule instead of being written to the transform.
    transform().SetRotation(transform().rotation() * a.deltaRotation());
    if (characterController) characterController->Move(a.deltaPosition());
}

void ShooterController::OnIK(int layer) {
    eng::Animator* a = animator.Get();
    ShooterFighter* s = Shooter.Get();
    // One layer is enough: handling more of them would advance the weights several times in a
    // frame.
    if (!a || !s || layer != 0) return;
    const float dt = world().time().deltaTime;
    const bool unusable = itemEquipper && itemEquipper->IsCurrentItemUnusable;
    if (!s->CurrentWeapon() || unusable) {
        // The weight sinks gradually instead of dropping to zero, so a gun drawn again soon starts
        // from what is left. At 0.1 a second, a weight of 0.5 takes 5 s to run out.
        currentLookWeight = eng::MoveTowards(currentLookWeight, 0, kLookWeightRate * dt);
    } else {
        currentLookWeight = eng::MoveTowards(currentLookWeight, HEAD_LOOK_WEIGHT, kLookWeightRate * dt);
        a->SetLookAtWeight(currentLookWeight);
        a->SetLookAtPosition(s->TargetAimPoint);
    }
    if (s->CurrentThrowableItem()) {
        // At 5 a second the head turns fully toward the throw in 0.2 s and back in the same time
        // once he stops aiming.
        ThrowableAimWeight = eng::MoveTowards(ThrowableAimWeight, s->IsAiming ? 1.0f : 0.0f, kThrowLookRate * dt);
        a->SetLookAtWeight(ThrowableAimWeight, 1);
        if (ShooterUI* hud = ShooterUI::i.Get()) a->SetLookAtPosition(hud->cameraForwardHit);
    }
}

}  // namespace QM_ShooterSystem
