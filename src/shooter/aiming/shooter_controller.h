#pragma once
// The player's shooting system, the hub's system for guns and throwables. It turns the shooting input into
// aiming, hip fire, reloads and single, automatic and charged shots on the hero's ShooterFighter; works out every
// frame where the crosshair points and whether the muzzle is blocked; pulls the camera toward targets; passes the
// gun's recoil to the camera; keeps the shooting HUD in step; opens the ammo-out panel; and lets the hero dodge and
// roll with a gun in hand. While aiming it frames the camera with the weapon's aim settings, caps the hero's speed
// and looks through a scope; with a throwable it aims, previews, throws and cancels the throw.
//
// Files: shooter_controller.cpp (set-up, the frame's step, firing, the aim point), shooter_controller_aim.cpp
// (the aim camera, scope and speed caps, throwables).
//
// It runs unfocused as the equipped-item system, and takes the character only for a dodge or roll with a gun
// and for the reaction to a ranged hit. Taking and leaving cover while aiming is the cover system's seam:
// HandleCoverOut and HandleCoverBack are where it hands over.

#include <typeindex>
#include <vector>

#include "core/camera/camera_settings.h"
#include "core/damage/hit_type.h"
#include "core/player/qm_camera_type.h"
#include "core/player/system_base.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class Camera;
class CharacterCapsule;
class Collider;
class Object;
}  // namespace eng

namespace QM_Core {
class ICharacter;
class LocomotionICharacter;
class PlayerController;
}  // namespace QM_Core

namespace QM_ThirdPerson {
class EnvironmentScanner;
class EquippableItem;
class ItemEquipper;
}  // namespace QM_ThirdPerson

namespace QM_CombatCore {
class CombatInputManger;
class FighterCore;
}  // namespace QM_CombatCore

namespace QM_ShooterSystem {

class ShooterAmmoObject;
class ShooterFighter;
class ShooterInputManger;
class ShooterWeapon;
class ShooterWeaponObject;

class ShooterController : public QM_Core::EquippableSystemBase {
public:
    bool enableAimAssist = false;
    float aimAssistStrength = 0.2f;  ///< Share of the way the camera is pulled toward the assisted target.
    float aimAssistRadius = 0.4f;    ///< m, of the aim-assist sphere cast.
    float lockOnMaxAngle = 45;       ///< deg, widest angle from the camera's forward to a candidate.
    bool equipOnAim = false;
    ShooterWeapon* weaponToEquipOnAim = nullptr;
    bool unequipOnAimStop = true;

    eng::Ref<QM_Core::PlayerController> playerController;
    QM_Core::LocomotionICharacter* locomotionICharacter = nullptr;
    QM_Core::ICharacter* character = nullptr;
    eng::Ref<QM_ThirdPerson::EnvironmentScanner> environmentScanner;
    eng::Ref<ShooterInputManger> shooterInputManger;
    eng::Ref<QM_CombatCore::CombatInputManger> combatInputManger;
    eng::Ref<QM_ThirdPerson::ItemEquipper> itemEquipper;
    eng::Ref<eng::CharacterCapsule> characterController;
    eng::Ref<QM_CombatCore::FighterCore> fighterCore;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Camera> cam;
    bool ammoIsOver = false;
    float defaultFieldOfView = 60;  ///< deg, the camera's at start.
    eng::RoutineHandle aimViewCoroutine;
    bool isZoomed = false;  ///< Aim movement restrictions are in force.
    bool previousCameraShakeStatus = false;
    eng::Ref<eng::Object> playerCamera;
    bool isCharging = false;
    float forceMultiplier = 0.1f;  ///< Charge of a charged weapon.
    bool isInHipFire = false;
    float hipFireTimer = 0;        ///< s since the last shot of hip fire.
    float hipFireDuration = 1.5f;  ///< s the aim pose holds after the last hip-fire shot.
    std::vector<eng::Ref<eng::Collider>> colliders;
    eng::Ref<ShooterFighter> Shooter;
    static constexpr float HEAD_LOOK_WEIGHT = 0.3f;
    float ThrowableAimWeight = 0;
    float currentLookWeight = 0;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnIK(int layer) override;

    void HandleUpdate() override;
    void HandleOnAnimatorMove(eng::Animator& animator) override;
    QM_Core::SystemState State() const override { return QM_Core::SystemState::Shooter; }
    void ExitSystem() override;
    void OnResetFighter() override;
    std::vector<std::type_index> EquippableItems() const override;

    bool CurrentWeaponObjectHasScope() const;
    bool IsFighterMoving() const;
    /// Whether target lies beyond reference, seen from the camera, within 60 degrees of it.
    bool IsObjectBehind(eng::Vec3 reference, eng::Vec3 target) const;
    /// Switches the character controller and every enabled collider under the hero off.
    void Death();

    // Steps of the frame, in the order they run.
    void UpdateAimPoint();
    bool SkipUpdate() const;
    bool ShouldStartAiming();
    void HandleAutoReload();
    void HandleWeapon();
    bool DetermineHipFireState();
    void HandleStartAim();
    void HandleFiringInput();
    void HandleGroundedAimingLogic();

    // The aim camera, scope and speed caps.
    void HandleAim(bool zoom);
    void HandleWeaponAim(bool zoom);
    void HandleThrowableAim();
    void HandleMovementWhileAiming(bool zoom);
    float GetAimingMoveSpeed() const;
    void ApplyAimCameraSettings();
    void ResetGunTransforms();
    bool ShouldEnterScopeView();
    bool ShouldLeaveScopeView() const;
    void ApplyScopeView(bool zoom);
    void SmoothZoom(float targetFov);
    void HandleHipFireCamera();

    // Throwables.
    void HandleThrowableItem();

private:
    void Charge();
    void Fire();
    void ApplyAimAssist(eng::Vec3 point, float radius, float range);
    eng::Collider* FindClosestEnemyAlongSpherecast(float radius, float range, uint32_t mask) const;
    bool IsPlayerObject(const eng::Object* object) const;
    void ResetAimState();
    void RestrictMovement();
    void HandleCoverOut();
    void HandleCoverBack();

    void OnRecoil();
    void OnStartAim();
    void OnStopAim();
    void OnAimPressed();
    void OnAimReleased();
    void OnDeath(QM_CombatCore::FighterCore* fighter);
    void OnWeaponEquipped(QM_ThirdPerson::EquippableItem* item);
    void OnWeaponPutAway();
    void OnThrowablePutAway();
    void OnItemBecameUnused(QM_ThirdPerson::EquippableItem* item);
    void OnCameraTypeChanged(QM_Core::QMCameraType type);
    void OnGotHit(QM_CombatCore::FighterCore* attacker, eng::Vec3 point, float time, bool blocked,
                  QM_Core::HitType hitType);
    void OnGotHitCompleted();
    void OnItemRestricted(QM_ThirdPerson::EquippableItem* item);
    void OnItemUnrestricted(QM_ThirdPerson::EquippableItem* item);
    void OnStartAction();
    void OnEndAction();
    void OnGrenadeExplode();

    eng::Routine WaitToChangeCamera();
    eng::Routine ZoomTo(float targetFov);
    eng::Routine WaitAndUnEquip();

    QM_ThirdPerson::CameraSettings firstPersonAimSettings_;
    QM_ThirdPerson::CameraSettings scopeSettings_;
    eng::RaycastHit cameraHit_;
    eng::Ref<ShooterAmmoObject> litAmmo_;  ///< The grenade whose fuse was lit in the hand.
};

}  // namespace QM_ShooterSystem
